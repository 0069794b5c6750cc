#pragma once
// Builders of the progression screens: the level map with its difficulty
// popup, the armory, the star upgrades, and the contents of the
// end-of-battle, reward and check-in popups on the popup canvas.
#include "engine/core/world.h"

namespace barricade::content {

void BuildLevelSelectionScene(eng::World& world);
void BuildWeaponScene(eng::World& world);
void BuildUpgradeScene(eng::World& world);

// Each fills an empty popup object of the popup canvas.
void BuildPausePopup(eng::GameObject* popup);
void BuildVictoryPopup(eng::GameObject* popup);
void BuildGameoverPopup(eng::GameObject* popup);
void BuildRewardPopup(eng::GameObject* popup);
void BuildCheckInPopup(eng::GameObject* popup);

}  // namespace barricade::content
