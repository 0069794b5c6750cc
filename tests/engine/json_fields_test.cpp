// The one JSON field reader the loaders share: what it accepts, and that each
// refusal names the source and the full path of the field.
#include "engine/resources/json_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using eng::FloatRange;
using eng::JsonError;
using eng::JsonFields;
using eng::JsonName;

enum class Shape { Round, Square, Star };
// The order of the table is also the order in which a refusal lists the names: round, square or
// star.
constexpr JsonName<Shape> kShapes[] = {{"round", Shape::Round}, {"square", Shape::Square}, {"star", Shape::Star}};

// A level-like document: the reads below walk into it the way a loader would.
constexpr const char* kLevel = R"({
    "name": "Docks", "waves": [
        {"count": 3, "groups": []},
        {"count": 4, "groups": [{"count": 1}]},
        {"count": "x", "groups": [{"count": -2, "shape": "hexagon", "speed": 0, "at": [1, 2]}]}
    ],
    "hard": "yes", "//": "notes for the designers"
})";

// Parses the text, runs the read and returns the message of the JsonError. Parsing and opening the
// top object are inside the try as well, so their refusals are caught too; an exception of another
// type passes through to the test.
std::string ErrorOf(const char* text, const std::function<void(JsonFields&)>& read) {
    try {
        const nlohmann::json doc = eng::ParseJson(text, "Levels/Configs/Level_3");
        JsonFields top(doc, "Levels/Configs/Level_3");
        read(top);
    } catch (const JsonError& e) {
        return e.what();
    }
    // Stands in for a message when nothing was refused, so a read that wrongly succeeds shows up
    // as a plain mismatch.
    return "(no error)";
}

TEST(JsonFields, RefusalsNameTheSourceAndTheFieldPath) {
    // Every refusal starts with the source name, so the table below holds only what follows it.
    const std::string src = "Levels/Configs/Level_3: ";
    const struct {
        const char* what;
        std::function<void(JsonFields&)> read;
        std::string expected;
    } cases[] = {
        {"wrong type, nested", [](JsonFields& t) { t.List("waves")[2].AsObject().Int("count"); },
         "field 'waves[2].count': expected an integer, got \"x\""},
        {"missing required", [](JsonFields& t) { t.String("title"); }, "field 'title': missing"},
        {"missing inside a list",
         [](JsonFields& t) { t.List("waves")[1].AsObject().List("groups")[0].AsObject().Bool("boss"); },
         "field 'waves[1].groups[0].boss': missing"},
        {"below the minimum",
         [](JsonFields& t) { t.List("waves")[2].AsObject().List("groups")[0].AsObject().Int("count", 0); },
         "field 'waves[2].groups[0].count': must be at least 0, got -2"},
        {"outside a range", [](JsonFields& t) { t.List("waves")[1].AsObject().Int("count", 1, 3); },
         "field 'waves[1].count': must be between 1 and 3, got 4"},
        {"at an open bound",
         [](JsonFields& t) {
             // Above excludes the bound itself, so the speed of 0 in the document is refused
             // although it is not below 0.
             t.List("waves")[2].AsObject().List("groups")[0].AsObject().Float("speed", FloatRange::Above(0.f));
         },
         "field 'waves[2].groups[0].speed': must be above 0, got 0"},
        {"a name outside the table",
         [](JsonFields& t) { t.List("waves")[2].AsObject().List("groups")[0].AsObject().Enum("shape", kShapes); },
         "field 'waves[2].groups[0].shape': expected one of round, square or star, got \"hexagon\""},
        {"a name the lookup does not know",
         [](JsonFields& t) { t.Named("name", [](std::string_view) { return std::optional<int>{}; }); },
         "field 'name': unknown name \"Docks\""},
        {"bool given as text", [](JsonFields& t) { t.BoolOr("hard", false); },
         "field 'hard': expected true or false, got \"yes\""},
        {"list too short", [](JsonFields& t) { t.List("waves", 4); },
         "field 'waves': expected a list of at least 4 items, got 3"},
        {"numbers of the wrong count",
         [](JsonFields& t) { t.List("waves")[2].AsObject().List("groups")[0].AsObject().Get("at").AsFloats(3); },
         "field 'waves[2].groups[0].at': expected a list of 3 items, got 2"},
        {"an object where a list belongs", [](JsonFields& t) { t.List("waves")[0].AsObject().Object("groups"); },
         "field 'waves[0].groups': expected an object, got a list"},
        {"unknown key, once the rest is read",
         [](JsonFields& t) {
             // RejectUnknown goes by what has been read so far. With name and waves read and the
             // notes key passed as allowed, only "hard" is left to be refused, so the call belongs
             // after all other reads.
             t.String("name");
             t.List("waves");
             t.RejectUnknown("//");
         },
         "field 'hard': not a known field"},
    };
    // Each case parses the document anew, so keys read in one case do not count as read in the
    // next.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(kLevel, c.read), src + c.expected) << c.what;
}

