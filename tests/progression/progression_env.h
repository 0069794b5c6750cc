#pragma once
// The progression screens, headless: the game's own scenes booted in a fresh
// data directory (the screens fixture), a pinned calendar day, and ways to
// reach a screen the way a player does, through the scene manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/main_code_gameplay.h"
#include "data/save_file.h"
#include "data/the_data_manager.h"
#include "data/the_weapon_manager.h"
#include "engine/render/atlas.h"
#include "engine/resources/platform_info.h"
#include "screens/check_in.h"
#include "screens/loading.h"
#include "screens/main_code_level_selection.h"
#include "screens/main_code_weapon.h"
#include "screens/note.h"
#include "screens/screens_env.h"
#include "screens/the_ui_manager.h"
#include "screens/tutorial_gate.h"
#include "screens/victory_reward.h"

namespace progression_test {

using barricade::TheDataManager;
using barricade::TheEnumManager;
using barricade::ThePlayerData;
using barricade::TheUiManager;
using POP_UP = TheUiManager::POP_UP;
using SCENE = TheUiManager::SCENE;
using REWARD = TheEnumManager::REWARD;
using DIFFICUFT = TheEnumManager::DIFFICUFT;
using WEAPON = TheEnumManager::WEAPON;
using SUPPORT = TheEnumManager::SUPPORT;

inline constexpr eng::LocalDate kToday{2024, 5, 10};

class ProgressionTest : public screens_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::Clock::Pin(kToday);
    }

    ThePlayerData& Record() { return TheDataManager::Instance->THE_DATA_PLAYER(); }
    barricade::RewardData& Reward(REWARD kind) { return *TheDataManager::Instance->GetReward(kind); }
    barricade::GunData& Gun(WEAPON kind) { return *barricade::TheWeaponManager::Instance->GetWeapon(kind); }

    /// The title screen, with the record changed as a save file would have it.
    void BootWith(const std::function<void(ThePlayerData&)>& prepare = {}) {
        Boot();
        if (prepare) prepare(Record());
    }
    /// Changes scene through the scene manager and waits until the new
    /// screen has laid itself out (before the level map's daily check-in).
    void GoTo(SCENE scene) {
        ui().LoadScene(scene);
        Seconds(0.8f);
        ASSERT_EQ(world_->sceneName(), std::string(barricade::NameOf(scene)));
    }
    /// Runs until the scene change's cover has cleared and lets touches through.
    void Settle() {
        const eng::ui::Image* cover = barricade::Loading::Instance ? barricade::Loading::Instance->imaLoading : nullptr;
        for (int i = 0; i < 180 && cover && cover->raycastTarget; ++i) Frames(1);
        ASSERT_TRUE(cover && !cover->raycastTarget);
    }
    /// The level map with today's check-in already taken, so nothing covers it.
    void MapWithoutCheckIn(const std::function<void(ThePlayerData&)>& prepare = {}) {
        BootWith([&](ThePlayerData& r) {
            r.iCurrentDay = 0;
            r.iCheckInDay = kToday.day;
            r.iCheckInMonth = kToday.month;
            r.iCheckInYear = kToday.year;
            if (prepare) prepare(r);
        });
        GoTo(SCENE::LevelSelection);
        Settle();
        ASSERT_FALSE(ui().isShowing(POP_UP::check_in));
    }

    barricade::MainCode_LevelSelection& Map() { return *barricade::MainCode_LevelSelection::Instance; }
    barricade::MainCode_Weapon& Armory() { return *barricade::MainCode_Weapon::Instance; }

    /// The record as the save file holds it now.
    std::unique_ptr<ThePlayerData> Saved() {
        barricade::SaveStore store(TheDataManager::FileSystem());
        return std::move(store.Read(TheDataManager::Instance->SavePath()).record);
    }

    /// One-shots of a sound played since the last ForgetSounds.
    int Sounds(const char* name) const {
        int n = 0;
        for (size_t i = soundMark_; i < audio_.voices.size(); ++i) n += audio_.voices[i].clip == name;
        return n;
    }
    size_t SoundCount() const { return audio_.voices.size() - soundMark_; }
    void ForgetSounds() { soundMark_ = audio_.voices.size(); }
    std::string NoteText() const {
        auto* n = barricade::Note::Instance.get();
        return n && n->txtContent ? n->txtContent->text : std::string();
    }
    static const eng::Sprite* Sprite(const char* name) { return eng::SpriteAtlas::Get(name); }

    size_t soundMark_ = 0;
};

}  // namespace progression_test
