/*
 * Reads values out of a parsed nlohmann::json document, checking type and range on the way, and
 * reports bad input in one message form. A loader parses the text, wraps the result in JsonFields
 * and takes out values by key; each comes back as a JsonValue that checks as it converts. Both
 * wrappers point into the document and carry their own source and path, which grows by a key or
 * index at each step down. Their failures end in ThrowJsonError.
 */
#include "engine/resources/json_fields.h"

#include <cmath>
#include <cstdio>

namespace eng {
namespace {

using nlohmann::json;

// What the file holds, short enough for one line of a message.
std::string Describe(const json& j) {
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    std::string s = j.dump();
    constexpr size_t kLongest = 40;
    // Keeps the result within 40 characters: a long string gives the first 36 of its dump, opening
    // quote included, plus three dots and a new closing quote.
    if (s.size() > kLongest) s = s.substr(0, kLongest - 4) + (j.is_string() ? "...\"" : "...");
    return s;
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// INT_MIN and INT_MAX count as no bound, so 1 to INT_MAX reads "must be at least 1". With both
// ends open the full int range is printed.
std::string IntRangeText(long long min, long long max) {
    if (max == INT_MAX && min != INT_MIN) return "must be at least " + std::to_string(min);
    if (min == INT_MIN && max != INT_MAX) return "must be at most " + std::to_string(max);
    return "must be between " + std::to_string(min) + " and " + std::to_string(max);
}

std::string FloatRangeText(const FloatRange& r) {
    const bool low = r.min != -FLT_MAX, high = r.max != FLT_MAX;
    if (low && high) return "must be between " + Num(r.min) + " and " + Num(r.max);
    if (low) return std::string(r.aboveMin ? "must be above " : "must be at least ") + Num(r.min);
    if (high) return "must be at most " + Num(r.max);
    // With both ends open, only a number that is not finite as a float gets here, such as 1e39.
    return "is too large";
}

std::string Items(size_t n) { return std::to_string(n) + (n == 1 ? " item" : " items"); }

}  // namespace

std::string JsonErrorText(const std::string& source, const std::string& path, const std::string& problem) {
    if (path.empty()) return source + ": " + problem;
    return source + ": field '" + path + "': " + problem;
}

void ThrowJsonError(const std::string& source, const std::string& path, const std::string& problem) {
    throw JsonError(JsonErrorText(source, path, problem));
}

json ParseJson(const std::string& text, const std::string& source) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // The library's text starts with its own tag; keep the position and the reason.
        std::string what = e.what();
        if (const size_t p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        ThrowJsonError(source, "", "not valid JSON (" + what + ")");
    }
}

// ---- values -------------------------------------------------------------------------

JsonValue::JsonValue(const json& j, std::string source, std::string path)
    : j_(&j), source_(std::move(source)), path_(std::move(path)) {}

void JsonValue::Fail(const std::string& problem) const { ThrowJsonError(source_, path_, problem); }

void JsonValue::Expected(const std::string& what) const { Fail("expected " + what + ", got " + Describe(*j_)); }

void JsonValue::UnknownName(const std::string& name, const std::vector<std::string_view>& choices) const {
    const std::string got = json(name).dump();
    // A short table is worth listing; a long one would bury the line.
    if (choices.empty() || choices.size() > 8) Fail("unknown name " + got);
    std::string list;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) list += i + 1 == choices.size() ? " or " : ", ";
        list += choices[i];
    }
    Fail("expected one of " + list + ", got " + got);
}

int JsonValue::AsInt(int min, int max) const {
    // Checked before get, which would turn 1.5 into 1 without complaint. 1.0 is refused too, since
    // the parser stores it as a floating-point number.
    if (!j_->is_number_integer()) Expected("an integer");
    // A value above LLONG_MAX would wrap in get<long long>: 18446744073709551615 would become -1
    // and could pass the range check. Clamped to LLONG_MAX, it exceeds any int maximum and is
    // refused.
    const bool huge = j_->is_number_unsigned() && j_->get<std::uint64_t>() > static_cast<std::uint64_t>(LLONG_MAX);
    const long long n = huge ? LLONG_MAX : j_->get<long long>();
    if (n < min || n > max) Fail(IntRangeText(min, max) + ", got " + Describe(*j_));
    return static_cast<int>(n);
}

std::uint64_t JsonValue::AsUint64() const {
    if (!j_->is_number_integer()) Expected("an integer");
    // The parser stores whole numbers written without a minus sign as unsigned, so a signed one
    // from parsed text had a minus.
    if (!j_->is_number_unsigned()) Fail("must be at least 0, got " + Describe(*j_));
    return j_->get<std::uint64_t>();
}

float JsonValue::AsFloat(FloatRange range) const {
    if (!j_->is_number()) Expected("a number");
    // Compared as the float the game keeps, so a bound written in the file is met exactly.
    const float f = static_cast<float>(j_->get<double>());
    // With a minimum of 0.1f and 0.1 in the file, the double lies just below the bound and would
    // be refused; converted to float it is equal and passes.
    const bool ok = std::isfinite(f) && (range.aboveMin ? f > range.min : f >= range.min) && f <= range.max;
    if (!ok) Fail(FloatRangeText(range) + ", got " + Describe(*j_));
    return f;
}

