// Crediting the rewards of the catalogue (the record itself is plain data).
#include <string_view>

#include "battle/soldier.h"
#include "data/catalog_records.h"
#include "data/the_data_manager.h"
#include "screens/ui_helpers.h"
#include "screens/victory_reward.h"

namespace barricade {

namespace {
using E = TheEnumManager;

// A record with no entry for this kind is left unchanged.
void AddSupport(ThePlayerData& record, E::SUPPORT kind, int n) {
    if (SuData* s = record.GetSupport(kind)) s->iCurrentValue += n;
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
}  // namespace

// Scales the catalogue value by the share of the defence still standing, then applies a floor of
// 10. A value of 40 with 150 of 200 left pays 30; with 20 of 200 left it works out at 4 and pays
// 10.
int RewardData::GetVictoryGem() const {
    // Outside a battle there is no line to measure: it counts as untouched.
    float factor = 1.f;
    // A total of zero is excluded because it is the divisor; the factor then stays 1.
    if (Soldier* s = Soldier::Instance; s && s->DEFENSE_MANAGER && s->DEFENSE_MANAGER->fTotalDefense > 0.f)
        factor = s->DEFENSE_MANAGER->fCurrentDefense / s->DEFENSE_MANAGER->fTotalDefense;
    const int gems = static_cast<int>(static_cast<float>(iValue) * factor);
    return gems <= 10 ? 10 : gems;
}

// Credits this reward to the player's record and then saves it. Gift packs hand out fixed single
// units and ignore iValue, check-ins pay iValue of whatever their name ends in, and victory gems
// go through GetVictoryGem. Without a data manager nothing is credited.
void RewardData::GetReward() const {
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm) return;
    ThePlayerData& record = dm->THE_DATA_PLAYER();
    const auto n = static_cast<int>(eReward);
    const std::string_view name = NameOf(eReward);
    // Check-ins are recognised by value and then sorted by the ending of their listed name, so
    // changing such a name changes what it pays. The lower bound keeps earlier rewards out of that
    // name matching.
    const bool checkIn = n >= static_cast<int>(E::REWARD::check_in_d1_gem) && IsListed(eReward);
    const auto purchase = [] { screens::Play(SOUND::ui_purchase); };

    if (eReward == E::REWARD::ads_free_gem || (checkIn && EndsWith(name, "_gem"))) {
        purchase();
        record.iGem += iValue;
    } else if (eReward == E::REWARD::ads_gift_pack_1) {
        purchase();
        AddSupport(record, E::SUPPORT::grenade, 1);
    } else if (eReward == E::REWARD::ads_gift_pack_2) {
        purchase();
        AddSupport(record, E::SUPPORT::poison, 1);
        AddSupport(record, E::SUPPORT::freeze, 1);
    } else if (eReward == E::REWARD::ads_gift_pack_3) {
        purchase();
        AddSupport(record, E::SUPPORT::big_bomb, 1);
        AddSupport(record, E::SUPPORT::poison, 1);
        AddSupport(record, E::SUPPORT::grenade, 1);
    } else if (eReward == E::REWARD::ads_gift_pack_4) {
        purchase();
        AddSupport(record, E::SUPPORT::big_bomb, 1);
        AddSupport(record, E::SUPPORT::poison, 1);
        AddSupport(record, E::SUPPORT::freeze, 1);
        AddSupport(record, E::SUPPORT::grenade, 1);
    } else if (n >= static_cast<int>(E::REWARD::victory_gem_easy) &&
               n <= static_cast<int>(E::REWARD::victory_gem_nightmate)) {
        purchase();
        // Doubling comes after the floor, so a doubled victory pays at least 20.
        record.iGem += VictoryReward::bX2Gem ? 2 * GetVictoryGem() : GetVictoryGem();
    } else if (checkIn && EndsWith(name, "_grenade")) {
        purchase();
        AddSupport(record, E::SUPPORT::grenade, iValue);
    } else if (checkIn && EndsWith(name, "_freeze")) {
        purchase();
        AddSupport(record, E::SUPPORT::freeze, iValue);
    } else if (checkIn && EndsWith(name, "_poison")) {
        purchase();
        AddSupport(record, E::SUPPORT::poison, iValue);
    } else if (checkIn && EndsWith(name, "_bigbomb")) {
        purchase();
        AddSupport(record, E::SUPPORT::big_bomb, iValue);
    }
    // Unlock notices and unknown kinds credit nothing, silently; the file is written all the same.
    dm->SaveDataPlayer();
}

}  // namespace barricade
