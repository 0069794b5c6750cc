/*
 * Moves gems and support units in and out of a borrowed player record, testing for refusal before
 * anything is written. TakeGems makes the bare deduction and tells nobody, so its callers can
 * finish their own steps before Changed reports them. Only the unlocks write the save themselves;
 * after the other operations that is left to the caller.
 */
#include "data/wallet.h"

#include <algorithm>
#include <cstdint>

#include "data/defense_data.h"
#include "data/gun_data.h"
#include "data/the_data_manager.h"
#include "data/the_player_data.h"

namespace barricade {

namespace {
// Adds without wrapping; a stock already above the ceiling (an edited save) is left as it is.
int Capped(int have, int add, int ceiling) {
    if (have >= ceiling) return have;
    // Summed in 64 bits: 999,999,990 held plus 20 stops at a ceiling of 1,000,000,000.
    return static_cast<int>(std::min<int64_t>(int64_t{have} + add, ceiling));
}
}  // namespace

Wallet::Wallet(ThePlayerData& record, std::function<void()> save, std::function<void()> changed)
    : record_(record), save_(std::move(save)), changed_(std::move(changed)) {}

int Wallet::Gems() const { return record_.iGem; }

int Wallet::Supports(TheEnumManager::SUPPORT kind) const {
    const SuData* s = record_.GetSupport(kind);
    return s ? s->iCurrentValue : 0;
}

bool Wallet::TakeGems(int gems) {
    // Without the sign test a negative price would pass the balance test and add gems.
    if (gems < 0 || record_.iGem < gems) return false;
    record_.iGem -= gems;
    return true;
}

bool Wallet::Spend(int gems) {
    if (!TakeGems(gems)) return false;
    if (gems > 0) Changed();
    return true;
}

bool Wallet::Credit(int gems) {
    if (gems < 0) return false;
    const int before = record_.iGem;
    record_.iGem = Capped(before, gems, kMaxGems);
    // A credit of zero, or one made at the ceiling, succeeds without a notice.
    if (record_.iGem != before) Changed();
    return true;
}

bool Wallet::CreditSupport(TheEnumManager::SUPPORT kind, int n) {
    SuData* s = record_.GetSupport(kind);
    if (!s || n < 0) return false;
    const int before = s->iCurrentValue;
    s->iCurrentValue = Capped(before, n, kMaxSupports);
    if (s->iCurrentValue != before) Changed();
    return true;
}

bool Wallet::SpendSupport(TheEnumManager::SUPPORT kind) {
    SuData* s = record_.GetSupport(kind);
    if (!s || s->iCurrentValue <= 0) return false;
    s->iCurrentValue -= 1;
    Changed();
    return true;
}

bool Wallet::BuySupport(TheEnumManager::SUPPORT kind, int price, int n) {
    // Checked before paying, so a refused credit never costs gems.
    if (!record_.GetSupport(kind) || n < 0 || !TakeGems(price)) return false;
    // Payment and delivery each report a change; the batch folds them into one notice, sent as it
    // closes on return.
    Batch one(*this);
    if (price > 0) Changed();
    return CreditSupport(kind, n);
}

template <class Entry, class SetFlag>
bool Wallet::UnlockEntry(Entry& entry, int price, SetFlag&& setFlag) {
    if (entry.bUnlocked || !TakeGems(price)) return false;
    setFlag();
    // Flag and gems reach the file together: a paid item can never come back locked.
    Save();
    Changed();
    return true;
}

bool Wallet::Unlock(GunData& gun, int price) {
    return UnlockEntry(gun.DATA(), price, [&gun] { gun.bUNLOCKED(true); });
}

bool Wallet::Unlock(DefenseData& defense, int price) {
    return UnlockEntry(defense.DATA(), price, [&defense] { defense.bUNLOCKED(true); });
}

bool Wallet::Unlock(WeData& gun, int price) {
    return UnlockEntry(gun, price, [&gun] { gun.bUnlocked = true; });
}

bool Wallet::Unlock(DeData& defense, int price) {
    return UnlockEntry(defense, price, [&defense] { defense.bUnlocked = true; });
}

void Wallet::Save() {
    if (save_) save_();
}

void Wallet::Changed() {
    if (batchDepth_ > 0) {
        pending_ = true;
        return;
    }
    if (changed_) changed_();
}

Wallet::Batch::Batch(Wallet& wallet) : wallet_(wallet) { ++wallet_.batchDepth_; }

Wallet::Batch::~Batch() {
    // Only the outermost batch gets past this test. With the depth back at zero, Changed calls the
    // callback instead of marking the change as pending again.
    if (--wallet_.batchDepth_ > 0 || !wallet_.pending_) return;
    wallet_.pending_ = false;
    wallet_.Changed();
}

// The wallet keeps references to both the manager and its record, so it must not outlive either.
Wallet WalletOf(TheDataManager& dm, std::function<void()> changed) {
    return Wallet(
        dm.THE_DATA_PLAYER(), [&dm] { dm.SaveDataPlayer(); }, std::move(changed));
}

}  // namespace barricade
