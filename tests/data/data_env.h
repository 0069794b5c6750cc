#pragma once
// Shared set-up for the game data tests: the common fixture (a fresh data
// directory per test, clean settings, config and clock) and, for tests that
// need the managers, a world holding the "DataManager" object wired to the
// shipped catalog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/managers.h"
#include "data/game_catalog.h"
#include "data/the_data_manager.h"
#include "data/unlock_announcement.h"
#include "engine/core/world.h"
#include "engine/resources/config.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"
#include "support/world_fixture.h"

namespace data_test {

namespace fs = std::filesystem;

class DataDirTest : public test_support::WorldFixture {
protected:
    DataDirTest() : WorldFixture("data") {}

    std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }
    std::string SavePath() const { return Path(barricade::TheDataManager::kSaveFileName); }
};

/// A fresh copy of the shipped catalog (each test gets its own live entries).
inline std::shared_ptr<barricade::GameCatalog> ShippedCatalog() {
    std::string error;
    auto c = barricade::LoadGameCatalog(error);
    EXPECT_NE(c, nullptr) << error;
    return c;
}

/// Data directory plus a world with the managers; Start() runs their first frame.
class ManagersTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        catalog_ = ShippedCatalog();
        world_ = std::make_unique<eng::World>();
    }

    /// Builds the manager object and runs one frame (Start -> Init).
    void Start() {
        ASSERT_NE(barricade::AddCoreManagers(*world_, catalog_), nullptr);
        world_->Step(1.f / 60);
        ASSERT_NE(barricade::TheDataManager::Instance, nullptr);
    }

    barricade::TheDataManager& dm() { return *barricade::TheDataManager::Instance; }
    barricade::ThePlayerData& record() { return dm().THE_DATA_PLAYER(); }

    std::shared_ptr<barricade::GameCatalog> catalog_;
};

}  // namespace data_test
