#pragma once
// The battlefields of the three maps, named by the level configurations:
//   battlefield/ground_<m>  the ground with its sky, 1280 x 720 at 66.67 px
//                           per unit (the whole 19.2 x 10.8 picture)
//   battlefield/frame_<m>   the props along the horizon, 1280 x 180 at the
//                           same density, laid over the ground's upper edge
// m = 1 meadow (levels 1-15), 2 desert (16-30), 3 snow (31-45).
namespace barricade::content::art {

/// Draws and adds the battlefields; `threads` 0 picks from the machine (at most 4).
void BuildBattleLevelArt(int threads = 0);

}  // namespace barricade::content::art
