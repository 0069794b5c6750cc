#pragma once
// How the game's sounds sit against each other: every clip belongs to a
// category with a loudness it is made at, a priority for the channels, and
// a limit on how many copies of it may sound at once.
#include <string_view>

namespace barricade::sound::mix {

enum class Category { guns, explosions, zombies, ui, music };
inline constexpr Category kCategories[] = {Category::guns, Category::explosions, Category::zombies, Category::ui,
                                           Category::music};

/// By the clip's name; `music` for the tracks of assets/music.
Category CategoryOf(std::string_view clip, bool music);
std::string_view NameOf(Category c);

/// LUFS a clip of the category is made at: the loudest 400 ms window of an
/// effect, the gated mean of a track.
float TargetLoudness(Category c);

/// Higher keeps its channel when the mixer is full; the player's own shots
/// and the screens' clicks outrank the crowd.
int Priority(Category c);
/// Copies of one clip that may overlap; the oldest gives way to a new one.
int MaxCopies(Category c);

/// Level every clip plays at before the source's own volume: the clips are
/// made loud for their category, and this leaves most of a busy battle under
/// full scale; the output limiter catches the rare pile-up of overs. At 0.5
/// the game peaked near -7 dBFS, quieter than it had to be.
inline constexpr float kHeadroom = 0.7f;

}  // namespace barricade::sound::mix
