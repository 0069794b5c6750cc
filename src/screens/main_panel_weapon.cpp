/*
 * Builds one row per gun, shows the chosen gun in the detail panel and spends gems on its levels
 * and ammunition. Init fills LIST_TRACK and selects the first row; ShowTrack makes a row current,
 * binds the three action buttons and redraws everything from the gun's data. Upgrade and BuyAmmo
 * act on CURRENT_TRACK, change the gun's record only once the wallet has paid, and then refresh
 * what is displayed. StateOfButtons sets the labels, colours and price visibility that depend on
 * level and ammunition.
 */
#include "screens/main_panel_weapon.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/gun_data.h"
#include "data/the_data_manager.h"
#include "data/the_weapon_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "screens/main_code_weapon.h"
#include "screens/main_equiped_weapon.h"
#include "screens/note.h"
#include "screens/refusal_shake.h"
#include "screens/the_ui_manager.h"
#include "screens/track_weapon.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
using LEVEL = TheEnumManager::ITEM_LEVEL;

// The bars' full scale: the strongest bullet and the fastest fire of the armory.
constexpr float kDamageScale = 420.f;
constexpr float kFireRateScale = 80.f;

void Text(eng::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}
void Fill(eng::ui::Image* img, float f) {
    if (img) img->fillAmount = f;
}
}  // namespace

// A pack of 30 rounds at 50 gems with room for 10 costs 50 / 30 * 10 = 16.67, so 17 gems. The two
// early returns also protect the division: past them room is at least 1 and smaller than
// roundsInPack, which therefore cannot be zero.
int MainPanelWeapon::AmmoPrice(int priceOfPack, int roundsInPack, int room) {
    if (room >= roundsInPack) return priceOfPack;
    if (room < 1) return 0;
    const float share = static_cast<float>(priceOfPack) / static_cast<float>(roundsInPack) * static_cast<float>(room);
    return static_cast<int>(std::ceil(share));
}

void MainPanelWeapon::Init() {
    TheWeaponManager* wm = TheWeaponManager::Instance;
    if (!wm || !GROUP_CONTAIN || !objPrefab.valid()) return;
    for (GunData* gun : wm->LIST_WEAPON) {
        // With the default step of 100 the first row lies at y = -50 and the second at -150, half
        // a step into its own band. The content height set below counts the same bands, 300 for
        // three rows.
        const float y = -fRowStep * (static_cast<float>(LIST_TRACK.size()) + 0.5f);
        eng::GameObject* row = world().Instantiate(objPrefab, GROUP_CONTAIN, {0.f, y, 0.f});
        row->transform().SetLocalScale({1.f, 1.f, 1.f});
        row->SetActive(true);
        auto* track = row->GetComponent<TrackWeapon>();
        if (!track) continue;
        track->Init(gun);
        LIST_TRACK.push_back(track);
    }
    if (m_ScrollRect) m_ScrollRect->contentHeight = fRowStep * static_cast<float>(LIST_TRACK.size());
    if (!LIST_TRACK.empty()) ShowTrack(LIST_TRACK.front());
    // The engine's list counts from the top (0); the top is where it starts.
    if (m_ScrollRect) m_ScrollRect->SetNormalizedPosition(0.f);
    // While the weapon tutorial is pending the list is held at its starting position;
    // UnlockScrollRect(true) lets it scroll again.
    if (TutorialGate::WeaponTutorialPending()) UnlockScrollRect(false);
}

void MainPanelWeapon::UnlockScrollRect(bool _active) {
    if (m_ScrollRect) m_ScrollRect->SetEnabled(_active);
}

