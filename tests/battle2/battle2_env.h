#pragma once
// The real `Gameplay` scene, headless: the common fixture (a fresh data
// directory, clean events), a seeded random source, the game's scenes registered, and a battle started
// straight at a level and difficulty. Tests touch the battlefield through
// the world's input as a finger would, and listen to the game's events.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_sound.h"
#include "battle/hand_of_weapon.h"
#include "battle/main_code_gameplay.h"
#include "battle/soldier.h"
#include "battle/start_level.h"
#include "battle/the_level.h"
#include "battle/the_zombie_manager.h"
#include "battle/weapon_systems.h"
#include "battle/zombie.h"
#include "content/battle/gameplay_content.h"
#include "content/game_setup.h"
#include "content/managers.h"
#include "data/gun_data.h"
#include "data/the_data_manager.h"
#include "data/the_weapon_manager.h"
#include "data/zombie_data.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/resources/config.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "platform/headless/headless_runner.h"
#include "screens/the_ui_manager.h"
#include "support/world_fixture.h"

namespace battle2_test {

namespace fs = std::filesystem;
using barricade::BattleController;
using barricade::MainCode_Gameplay;
using barricade::TheEnumManager;
using barricade::TheEventManager;
using barricade::TheUiManager;
using barricade::Zombie;
using GAME_STATUS = BattleController::GAME_STATUS;
using POP_UP = TheUiManager::POP_UP;
using WEAPON = TheEnumManager::WEAPON;
using SOUND = barricade::BattleSound::SOUND;

/// What the battle said on the event bus, with the game time it said it at.
struct Recorder {
    int iShots = 0, iNoBullet = 0, iNewWave = 0, iWin = 0, iGameover = 0, iChanged = 0;
    std::vector<std::pair<POP_UP, double>> shown, hidden;
    std::vector<Zombie*> born;
    std::vector<double> deaths;
    std::vector<barricade::GunData*> changedTo;
    eng::World* world = nullptr;

    double Now() const { return world ? world->time() : 0.0; }
    void Shot(barricade::GunData*) { ++iShots; }
    void NoBullet(barricade::GunData*) { ++iNoBullet; }
    void Changed(barricade::GunData* g) {
        ++iChanged;
        changedTo.push_back(g);
    }
    void NewWave() { ++iNewWave; }
    void Win() { ++iWin; }
    void Over() { ++iGameover; }
    void Show(POP_UP p) { shown.push_back({p, Now()}); }
    void Hide(POP_UP p) { hidden.push_back({p, Now()}); }
    void Born(Zombie* z) { born.push_back(z); }
    void Die(Zombie*) { deaths.push_back(Now()); }
    int Shown(POP_UP p) const {
        int n = 0;
        for (auto& s : shown) n += s.first == p;
        return n;
    }

    void Attach() {
        TheEventManager::OnWeaponShot.Subscribe<&Recorder::Shot>(this);
        TheEventManager::OnWeaponNoBullet.Subscribe<&Recorder::NoBullet>(this);
        TheEventManager::OnChangedWeapon.Subscribe<&Recorder::Changed>(this);
        TheEventManager::OnStartNewWave.Subscribe<&Recorder::NewWave>(this);
        TheEventManager::OnGameWin.Subscribe<&Recorder::Win>(this);
        TheEventManager::OnGameover.Subscribe<&Recorder::Over>(this);
        TheEventManager::OnShowPopup.Subscribe<&Recorder::Show>(this);
        TheEventManager::OnHidePopup.Subscribe<&Recorder::Hide>(this);
        TheEventManager::OnZombieBorn.Subscribe<&Recorder::Born>(this);
        TheEventManager::OnZombieDie.Subscribe<&Recorder::Die>(this);
    }
};

/// Every sound the battle asked for.
inline std::vector<SOUND>& Sounds() {
    static std::vector<SOUND> s;
    return s;
}

class GameplayTest : public test_support::WorldFixture {
protected:
    GameplayTest() : WorldFixture("battle2") {}

    void SetUp() override {
        WorldFixture::SetUp();
        eng::Random::InitState(20261223);
        Sounds().clear();
        barricade::BattleSound::listener = [](barricade::BattleSound::FAMILY f, SOUND s) {
            if (f == barricade::BattleSound::FAMILY::sound) Sounds().push_back(s);
        };
    }

    void TearDown() override {
        runner_.reset();
        WorldFixture::TearDown();
    }

