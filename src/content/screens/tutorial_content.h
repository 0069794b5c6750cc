#pragma once
// The tutorial system a player without stars is led by: the tutorial manager
// and, on a canvas over every other, the five tutorials' steps, each pointing
// at one control of the screen it runs on.
#include "engine/core/world.h"

namespace barricade::content {

eng::Template TutorialSystemTemplate();

}  // namespace barricade::content
