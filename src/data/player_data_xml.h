#pragma once
// The XML form of the player record, as a standard XML serialiser of the
// record writes it: declaration, root `ThePlayerData` with the XML Schema
// namespace declarations, one element per field in field order, enumerations
// by name, booleans as true/false.
#include <memory>
#include <string>
#include <string_view>

#include "data/the_player_data.h"

namespace barricade {

/// What a save may hold: a number outside these bounds makes the document
/// unreadable, so nothing downstream (sums of stars, gem arithmetic, level
/// indices) ever sees a value the game could not have written.
namespace save_bounds {
/// Levels the game ships (TOTAL_LEVEL_IN_GAME of the game info); `iCurrentLevel`
/// is an index below it and `LIST_STAR` holds at most one entry per level.
inline constexpr int kLevels = 45;
/// Gems, ammunition, magazine rounds and support stocks: 0 up to this, far
/// above anything earned and far enough below INT_MAX that adding a reward
/// or a purchase cannot overflow.
inline constexpr int kMaxCount = 1'000'000'000;
/// One level is won with 1 to 3 stars; 0 marks a level not won.
inline constexpr int kMaxStar = 3;
}  // namespace save_bounds

/// UTF-8 text without byte-order mark.
std::string SerializePlayerData(const ThePlayerData& record);

/// Reads the document with or without declaration, namespaces, indentation or
/// byte-order mark. Missing elements keep a new record's values, unknown ones
/// are ignored, list items are appended in document order. A value that does
/// not parse (unknown enumeration name, non-number), a number outside its
/// bounds (save_bounds; the check-in day is -1 for none up to the calendar's
/// last day, the check-in date 0 for never or a real day, month and year) or
/// a wrong root makes the whole document unreadable: nullptr, and `why` says
/// what was wrong.
std::unique_ptr<ThePlayerData> DeserializePlayerData(std::string_view xml, std::string& why);

}  // namespace barricade
