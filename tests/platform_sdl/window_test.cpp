// The game binary in a real SDL window on the "offscreen" video driver, so
// no X server is needed; skipped when SDL cannot open that driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/png.h"
#include "engine/resources/file_util.h"

namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(0, &bounds);
        display = {bounds.w, bounds.h};
        SDL_VideoQuit();
        char tmpl[] = "/tmp/bc-window-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // Runs the game (or another program of the build) with `args`; returns
    // its exit status, output in `out`.
    int Run(const std::string& args, const std::string& env = "", const std::string& program = BARRICADE_BINARY) {
        const std::string log = dir + "/out.txt";
        const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " '" + program +
                                "' --data-dir '" + dir + "' " + args + " > '" + log + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        out.clear();
        eng::ReadWholeFile(log, out);
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    eng::Image Capture(const std::string& args) {
        const std::string shot = dir + "/shot.png";
        std::filesystem::remove(shot);
        EXPECT_EQ(Run("--nosound --capture '" + shot + "' --capture-after 0 " + args), 0) << out;
        eng::Image img;
        eng::ReadPng(shot, img);
        return img;
    }

    std::string dir, out;
    std::pair<int, int> display;
};

TEST_F(WindowTest, CaptureWritesTheDrawnPictureAndQuits) {
    const std::string shot = dir + "/shot.png";
    ASSERT_EQ(Run("--capture '" + shot + "' --capture-after 0.3"), 0) << out;
    eng::Image img;
    std::string error;
    ASSERT_TRUE(eng::ReadPng(shot, img, &error)) << error;
    EXPECT_EQ(img.Width(), 1280);
    EXPECT_EQ(img.Height(), 720);
    // Said in the log file; the terminal stays for warnings and errors.
    std::string log;
    ASSERT_TRUE(eng::ReadWholeFile(dir + "/barricade.log", log));
    EXPECT_NE(log.find("capture: wrote"), std::string::npos) << log;
}

TEST_F(WindowTest, FullscreenComesFromTheCommandLineOrElseFromTheRememberedChoice) {
    ASSERT_NE(display, (std::pair<int, int>{1280, 720}));  // otherwise the cases below prove nothing
    const struct {
        const char* prefs;  // desktop.json, nullptr for none
        const char* args;
        std::pair<int, int> size;
    } cases[] = {
        {nullptr, "", {1280, 720}},
        {nullptr, "--fullscreen", display},
        {R"({"fullscreen": true})", "", display},
        {R"({"fullscreen": true})", "--windowed", {1280, 720}},
        {R"({"width": 640, "height": 480, "fullscreen": false})", "", {640, 480}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir + "/desktop.json");
        if (c.prefs) {
            ASSERT_TRUE(eng::WriteFileAtomic(dir + "/desktop.json", c.prefs));
        }
        const eng::Image img = Capture(c.args);
        EXPECT_EQ((std::pair<int, int>{img.Width(), img.Height()}), c.size)
            << (c.prefs ? c.prefs : "no prefs") << " " << c.args;
    }
    // Starting fullscreen from the command line is not a choice to remember.
    std::filesystem::remove(dir + "/desktop.json");
    Capture("--fullscreen");
    EXPECT_FALSE(std::filesystem::exists(dir + "/desktop.json"));
}

