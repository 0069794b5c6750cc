#include "content/art/kit.h"
#include "content/art/ui_parts.h"

namespace art {

void AddLogoRecipes(Recipes&) {}

}  // namespace art
