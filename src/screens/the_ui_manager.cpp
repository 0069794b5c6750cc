/*
 * Shows, hides and stacks popups and carries the game from scene to scene. ShowPopup and HidePopup
 * switch the object, refresh the dims and then post an event, except for loading, which stays
 * silent. LoadScene sets CURRENT_SCENE and bLoadingScene at once, then starts a routine that
 * covers the screen, swaps the scene and posts the new-scene event. Separately, the camera fit is
 * remembered and repeated from Update when the screen size changes.
 */
#include "screens/the_ui_manager.h"

#include "data/the_data_manager.h"
#include "engine/core/single_instance.h"
#include "engine/diag/log.h"
#include "engine/render/camera.h"
#include "engine/resources/platform_info.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "events/ports.h"
#include "events/the_event_manager.h"
#include "screens/loading.h"
#include "screens/note.h"
#include "screens/popup_dim.h"
#include "screens/victory_reward.h"
#include "screens/video_reward.h"

namespace barricade {

using POP_UP = TheUiManager::POP_UP;

void TheUiManager::Awake() {
    if (!eng::ClaimInstance(Instance, this, true)) return;
    eng::ClaimInstance(IScreens::Instance, this, true);
    eng::ClaimInstance(IVideoRewards::Instance, this, true);
    iTotalPopup = static_cast<int>(LIST_POP_UP.size());
}

void TheUiManager::Update() {
    // The stored pointer may outlive its camera, so IsLive is asked before it is used again.
    // SetCameraForPopupCanvas stores the new size, so each change is fitted once.
    if (fittedCamera_ && world().input().screenSize() != fittedScreen_ && eng::Camera::IsLive(fittedCamera_))
        SetCameraForPopupCanvas(fittedCamera_);
}

void TheUiManager::OnDestroy() {
    eng::ReleaseInstance(IVideoRewards::Instance, this);
    eng::ReleaseInstance(IScreens::Instance, this);
    eng::ReleaseInstance(Instance, this);
}

eng::GameObject* TheUiManager::PopupObject(POP_UP p) const {
    // The enum value is the index, so LIST_POP_UP must be in enum order; ePopup is not consulted
    // here. A value past the end yields null, which callers check for.
    const auto i = static_cast<size_t>(p);
    return i < LIST_POP_UP.size() ? LIST_POP_UP[i].objPopup : nullptr;
}

void TheUiManager::ShowPopup(POP_UP _popup) {
    // These three are for gameplay only. LoadScene changes CURRENT_SCENE before the fade, so a
    // late request is refused as soon as the player starts to leave.
    if (CURRENT_SCENE != SCENE::Gameplay &&
        (_popup == POP_UP::pause || _popup == POP_UP::victory || _popup == POP_UP::gameover))
        return;
    eng::GameObject* obj = PopupObject(_popup);
    if (!obj) return;
    obj->SetActive(true);
    // Asked after SetActive, so loading finds itself showing and goes to the very front. Otherwise
    // the popup takes index iTotalPopup - 1, which is 12 for 13 entries.
    if (isShowing(POP_UP::loading))
        obj->SetAsLastSibling();
    else
        obj->SetSiblingIndex(iTotalPopup - 1);
    RefreshDims();
    if (_popup != POP_UP::loading) PostShowPopup(_popup);
}

void TheUiManager::RefreshDims() {
    // The front popup is the last showing child of the canvas, the cover aside.
    eng::GameObject* canvas = m_CanvasOfPopup ? &m_CanvasOfPopup->gameObject() : nullptr;
    if (!canvas) return;
    const eng::GameObject* cover = PopupObject(POP_UP::loading);
    std::vector<eng::GameObject*> showing;
    for (size_t i = 0; i < canvas->childCount(); ++i) {
        eng::GameObject* c = canvas->child(i);
        if (c != cover && c->activeSelf()) showing.push_back(c);
    }
    // Only the front popup of a stack is told true: three showing give false, false, true, and one
    // alone gives false.
    for (size_t i = 0; i < showing.size(); ++i)
        if (PopupDim* dim = showing[i]->GetComponentInChildren<PopupDim>())
            dim->Apply(i + 1 == showing.size() && showing.size() > 1);
}

void TheUiManager::ShowPopup(POP_UP _popup, float _timedelay) { StartCoroutine(IeShowPop(_popup, _timedelay)); }

eng::Routine TheUiManager::IeShowPop(POP_UP _popup, float _timedelay) {
    // The scene test in ShowPopup runs when the wait ends, not when the popup was requested.
    co_await eng::Wait(_timedelay);
    ShowPopup(_popup);
}

void TheUiManager::HidePopup(POP_UP _popup) {
    eng::GameObject* obj = PopupObject(_popup);
    if (!obj) return;
    obj->SetActive(false);
    RefreshDims();
    if (_popup != POP_UP::loading) PostHidePopup(_popup);
}

void TheUiManager::HideAll() {
    for (const PopUp& p : LIST_POP_UP)
        if (p.ePopup != POP_UP::loading && p.objPopup) p.objPopup->SetActive(false);
}

bool TheUiManager::isShowing() const {
    for (const PopUp& p : LIST_POP_UP)
        if (p.ePopup != POP_UP::loading && p.objPopup && p.objPopup->activeInHierarchy()) return true;
    return false;
}

bool TheUiManager::isShowing(POP_UP _poup) const {
    const eng::GameObject* obj = PopupObject(_poup);
    return obj && obj->activeInHierarchy();
}

void TheUiManager::LoadScene(SCENE _scene) {
    if (bLoadingScene) return;
    bLoadingScene = true;
    CURRENT_SCENE = _scene;
    StartCoroutine(IeLoadScene(_scene));
}

eng::Routine TheUiManager::IeLoadScene(SCENE _scene) {
    ShowPopup(POP_UP::loading);
    if (Loading::Instance) Loading::Instance->Setup(Loading::FADE::fade_in);
    // Resets the scale so that a scene left while time was stopped does not pass that on; the
    // waits here use real time and do not depend on it.
    eng::Time::SetTimeScale(1.f);
    co_await eng::WaitRealtime(0.5f);

    HideAll();
    world().LoadScene(std::string(NameOf(_scene)));
    co_await eng::WaitRealtime(0.1f);

    // Shown again to put the cover back in front; this also refreshes the dims, which HideAll
    // leaves alone.
    ShowPopup(POP_UP::loading);
    if (Loading::Instance) Loading::Instance->Setup(Loading::FADE::face_out);
    bLoadingScene = false;
    PostStartNewScene();
    // Delayed popups asked for in the old scene do not follow the player.
    StopAllCoroutines();
}

void TheUiManager::PostShowPopup(POP_UP p) { TheEventManager::PostEvent_OnShowPopup(p); }
void TheUiManager::PostHidePopup(POP_UP p) { TheEventManager::PostEvent_OnHidePopup(p); }
void TheUiManager::PostStartNewScene() { TheEventManager::PostEvent_OnStartNewScene(); }

std::string TheUiManager::GameName() {
    const InfoGame* info = TheDataManager::Instance ? TheDataManager::Instance->GAME_INFO() : nullptr;
    return info ? info->NAME_GAME : std::string();
}

void TheUiManager::LoadLink(const std::string& /*_link*/) {
    if (ILinks::Instance) ILinks::Instance->RateMyGame();
}

// With the name Foo and version 1.2 this gives "[Android]-Foo[-ver1.2]  Bug Report".
std::string TheUiManager::ReportSubject() const {
    return std::string("[Android]") + "-" + GameName() + "[-ver" + eng::PlatformInfo::Version() + "]  Bug Report";
}

void TheUiManager::ReportEmail() {
    // No report channel takes the subject yet; the store page is where players write.
    eng::Debug::Logf("report: %s", ReportSubject().c_str());
    if (ILinks::Instance) ILinks::Instance->RateMyGame();
}

void TheUiManager::SetCameraForPopupCanvas(eng::Camera* _cam) {
    if (m_CanvasOfPopup) {
        m_CanvasOfPopup->worldCamera = _cam;
        m_CanvasOfPopup->sortingOrder = 200;
    }
    if (!_cam) return;
    const eng::Vector2 screen = world().input().screenSize();
    // Stored before the size check, so an empty screen is not retried on every Update.
    fittedCamera_ = _cam;
    fittedScreen_ = screen;
    const float w = screen.x, h = screen.y;
    if (w <= 0.f || h <= 0.f) return;
    const float a = w / h;
    constexpr float k16by9 = 1.7777778f;
    if (a > k16by9) {
        // Wider than 16:9: 2400x1080 gives f = 1920 / 2400 = 0.8, so the picture starts at x = 0.1
        // with a bar on each side.
        const float f = (h * 16.f / 9.f) / w;
        _cam->rect = {(1.f - f) * 0.5f, 0.f, f, 1.f};
        CreateBackgroundCamera();
    } else if (a < k16by9) {
        // Taller than 16:9: 1024x768 gives f = 576 / 768 = 0.75 (0.0625 is 1/16), with bars of
        // 0.125 below and above.
        const float f = (w * 9.f * 0.0625f) / h;
        _cam->rect = {0.f, (1.f - f) * 0.5f, 1.f, f};
        CreateBackgroundCamera();
    } else {
        _cam->rect = {0.f, 0.f, 1.f, 1.f};
    }
}

void TheUiManager::CreateBackgroundCamera() {
    // Each refit may come here; the name given below is what stops a second camera from being
    // made.
    if (world().Find("BlackCamera")) return;
    if (!m_BlackCamera.valid()) return;
    eng::GameObject* cam = world().Instantiate(m_BlackCamera);
    cam->SetName("BlackCamera");
}

void TheUiManager::ShowNote(const std::string& key) {
    ShowPopup(POP_UP::note);
    Note::SetNote(key);
}

void TheUiManager::SetReward(RewardData* reward) { VictoryReward::SetReward(reward); }

void TheUiManager::GetX2Gem() { VictoryReward::GetX2Gem(); }

void TheUiManager::GiftEarned(int gift) { VideoReward::GiftEarned(gift); }

}  // namespace barricade
