#include <cstdio>

#include "app/options.h"

namespace barricade {

// Replaced by the save file reader when the game data lands.
int RunSaveShow(const AppOptions&) {
    std::fprintf(stderr, "barricade: no save file support in this build\n");
    return 1;
}

}  // namespace barricade
