#include "battle/the_support_manager.h"

#include "battle/battle_controller.h"
#include "battle/battle_sound.h"
#include "battle/item_of_support.h"
#include "battle/soldier.h"
#include "battle/the_object_pooling_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace barricade {

using SUPPORT = TheEnumManager::SUPPORT;
using POOL = TheEnumManager::POOLING_OBJECT;
using INPUT_TYPE = BattleController::INPUT_TYPE;

namespace {

INPUT_TYPE Mode() { return BattleController::Instance ? BattleController::Instance->eInputType : INPUT_TYPE::shooting; }

void SetMode(INPUT_TYPE mode) {
    if (BattleController::Instance) BattleController::Instance->eInputType = mode;
}

POOL PoolOf(SUPPORT s) {
    switch (s) {
        case SUPPORT::grenade:
            return POOL::support_grenade;
        case SUPPORT::freeze:
            return POOL::support_freeze;
        case SUPPORT::poison:
            return POOL::support_poison;
        case SUPPORT::big_bomb:
            return POOL::support_bigbom;
    }
    return POOL::support_grenade;
}

}  // namespace

void TheSupportManager::Awake() {
    eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted);
    SUPPORT_UI.Init();
    ParkMarker();
    if (!m_MainCamera) m_MainCamera = eng::Camera::main();
}

// The record is bound to the catalog in the data manager's first frame, after
// this manager woke: the counts are read again before anyone sees them.
void TheSupportManager::Start() {
    for (SupportUI::Unit& u : SUPPORT_UI.LIST_UI_SUPPORT) u.SetStatusUI();
}

void TheSupportManager::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void TheSupportManager::ParkMarker() {
    if (m_tranOfPointOfSupport) m_tranOfPointOfSupport->SetPosition({100.f, 100.f, 0.f});
}

void TheSupportManager::Use(SUPPORT support) {
    if (SupportUI::Unit* unit = SUPPORT_UI.GetSupportUI(support)) unit->Use();
}

void TheSupportManager::Refresh(SUPPORT support) {
    if (SupportUI::Unit* unit = SUPPORT_UI.GetSupportUI(support)) unit->SetStatusUI();
}

int TheSupportManager::Reserved(SUPPORT support) const {
    return (bChosen && eCurrentSupport == support ? 1 : 0) + (_throwReserved && _eThrowing == support ? 1 : 0);
}

void TheSupportManager::Choose(SUPPORT support) {
    const bool had = bChosen;
    const SUPPORT before = eCurrentSupport;
    bChosen = true;
    eCurrentSupport = support;
    SetMode(INPUT_TYPE::using_support);
    if (had && before != support) Refresh(before);
    Refresh(support);
}

void TheSupportManager::DropChoice() {
    if (!bChosen) return;
    bChosen = false;
    Refresh(eCurrentSupport);
}

void TheSupportManager::Update() {
    const eng::Input& in = world().input();
    if (BattleController::IsPlaying())
        for (int i = 0; i < 4; ++i)
            if (in.GetKeyDown(kKeys[i])) Use(static_cast<SUPPORT>(i));

    // A finger on a control is pressing that control, not aiming. Asked
    // only while aiming a support: the hit test is not free.
    if (Mode() != INPUT_TYPE::using_support) return;
    const bool onControl = (in.GetTouch() || in.GetTouchUp()) && eng::ui::UiSystem::IsPointerOverUi();
    if (in.GetTouch()) {
        if (!onControl) {
            if (!m_MainCamera || !eng::Camera::IsLive(m_MainCamera)) m_MainCamera = eng::Camera::main();
            if (m_MainCamera) vInputOfPlayer = m_MainCamera->ScreenToWorldPoint(in.touchPosition()).xy();
            if (m_tranOfPointOfSupport) {
                m_tranOfPointOfSupport->SetPosition({vInputOfPlayer.x, vInputOfPlayer.y, 0.f});
                m_tranOfPointOfSupport->SetLocalScale({1.f, 1.f, 1.f});
            }
        }
    }
    if (!in.GetTouchUp() || onControl) return;
    // A press and release within one frame has no held frame to aim with.
    if (m_MainCamera) vInputOfPlayer = m_MainCamera->ScreenToWorldPoint(in.touchPosition()).xy();
    SetMode(INPUT_TYPE::shooting);
    if (m_tranOfPointOfSupport) m_tranOfPointOfSupport->SetLocalScale({1.7f, 1.7f, 1.7f});
    if (bSupporting) {
        // Another throw is still being launched: this choice is not thrown, so it costs nothing.
        DropChoice();
        return;
    }
    const bool spend = bChosen;
    bChosen = false;  // its unit stays set aside until the item leaves the hand
    StartCoroutine(IeStartSupport(eCurrentSupport, spend));
}

void TheSupportManager::StartSupport(SUPPORT support) { StartCoroutine(IeStartSupport(support, false)); }

eng::Routine TheSupportManager::IeStartSupport(SUPPORT support, bool spend) {
    bSupporting = true;
    _eThrowing = support;
    _throwReserved = spend;
    Soldier* soldier = MAIN_SOLDIER ? MAIN_SOLDIER : Soldier::Instance;
    if (soldier) soldier->PlayerAnimationThrow(support);
    co_await eng::Wait(_wait);
    vStartPosOfItem = support == SUPPORT::big_bomb ? eng::Vector2{vInputOfPlayer.x, kBigBombHeight} : kThrowFrom;
    if (support == SUPPORT::big_bomb) BattleSound::PlaySound(BattleSound::SOUND::sfx_throw_big_bomb);
    if (eng::GameObject* item = TheObjectPoolingManager::Take(PoolOf(support))) {
        item->transform().SetPosition({vStartPosOfItem.x, vStartPosOfItem.y, 0.f});
        if (auto* flight = item->GetComponent<ItemOfSupport>()) flight->SetMove(vStartPosOfItem, vInputOfPlayer);
        item->SetActive(true);
        // Thrown: now, and only now, the unit is spent.
        if (_throwReserved)
            if (SupportUI::Unit* unit = SUPPORT_UI.GetSupportUI(support)) unit->Spend();
    }
    if (_throwReserved) {
        _throwReserved = false;
        Refresh(support);
    }
    co_await eng::Wait(_wait);
    // A support chosen while this one was launched is dropped with the aim.
    DropChoice();
    SetMode(INPUT_TYPE::shooting);
    ParkMarker();
    bSupporting = false;
}

}  // namespace barricade
