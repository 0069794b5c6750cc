#pragma once
// Reading authored JSON (game data, levels, sound recipes, loadouts) with one
// kind of error. Every bad value throws JsonError with the text
//
//     <source>: field '<path>': <problem>
//
// where the path runs from the top of the document in dotted keys and list
// indices (`waves[2].groups[0].count`), and a problem with the document as a
// whole reads "<source>: <problem>". A loader reads into a fresh record and
// catches JsonError at its edge, so a bad file is refused with one message
// that says where to look and nothing is left half-loaded.
//
// The values point into the parsed document, which must outlive them.
#include <cfloat>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "<source>: field '<path>': <problem>", or "<source>: <problem>" with an empty path.
std::string JsonErrorText(const std::string& source, const std::string& path, const std::string& problem);
[[noreturn]] void ThrowJsonError(const std::string& source, const std::string& path, const std::string& problem);

/// Parses a whole document; throws "<source>: not valid JSON (<where and why>)".
nlohmann::json ParseJson(const std::string& text, const std::string& source);

/// Bounds of a number field (whole numbers take a plain minimum and maximum).
struct FloatRange {
    float min = -FLT_MAX;
    float max = FLT_MAX;
    bool aboveMin = false;  // the minimum itself is refused

    static constexpr FloatRange Any() { return {}; }
    static constexpr FloatRange AtLeast(float lo) { return {lo, FLT_MAX, false}; }
    static constexpr FloatRange Above(float lo) { return {lo, FLT_MAX, true}; }
    static constexpr FloatRange Between(float lo, float hi) { return {lo, hi, false}; }
};

/// A name a field may hold and the value it stands for.
template <class T>
struct JsonName {
    std::string_view name;
    T value;
};

class JsonFields;

/// One value of a document together with where it is.
class JsonValue {
public:
    JsonValue(const nlohmann::json& j, std::string source, std::string path);

    const std::string& source() const { return source_; }
    const std::string& path() const { return path_; }
    const nlohmann::json& raw() const { return *j_; }
    bool IsNull() const { return j_->is_null(); }
    bool IsString() const { return j_->is_string(); }

    int AsInt(int min = INT_MIN, int max = INT_MAX) const;
    std::uint64_t AsUint64() const;
    float AsFloat(FloatRange range = {}) const;
    double AsDouble() const;
    bool AsBool() const;
    std::string AsString() const;
    std::string AsNonEmptyString() const;
    /// One of the table's names.
    template <class T, std::size_t N>
    T AsEnum(const JsonName<T> (&names)[N]) const;
    /// A name that `lookup` (string_view -> std::optional<T>) knows.
    template <class Lookup>
    auto AsNamed(Lookup lookup) const;
    JsonFields AsObject() const;
    /// The elements, each with its index in the path.
    std::vector<JsonValue> AsList(std::size_t minSize = 0, std::size_t maxSize = SIZE_MAX) const;
    /// Exactly `count` numbers (a position, a size).
    std::vector<float> AsFloats(std::size_t count, FloatRange range = {}) const;

    /// Refuses this value: "<source>: field '<path>': <problem>".
    [[noreturn]] void Fail(const std::string& problem) const;
    /// Refuses it for its type or form: "... expected <what>, got <the value>".
    [[noreturn]] void Expected(const std::string& what) const;

private:
    [[noreturn]] void UnknownName(const std::string& name, const std::vector<std::string_view>& choices) const;

    const nlohmann::json* j_;
    std::string source_;
    std::string path_;
};

/// One object of a document. Reads by key mark the key as read, so
/// RejectUnknown can name a misspelt or stale field afterwards.
class JsonFields {
public:
    /// Throws unless `j` is an object.
    JsonFields(const nlohmann::json& j, std::string source, std::string path = {});

    const std::string& source() const { return source_; }
    const std::string& path() const { return path_; }
    std::string PathOf(std::string_view key) const;
    /// Whether the key is there; does not count as reading it.
    bool Has(std::string_view key) const;

    /// The value under `key`; "missing" when absent.
    JsonValue Get(std::string_view key);
    /// The value under `key`, or nothing when absent.
    std::optional<JsonValue> Find(std::string_view key);
    /// Every key with its value, in key order; all count as read.
    std::vector<std::pair<std::string, JsonValue>> Members();

    // Required fields throw when missing; the ...Or forms give `fallback` instead.
    int Int(std::string_view key, int min = INT_MIN, int max = INT_MAX) { return Get(key).AsInt(min, max); }
    int IntOr(std::string_view key, int fallback, int min = INT_MIN, int max = INT_MAX);
    float Float(std::string_view key, FloatRange range = {}) { return Get(key).AsFloat(range); }
    float FloatOr(std::string_view key, float fallback, FloatRange range = {});
    bool Bool(std::string_view key) { return Get(key).AsBool(); }
    bool BoolOr(std::string_view key, bool fallback);
    std::string String(std::string_view key) { return Get(key).AsString(); }
    std::string NonEmptyString(std::string_view key) { return Get(key).AsNonEmptyString(); }
    std::string StringOr(std::string_view key, const std::string& fallback);
    template <class T, std::size_t N>
    T Enum(std::string_view key, const JsonName<T> (&names)[N]) {
        return Get(key).AsEnum(names);
    }
    template <class T, std::size_t N>
    T EnumOr(std::string_view key, T fallback, const JsonName<T> (&names)[N]) {
        const auto v = Find(key);
        return v ? v->AsEnum(names) : fallback;
    }
    template <class Lookup>
    auto Named(std::string_view key, Lookup lookup) {
        return Get(key).AsNamed(lookup);
    }
    JsonFields Object(std::string_view key);
    std::vector<JsonValue> List(std::string_view key, std::size_t minSize = 0, std::size_t maxSize = SIZE_MAX) {
        return Get(key).AsList(minSize, maxSize);
    }

    /// Refuses the field: "<source>: field '<path>.<key>': <problem>".
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;
    /// Throws for the first key nothing read, other than `notesKey` (free text for authors).
    void RejectUnknown(std::string_view notesKey = {}) const;

private:
    const nlohmann::json* j_;
    std::string source_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
};

template <class T, std::size_t N>
T JsonValue::AsEnum(const JsonName<T> (&names)[N]) const {
    const std::string s = AsString();
    for (const JsonName<T>& n : names)
        if (n.name == s) return n.value;
    std::vector<std::string_view> choices;
    for (const JsonName<T>& n : names) choices.push_back(n.name);
    UnknownName(s, choices);
}

template <class Lookup>
auto JsonValue::AsNamed(Lookup lookup) const {
    const std::string s = AsString();
    auto found = lookup(std::string_view(s));
    if (!found) UnknownName(s, {});
    return *found;
}

}  // namespace eng
