#pragma once
// The star-upgrade screen's art: one icon per upgrade ("upgrade/<kind>") and
// its greyed form for an upgrade not equipped ("upgrade/<kind>_gray"), the
// marker around the selected button and the information board (sliced).
//
// The badge's outline tells the family at a glance even in grey: supports
// are round, guns square, defences shield-shaped, zombie upgrades a
// diamond; each family has its own colour too. On the badge: what is
// changed (the support, a bullet, the defence, the zombie), a corner mark
// for how (clock: time, arrows: reach, burst: damage, shield: points,
// snail: speed, down arrow: zombie damage) and the amount along the bottom.
#include <string>
#include <string_view>
#include <vector>

namespace barricade::content::art {

inline constexpr std::string_view kUpgradeMarker = "upgrade/marker";
inline constexpr std::string_view kUpgradeBoard = "upgrade/board";

/// Every sprite BuildUpgradeArt adds, in the order it adds them.
std::vector<std::string> UpgradeArtNames();
/// Draws and adds every icon (coloured and grey), the marker and the board.
void BuildUpgradeArt();

}  // namespace barricade::content::art
