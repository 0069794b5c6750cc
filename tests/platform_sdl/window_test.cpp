// The game binary in a real SDL window on the "offscreen" video driver, so
// no X server is needed; skipped when SDL cannot open that driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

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
        SDL_VideoQuit();
        char tmpl[] = "/tmp/bc-window-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // Runs the game with `args`; returns its exit status, output in `out`.
    int Run(const std::string& args, const std::string& env = "") {
        const std::string log = dir + "/out.txt";
        const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " '" BARRICADE_BINARY
                                "' --data-dir '" + dir + "' " + args + " > '" + log + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        out.clear();
        eng::ReadWholeFile(log, out);
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    std::string dir, out;
};

TEST_F(WindowTest, CaptureWritesTheDrawnPictureAtTheRememberedSizeAndQuits) {
    const std::string shot = dir + "/shot.png";
    ASSERT_EQ(Run("--capture '" + shot + "' --capture-after 0.3"), 0) << out;
    eng::Image img;
    std::string error;
    ASSERT_TRUE(eng::ReadPng(shot, img, &error)) << error;
    EXPECT_EQ(img.Width(), 1280);
    EXPECT_EQ(img.Height(), 720);
    EXPECT_NE(out.find("capture: wrote"), std::string::npos) << out;

    ASSERT_TRUE(eng::WriteFileAtomic(dir + "/desktop.json", R"({"width": 800, "height": 450})"));
    ASSERT_EQ(Run("--capture '" + shot + "' --capture-after 0"), 0) << out;
    ASSERT_TRUE(eng::ReadPng(shot, img, &error)) << error;
    EXPECT_EQ(img.Width(), 800);
    EXPECT_EQ(img.Height(), 450);
}

TEST_F(WindowTest, ACaptureThatCannotBeWrittenFailsWithAMessage) {
    EXPECT_NE(Run("--capture '" + dir + "/missing/dir/shot.png' --capture-after 0"), 0);
    EXPECT_NE(out.find("capture: cannot write"), std::string::npos) << out;
}

TEST_F(WindowTest, AScriptDrivesTheWindowAndEndsTheRunAsHeadlessDoes) {
    ASSERT_TRUE(eng::WriteFileAtomic(dir + "/play.txt", "0.1 tap 640 360\n0.2 key escape\n"));
    EXPECT_EQ(Run("--script '" + dir + "/play.txt'"), 0) << out;  // returns about a second after the last event
    ASSERT_TRUE(eng::WriteFileAtomic(dir + "/bad.txt", "0.1 jump 1 2\n"));
    EXPECT_EQ(Run("--script '" + dir + "/bad.txt'"), 2);
    EXPECT_NE(out.find("line 1"), std::string::npos) << out;
}

TEST_F(WindowTest, FirstFrameReportForTheStartupBench) {
    ASSERT_EQ(Run("--nosound", "BARRICADE_EXIT_AFTER_FIRST_FRAME=1"), 0) << out;
    EXPECT_NE(out.find("first frame presented after"), std::string::npos) << out;
    EXPECT_EQ(out.find("audio:"), std::string::npos) << out;  // --nosound opens no device at all
}

}  // namespace
