/*
 * Runs TheDataManager through a real world and real files: first runs, returning players, damaged
 * saves or settings, a reset, scene changes and shutdown. Each test puts files and settings in the
 * test's own directory first, then Start() builds the managers and steps one frame, in which the
 * record is loaded or created. The results are read back three ways: from the live record, from
 * the save file on disk and from the settings file. Files have to be in place before Start(),
 * because that first frame is when they are read.
 */
#include <gtest/gtest.h>

#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/the_weapon_manager.h"
#include "data_env.h"
#include "engine/diag/log.h"
#include "engine/resources/file_util.h"

namespace {

using barricade::SaveFileSystem;
using barricade::SaveStore;
using barricade::TheDataManager;
using barricade::ThePlayerData;
using E = barricade::TheEnumManager;
namespace fs = std::filesystem;

// Adds a SaveStore of the test's own, working on the same path as the manager. The tests can then
// plant a save before the start and read the file afterwards without going through the manager
// under test.
class DataManager : public data_test::ManagersTest {
protected:
    SaveStore store{SaveFileSystem::Posix()};
    // Writes through the real store, so a second call turns the first save into the backup. With
    // markStarted the "firsttime" mark is also saved, which makes the start look like a returning
    // player's; without it only the save file speaks for an earlier run.
    void WriteSave(int gems, bool markStarted) {
        if (markStarted) {
            eng::Settings::SetInt("firsttime", 1);
            eng::Settings::Save();
        }
        ThePlayerData r;
        r.iGem = gems;
        // One star entry makes a loaded record easy to tell from a fresh one, whose list is empty,
        // and it also keeps the tutorial system from being built.
        r.LIST_STAR = {2};
        ASSERT_TRUE(store.Write(SavePath(), r));
    }
    // Reads only the main file and never falls back to the backup, so a value seen here was really
    // written to the save path. An unreadable file fails the test with its reason and gives null.
    std::unique_ptr<ThePlayerData> OnDisk() {
        std::string why;
        auto r = store.ReadOne(SavePath(), why);
        EXPECT_NE(r, nullptr) << why;
        return r;
    }
    // Returns the raw file text. GetInt alone could not show that a value had left memory and
    // reached the disk.
    std::string SettingsText() {
        std::string text;
        eng::ReadWholeFile(Path("settings.json"), text);
        return text;
    }
};

TEST_F(DataManager, ReturningPlayerLoadsTheSave) {
    WriteSave(999, true);
    Start();
    EXPECT_EQ(record().iGem, 999);
    EXPECT_EQ(record().LIST_STAR, std::vector<int>{2});
    EXPECT_EQ(dm().SavePath(), SavePath());
}

TEST_F(DataManager, ATrueFirstRunStartsAFreshRecordAndMarksTheInstallation) {
    Start();
    EXPECT_EQ(record().iGem, 200);
    EXPECT_TRUE(record().LIST_STAR.empty());
    EXPECT_EQ(eng::Settings::GetInt("firsttime"), 1);
    EXPECT_NE(SettingsText().find("\"firsttime\": 1"), std::string::npos) << "persisted at once";
    EXPECT_EQ(OnDisk()->iGem, 200);
}

// A save that reads proves the game has run here before, whatever happened to
// the settings store; losing the store must never cost the player their progress.
TEST_F(DataManager, ALostOrDamagedSettingsStoreNeverWipesAReadableSave) {
    struct Case {
        const char* name;
        const char* settings;  // nullptr: no settings file at all
    };
    const Case cases[] = {
        {"settings file missing", nullptr},
        {"settings truncated", "{\"firsttime\": 1, \"Sou"},
        {"firsttime written as a float", "{\"firsttime\": 1.0}"},
        {"firsttime written as a string", "{\"firsttime\": \"1\"}"},
        {"firsttime zero", "{\"firsttime\": 0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the world destroys the previous pass's manager, which saves its record as it
        // goes. This has to come before the files are removed, or that late save would land among
        // the files of the next case.
        world_ = std::make_unique<eng::World>();
        catalog_ = data_test::ShippedCatalog();
        fs::remove(SavePath());
        fs::remove(SaveStore::BackupPath(SavePath()));
        WriteSave(555, false);
        WriteSave(999, false);  // 555 is the backup
        fs::remove(Path("settings.json"));
        if (c.settings) {
            ASSERT_TRUE(eng::WriteFileAtomic(Path("settings.json"), c.settings));
        }
        // The settings file was changed behind the back of the Settings class, so its values are
        // read again before the managers start.
        eng::Settings::Reload();

        Start();
        EXPECT_EQ(record().iGem, 999);
        EXPECT_EQ(record().LIST_STAR, std::vector<int>{2});
        EXPECT_EQ(OnDisk()->iGem, 999);
        std::string why;
        auto bak = store.ReadOne(SaveStore::BackupPath(SavePath()), why);
        // Only readability is asked of the backup here, not which of the two records it holds.
        ASSERT_NE(bak, nullptr) << why;
        EXPECT_EQ(eng::Settings::GetInt("firsttime"), 1);
        EXPECT_NE(SettingsText().find("\"firsttime\": 1"), std::string::npos) << "the mark is repaired at once";
    }
}

TEST_F(DataManager, AFirstRunKeepsAnUnreadableLeftoverAsideAndUsesItsReadableBackup) {
    WriteSave(321, false);
    WriteSave(654, false);  // 321 is now the backup
    // "QUJD" is well-formed Base64 for the three bytes "ABC". It gets past the text decoding and
    // is turned down later, because three bytes are not a whole 16-byte cipher block.
    ASSERT_TRUE(eng::WriteFileAtomic(SavePath(), "QUJD"));
    Start();
    EXPECT_EQ(record().iGem, 321);
    EXPECT_EQ(eng::Settings::GetInt("firsttime"), 1);
    std::string kept;
    eng::ReadWholeFile(SavePath() + ".unreadable-1", kept);
    EXPECT_EQ(kept, "QUJD") << "nothing is deleted on a first run";
}

TEST_F(DataManager, AFirstRunWithNothingReadableStartsFreshAndDeletesNothing) {
    // There is no backup this time, so the start has nothing to fall back on: the fresh record
    // with 200 gems takes the save path and the old bytes live on under the numbered name.
    ASSERT_TRUE(eng::WriteFileAtomic(SavePath(), "not a save"));
    Start();
    EXPECT_EQ(record().iGem, 200);
    EXPECT_EQ(OnDisk()->iGem, 200);
    std::string kept;
    eng::ReadWholeFile(SavePath() + ".unreadable-1", kept);
    EXPECT_EQ(kept, "not a save");
}

// Calls the load directly after the start, since during a normal start the log line of a load may
// be followed by others. The save is removed by hand to get the null result, then written again to
// get a record.
TEST_F(DataManager, NoFileIsLoggedWhenAskedDirectly) {
    Start();
    fs::remove(SavePath());
    EXPECT_EQ(dm().DeserialzerPlayerData(), nullptr);
    EXPECT_EQ(eng::Debug::LastLine(), "SERIALZER: NO FILE EXITS");
    WriteSave(5, true);
    auto r = dm().DeserialzerPlayerData();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iGem, 5);
    EXPECT_EQ(eng::Debug::LastLine(), "SERIALZER: GET PLAYER DATA DONE!");
}

TEST_F(DataManager, AnUnreadableSaveStartsAFreshBoundRecord) {
    eng::Settings::SetInt("firsttime", 1);
    eng::Settings::Save();
    ASSERT_TRUE(eng::WriteFileAtomic(SavePath(), "garbage that is not a save"));
    Start();
    EXPECT_EQ(record().iGem, 200);
    // A fresh record does not stay empty: after the start it has an entry for each of the ten
    // weapons, and the copy on disk has them too.
    EXPECT_EQ(record().LIST_WEAPON.size(), 10u);
    EXPECT_EQ(OnDisk()->LIST_WEAPON.size(), 10u);
    std::string kept;
    eng::ReadWholeFile(SavePath() + ".unreadable-1", kept);
    EXPECT_EQ(kept, "garbage that is not a save");
}

TEST_F(DataManager, AnUnreadableSaveFallsBackToItsBackup) {
    WriteSave(321, true);
    WriteSave(654, true);  // 321 is now the backup
    ASSERT_TRUE(eng::WriteFileAtomic(SavePath(), "QUJD"));
    Start();
    EXPECT_EQ(record().iGem, 321);
    EXPECT_EQ(OnDisk()->iGem, 321);
}

TEST_F(DataManager, ResetGameStartsOverWithOnlyTheFirstTimeKey) {
    std::vector<std::string> scenes;
    // Collects the requested scene names, so the check near the end can show that the reset asks
    // for exactly one scene, "Menu".
    TheDataManager::hooks().loadScene = [&](const std::string& s) { scenes.push_back(s); };
    WriteSave(999, true);
    Start();
    // The template is set only after the first frame, and the loaded record already has a star, so
    // no tutorial exists yet. One that appears later must come from ResetGame().
    dm().prefabTUTORIAL_SYSTEM = eng::Template("TutorialSystem", [](eng::GameObject&) {});
    EXPECT_EQ(dm().TutorialSystem(), nullptr);
    eng::Settings::SetString("Sound", "off");
    eng::Settings::SetString("Last_String", "link");
    record().iGem = 5000;
    record().SetStar(0, 3);

    dm().ResetGame();
    // The new record has no star, so the tutorial system is built again.
    ASSERT_NE(dm().TutorialSystem(), nullptr);
    EXPECT_EQ(dm().TutorialSystem()->name(), "TutorialSystem");
    EXPECT_EQ(record().iGem, 200);
    EXPECT_EQ(record().GetTotalStar(), 0);
    EXPECT_EQ(record().LIST_WEAPON.size(), 10u);
    // Compares the whole record with the file, which shows that the reset saved the new state and
    // not just the gem count.
    EXPECT_TRUE(*OnDisk() == record());
    EXPECT_EQ(eng::Settings::GetInt("firsttime"), 1);
    EXPECT_FALSE(eng::Settings::HasKey("Sound"));
    EXPECT_FALSE(eng::Settings::HasKey("Last_String"));
    EXPECT_EQ(SettingsText().find("Sound"), std::string::npos);
    EXPECT_EQ(scenes, std::vector<std::string>{"Menu"});
    // The catalog is bound to the new record.
    auto* gun = barricade::TheWeaponManager::Instance->GetWeapon(E::WEAPON::colt_python);
    // Compares addresses, not values: the weapon must use the very entry inside the new record. An
    // equal copy would let later changes miss the save.
    EXPECT_EQ(&gun->DATA(), record().GetWeapon(E::WEAPON::colt_python));
}

TEST_F(DataManager, TutorialSystemOnlyForAPlayerWithoutStars) {
    for (bool hasStars : {false, true}) {
        SCOPED_TRACE(hasStars ? "with stars" : "without stars");
        // The old world goes first because its manager saves on destruction; the save with a star
        // is then written over that one. The pass without stars also has to run first, while no
        // save exists.
        world_ = std::make_unique<eng::World>();
        if (hasStars) WriteSave(10, true);
        catalog_ = data_test::ShippedCatalog();
        auto* obj = barricade::AddCoreManagers(*world_, catalog_);
        // Set before the step, because the decision to build the tutorial is taken in the first
        // frame.
        obj->GetComponent<TheDataManager>()->prefabTUTORIAL_SYSTEM =
            eng::Template("TutorialSystem", [](eng::GameObject&) {});
        world_->Step(1.f / 60);
        eng::GameObject* tutorial = world_->Find("TutorialSystem");
        EXPECT_EQ(tutorial != nullptr, !hasStars);
        if (tutorial) {
            EXPECT_FLOAT_EQ(tutorial->transform().localPosition().z, -2.f);
        }
    }
}

TEST_F(DataManager, OneInstanceSurvivesSceneChanges) {
    for (const char* name : {"A", "B"})
        world_->RegisterScene(name, [this](eng::World& w) { barricade::AddCoreManagers(w, catalog_); });
    world_->LoadScene("A");
    world_->ApplyPendingSceneChange();
    world_->Step(1.f / 60);
    TheDataManager* first = TheDataManager::Instance;
    ASSERT_NE(first, nullptr);
    // The file still holds the earlier gem count, so a reload during the scene change would show
    // up as a value other than 777.
    record().iGem = 777;  // in memory only
    const long lines = eng::Debug::LineCount();

    world_->LoadScene("B");
    world_->Step(1.f / 60);  // scene B builds a copy at the end of this frame
    world_->Step(1.f / 60);  // the copy removes itself
    world_->Step(1.f / 60);
    EXPECT_EQ(TheDataManager::Instance, first);
    EXPECT_EQ(barricade::TheWeaponManager::Instance->LIST_WEAPON.size(), 10u);
    EXPECT_EQ(record().iGem, 777);
    int managers = 0;
    // Each comparison adds 1 or 0, so the sum is the number of root objects with the manager's
    // name.
    for (size_t i = 0; i < world_->rootCount(); ++i) managers += world_->root(i)->name() == "DataManager";
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(eng::Debug::LineCount(), lines) << "the copy neither loaded nor saved: " << eng::Debug::LastLine();
}

TEST_F(DataManager, SavesWhenDestroyed) {
    Start();
    record().iGem = 4242;
    // No save is asked for; destroying the world alone has to write the 4242 gems and clear
    // Instance.
    world_.reset();
    EXPECT_EQ(OnDisk()->iGem, 4242);
    EXPECT_EQ(TheDataManager::Instance, nullptr);
}

TEST_F(DataManager, BuildModeComesFromTheConfiguration) {
    Start();
    EXPECT_EQ(dm().eMode, TheDataManager::MODE::Release);
    // The mode is checked again on a new manager in a new world, with the override in place before
    // its first frame.
    world_ = std::make_unique<eng::World>();
    eng::Config::Override("build.mode", "Debug");
    Start();
    EXPECT_EQ(dm().eMode, TheDataManager::MODE::Debug);
}

TEST_F(DataManager, SavingBeforeInitDoesNothing) {
    auto* obj = barricade::AddCoreManagers(*world_, catalog_);
    // The world has not been stepped, so no record has been loaded. Writing at this point could
    // replace a player's save with an empty one.
    obj->GetComponent<TheDataManager>()->SaveDataPlayer();
    EXPECT_FALSE(fs::exists(SavePath()));
}

}  // namespace