    /// Edits the saved player record before the battle's world exists (the
    /// battle then loads it as a player would arrive with it).
    void PrepareRecord(const std::function<void(barricade::ThePlayerData&)>& edit) {
        EndBattle();  // a running battle saves its record when it goes; edit after that
        eng::World w;
        eng::HeadlessRunner r(w);
        barricade::AddCoreManagers(w);
        r.Run(1);
        ASSERT_NE(barricade::TheDataManager::Instance, nullptr);
        edit(barricade::TheDataManager::Instance->THE_DATA_PLAYER());
        barricade::TheDataManager::Instance->SaveDataPlayer();
    }

    /// A gun entry unlocked and equipped with a stock.
    static void Equip(barricade::ThePlayerData& record, WEAPON kind, int stock) {
        barricade::WeData* w = record.GetWeapon(kind);
        ASSERT_NE(w, nullptr);
        w->bUnlocked = true;
        w->bEquiped = true;
        w->iCurrentAmmo = stock;
    }

    /// Starts the battle and runs until the first gun is in hand.
    void Start(int levelIndex, TheEnumManager::DIFFICUFT d = TheEnumManager::DIFFICUFT::easy) {
        EndBattle();
        world_ = std::make_unique<eng::World>();
        runner_ = std::make_unique<eng::HeadlessRunner>(*world_);
        rec_.world = world_.get();
        rec_.Attach();
        barricade::RegisterGame(*world_);
        barricade::content::StartBattle(*world_, levelIndex, d);
        Frames(1);
        ASSERT_NE(MainCode_Gameplay::Instance, nullptr);
        Seconds(0.3f);
        ASSERT_NE(barricade::TheLevel::Instance, nullptr);
        ASSERT_EQ(Game().eGameStatus, GAME_STATUS::playing);
    }

    /// A fresh battle: the old one goes with every listener it had.
    void EndBattle() {
        if (!world_) return;
        runner_.reset();
        world_.reset();
        TheEventManager::ClearAll();
        rec_ = Recorder{};
    }

    MainCode_Gameplay& Game() const { return *MainCode_Gameplay::Instance; }
    barricade::TheLevel& Level() const { return *barricade::TheLevel::Instance; }
    barricade::WeaponSystems& Weapons() const {
        return *dynamic_cast<barricade::WeaponSystems*>(barricade::Soldier::Instance->WEAPON_MANAGER.get());
    }
    barricade::HandOfWeapon& Hand() const { return *Weapons().CURRENT_WEAPON; }
    barricade::StartLevel* Target() const {
        return barricade::TheLevel::Instance ? Level().gameObject().GetComponentInChildren<barricade::StartLevel>()
                                             : nullptr;
    }

    void Frames(long n) { runner_->Run(n); }
    void Seconds(float s) { runner_->Run(static_cast<long>(s * 60.f + 0.5f)); }
    /// Runs frames until `done` holds (true) or `limit` seconds passed (false).
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (long i = 0; i < static_cast<long>(limit * 60.f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    eng::Vector2 Screen(eng::Vector2 world) const {
        return eng::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.f});
    }
    void Down(eng::Vector2 at) { world_->input().TouchDown(Screen(at)); }
    void Up() { world_->input().TouchUp(world_->input().touchPosition()); }
    /// One frame of touch, released on the next frame.
    void Tap(eng::Vector2 at) {
        Down(at);
        Frames(1);
        Up();
        Frames(1);
    }
    void Key(eng::Key k) {
        world_->input().KeyDown(k);
        Frames(1);
        world_->input().KeyUp(k);
    }

    /// Shoots the start target and waits for the first wave.
    void BeginWaves() {
        const eng::Vector2 at = Target()->transform().position().xy();
        ASSERT_TRUE(RunUntil(
            [&] {
                if (Level().iCurrentWave >= 0) return true;
                if (Target()) Tap(at);
                return Level().iCurrentWave >= 0;
            },
            5.f));
    }

    /// Every zombie alive now, the boss included.
    std::vector<Zombie*> Alive() const {
        std::vector<Zombie*> out;
        for (Zombie* z : rec_.born)
            if (z->ALIVE && std::find(out.begin(), out.end(), z) == out.end()) out.push_back(z);
        return out;
    }
    /// A hit no zombie survives, on each one alive (the events the guns use).
    void KillAlive() {
        for (Zombie* z : Alive())
            TheEventManager::PostEvent_OnBulletCompleted(WEAPON::ak47, z->_tranOfCenter->position().xy(), 0.01f,
                                                         1000000);
    }

    static int CountSound(SOUND s) { return static_cast<int>(std::count(Sounds().begin(), Sounds().end(), s)); }

    std::unique_ptr<eng::HeadlessRunner> runner_;
    Recorder rec_;
};

}  // namespace battle2_test