// A null row, or one without gun data, leaves the panel and the current row untouched. Every value
// is read afresh, so calling this again with the same row serves as a redraw, which is how Upgrade
// uses it.
void MainPanelWeapon::ShowTrack(TrackWeapon* _track) {
    if (!_track || !_track->GUN_DATA) return;
    for (TrackWeapon* t : LIST_TRACK)
        screens::SetFaceColor(t->buThis, t == _track ? eng::Color::white() : screens::kGray);
    CURRENT_TRACK = _track;
    if (buUpgrade) {
        buUpgrade->RemoveAllListeners();
        buUpgrade->AddListener([this] { Upgrade(); });
    }
    if (buBuyAmmo) {
        buBuyAmmo->RemoveAllListeners();
        buBuyAmmo->AddListener([this] { BuyAmmo(); });
    }
    if (buUnlockNow) {
        buUnlockNow->RemoveAllListeners();
        // Unlike the two listeners above, which look up CURRENT_TRACK when pressed, this one holds
        // the row itself. Clearing the old listener is what keeps a press from also unlocking rows
        // viewed earlier.
        buUnlockNow->AddListener([_track] { _track->UnlockNow(); });
    }

    const GunData& gun = *_track->GUN_DATA;
    const WeData& data = gun.DATA();
    Text(txtWeaponName, gun.strNAME);
    Text(txtAmmo, data.bIsDefaultGun ? std::string() : std::to_string(data.iCurrentAmmo));
    if (objAmmo) objAmmo->SetActive(!data.bIsDefaultGun);
    if (gun.bUNLOCKED()) {
        screens::SetActive(buUnlockNow, false);
        screens::SetActive(buUpgrade, true);
        screens::SetActive(buBuyAmmo, true);
        Text(txtUnlocked, "STATE: UNLOCKED");
        if (imaWeaponIcon) imaWeaponIcon->SetSprite(eng::SpriteAtlas::Get(gun.sprIcon));
    } else {
        screens::SetActive(buUnlockNow, true);
        screens::SetActive(buUpgrade, false);
        screens::SetActive(buBuyAmmo, false);
        Text(txtUnlocked, gun.bIsOnlyCoinUnlock ? std::string("UNLOCKS ONLY WITH GEMS")
                                                : screens::WithNumber("UNLOCKS ON LEVEL ", gun.iLevelToUnlock));
        if (imaWeaponIcon) imaWeaponIcon->SetSprite(eng::SpriteAtlas::Get(gun.sprIcon_gray));
    }

    const LEVEL level = data.eLevel;
    const int damage = gun.GetDamage(level);
    // Level 7 is the last, so there is no further damage to look up. The 0 empties nothing but the
    // comparison below: next > damage fails and no gain is appended. At lower levels, 60 now and
    // 75 next reads "60  +15".
    const int next = level == LEVEL::level_7 ? 0 : gun.GetDamage(static_cast<LEVEL>(static_cast<int>(level) + 1));
    // The gun stores the time per shot, so the rate is its reciprocal: 0.125 gives 8, printed as
    // "8.0/s". The time must not be zero. Level plays no part in it, hence the constant step of 0
    // for its bar.
    const float rate = 1.f / gun.fTimeloadOrBullet;
    const int step = static_cast<int>(level);
    Fill(imaBarOfDamage, screens::StatBarShare(static_cast<float>(damage), kDamageScale, step));
    Fill(imaBarOfDamage_NextLevel, screens::StatBarShare(static_cast<float>(next), kDamageScale, step + 1));
    Fill(imaBarOfFireRate, screens::StatBarShare(rate, kFireRateScale, 0));
    std::string damageText = std::to_string(damage);
    if (next > damage) {
        damageText += "  +";
        damageText += std::to_string(next - damage);
    }
    Text(txtDamageValue, damageText);
    char rateText[16];
    std::snprintf(rateText, sizeof rateText, "%.1f/s", static_cast<double>(rate));
    Text(txtFireRateValue, rateText);

    // Guards the index into the star sprites, which is used only for 0 to 6; outside that range
    // the previous badge stays.
    const auto badge = static_cast<size_t>(level);
    if (imaLevelOfWeapon && MainCode_Weapon::Instance && badge < 7)
        imaLevelOfWeapon->SetSprite(MainCode_Weapon::Instance->LIST_STAR_SPRITE_FOR_WEAPON_LEVEL[badge]);
    Text(txtPriceToUpgrade, std::to_string(gun.GetPriceToUpgrade(level)));
    Text(txtPriceToBuyAmmo, std::to_string(gun.iPriceToBuyAmmo));
    Text(txtPriceToUnlock, std::to_string(gun.iPriceToUnlock));
    // Comes after the prices are written, since it decides which of them remain visible.
    StateOfButtons(_track);
}

