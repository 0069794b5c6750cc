/*
 * Runs the victory popup from the star show to the way out. Enabling it starts IeWin, which stores
 * the result before the first wait, reveals the stars and hands over to the reward popup. The
 * continue button's face is the shared state: IeWin greys it at the start and whitens it at the
 * end, and SetButton ignores presses in between. Disabling the popup saves the player's data.
 */
#include "screens/victory.h"

#include <string>

#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/the_ui_manager.h"
#include "screens/ui_helpers.h"
#include "screens/victory_reward.h"

namespace barricade {

void Victory::Start() {
    for (eng::ui::Button* bu : {buContinue, buRate})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void Victory::OnEnable() {
    bShowRate = false;
    screens::Play(SOUND::ui_wood_board);
    if (IMusic::Instance) IMusic::Instance->Stop();
    screens::Play(SOUND::ui_victory);
    StartCoroutine(IeWin());
}

void Victory::OnDisable() {
    if (TheDataManager::Instance) TheDataManager::Instance->SaveDataPlayer();
}

void Victory::Update() {
    vEuler.z -= 0.2f;
    if (m_tranOfRay) m_tranOfRay->SetLocalEulerAngles(vEuler);
}

eng::Routine Victory::IeWin() {
    screens::SetFaceColor(buContinue, screens::kGray);
    TheDataManager* dm = TheDataManager::Instance;
    RewardData* reward = nullptr;
    // Stays -1 without a data manager, which the range test below turns into a show without stars.
    int stars = -1;
    if (dm) {
        ThePlayerData& record = dm->THE_DATA_PLAYER();
        stars = dm->CalculateStar();
        if (txtLevel) txtLevel->text = screens::WithNumber("LEVEL ", record.iCurrentLevel + 1);
        if (dm->eMode != TheDataManager::MODE::Debug) record.SetStar(record.iCurrentLevel, stars);
        // The difficulty's number is added to the easy reward's value, so the victory rewards have
        // to stay consecutive and in the order of the difficulties.
        reward = dm->GetReward(static_cast<TheEnumManager::REWARD>(
            static_cast<int>(TheEnumManager::REWARD::victory_gem_easy) + static_cast<int>(record.CURRENT_DIFFICUFT)));
    }
    // Hides stars that an earlier showing left active.
    for (eng::ui::Image* star : LIST_STAR)
        if (star) star->gameObject().SetActive(false);
    co_await eng::WaitRealtime(1.0f);

    if (stars >= 1 && stars <= 3) {
        co_await eng::WaitRealtime(0.5f);
        constexpr SOUND kStarSound[3] = {SOUND::sfx_gun_ak, SOUND::sfx_gun_ar15, SOUND::sfx_gun_shotgun};
        for (int i = 0; i < stars; ++i) {
            // With three stars they appear 1.5, 2.0 and 2.5 seconds into the show, and the
            // continue button turns white at 3.7.
            if (i > 0) co_await eng::WaitRealtime(0.5f);
            if (LIST_STAR[static_cast<size_t>(i)]) LIST_STAR[static_cast<size_t>(i)]->gameObject().SetActive(true);
            screens::Play(kStarSound[i]);
        }
    }
    co_await eng::WaitRealtime(1.2f);

    screens::SetFaceColor(buContinue, eng::Color::white());
    screens::Play(SOUND::ui_wood_board);
    // The popup opens first so that its VictoryReward can be in place when SetReward looks for the
    // instance. A null reward is ignored there.
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::reward);
    VictoryReward::SetReward(reward);
}

void Victory::SetButton(eng::ui::Button* _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    if (_bu == buContinue) {
        if (!screens::FaceIsWhite(buContinue)) return;
        if (IMusic::Instance) IMusic::Instance->Play();
        screens::Play(SOUND::ui_click_next);
        const int level = TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER().iCurrentLevel : 0;
        // iCurrentLevel counts from 0, so indexes 3 and 7 (levels 4 and 8) bring the prompt. The
        // flag lets the next press go on to level selection.
        if ((level + 1) % 4 == 0 && !bShowRate) {
            bShowRate = true;
            if (ui) ui->ShowPopup(TheUiManager::POP_UP::rate);
        } else if (ui) {
            ui->LoadScene(TheUiManager::SCENE::LevelSelection);
        }
    } else if (_bu == buRate) {
        screens::Play(SOUND::ui_click_next);
        if (ui) ui->LoadLink("");
    }
}

}  // namespace barricade
