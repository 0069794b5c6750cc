/*
 * Lists the defences as rows and shows the chosen one in detail, with upgrade and unlock. Init
 * builds the rows and shows the first; ShowTrack makes a row current and fills the panel from its
 * DefenseData. Upgrade and UnlockNow then act on CURRENT_TRACK. Upgrading pays first, raises the
 * level in the record and calls ShowTrack again, so the panel is redrawn from the data.
 */
#include "screens/main_panel_defense.h"

#include <functional>
#include <string>

#include "data/defense_data.h"
#include "data/the_data_manager.h"
#include "data/the_weapon_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "screens/main_code_weapon.h"
#include "screens/refusal_shake.h"
#include "screens/track_defense.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
using LEVEL = TheEnumManager::ITEM_LEVEL;

void Text(eng::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}
void Fill(eng::ui::Image* img, float f) {
    if (img) img->fillAmount = f;
}
// Replaces the listeners instead of adding one, because ShowTrack binds on every call and a single
// press must not pay for several upgrades.
void Rebind(eng::ui::Button* bu, std::function<void()> fn) {
    if (!bu) return;
    bu->RemoveAllListeners();
    bu->AddListener(std::move(fn));
}
}  // namespace

void MainPanelDefense::Init() {
    TheWeaponManager* wm = TheWeaponManager::Instance;
    if (!wm || !GROUP_CONTAIN || !objPrefab.valid()) return;
    for (DefenseData* defense : wm->LIST_DEFENSE) {
        // The half step centres a row in its band: with a step of 100 the first rows stand at -50,
        // -150 and -250.
        const float y = -fRowStep * (static_cast<float>(LIST_TRACK.size()) + 0.5f);
        eng::GameObject* row = world().Instantiate(objPrefab, GROUP_CONTAIN, {0.f, y, 0.f});
        row->transform().SetLocalScale({1.f, 1.f, 1.f});
        row->SetActive(true);
        auto* track = row->GetComponent<TrackDefense>();
        if (!track) continue;
        track->Init(defense);
        LIST_TRACK.push_back(track);
    }
    if (!LIST_TRACK.empty()) ShowTrack(LIST_TRACK.front());
}

void MainPanelDefense::ShowTrack(TrackDefense* _track) {
    // Bound before the track is checked; the handlers check CURRENT_TRACK themselves.
    Rebind(buUpgrade, [this] { Upgrade(); });
    Rebind(buFix, [this] { Fix(); });
    Rebind(buUnlockNow, [this] { UnlockNow(); });
    if (!_track || !_track->DEFENSE_DATA) return;
    for (TrackDefense* t : LIST_TRACK)
        screens::SetFaceColor(t->buThis, t == _track ? eng::Color::white() : screens::kGray);
    CURRENT_TRACK = _track;

    const DefenseData& defense = *_track->DEFENSE_DATA;
    if (defense.bUNLOCKED())
        Text(txtUnlockState, "STATE: UNLOCKED");
    else
        Text(txtUnlockState, defense.bIsOnlyCoinUnlock
                                 ? std::string("UNLOCKS ONLY WITH GEMS")
                                 : screens::WithNumber("UNLOCKS ON LEVEL ", defense.iLevelToUnlock));
    Text(txtWeaponName, defense.strName);
    if (imaWeaponIcon) imaWeaponIcon->SetSprite(eng::SpriteAtlas::Get(defense.sprIcon));

    const LEVEL level = defense.DATA().eLevel;
    const int points = defense.GetDefense(level);
    // The top level has no successor to ask for, so next becomes 0. That also keeps the "+" part
    // out of the text below.
    const int next = level == LEVEL::level_7 ? 0 : defense.GetDefense(static_cast<LEVEL>(static_cast<int>(level) + 1));
    const int step = static_cast<int>(level);
    Fill(imaBarOfDefense, screens::StatBarShare(static_cast<float>(points), kDefenseScale, step));
    Fill(imaBarOfDefenseNextLevel, screens::StatBarShare(static_cast<float>(next), kDefenseScale, step + 1));
    std::string value = std::to_string(points);
    // With 120 points now and 150 after the upgrade, the text reads 120, two spaces, then +30.
    if (next > points) {
        value += "  +";
        value += std::to_string(next - points);
    }
    Text(txtDefenseValue, value);

    // The level's number is the index into the seven badge sprites, hence the bound of 7.
    const auto badge = static_cast<size_t>(level);
    if (imaLevelOfDefense && MainCode_Weapon::Instance && badge < 7)
        imaLevelOfDefense->SetSprite(MainCode_Weapon::Instance->LIST_STAR_SPRITE_FOR_WEAPON_LEVEL[badge]);
    Text(txtPriceToUpgrade, std::to_string(defense.GetPriceToUpgrade(level)));
    Text(txtPriteToUnlock, std::to_string(defense.iPriteToUnlock));
    StateOfButtons(_track);
}

// A locked defence shows the unlock button and an open one the upgrade button, never both. At the
// top level the upgrade button stays visible but grey, reads MAX and loses its price.
void MainPanelDefense::StateOfButtons(TrackDefense* _track) {
    if (!_track || !_track->DEFENSE_DATA) return;
    const bool open = _track->DEFENSE_DATA->bUNLOCKED();
    screens::SetActive(buUnlockNow, !open);
    screens::SetActive(buUpgrade, open);
    const bool maxLevel = _track->DEFENSE_DATA->DATA().eLevel == LEVEL::level_7;
    screens::SetButtonLabel(buUpgrade, maxLevel ? "MAX" : "UPGRADE");
    screens::SetFaceColor(buUpgrade, maxLevel ? screens::kGray : eng::Color::white());
    screens::ShowPrice(txtPriceToUpgrade, !maxLevel);
}

void MainPanelDefense::Upgrade() {
    if (TutorialGate::Refuses()) return;
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm || !CURRENT_TRACK || !CURRENT_TRACK->DEFENSE_DATA) return;
    DefenseData& defense = *CURRENT_TRACK->DEFENSE_DATA;
    DeData& data = defense.DATA();
    // The grey button can still be pressed, so the top level is refused here, before any payment.
    // This also keeps the level increase below from going past level_7.
    if (!defense.bUNLOCKED() || data.eLevel == LEVEL::level_7) {
        screens::Refuse(buUpgrade);
        return;
    }
    // The price belongs to the level held now, so it must be read and paid before the level goes
    // up.
    if (!screens::PlayerWallet(*dm).Spend(defense.GetPriceToUpgrade(data.eLevel))) {
        screens::ShowNoGem();
        StateOfButtons(CURRENT_TRACK);
        return;
    }
    // Reached only after the payment succeeded. The change stays in memory until something saves
    // the player data, as the armory does when it is disabled.
    data.eLevel = static_cast<LEVEL>(static_cast<int>(data.eLevel) + 1);
    ShowTrack(CURRENT_TRACK);
    screens::Play(SOUND::ui_upgrade);
    StateOfButtons(CURRENT_TRACK);
}

void MainPanelDefense::UnlockNow() {
    if (TutorialGate::Refuses()) return;
    // The row carries out the unlock; the panel just passes the press to the chosen one.
    if (CURRENT_TRACK) CURRENT_TRACK->UnlockNow();
}

void MainPanelDefense::Fix() {}

}  // namespace barricade
