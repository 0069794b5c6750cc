/*
 * Fills the daily reward popup and answers its buttons. Awake collects the rewards and derives the
 * page count, which the paging and the page label depend on. Enabling the popup reads the current
 * day from the player record and shows the page holding that day. ShowTrack then binds the slots
 * of the page to consecutive days, and a press on a slot is accepted only when its day is the
 * current one. The slots reach the shared day and reward list through CheckIn::Instance.
 */
#include "screens/check_in.h"

#include <string>

#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/diag/log.h"
#include "engine/render/animator.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "screens/the_ui_manager.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"
#include "screens/victory_reward.h"

namespace barricade {

void CheckIn::Awake() {
    eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted);
    // A list that already holds rewards is kept. Otherwise day 1 goes in first, so a day counted
    // from 0 is also its index here.
    if (LIST_REWARD.empty() && TheDataManager::Instance)
        for (int day = 1; day <= kCheckInDays; ++day)
            LIST_REWARD.push_back(TheDataManager::Instance->GetReward(CheckInReward(day)));
    iTotalTrack = static_cast<int>(LIST_TRACK.size());
    iTotalReward = static_cast<int>(LIST_REWARD.size());
    // Whole pages only: 36 rewards make 9 pages. The 4 must agree with the quarter in OnEnable and
    // the factor in ShowTrack.
    iMaxPage = iTotalReward / 4;
    for (eng::ui::Button* bu : {buClose, buNextPage, buBackPage})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void CheckIn::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void CheckIn::OnEnable() {
    iCurrentDay = TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER().iCurrentDay : 0;
    // The cast drops the fraction: days 0 to 3 open page 0, day 4 opens page 1 and day 35 opens
    // page 8.
    iCurrentPage = static_cast<int>(static_cast<float>(iCurrentDay) * 0.25f);
    ShowTrack(iCurrentPage);
}

void CheckIn::Update() {
    vEuler.z -= 0.3f;
    for (Track& t : LIST_TRACK)
        if (t.objRay) t.objRay->transform().SetLocalEulerAngles(vEuler);
}

// Slot i of page p takes day p * 4 + i. Slot 1 of page 2 gets day 9, which its label shows as "Day
// 10".
void CheckIn::ShowTrack(int _page) {
    if (m_animator) m_animator->Play(m_animator->currentState(), 0.f);
    if (txtCountPage) txtCountPage->text = screens::Fraction(_page + 1, iMaxPage);
    for (size_t i = 0; i < LIST_TRACK.size(); ++i) LIST_TRACK[i].Init(_page * 4 + static_cast<int>(i));
}

void CheckIn::SetButton(eng::ui::Button* _bu) {
    if (TutorialGate::Refuses()) return;
    if (_bu == buNextPage) {
        // Paging wraps at both ends. With 9 pages, next on page 8 leads to page 0, and back on
        // page 0 leads to page 8.
        iCurrentPage = iCurrentPage + 1 == iMaxPage ? 0 : iCurrentPage + 1;
        ShowTrack(iCurrentPage);
    } else if (_bu == buBackPage) {
        iCurrentPage = iCurrentPage - 1 < 0 ? iMaxPage - 1 : iCurrentPage - 1;
        ShowTrack(iCurrentPage);
    } else if (_bu == buClose) {
        screens::Play(SOUND::ui_click_back);
        gameObject().SetActive(false);
    }
}

void CheckIn::Track::Init(int _day) {
    CheckIn* owner = CheckIn::Instance;
    if (buGetReward) {
        // Init runs again on each page change, so the old handler goes first; otherwise one press
        // would call GetReward several times. The new handler keeps the address of this Track, so
        // LIST_TRACK must not be resized while the buttons are in use.
        buGetReward->RemoveAllListeners();
        buGetReward->AddListener([this] { GetReward(); });
    }
    iDay = _day;
    // A day outside the list gets a null reward instead of an index past the end.
    m_reward = owner && _day >= 0 && _day < static_cast<int>(owner->LIST_REWARD.size())
                   ? owner->LIST_REWARD[static_cast<size_t>(_day)]
                   : nullptr;
    const bool today = owner && iDay == owner->iCurrentDay;
    if (objNote) objNote->SetActive(today);
    if (objRay) objRay->SetActive(today);
    screens::SetColor(imaIcon, today ? eng::Color::white() : screens::kGray);
    if (buGetReward) {
        const float s = today ? 1.1f : 0.98f;
        buGetReward->transform().SetLocalScale({s, s, s});
    }
    if (txtDay) txtDay->text = screens::WithNumber("Day ", iDay + 1);
    if (!m_reward) return;
    if (txtValue) txtValue->text = screens::WithNumber("+", m_reward->iValue);
    if (imaIcon) imaIcon->SetSprite(eng::SpriteAtlas::Get(m_reward->sprIcon));
}

void CheckIn::Track::GetReward() {
    CheckIn* owner = CheckIn::Instance;
    // Init greys the icons of other days but leaves their buttons pressable, so this test is what
    // turns those presses away.
    if (TutorialGate::Refuses() || !owner || iDay != owner->iCurrentDay) return;
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::reward);
    VictoryReward::SetReward(m_reward);
    owner->gameObject().SetActive(false);
    eng::Debug::Log("Get reward me!");
}

}  // namespace barricade
