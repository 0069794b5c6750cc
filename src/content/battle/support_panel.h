#pragma once
// The support panel of the battle screen and the support manager behind it.
namespace eng {
class GameObject;
}

namespace barricade {
class Soldier;
class TheSupportManager;
}  // namespace barricade

namespace barricade::content {

/// Fills `panel` (canvas units, the buttons stacked from its top) with the
/// four support buttons, each with its picture, its count and its key, and
/// adds the support manager with the aim marker to the scene, wired to the
/// buttons and to `soldier` (the one that throws; Soldier::Instance when
/// nullptr). The manager sets the counts up when it wakes.
TheSupportManager* BuildSupportPanel(eng::GameObject& panel, Soldier* soldier);

}  // namespace barricade::content
