#pragma once
// The two ways to run the game. Both boot the same world and scenes.
#include "app/options.h"

namespace barricade {

int RunHeadless(const AppOptions& opts);
/// Provided by the window frontend when it is built.
int RunWindowed(const AppOptions& opts);

}  // namespace barricade