void MainPanelWeapon::StateOfButtons(TrackWeapon* _track) {
    // A locked gun needs no button state here: ShowTrack has already hidden its upgrade and
    // ammunition buttons.
    if (!_track || !_track->GUN_DATA || !_track->GUN_DATA->bUNLOCKED()) return;
    const GunData& gun = *_track->GUN_DATA;
    const bool maxLevel = gun.DATA().eLevel == LEVEL::level_7;
    screens::SetButtonLabel(buUpgrade, maxLevel ? "MAX LEVEL" : "UPGRADE");
    screens::SetFaceColor(buUpgrade, maxLevel ? screens::kGray : eng::Color::white());
    screens::ShowPrice(txtPriceToUpgrade, !maxLevel);
    const bool room = gun.DATA().iCurrentAmmo < gun.iMaxAmmo;
    screens::SetButtonLabel(buBuyAmmo, room ? "BUY AMMO" : "MAX");
    screens::SetFaceColor(buBuyAmmo, room ? eng::Color::white() : screens::kGray);
    // Ammunition priced at zero shows no price even while there is room for more.
    screens::ShowPrice(txtPriceToBuyAmmo, room && gun.iPriceToBuyAmmo > 0);
}

void MainPanelWeapon::Upgrade() {
    if (TutorialGate::Refuses()) return;
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm || !CURRENT_TRACK || !CURRENT_TRACK->GUN_DATA) return;
    GunData& gun = *CURRENT_TRACK->GUN_DATA;
    WeData& data = gun.DATA();
    // Both refusals come before the wallet is touched, so a locked or fully upgraded gun never
    // costs gems.
    if (!gun.bUNLOCKED() || data.eLevel == LEVEL::level_7) {
        screens::Refuse(buUpgrade);
        return;
    }
    // The price belongs to the level being left, so it must be read before the level is raised. A
    // failed payment ends the method with the level unchanged.
    if (!screens::PlayerWallet(*dm).Spend(gun.GetPriceToUpgrade(data.eLevel))) return screens::ShowNoGem();
    data.eLevel = static_cast<LEVEL>(static_cast<int>(data.eLevel) + 1);
    ShowTrack(CURRENT_TRACK);
    screens::Play(SOUND::ui_upgrade);
    StateOfButtons(CURRENT_TRACK);
}

void MainPanelWeapon::BuyAmmo() {
    if (TutorialGate::Refuses()) return;
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm || !CURRENT_TRACK || !CURRENT_TRACK->GUN_DATA) return;
    GunData& gun = *CURRENT_TRACK->GUN_DATA;
    WeData& data = gun.DATA();
    if (!gun.bUNLOCKED() || data.iCurrentAmmo == gun.iMaxAmmo || data.bIsDefaultGun) {
        screens::Refuse(buBuyAmmo);
        return;
    }
    const int room = gun.iMaxAmmo - data.iCurrentAmmo;
    // The equality test above lets a count beyond the maximum through, which makes room negative;
    // nothing is sold then, and only the displays are refreshed.
    if (room >= 1) {
        const int price = AmmoPrice(gun.iPriceToBuyAmmo, gun.iAmmoToBuy, room);
        // Switches from pack to remainder at the same point as AmmoPrice, so price and rounds
        // agree. With a maximum of 100, 80 held and packs of 30 at 45 gems, room is 20: 20 rounds
        // are added for 45 / 30 * 20 = 30 gems.
        const int amount = room >= gun.iAmmoToBuy ? gun.iAmmoToBuy : room;
        if (!screens::PlayerWallet(*dm).Spend(price)) {
            screens::ShowNoGem();
        } else {
            data.iCurrentAmmo += amount;
            Text(txtAmmo, std::to_string(data.iCurrentAmmo));
            screens::Play(SOUND::ui_purchase);
        }
    }
    // The equipped-weapon display has its own ammunition text for this gun, which would keep the
    // old count if only the panel were updated. A gun without a slot there is skipped.
    if (MainCode_Weapon::Instance && MainCode_Weapon::Instance->m_mainEquitpedWeapon && !data.bIsDefaultGun)
        if (SubWeapon* slot = MainCode_Weapon::Instance->m_mainEquitpedWeapon->SlotOf(&gun))
            Text(slot->txtAmmo, std::to_string(data.iCurrentAmmo));
    StateOfButtons(CURRENT_TRACK);
}

}  // namespace barricade
