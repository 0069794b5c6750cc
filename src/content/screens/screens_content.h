#pragma once
// Builders for the title screen and the objects that live for the whole run: the popup and scene manager with its popup
// canvas, and the two sound managers.
#include <string>

#include "engine/core/world.h"

namespace eng {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace eng

namespace barricade::content {

/// The popup and scene manager with every popup, built once: nothing is
/// built when a manager already exists.
void AddUiManager(eng::World& world);
/// The effects and music managers, built once likewise.
void AddSoundManagers(eng::World& world);
/// The advertising controller with the desktop's services, built once likewise.
void AddAdsControl(eng::World& world);
/// Everything above.
void AddScreenManagers(eng::World& world);
/// Hands a gift link opened from outside to the short-link service; the level
/// map honours it.
void ReceiveGiftLink(eng::World& world, const std::string& link);

/// The scene's main camera (tagged "MainCamera"), framing the 19.2 x 10.8
/// unit picture.
eng::Camera* AddSceneCamera(eng::World& world);
/// The scene's canvas, drawn by `cam`.
eng::ui::Canvas* AddSceneCanvas(eng::World& world, eng::Camera* cam, const char* name);

void BuildMenuScene(eng::World& world);

}  // namespace barricade::content
