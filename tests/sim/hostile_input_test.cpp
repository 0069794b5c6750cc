// Numbers that would hang a run or wrap silently are refused where they are read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/simulate.h"
#include "engine/input/input_script.h"
#include "sim/replay.h"

namespace barricade {
namespace {

// Runs the option parser as main would, with the program name in front. The options themselves are
// dropped, so a test sees just the verdict and the error text.
bool Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "barricade");
    std::vector<char*> argv;
    // The pointers are taken after the insert, because inserting moves the strings and would leave
    // earlier pointers dangling. `args` is a copy owned by this function and outlives the call to
    // ParseOptions.
    for (auto& s : args) argv.push_back(s.data());
    AppOptions o;
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(HostileInput, CommandLineRefusesNumbersThatHangOrOverflow) {
    // The frame counts cover three different faults: a number too long for 64 bits, the largest
    // 64-bit value, which does parse but is still refused, and a negative one.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "99999999999999999999999"},
        {"--frames", "9223372036854775807"},
        {"--frames", "-1"},
        {"--capture-after", "nan"},
        {"--capture-after", "inf"},
        {"--capture-after", "1e300"},
        {"--capture-after", "-nan"},
        {"--data-dir", ""},
        {"save", "export"},
        {"save", "import"},
        {"save", "export", ""},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0] << " " << args.back();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    // Zero frames is the lowest count accepted, next to the -1 refused above. The capture time
    // comes with --capture because it is refused without it.
    for (const std::vector<std::string>& good : {std::vector<std::string>{"--frames", "600"},
                                                 {"--capture", "x.png", "--capture-after", "2.5"},
                                                 {"--frames", "0"}}) {
        std::string error;
        EXPECT_TRUE(Parse(good, error)) << good[0] << ": " << error;
    }
}

TEST(HostileInput, CommandLineRefusesOptionsThatCannotWorkTogether) {
    struct Case {
        std::vector<std::string> args;
        const char* says;  // empty: accepted
    };
    // In the refused rows `says` names the option that clashes or is lacking. A difficulty needs
    // --level even when the Gameplay scene is asked for, while simulate accepts the two together.
    const Case cases[] = {
        {{"--headless", "--capture", "shot.png"}, "--headless"},
        {{"--capture-after", "3"}, "--capture FILE.png"},
        {{"--difficulty", "nightmare"}, "--level"},
        {{"--scene", "Gameplay", "--difficulty", "easy"}, "--level"},
        {{"--capture", "shot.png"}, ""},
        {{"--capture", "shot.png", "--capture-after", "1"}, ""},
        {{"--level", "3", "--difficulty", "nightmare"}, ""},
        {{"--headless", "--frames", "10", "--verbose"}, ""},
        {{"simulate", "--level", "2", "--difficulty", "normal"}, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool ok = Parse(c.args, error);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // An empty `says` marks a combination that must parse. Otherwise the error has to mention
        // the given option.
        if (*c.says == '\0') {
            EXPECT_TRUE(ok) << line << ": " << error;
        } else {
            EXPECT_FALSE(ok) << line;
            EXPECT_NE(error.find(c.says), std::string::npos) << line << ": " << error;
        }
    }
}

TEST(HostileInput, ScriptTimesMustBeFiniteAndBounded) {
    for (const char* t : {"nan", "inf", "-inf", "NAN", "infinity", "1e300", "-1"}) {
        eng::InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(std::string("1.0 tap 1 1\n") + t + " tap 10 10\n", error)) << t;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
    eng::InputScript s;
    std::string error;
    EXPECT_TRUE(s.Parse("0.5 tap 1 1\n3600 key space\n", error)) << error;
    // The same object is parsed again with a time earlier than the 3600 it read before, so a
    // second Parse must not be held to the times of the first.
    EXPECT_TRUE(s.Parse("1 tap 1 1\n", error)) << error;
    EXPECT_FALSE(s.Parse("1 tap nan 1\n", error)) << "a position must be a number too";
    EXPECT_FALSE(s.Parse("1 tap 1 inf\n", error));
}

// A replay read back must describe a run the game could have recorded.
TEST(HostileInput, ReplayValuesOutOfRangeAreRefusedWithTheLine) {
    const std::string head = "barricade-replay 1\nseed 5\nlevel 1\ndifficulty easy\nscreen 1280 720\n";
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"end frame of the largest long", "end 9223372036854775807 none\n"},
        {"end frame past a long", "end 99999999999999999999999 none\n"},
        {"end frame beyond a day of play", "end 5184001 none\n"},
        {"an event after the end", "700 key space down\nend 600 none\n"},
        {"an event frame past a long", "99999999999999999999 key space down\nend 600 none\n"},
        {"a hash after the end", "hash 11 0123456789abcdef\nend 600 none\n"},
        {"a negative hash second", "hash -1 0123456789abcdef\nend 600 none\n"},
        {"a hash that is not hex", "hash 1 0123456789abcdeg\nend 600 none\n"},
        {"a negative seed", "seed -1\nend 600 none\n"},
        {"a screen of nan", "screen nan 720\nend 600 none\n"},
        {"a huge screen", "screen 1e30 720\nend 600 none\n"},
        {"a touch at infinity", "5 touch 1 0 1 inf 10\nend 600 none\n"},
        {"a touch flag of 2", "5 touch 2 0 1 10 10\nend 600 none\n"},
        {"a screen event of nan", "5 screen 1280 nan\nend 600 none\n"},
    };
    for (const Case& c : cases) {
        sim::Replay r;
        std::string error;
        EXPECT_FALSE(r.Parse(head + c.body, error)) << c.what;
        // rfind with position 0 matches at the very start or not at all, so the message has to
        // begin with the line.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << c.what << ": " << error;
    }
    sim::Replay r;
    std::string error;
    // The edges that are still accepted: an event on the end frame 600 itself, and a hash at
    // second 10, which is 600 / 60. The refused hash above was at second 11.
    EXPECT_TRUE(
        r.Parse(head + "5 touch 1 0 1 10 10\n600 key space down\nhash 10 0123456789abcdef\nend 600 victory\n", error))
        << error;
    EXPECT_EQ(r.frames, 600);
}

TEST(HostileInput, LoadoutNumbersAreNotWrapped) {
    char tmpl[] = "/tmp/barricade-loadout-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    AppOptions opts;
    opts.dataDir = dir;
    UseSimulatorData(opts.dataDir);
    // A list of 46 threes. Each value is a valid number of stars, so the length of the list is
    // what must be refused.
    const std::string many = [] {
        std::string s = "[";
        for (int i = 0; i < 46; ++i) s += i ? ",3" : "3";
        return s + "]";
    }();
    // Cut to 32 bits, these numbers would look harmless: 4294967297 and -4294967295 both become 1,
    // 4294967496 becomes 200 and 4294967299 becomes 3. The refusal must therefore come before any
    // narrowing.
    for (const std::string& body :
         {std::string(R"({"LIST_STAR": [4294967297]})"), std::string(R"({"LIST_STAR": [-4294967295]})"),
          std::string(R"({"LIST_STAR": )") + many + "}", std::string(R"({"iGem": 4294967496})"),
          std::string(R"({"iGem": 18446744073709551615})"),
          std::string(R"({"LIST_SUPPORT": [{"_support": "grenade", "iCurrentValue": 4294967299}]})")}) {
        const std::string path = dir + "/loadout.json";
        // The temporary stream closes at the end of this statement, so the text is on disk when
        // LoadoutRecord opens the file.
        std::ofstream(path) << body;
        std::string xml, error;
        EXPECT_FALSE(LoadoutRecord(path, xml, error)) << body;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace barricade
