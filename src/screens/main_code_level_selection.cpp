/*
 * Drives the level map and its difficulty popup. Start works out the number of maps, opens the one
 * the player has reached and schedules the check-in test. InitMap assigns levels to the same group
 * of buttons for whichever map is shown, so paging only changes the index. The popup reads the
 * current level from the player record and writes the chosen difficulty back there, and its start
 * button then loads the weapon scene. Both parts turn presses away while TutorialGate refuses
 * them.
 */
#include "screens/main_code_level_selection.h"

#include <string>

#include "data/level_data.h"
#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/diag/log.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/button_level.h"
#include "screens/note.h"
#include "screens/the_ui_manager.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
using DIFFICUFT = TheEnumManager::DIFFICUFT;
// Used to count maps, while IeInitMap numbers levels by the children of GROUP_LEVEL_BUTTONS. The
// two counts must match, or maps would skip or repeat levels.
constexpr int kLevelsPerMap = 15;

// In debug mode the normal and nightmare buttons accept presses whatever the stars.
bool DebugMode() { return TheDataManager::Instance && TheDataManager::Instance->eMode == TheDataManager::MODE::Debug; }
}  // namespace

// ---- the screen ------------------------------------------------------------------

void MainCode_LevelSelection::Awake() { eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::TakeOverInactive); }

void MainCode_LevelSelection::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void MainCode_LevelSelection::Start() {
    // The camera is enabled and the record loaded only once the whole scene is
    // built, so the fitting and the opening map wait for the first frame.
    if (TheUiManager::Instance) TheUiManager::Instance->SetCameraForPopupCanvas(eng::Camera::main());
    TheDataManager* dm = TheDataManager::Instance;
    const int total = dm ? dm->TOTAL_LEVEL_IN_GAME : 0;
    // Rounds up so that a partly filled map counts: 45 levels make 3 maps, 46 make 4.
    iTotalMap = (total + kLevelsPerMap - 1) / kLevelsPerMap;
    const int starred = dm ? static_cast<int>(dm->THE_DATA_PLAYER().LIST_STAR.size()) : 0;
    // The number of star entries points to the next level: 17 entries open map 1, the second one.
    iIndexOfMap = starred / kLevelsPerMap;
    // With all 45 levels starred the division gives 3, which is brought back to 2. The lower bound
    // has to come second, because a game with no levels makes this line yield -1.
    if (iIndexOfMap > iTotalMap - 1) iIndexOfMap = iTotalMap - 1;
    if (iIndexOfMap < 0) iIndexOfMap = 0;

    for (eng::ui::Button* bu : {buMapNext, buMapBack, buVideoReward, buSetting, buUpgrade, buBugReport, buBack})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
    // Must be set before InitMap, whose coroutine multiplies the map index by it.
    iTotalLevelButton = GROUP_LEVEL_BUTTONS ? static_cast<int>(GROUP_LEVEL_BUTTONS->childCount()) : 0;
    InitMap(iIndexOfMap);
    if (txtTotalStar && TheDataManager::Instance)
        txtTotalStar->text = std::to_string(TheDataManager::Instance->THE_DATA_PLAYER().GetTotalStar());
    m_DifficuftPopup.Init();
    StartCoroutine(IeShowCheckIn(0.5f));
}

void MainCode_LevelSelection::Update() {
    vEuler.z -= 0.2f;
    if (tranRay) tranRay->SetLocalEulerAngles(vEuler);
}

// Parks the ray far away first. The coroutine brings it back only if the new map has an open level
// without stars, so a map without one shows no ray.
void MainCode_LevelSelection::InitMap(int _index) {
    if (tranRay) tranRay->SetPosition({1000.f, 1000.f, 1000.f});
    StartCoroutine(IeInitMap(_index));
}

