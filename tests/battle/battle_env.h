#pragma once
// Shared set-up for the battle tests: the common fixture (a fresh data
// directory, clean events), a seeded random source, and the stand-in battle scene built headless with the
// shipped zombie kinds and (for the tests that need defences, supports or
// upgrades) the shipped catalog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_sound.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie.h"
#include "content/battle/battle_templates.h"
#include "data/game_catalog.h"
#include "data/the_data_manager.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/atlas.h"
#include "engine/resources/config.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"
#include "platform/headless/headless_runner.h"
#include "support/world_fixture.h"
#include "testing/test_battle_scene.h"

namespace battle_test {

namespace fs = std::filesystem;
using barricade::TheEnumManager;
using ZK = TheEnumManager::ZOMBIE;
using POOL = TheEnumManager::POOLING_OBJECT;

/// Every sound the battle asked for, in order.
inline std::vector<std::pair<barricade::BattleSound::FAMILY, barricade::BattleSound::SOUND>>& Sounds() {
    static std::vector<std::pair<barricade::BattleSound::FAMILY, barricade::BattleSound::SOUND>> s;
    return s;
}

class BattleTest : public test_support::WorldFixture {
protected:
    BattleTest() : WorldFixture("battle") {}

    void SetUp() override {
        WorldFixture::SetUp();
        eng::Random::InitState(20240611);
        Sounds().clear();
        barricade::BattleSound::listener = [](barricade::BattleSound::FAMILY f, barricade::BattleSound::SOUND s) {
            Sounds().push_back({f, s});
        };
        world_ = std::make_unique<eng::World>();
        runner_ = std::make_unique<eng::HeadlessRunner>(*world_);
    }
    void TearDown() override {
        scene_ = {};
        runner_.reset();
        WorldFixture::TearDown();
    }

    /// The scene; `withCatalog` adds the data managers (defences, supports, upgrades).
    void Build(bool withCatalog = false, bool soldier = true) {
        barricade::content::TestBattleOptions o;
        if (withCatalog) {
            if (!catalog_) catalog_ = Catalog();
            o.catalog = catalog_;
        }
        o.soldier = soldier;
        std::string error;
        scene_ = barricade::content::BuildTestBattleScene(*world_, o, error);
        ASSERT_NE(scene_.world, nullptr) << error;
        Frames(1);  // every Start
    }

    /// Small stand-in pictures under these names, so sprite hand-overs can be seen.
    static void PackStandIns(std::initializer_list<const char*> names) {
        for (const char* n : names) eng::SpriteAtlas::Add(n, eng::Image(4, 4, 0xff00ff00u));
        eng::SpriteAtlas::Pack();
    }

    /// A fresh copy of the shipped catalog, to edit before Build.
    static std::shared_ptr<barricade::GameCatalog> Catalog() {
        std::string error;
        auto c = barricade::LoadGameCatalog(error);
        EXPECT_NE(c, nullptr) << error;
        return c;
    }

    void Frames(long n) { runner_->Run(n); }
    /// Runs whole frames covering `seconds` of game time at the current time scale.
    void Seconds(float seconds) { runner_->Run(static_cast<long>(seconds * 60.f + 0.5f)); }

    /// Released standing still at `at` (speed 0 keeps hit tests exact).
    barricade::Zombie* Standing(ZK kind, eng::Vector2 at, bool special = false) {
        barricade::Zombie* z = scene_.Release(kind, at, special);
        if (z) z->fSpeedMove = 0.f;
        return z;
    }

    /// Objects of a pool that are showing now.
    int Showing(POOL key) const {
        auto* pool = barricade::TheObjectPoolingManager::Instance->GetObjectPooling(key);
        int n = 0;
        for (eng::GameObject* o : pool->LIST_POOL) n += o->activeInHierarchy();
        return n;
    }

    /// Root objects whose name starts with `prefix`, not being destroyed.
    int Roots(const std::string& prefix) const {
        int n = 0;
        for (size_t i = 0; i < world_->rootCount(); ++i) {
            eng::GameObject* o = world_->root(i);
            n += !o->destroyed() && o->name().rfind(prefix, 0) == 0;
        }
        return n;
    }

    static int CountSounds(barricade::BattleSound::FAMILY f) {
        int n = 0;
        for (auto& s : Sounds()) n += s.first == f;
        return n;
    }
    static int CountSound(barricade::BattleSound::SOUND sound) {
        int n = 0;
        for (auto& s : Sounds()) n += s.first == barricade::BattleSound::FAMILY::sound && s.second == sound;
        return n;
    }

    std::unique_ptr<eng::HeadlessRunner> runner_;
    std::shared_ptr<barricade::GameCatalog> catalog_;
    barricade::content::TestBattleScene scene_;
};

}  // namespace battle_test
