#pragma once
// What a received gift link is worth, and which links were honoured already.
// A link comes from outside the game, so it pays only when its `amount` is a
// plain positive number, and never more than the configured most; every link
// honoured is remembered, so no link (and no pair of links taken in turn)
// pays twice. The last one is also kept under `Last_String`.
#include <optional>
#include <string>

namespace barricade {

struct GiftLink {
    /// Settings key of the last link honoured.
    static constexpr const char* kLastString = "Last_String";
    /// Settings key of every link honoured, one a line.
    static constexpr const char* kHonoured = "Gift_Links_Honoured";

    /// The two halves of the link's second `&` piece, split at `=`; nothing
    /// when the link has no `&` or that piece no `=`.
    struct Parts {
        std::string name, value;
    };
    static std::optional<Parts> Split(const std::string& link);
    /// The gems a link's parts pay: `amount` of 1 or more in plain digits,
    /// capped at `most`; nothing for any other name or value.
    static std::optional<int> Gems(const Parts& parts, int most);

    static bool Honoured(const std::string& link);
    /// Remembers the link (and as the last one) and writes the settings.
    static void Remember(const std::string& link);
};

}  // namespace barricade