double JsonValue::AsDouble() const {
    if (!j_->is_number()) Expected("a number");
    const double d = j_->get<double>();
    if (!std::isfinite(d)) Fail("is too large, got " + Describe(*j_));
    return d;
}

bool JsonValue::AsBool() const {
    if (!j_->is_boolean()) Expected("true or false");
    return j_->get<bool>();
}

std::string JsonValue::AsString() const {
    if (!j_->is_string()) Expected("a string");
    return j_->get<std::string>();
}

std::string JsonValue::AsNonEmptyString() const {
    std::string s = AsString();
    if (s.empty()) Fail("must not be empty");
    return s;
}

// Each call makes a JsonFields with an empty set of read keys, so reads made through one do not
// count for RejectUnknown on another.
JsonFields JsonValue::AsObject() const { return JsonFields(*j_, source_, path_); }

std::vector<JsonValue> JsonValue::AsList(size_t minSize, size_t maxSize) const {
    if (!j_->is_array()) Expected("a list");
    const size_t n = j_->size();
    if (n < minSize || n > maxSize) {
        std::string want;
        // Limits 3 and 3 give "3 items", 1 and SIZE_MAX "at least 1 item", 0 and 4 "at most 4
        // items", 2 and 4 "2 to 4 items".
        if (minSize == maxSize)
            want = Items(minSize);
        else if (maxSize == SIZE_MAX)
            want = "at least " + Items(minSize);
        else if (minSize == 0)
            want = "at most " + Items(maxSize);
        else
            want = std::to_string(minSize) + " to " + Items(maxSize);
        Fail("expected a list of " + want + ", got " + std::to_string(n));
    }
    std::vector<JsonValue> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.emplace_back((*j_)[i], source_, path_ + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<float> JsonValue::AsFloats(size_t count, FloatRange range) const {
    std::vector<float> out;
    // AsList gives each number its index, so a bad second entry of "size" is reported as
    // "size[1]".
    for (const JsonValue& v : AsList(count, count)) out.push_back(v.AsFloat(range));
    return out;
}

// ---- objects ------------------------------------------------------------------------

JsonFields::JsonFields(const json& j, std::string source, std::string path)
    : j_(&j), source_(std::move(source)), path_(std::move(path)) {
    // A temporary JsonValue supplies the wording for a wrong type. It takes the members because
    // the parameters have already been moved from.
    if (!j.is_object()) JsonValue(j, source_, path_).Expected("an object");
}

std::string JsonFields::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

bool JsonFields::Has(std::string_view key) const { return j_->contains(key); }

std::optional<JsonValue> JsonFields::Find(std::string_view key) {
    read_.emplace(key);
    const auto it = j_->find(key);
    if (it == j_->end()) return std::nullopt;
    return JsonValue(*it, source_, PathOf(key));
}

JsonValue JsonFields::Get(std::string_view key) {
    auto v = Find(key);
    if (!v) Fail(key, "missing");
    return *v;
}

std::vector<std::pair<std::string, JsonValue>> JsonFields::Members() {
    std::vector<std::pair<std::string, JsonValue>> out;
    for (auto it = j_->begin(); it != j_->end(); ++it) {
        // With all keys marked, RejectUnknown finds nothing on this object afterwards; judging the
        // names is left to the caller.
        read_.insert(it.key());
        out.emplace_back(it.key(), JsonValue(*it, source_, PathOf(it.key())));
    }
    return out;
}

// The fallback covers only an absent key and is not checked against the range. A null or a wrong
// type still throws.
int JsonFields::IntOr(std::string_view key, int fallback, int min, int max) {
    const auto v = Find(key);
    return v ? v->AsInt(min, max) : fallback;
}

float JsonFields::FloatOr(std::string_view key, float fallback, FloatRange range) {
    const auto v = Find(key);
    return v ? v->AsFloat(range) : fallback;
}

bool JsonFields::BoolOr(std::string_view key, bool fallback) {
    const auto v = Find(key);
    return v ? v->AsBool() : fallback;
}

std::string JsonFields::StringOr(std::string_view key, const std::string& fallback) {
    const auto v = Find(key);
    return v ? v->AsString() : fallback;
}

JsonFields JsonFields::Object(std::string_view key) { return Get(key).AsObject(); }

void JsonFields::Fail(std::string_view key, const std::string& problem) const {
    ThrowJsonError(source_, PathOf(key), problem);
}

// Call this after the optional reads too. If the file says "coutn" and the loader asks IntOr for
// "count", the fallback is taken silently and "coutn" is reported here. Nested objects need their
// own call.
void JsonFields::RejectUnknown(std::string_view notesKey) const {
    for (auto it = j_->begin(); it != j_->end(); ++it) {
        if (!notesKey.empty() && it.key() == notesKey) continue;
        if (!read_.count(it.key())) Fail(it.key(), "not a known field");
    }
}

}  // namespace eng
