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

/// UTF-8 text without byte-order mark.
std::string SerializePlayerData(const ThePlayerData& record);

/// Reads the document with or without declaration, namespaces, indentation or
/// byte-order mark. Missing elements keep a new record's values, unknown ones
/// are ignored, list items are appended in document order. A value that does
/// not parse (unknown enumeration name, non-number) or a wrong root makes the
/// whole document unreadable: nullptr, and `why` says what was wrong.
std::unique_ptr<ThePlayerData> DeserializePlayerData(std::string_view xml, std::string& why);

}  // namespace barricade
