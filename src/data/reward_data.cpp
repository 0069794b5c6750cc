// Crediting the rewards of the catalogue (the record itself is plain data).
#include <string_view>

#include "data/catalog_records.h"
#include "data/the_data_manager.h"
#include "data/wallet.h"

namespace barricade {

namespace {
using E = TheEnumManager;

// The size test must come first: with a longer suffix the subtraction would wrap and substr would
// throw.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
}  // namespace

// Scales the gems by the defence left, drops the fraction, and pays at least 10. With iValue 50,
// 0.5 gives 25, while 0.1 gives 5 and is raised to 10.
int RewardData::GetVictoryGem(float defenceLeft) const {
    const int gems = static_cast<int>(static_cast<float>(iValue) * defenceLeft);
    return gems <= 10 ? 10 : gems;
}

// Picks the credit by exact kind, by enum range, or by name suffix for check-in rewards. Returns
// whether the kind credits something, not whether the save succeeded.
bool RewardData::GetReward(Wallet& wallet, float defenceLeft, bool doubled) const {
    const auto n = static_cast<int>(eReward);
    const std::string_view name = NameOf(eReward);
    // Relies on the enum order: a listed kind from check_in_d1_gem upwards counts as a check-in
    // reward, and its name ending then selects what is credited.
    const bool checkIn = n >= static_cast<int>(E::REWARD::check_in_d1_gem) && IsListed(eReward);
    bool credited = true;
    {
        // A gift pack is one change, however many stocks it fills.
        Wallet::Batch one(wallet);
        if (eReward == E::REWARD::ads_free_gem || (checkIn && EndsWith(name, "_gem"))) {
            wallet.Credit(iValue);
        } else if (eReward == E::REWARD::ads_gift_pack_1) {
            // Gift packs give one of each support and ignore iValue.
            wallet.CreditSupport(E::SUPPORT::grenade, 1);
        } else if (eReward == E::REWARD::ads_gift_pack_2) {
            wallet.CreditSupport(E::SUPPORT::poison, 1);
            wallet.CreditSupport(E::SUPPORT::freeze, 1);
        } else if (eReward == E::REWARD::ads_gift_pack_3) {
            wallet.CreditSupport(E::SUPPORT::big_bomb, 1);
            wallet.CreditSupport(E::SUPPORT::poison, 1);
            wallet.CreditSupport(E::SUPPORT::grenade, 1);
        } else if (eReward == E::REWARD::ads_gift_pack_4) {
            wallet.CreditSupport(E::SUPPORT::big_bomb, 1);
            wallet.CreditSupport(E::SUPPORT::poison, 1);
            wallet.CreditSupport(E::SUPPORT::freeze, 1);
            wallet.CreditSupport(E::SUPPORT::grenade, 1);
        } else if (n >= static_cast<int>(E::REWARD::victory_gem_easy) &&
                   n <= static_cast<int>(E::REWARD::victory_gem_nightmate)) {
            // Computed once, so a doubled reward pays the same amount both times.
            const int gems = GetVictoryGem(defenceLeft);
            wallet.Credit(gems);
            if (doubled) wallet.Credit(gems);  // twice rather than 2 x gems, which could wrap
        } else if (checkIn && EndsWith(name, "_grenade")) {
            wallet.CreditSupport(E::SUPPORT::grenade, iValue);
        } else if (checkIn && EndsWith(name, "_freeze")) {
            wallet.CreditSupport(E::SUPPORT::freeze, iValue);
        } else if (checkIn && EndsWith(name, "_poison")) {
            wallet.CreditSupport(E::SUPPORT::poison, iValue);
        } else if (checkIn && EndsWith(name, "_bigbomb")) {
            // The suffix has no inner underscore, unlike the support's own name big_bomb.
            wallet.CreditSupport(E::SUPPORT::big_bomb, iValue);
        } else {
            // Unlock notices and unknown kinds credit nothing.
            credited = false;
        }
    }
    // The file is written all the same.
    wallet.Save();
    return credited;
}

// Works on the global data manager's wallet and never doubles. False means either no manager or a
// kind that credits nothing.
bool RewardData::GetReward() const {
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm) return false;
    Wallet wallet = WalletOf(*dm);
    return GetReward(wallet, DefenceLeft(), false);
}

}  // namespace barricade
