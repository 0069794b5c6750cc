// Starting at a screen from the command line: every screen opens with the
// save as it is and counts as the scene asked for; a name that is no screen
// is refused with the list of names.
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "app/options.h"
#include "engine/resources/file_util.h"
#include "screens/board.h"
#include "screens_env.h"

namespace screens_test {
namespace {

using SCENE = barricade::TheUiManager::SCENE;
using POP_UP = barricade::TheUiManager::POP_UP;

// Adds to GameTest a way to open screens by name in a world built anew each time, while the data
// directory of the fixture stays the same, so what one world saved the next can load.
class SceneOption : public GameTest {
protected:
    /// A fresh run that opens `name` the way --scene does.
    void Open(const std::string& name) {
        // The old world is destroyed before the new one is built. Assigning make_unique alone
        // would construct the new world while the old one still exists.
        world_.reset();
        eng::Settings::Reload();
        world_ = std::make_unique<eng::World>();
        world_->input().SetScreenSize({1280.f, 720.f});
        barricade::RegisterGame(*world_);
        // ASSERT_TRUE returns from Open alone and the calling test goes on, so the name is put
        // into the message to tell which screen failed.
        ASSERT_TRUE(barricade::OpenScene(*world_, name)) << name;
        Frames(2);
    }
    // Looks the record up afresh on each call. Open replaces the world, so a reference kept across
    // it could belong to a manager that is gone.
    barricade::ThePlayerData& Record() { return barricade::TheDataManager::Instance->THE_DATA_PLAYER(); }
};

TEST_F(SceneOption, EveryScreenOpensWithTheSaveAsItIs) {
    // Record() goes through TheDataManager::Instance, so a game must be up before the save can be
    // filled in.
    Boot();
    Record().LIST_STAR = {3, 2};
    Record().iCurrentLevel = 1;
    Record().iGem = 1234;
    // Open destroys this world, so the values have to be on disk before the loop. The stars 3 and
    // 2 are the total of 5 that is checked on each screen.
    barricade::TheDataManager::Instance->SaveDataPlayer();

    const struct {
        const char* name;
        SCENE scene;
    } cases[] = {{"Menu", SCENE::Menu},
                 {"LevelSelection", SCENE::LevelSelection},
                 {"Weapon", SCENE::Weapon},
                 {"Upgrade", SCENE::Upgrade},
                 {"Gameplay", SCENE::Gameplay}};
    for (const auto& c : cases) {
        Open(c.name);
        EXPECT_EQ(world_->sceneName(), c.name);
        EXPECT_EQ(ui().CURRENT_SCENE, c.scene) << c.name;
        EXPECT_EQ(Record().GetTotalStar(), 5) << c.name;
        EXPECT_EQ(Record().iCurrentLevel, 1) << c.name;
        // The gem counter shows the save's gems, not those of a new player.
        if (eng::GameObject* gems = world_->Find("GemBoard")) {
            // A screen without an object of this name skips the check. Where there is one, the
            // text must match exactly, so "1,234" would fail.
            EXPECT_EQ(gems->GetComponent<barricade::Board>()->txtValue->text, "1234") << c.name;
        }
        // Only the battle takes the battle's popups.
        ui().ShowPopup(POP_UP::pause);
        EXPECT_EQ(ui().isShowing(POP_UP::pause), c.scene == SCENE::Gameplay) << c.name;
        ui().HidePopup(POP_UP::pause);
    }
}

TEST_F(SceneOption, ANameThatIsNoSceneLoadsNothing) {
    // Boot is left out on purpose of the check below: the world starts without a scene, so an
    // empty scene name at the end shows that neither refused name loaded one.
    world_ = std::make_unique<eng::World>();
    barricade::RegisterGame(*world_);
    EXPECT_FALSE(barricade::OpenScene(*world_, "Armory"));
    EXPECT_FALSE(barricade::OpenScene(*world_, ""));
    EXPECT_EQ(world_->sceneName(), "");
}

// What a run of the program left behind. A status of -1 means that it could not be started or did
// not exit normally.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the game binary through the shell, which splits `args` into options. Error output is joined
// to standard output, so refusals end up in `out` too.
Outcome Barricade(const std::string& args) {
    Outcome r;
    const std::string cmd = std::string(BARRICADE_BINARY) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The pipe is read to its end first, since a child blocked on a full pipe would not exit.
    // pclose then waits for it and returns a wait status that still has to be unpacked.
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(SceneCommandLine, UnknownNamesAreRefusedWithTheListAndStatusTwo) {
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--scene Armory", "--scene must be one of Menu, LevelSelection, Weapon, Upgrade, Gameplay, not 'Armory'"},
        {"--scene upgrade", "not 'upgrade'"},  // names are spelled exactly
        {"--scene", "--scene needs a value"},
        {"--scene Upgrade --level 3", "--level starts a battle"},
    };
    for (const auto& c : cases) {
        // Should a bad case be accepted by mistake, one headless frame lets the run end by itself.
        const Outcome r = Barricade(std::string("--headless --quiet --frames 1 ") + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
    const Outcome help = Barricade("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--scene NAME"), std::string::npos);
}

TEST(SceneCommandLine, AKnownNameRunsHeadless) {
    char tmpl[] = "/tmp/barricade-scene-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    // Both runs share one data directory, so Gameplay starts on whatever the Upgrade run left
    // there.
    for (const char* name : {"Upgrade", "Gameplay"}) {
        const Outcome r =
            Barricade(std::string("--headless --quiet --frames 30 --data-dir ") + tmpl + " --scene " + name);
        EXPECT_EQ(r.status, 0) << name << ": " << r.out;
    }
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

TEST(SceneCommandLine, TheTerminalShowsTheLogOnlyWhenAskedAndTheLogFileKeepsIt) {
    char tmpl[] = "/tmp/barricade-terminal-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const Outcome plain = Barricade("--headless --frames 30 --nosound --data-dir " + dir);
    EXPECT_EQ(plain.status, 0) << plain.out;
    EXPECT_EQ(plain.out.find("SERIALZER"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("TIME SCALE"), std::string::npos) << plain.out;
    std::string log;
    // The file has to hold the save line. Without this check, its absence from the terminal could
    // simply mean that nothing was logged.
    ASSERT_TRUE(eng::ReadWholeFile(dir + "/barricade.log", log));
    EXPECT_NE(log.find("SERIALZER: SAVE DONE"), std::string::npos);
    const Outcome verbose = Barricade("--headless --frames 30 --nosound --verbose --data-dir " + dir);
    EXPECT_EQ(verbose.status, 0) << verbose.out;
    EXPECT_NE(verbose.out.find("SERIALZER"), std::string::npos) << verbose.out;
    // The help tells the keys and the script format.
    const Outcome help = Barricade("--help");
    for (const char* part : {"F11", "Alt+Enter", "F12", "G / F / P / B", "wait scene NAME", "--verbose"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

}  // namespace
}  // namespace screens_test
