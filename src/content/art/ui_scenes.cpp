#include "content/art/kit.h"
#include "content/art/ui_parts.h"

namespace art {

void AddSceneRecipes(Recipes&) {}

}  // namespace art
