/*
 * Runs the star budget screen, where an upgrade is equipped or removed and the stars left follow
 * from that. A pressed ButtonUpgrade hands itself to the board, which keeps the button and its
 * UpgradeData as the current selection. The board's two buttons act on that selection, then
 * Refresh repaints the board, the button and the counter and saves. No running balance is kept:
 * stars won come from the player record and stars reserved from the upgrade manager at the time of
 * asking.
 */
#include "screens/main_code_upgrade.h"

#include <string>

#include "data/the_data_manager.h"
#include "data/the_upgrade_manager.h"
#include "data/upgrade_data.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "screens/note.h"
#include "screens/refusal_shake.h"
#include "screens/the_ui_manager.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {

// The one place this screen writes the save file.
void SaveProgress() {
    if (TheDataManager* dm = TheDataManager::Instance) screens::PlayerWallet(*dm).Save();
}

bool DebugMode() { return TheDataManager::Instance && TheDataManager::Instance->eMode == TheDataManager::MODE::Debug; }

// Null when there is no upgrade manager, so callers check the result before reading it.
UpgradeData* Definition(TheEnumManager::KIND_OF_UPGRADE kind) {
    return TheUpgradeManager::Instance ? TheUpgradeManager::Instance->GetUpgrade(kind) : nullptr;
}

// The picture follows the equipped flag, so it has to be fetched again after the flag changes.
const eng::Sprite* IconOf(const UpgradeData& u) {
    return eng::SpriteAtlas::Get(u.bEQUIPED() ? u.sprIcon : u.sprIcon_gray);
}

const eng::Sprite* Star() { return MainCode_Upgrade::Instance ? MainCode_Upgrade::Instance->sprStar : nullptr; }

}  // namespace

// ---- the screen ------------------------------------------------------------------

void MainCode_Upgrade::Awake() { eng::ClaimInstance(Instance, this, false); }

void MainCode_Upgrade::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void MainCode_Upgrade::Start() {
    // The scene's camera is enabled once the scene is built: fit on the first frame.
    if (TheUiManager::Instance) TheUiManager::Instance->SetCameraForPopupCanvas(eng::Camera::main());
    if (buBack)
        buBack->AddListener([] {
            if (TutorialGate::Refuses()) return;
            screens::Play(SOUND::ui_click_next);
            if (TheUiManager::Instance) TheUiManager::Instance->LoadScene(TheUiManager::SCENE::LevelSelection);
        });
    UpdateTextStar();
}

void MainCode_Upgrade::OnDisable() { SaveProgress(); }

// With 12 stars won and 9 reserved, 3 are left. A missing manager counts as zero.
int MainCode_Upgrade::StarsAvailable() {
    const int won = TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER().GetTotalStar() : 0;
    const int reserved = TheUpgradeManager::Instance ? TheUpgradeManager::Instance->GetTotalStarEquied() : 0;
    return won - reserved;
}

void MainCode_Upgrade::UpdateTextStar() {
    if (!txtStar_Yellow) return;
    const int won = TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER().GetTotalStar() : 0;
    const int reserved = TheUpgradeManager::Instance ? TheUpgradeManager::Instance->GetTotalStarEquied() : 0;
    txtStar_Yellow->text = screens::Fraction(reserved, won);
}

// ---- the information board -------------------------------------------------------------

void MainCode_Upgrade::BoardInfo::Show(ButtonUpgrade* _button) {
    if (!_button) return;
    m_ButtonUpgrade = _button;
    // Show runs again for each selection and after each change, so old listeners are cleared
    // first. Otherwise one press would call SetButton several times, and the second call would
    // refuse what the first had just done.
    for (eng::ui::Button* bu : {buReset, buUpgrade}) {
        if (!bu) continue;
        bu->RemoveAllListeners();
        bu->AddListener([this, bu] { SetButton(bu); });
    }
    // An unknown kind leaves DATA null, and SetButton then ignores presses.
    DATA = Definition(_button->eUpgrade);
    if (!DATA) return;

    if (txtValueStar) txtValueStar->text = std::to_string(DATA->iStar);
    if (txtName) txtName->text = DATA->strName;
    if (txtContent) txtContent->text = DATA->strContent;
    if (imaStar) imaStar->SetSprite(Star());
    if (imaIcon) imaIcon->SetSprite(IconOf(*DATA));
    // Grey marks the action that does not apply now. The button can still be pressed, so SetButton
    // tests the flag again.
    const bool equipped = DATA->bEQUIPED();
    screens::SetFaceColor(buUpgrade, equipped ? screens::kGray : eng::Color::white());
    screens::SetFaceColor(buReset, equipped ? eng::Color::white() : screens::kGray);
}

void MainCode_Upgrade::BoardInfo::SetButton(eng::ui::Button* _bu) {
    if (TutorialGate::Refuses() || !DATA) return;
    const bool equipped = DATA->bEQUIPED();
    if (_bu == buReset) {
        if (!equipped) return screens::Refuse(buReset);
        screens::Play(SOUND::ui_click_next);
        DATA->Remove();
        Refresh();
    } else if (_bu == buUpgrade) {
        if (equipped) return screens::Refuse(buUpgrade);
        // An upgrade costing 3 is turned down with 2 stars free and accepted with exactly 3. Debug
        // mode skips the test.
        if (!DebugMode() && StarsAvailable() < DATA->iStar) {
            screens::Play(SOUND::ui_cannot);
            if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
            Note::SetNote("no_enought_star_to_upgrade");
            return;
        }
        screens::Play(SOUND::ui_click_next);
        DATA->Upgrade();
        Refresh();
    }
}

// Runs after the flag has changed: Show rereads it for the button faces, Init swaps the icon and
// the counter takes in the new reserve. Saving comes last.
void MainCode_Upgrade::BoardInfo::Refresh() {
    ButtonUpgrade* button = m_ButtonUpgrade;
    Show(button);
    if (button) button->Init();
    if (MainCode_Upgrade::Instance) MainCode_Upgrade::Instance->UpdateTextStar();
    SaveProgress();
}

// ---- one upgrade's button ------------------------------------------------------------------

void ButtonUpgrade::Start() {
    if (!buThis) buThis = gameObject().GetComponent<eng::ui::Button>();
    if (buThis)
        buThis->AddListener([this] {
            if (!TutorialGate::Refuses()) ClickMe();
        });
    Init();
    if (eUpgrade == kFirstSelection) StartCoroutine(IeSelectFirst());
}

// Calls ClickMe directly, past the tutorial gate that guards real presses, so the board gets its
// first selection even while the tutorial refuses input.
eng::Routine ButtonUpgrade::IeSelectFirst() {
    co_await eng::Wait(0.1f);
    ClickMe();
}

// Called at start and again from the board's Refresh, so it must stay repeatable: it sets faces
// and text and binds nothing.
void ButtonUpgrade::Init() {
    const UpgradeData* u = Definition(eUpgrade);
    if (!u) return;
    if (txtValue) txtValue->text = std::to_string(u->iStar);
    if (buThis && buThis->targetGraphic) buThis->targetGraphic->SetSprite(IconOf(*u));
    if (imaStar) imaStar->SetSprite(Star());
}

void ButtonUpgrade::ClickMe() {
    screens::Play(SOUND::ui_click_next);
    MainCode_Upgrade* screen = MainCode_Upgrade::Instance;
    if (!screen) return;
    screen->m_BoardInfo.Show(this);
    // Moves the selection marker onto this button.
    if (screen->tranOfYellowCirle) screen->tranOfYellowCirle->SetPosition(transform().position());
}

}  // namespace barricade