eng::Routine MainCode_LevelSelection::IeInitMap(int _index) {
    co_await eng::WaitRealtime(0.02f);
    if (GROUP_LEVEL_BUTTONS) {
        for (size_t i = 0; i < GROUP_LEVEL_BUTTONS->childCount(); ++i) {
            eng::GameObject* child = GROUP_LEVEL_BUTTONS->child(i);
            auto* button = child->GetComponent<ButtonLevel>();
            if (!button) continue;
            // Map 1, child 3 gives level 18 on a board of 15. The child position is used, so a
            // child without a ButtonLevel would still take up a number.
            button->Init(_index * iTotalLevelButton + static_cast<int>(i));
            // Zero covers the -1 of a level without a star entry too. If several buttons qualify,
            // the last one keeps the ray.
            if (button->Unlock && button->iStar <= 0 && tranRay) tranRay->SetPosition(child->transform().position());
        }
    }
    if (txtCountMap) txtCountMap->text = screens::Fraction(_index + 1, iTotalMap);
    const auto map = static_cast<size_t>(_index);
    // A map beyond the end of the list keeps the picture already shown; the name below follows the
    // same rule.
    if (m_background && map < LIST_MAP_BACKGROUND.size()) m_background->sprite = LIST_MAP_BACKGROUND[map];
    if (txtMapName && map < LIST_MAP_NAME.size()) txtMapName->text = LIST_MAP_NAME[map];
    if (m_animatorOfLevelBoard) m_animatorOfLevelBoard->Play(m_animatorOfLevelBoard->currentState(), 0.f);
}

void MainCode_LevelSelection::CheckIn(float _timedelay) { StartCoroutine(IeShowCheckIn(_timedelay)); }

eng::Routine MainCode_LevelSelection::IeShowCheckIn(float _timedelay) {
    co_await eng::WaitRealtime(_timedelay);
    TheDataManager* dm = TheDataManager::Instance;
    // Asked after the wait, so the answer reflects the record at that moment. When no check-in is
    // due, neither the sound nor the popup follows.
    if (!dm || !dm->THE_DATA_PLAYER().IsReadyToGetCheckIn()) co_return;
    screens::Play(SOUND::ui_wood_board);
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::check_in);
}

// The level must already be stored in the player record when this is called with true, since
// ShowInfo takes it from there and not from a parameter.
void MainCode_LevelSelection::SetActiveDifficuftPopup(bool _active) {
    if (!POPUP_DIFFICUFT) return;
    POPUP_DIFFICUFT->SetActive(_active);
    if (_active) m_DifficuftPopup.ShowInfo();
}

void MainCode_LevelSelection::SetButton(eng::ui::Button* _bu) {
    if (TutorialGate::Refuses()) return;
    TheUiManager* ui = TheUiManager::Instance;
    if (_bu == buMapNext) {
        screens::Play(SOUND::ui_click_next);
        // Wraps round like the back button: with 3 maps, next on map 2 leads to 0, and back on map
        // 0 leads to 2.
        iIndexOfMap = iIndexOfMap + 1 == iTotalMap ? 0 : iIndexOfMap + 1;
        InitMap(iIndexOfMap);
    } else if (_bu == buMapBack) {
        screens::Play(SOUND::ui_click_back);
        iIndexOfMap = iIndexOfMap - 1 < 0 ? iTotalMap - 1 : iIndexOfMap - 1;
        InitMap(iIndexOfMap);
    } else if (_bu == buVideoReward) {
        screens::Play(SOUND::ui_click_next);
        if (ui) ui->ShowPopup(TheUiManager::POP_UP::video_reward);
    } else if (_bu == buSetting) {
        screens::Play(SOUND::ui_click_next);
        if (ui) ui->ShowPopup(TheUiManager::POP_UP::setting);
    } else if (_bu == buUpgrade) {
        screens::Play(SOUND::ui_click_next);
        if (ui) ui->LoadScene(TheUiManager::SCENE::Upgrade);
    } else if (_bu == buBugReport) {
        screens::Play(SOUND::ui_click_next);
        if (ILinks::Instance) ILinks::Instance->RateMyGame();
    } else if (_bu == buBack) {
        screens::Play(SOUND::ui_click_back);
        if (ui) ui->LoadScene(TheUiManager::SCENE::Menu);
    }
}

// ---- the difficulty popup --------------------------------------------------------------

