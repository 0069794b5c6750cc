#pragma once
// The one fixture every game test starts from. Single instances, cameras,
// renderers and canvases belong to a world, so a fresh world is all a test
// needs for them; what is still process-wide is reset here, once: a fresh
// data directory, the settings store read from it, config overrides, the
// pinned calendar, event subscribers and the test hooks of the game.
//
// A derived fixture that keeps more (a runner, a scene) lets go of it
// before calling WorldFixture::TearDown, which destroys `world_` while the
// data directory is still there (the data manager saves as it goes).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/battle_sound.h"
#include "battle/main_code_gameplay.h"
#include "data/the_data_manager.h"
#include "data/unlock_announcement.h"
#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/resources/config.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"
#include "screens/tutorial_gate.h"
#include "screens/victory_reward.h"
#include "screens/video_reward.h"

namespace test_support {

class WorldFixture : public ::testing::Test {
protected:
    /// `area` names the temporary data directory (/tmp/barricade-<area>-XXXXXX).
    explicit WorldFixture(const char* area) : area_(area) {}

    void SetUp() override {
        char tmpl[96];
        std::snprintf(tmpl, sizeof tmpl, "/tmp/barricade-%s-XXXXXX", area_);
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        eng::PlatformInfo::SetDataDir(dir_);
        eng::Settings::KeepInMemory(false);
        eng::Settings::Reload();
        eng::Config::ClearOverrides();
        eng::Config::Reload();
        eng::Clock::Unpin();
        barricade::TheEventManager::ClearAll();
    }

    void TearDown() override {
        world_.reset();
        barricade::TheDataManager::SetFileSystem(nullptr);
        barricade::TheDataManager::hooks() = {};
        barricade::MainCode_Gameplay::hooks() = {};
        barricade::VideoReward::iIndex = 1;
        eng::Application::focusListeners().Clear();
        barricade::UnlockAnnouncement::Show = nullptr;
        barricade::BattleSound::listener = nullptr;
        barricade::TheEventManager::ClearAll();
        eng::Config::ClearOverrides();
        eng::Clock::Unpin();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        eng::PlatformInfo::ResetDataDir();
        eng::Settings::Reload();
    }

    std::string dir_;
    std::unique_ptr<eng::World> world_;

private:
    const char* area_;
};

}  // namespace test_support