TEST(JsonFields, WholeDocumentProblemsNameOnlyTheSource) {
    // A list at the top is refused before the read function is called, and there is no field path
    // to name yet.
    EXPECT_EQ(ErrorOf("[1, 2]", [](JsonFields&) {}), "Levels/Configs/Level_3: expected an object, got a list");
    const std::string broken = ErrorOf(R"({"a": 1,})", [](JsonFields&) {});
    // rfind from position 0 asks whether the message starts with this text, which leaves the JSON
    // library's own wording after it open. Column 9 is the closing brace after the stray comma.
    EXPECT_EQ(broken.rfind("Levels/Configs/Level_3: not valid JSON (parse error at line 1, column 9", 0), 0u) << broken;
}

TEST(JsonFields, ReadsValuesAndFallsBackOnlyWhenAbsent) {
    const nlohmann::json doc = eng::ParseJson(
        R"({"n": 7, "f": 0.1, "b": true, "s": "", "e": "star", "at": [1.5, -2], "big": 18446744073709551615})", "t");
    JsonFields o(doc, "t");
    // Both bounds are included, so a range from 7 to 7 accepts 7.
    EXPECT_EQ(o.Int("n", 7, 7), 7);
    // The fallback is only for a missing key. A present value of the wrong type is still refused,
    // as the "hard" case above shows for BoolOr.
    EXPECT_EQ(o.IntOr("none", -1), -1);
    // A bound written as 0.1 in code accepts 0.1 written in the file.
    EXPECT_FLOAT_EQ(o.Float("f", FloatRange::Between(0.1f, 1.f)), 0.1f);
    EXPECT_FLOAT_EQ(o.FloatOr("none", 2.5f), 2.5f);
    EXPECT_TRUE(o.BoolOr("b", false));
    // An empty string that is present counts as a value here; NonEmptyString below refuses the
    // same field.
    EXPECT_EQ(o.String("s"), "");
    EXPECT_EQ(o.StringOr("none", "fallback"), "fallback");
    EXPECT_EQ(o.Enum("e", kShapes), Shape::Star);
    EXPECT_EQ(o.EnumOr("none", Shape::Square, kShapes), Shape::Square);
    // The whole number -2 in the list is accepted as a float, and the argument is the exact length
    // required.
    EXPECT_EQ(o.Get("at").AsFloats(2), (std::vector<float>{1.5f, -2.f}));
    // The largest 64-bit value, 2^64 - 1, must come through exactly; a detour over a double would
    // round it to 2^64.
    EXPECT_EQ(o.Get("big").AsUint64(), UINT64_MAX);
    EXPECT_THROW(o.NonEmptyString("s"), JsonError);
    // Too large for an int is out of range, not a wrapped-round number.
    EXPECT_THROW(o.Int("big"), JsonError);
    // All seven keys of the document have been read by now, so nothing is left to refuse. Asking
    // for the absent "none" does no harm.
    EXPECT_NO_THROW(o.RejectUnknown());
}

}  // namespace