TEST_F(WindowTest, WithoutADisplayTheGameSaysSoAndStopsWithStatusOne) {
    EXPECT_EQ(Run("--nosound --frames 5", "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY"), 1) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

TEST_F(WindowTest, ACaptureThatCannotBeWrittenFailsWithAMessage) {
    EXPECT_NE(Run("--capture '" + dir + "/missing/dir/shot.png' --capture-after 0"), 0);
    EXPECT_NE(out.find("capture: cannot write"), std::string::npos) << out;
}

TEST_F(WindowTest, AScriptDrivesTheWindowAndEndsTheRunAsHeadlessDoes) {
    ASSERT_TRUE(eng::WriteFileAtomic(dir + "/play.txt", "0.1 tap 640 360\n0.2 key escape\n"));
    EXPECT_EQ(Run("--script '" + dir + "/play.txt'"), 0) << out;  // returns about a second after the last event

    // The drawing check's PLAY button sits at (640, 650) of a 1280 x 720 screen;
    // on a window half that size the script's pixels are scaled to match.
    const std::string drawcheck = std::filesystem::path(BARRICADE_BINARY).parent_path() / "tools" / "drawcheck";
    if (std::filesystem::exists(drawcheck)) {
        ASSERT_TRUE(eng::WriteFileAtomic(dir + "/desktop.json", R"({"width": 640, "height": 360})"));
        ASSERT_TRUE(eng::WriteFileAtomic(dir + "/click.txt", "0.2 tap 640 650\n0.4 tap 100 100\n"));
        EXPECT_EQ(Run("--script '" + dir + "/click.txt'", "", drawcheck), 0) << out;
        EXPECT_NE(out.find("PLAY clicked"), std::string::npos) << out;
        EXPECT_EQ(out.find("PLAY clicked"), out.rfind("PLAY clicked")) << out;
    }
    ASSERT_TRUE(eng::WriteFileAtomic(dir + "/bad.txt", "0.1 jump 1 2\n"));
    EXPECT_EQ(Run("--script '" + dir + "/bad.txt'"), 2);
    EXPECT_NE(out.find("line 1"), std::string::npos) << out;
}

TEST_F(WindowTest, ABattleRecordedWithMusicAndSoundOnVerifiesHeadless) {
    // Taps on the start target and the field, as a player would; the music
    // plays on the (dummy) audio device, the check afterwards has none.
    ASSERT_TRUE(eng::WriteFileAtomic(dir + "/play.txt",
                                     "0.3 tap 900 400\n0.8 tap 900 400\n1.4 tap 900 300\n2.0 tap 1000 300\n"
                                     "2.6 tap 900 250\n3.2 tap 1000 350\n"));
    // The first run also leaves the music in the cache, so the second has it from its first frame.
    for (const char* name : {"first", "second"}) {
        const std::string rec = dir + "/" + name + ".replay";
        ASSERT_EQ(Run("--quiet --level 1 --record '" + rec + "' --script '" + dir + "/play.txt'"), 0) << out;
        std::string text;
        ASSERT_TRUE(eng::ReadWholeFile(rec, text));
        EXPECT_NE(text.find("\nsound on\n"), std::string::npos);
        EXPECT_NE(text.find("\nmusic on\n"), std::string::npos);
        // (A check keeps its switches off in its own data directory, not in the player's.)
        EXPECT_EQ(Run("--replay '" + rec + "' --verify --data-dir '" + dir + "/check'"), 0) << name << ": " << out;
        EXPECT_NE(out.find("verified"), std::string::npos) << out;
    }
}

TEST_F(WindowTest, FirstFrameReportForTheStartupBench) {
    ASSERT_EQ(Run("--nosound", "BARRICADE_EXIT_AFTER_FIRST_FRAME=1"), 0) << out;
    EXPECT_NE(out.find("first frame presented after"), std::string::npos) << out;
    EXPECT_EQ(out.find("audio:"), std::string::npos) << out;  // --nosound opens no device at all
}

// SDL and what it pulls in come with the window module, loaded only for a
// window: runs without one start without them, a window run loads them.
TEST_F(WindowTest, OnlyAWindowLoadsTheWindowModuleAndSdl) {
    ASSERT_EQ(Run("--headless --frames 2", "LD_DEBUG=libs"), 0) << out;
    EXPECT_NE(out.find("calling init"), std::string::npos) << out;  // the loader's report is there
    EXPECT_EQ(out.find("libSDL2"), std::string::npos) << out;
    EXPECT_EQ(out.find("barricade_window"), std::string::npos) << out;
    ASSERT_EQ(Run("--headless --level 1 --frames 120", "LD_DEBUG=libs"), 0) << out;  // a battle
    EXPECT_EQ(out.find("libSDL2"), std::string::npos) << out;
    ASSERT_EQ(Run("--nosound --frames 2", "LD_DEBUG=libs"), 0) << out;
    EXPECT_NE(out.find("barricade_window"), std::string::npos) << out;
    EXPECT_NE(out.find("libSDL2"), std::string::npos) << out;
}

// The sound library and its device come after the first frame: a run that
// stops at its first frame never loads SDL_mixer, a longer one opens the
// (dummy) device and the title's music sounds on it.
TEST_F(WindowTest, SoundComesAfterTheFirstFrameAndTheTitleMusicPlays) {
    ASSERT_EQ(Run("", "BARRICADE_EXIT_AFTER_FIRST_FRAME=1 LD_DEBUG=libs"), 0) << out;
    EXPECT_NE(out.find("barricade_window"), std::string::npos) << out;
    EXPECT_EQ(out.find("barricade_audio"), std::string::npos) << out;
    EXPECT_EQ(out.find("libSDL2_mixer"), std::string::npos) << out;
    // The first run makes the music into the cache; the second has it from its first frame.
    for (const char* name : {"first", "second"}) {
        std::error_code ec;
        std::filesystem::remove(dir + "/barricade.log", ec);  // this run's lines only
        ASSERT_EQ(Run("--frames 180", "LD_DEBUG=libs"), 0) << out;
        EXPECT_NE(out.find("barricade_audio"), std::string::npos) << name;
        EXPECT_NE(out.find("libSDL2_mixer"), std::string::npos) << name;
        std::string log;
        ASSERT_TRUE(eng::ReadWholeFile(dir + "/barricade.log", log)) << name;
        EXPECT_NE(log.find("audio: dummy at "), std::string::npos) << log;
        const size_t at = log.find("audio: limiter: ");
        ASSERT_NE(at, std::string::npos) << log;
        const size_t peakAt = log.find(", peak ", at);
        ASSERT_NE(peakAt, std::string::npos) << log;
        EXPECT_GT(std::atof(log.c_str() + peakAt + 7), 0.0) << name << ": nothing sounded\n" << log.substr(at);
    }
}

// --stats closes the run with its frame times, in the window and headless.
TEST_F(WindowTest, StatsPrintFrameTimesAtTheEndOfARun) {
    for (const char* args : {"--headless --level 1 --frames 40 --stats", "--nosound --frames 40 --stats"}) {
        ASSERT_EQ(Run(args), 0) << out;
        const size_t at = out.find("stats: 40 frames, frame time median ");
        ASSERT_NE(at, std::string::npos) << args << "\n" << out;
        double median = -1, p95 = -1, p99 = -1;
        int over = -1;
        ASSERT_EQ(std::sscanf(out.c_str() + at,
                              "stats: 40 frames, frame time median %lf ms, 95th %lf ms, 99th %lf ms, %d over 16.7 ms",
                              &median, &p95, &p99, &over),
                  4)
            << out.substr(at);
        EXPECT_GE(median, 0.0) << args;
        EXPECT_LE(median, p95) << args;
        EXPECT_LE(p95, p99) << args;
        EXPECT_GE(over, 0) << args;
        EXPECT_LE(over, 40) << args;
    }
    ASSERT_EQ(Run("--headless --frames 5"), 0) << out;
    EXPECT_EQ(out.find("stats:"), std::string::npos) << out;  // only when asked
}

}  // namespace
