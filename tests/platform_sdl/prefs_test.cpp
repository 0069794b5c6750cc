/*
 * Checks how DesktopPrefs reads and writes its JSON file, using a fresh temporary directory for
 * each test. Load is expected to return usable prefs whatever the file holds, replacing what it
 * cannot accept with defaults and logging at most one line. Save reports failure through its
 * return value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "platform/sdl/desktop_prefs.h"

namespace {

using barricade::DesktopPrefs;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/bc-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/desktop.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir, path;
};

TEST_F(PrefsTest, FileContentsGiveSizeAndFullscreenOrDefaults) {
    const DesktopPrefs def;
    // Bad fields fall back one by one: width 50 is out of range and becomes 1280, while height 600
    // beside it is kept. With three bad fields there is still a single log line, and it names
    // width.
    const struct {
        const char* text;  // nullptr: no file
        DesktopPrefs want;
        const char* logged;  // nullptr: no log line; else what the one line says after the path
    } cases[] = {
        {nullptr, def, nullptr},
        {R"({"width": 1600, "height": 900, "fullscreen": true})", {1600, 900, true}, nullptr},
        {R"({"fullscreen": true})", {1280, 720, true}, nullptr},
        {"not json", def, ": not valid JSON"},
        {"[1, 2]", def, ": expected an object, got a list"},
        {R"({"width": 50, "height": 600})",
         {1280, 600, false},
         ": field 'width': must be between 320 and 16384, got 50"},
        {R"({"width": 99999, "height": "tall", "fullscreen": 1})", def, ": field 'width': must be between"},
        {R"({"width": 1000.5})", def, ": field 'width': expected an integer, got 1000.5"},
    };
    for (const auto& c : cases) {
        // Clears the previous case's file, so that the nullptr case really finds none.
        std::filesystem::remove(path);
        if (c.text) {
            ASSERT_TRUE(eng::WriteFileAtomic(path, c.text));
        }
        // Counted after the write, so that only lines logged by Load enter the difference.
        const long before = eng::Debug::LineCount();
        const DesktopPrefs got = DesktopPrefs::Load(path);
        EXPECT_EQ(got, c.want) << (c.text ? c.text : "(missing)");
        EXPECT_EQ(eng::Debug::LineCount() - before, c.logged ? 1 : 0) << (c.text ? c.text : "(missing)");
        if (c.logged) {
            EXPECT_NE(eng::Debug::LastLine().find(path + c.logged), std::string::npos) << eng::Debug::LastLine();
        }
    }
}

TEST_F(PrefsTest, SavedPrefsLoadBack) {
    const DesktopPrefs p{1920, 1080, true};
    ASSERT_TRUE(p.Save(path));
    EXPECT_EQ(DesktopPrefs::Load(path), p);
    EXPECT_FALSE(p.Save(dir + "/no/such/dir/desktop.json"));
}

}  // namespace