void MainCode_LevelSelection::DifficuftPopup::Init() {
    // Meant to run once per screen, from Start; a second call would add a second handler to the
    // buttons.
    for (eng::ui::Button* bu : {buClose, buEasy, buNormal, buNightmare, buStart})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void MainCode_LevelSelection::DifficuftPopup::ShowInfo() {
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm) return;
    ThePlayerData& record = dm->THE_DATA_PLAYER();
    if (txtLevel) txtLevel->text = screens::WithNumber("LEVEL ", record.iCurrentLevel + 1);
    // Has to precede StateOfDifficuftButton, which reads iCurrentStar, as do the later presses on
    // the difficulty buttons.
    iCurrentStar = record.GetStar(record.iCurrentLevel);
    StateOfDifficuftButton();
    // Preselects the hardest difficulty the stars have opened: none gives easy, 1 gives normal, 2
    // or 3 give nightmare. This goes through Choose, so opening the popup replaces the difficulty
    // held in the record.
    if (iCurrentStar == 2 || iCurrentStar == 3)
        Choose(DIFFICUFT::nightmare, buNightmare);
    else if (iCurrentStar == 1)
        Choose(DIFFICUFT::normal, buNormal);
    else
        Choose(DIFFICUFT::easy, buEasy);
    if (imaStarOfLevel) imaStarOfLevel->SetSprite(GetSpriteOfStar(iCurrentStar));
    // Levels count from 0 in the record but from 1 in the resource names, so level 0 loads
    // Level_1. If the load yields nothing, the pictures stay as they were.
    if (auto* level =
            eng::Resources::Load<LevelData>(screens::WithNumber("Levels/Configs/Level_", record.iCurrentLevel + 1))) {
        if (sprBackgroundLevel) sprBackgroundLevel->SetSprite(level->sprBackground);
        if (sprFrameBackground) sprFrameBackground->SetSprite(level->sprBackgroundFrame);
    }
}

// Changes only the faces. A button with a lock face still receives presses, and SetButton decides
// whether to refuse them.
void MainCode_LevelSelection::DifficuftPopup::StateOfDifficuftButton() {
    auto face = [](eng::ui::Button* bu, const eng::Sprite* s) {
        if (bu && bu->targetGraphic) bu->targetGraphic->SetSprite(s);
    };
    if (iCurrentStar <= 0) {
        face(buNormal, sprButton_Normal_lock);
        face(buNightmare, sprButton_Nightmare_lock);
    } else if (iCurrentStar == 1) {
        face(buNormal, sprButton_Normal);
        face(buNightmare, sprButton_Nightmare_lock);
    } else if (iCurrentStar <= 3) {
        face(buNormal, sprButton_Normal);
        face(buNightmare, sprButton_Nightmare);
    }
}

const eng::Sprite* MainCode_LevelSelection::DifficuftPopup::GetSpriteOfStar(int _star) const {
    if (_star <= 0) return SPRITE_OF_ZERO_STAR;
    // Stars 1 to 3 map to entries 0 to 2. A higher count is treated as 3, which keeps the index
    // inside the array.
    return LIST_STAR_SPRITE[static_cast<size_t>(_star > 3 ? 3 : _star) - 1];
}

// The record takes the difficulty even when the marker or the button is absent; only the marker's
// move depends on both.
void MainCode_LevelSelection::DifficuftPopup::Choose(DIFFICUFT d, eng::ui::Button* bu) {
    if (TheDataManager::Instance) TheDataManager::Instance->THE_DATA_PLAYER().CURRENT_DIFFICUFT = d;
    if (m_tranOfButtonChoose && bu) m_tranOfButtonChoose->SetPosition(bu->transform().position());
}

void MainCode_LevelSelection::DifficuftPopup::SetButton(eng::ui::Button* _bu) {
    if (TutorialGate::Refuses()) return;
    // Shared by the two lockable difficulties. It returns without calling Choose, so the earlier
    // choice and its marker stay in place.
    auto refuse = [] {
        screens::Play(SOUND::ui_cannot);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
        Note::SetNote("no_enought_star");
        eng::Debug::Log("LOCKED");
    };
    if (_bu == buClose) {
        screens::Play(SOUND::ui_click_back);
        if (MainCode_LevelSelection::Instance) MainCode_LevelSelection::Instance->SetActiveDifficuftPopup(false);
    } else if (_bu == buEasy) {
        screens::Play(SOUND::ui_click_next);
        Choose(DIFFICUFT::easy, buEasy);
    } else if (_bu == buNormal) {
        // One star opens normal and two open nightmare, the same limits by which
        // StateOfDifficuftButton picks the lock faces.
        if (!(iCurrentStar > 0 || DebugMode())) return refuse();
        screens::Play(SOUND::ui_click_next);
        Choose(DIFFICUFT::normal, buNormal);
    } else if (_bu == buNightmare) {
        if (!(iCurrentStar > 1 || DebugMode())) return refuse();
        screens::Play(SOUND::ui_click_next);
        Choose(DIFFICUFT::nightmare, buNightmare);
    } else if (_bu == buStart) {
        screens::Play(SOUND::sfx_gun_shotgun);
        eng::Debug::Log("START");
        // Nothing is stored here, because Choose has already written the difficulty to the record.
        if (TheUiManager::Instance) TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Weapon);
    }
}

}  // namespace barricade
