#pragma once
// The one place where gems and supports change hands: every purchase, reward
// and unlock of the game goes through a Wallet over the live player record.
//
// A wallet is a small view, made where it is used: it does not own the
// record, and it is told how to write the save and whom to tell about a
// change (the screens hand it the board-update event). Each operation says
// whether it happened; a refused one changes nothing, saves nothing and
// tells nobody.
//
// Amounts are never negative and stocks never wrap: a credit that would pass
// kMaxGems (or kMaxSupports) stops there.
#include <functional>

#include "data/player_entries.h"

namespace barricade {

class DefenseData;
class GunData;
class TheDataManager;
class ThePlayerData;

class Wallet {
public:
    /// Far beyond anything the game pays out; well inside an int.
    static constexpr int kMaxGems = 1'000'000'000;
    static constexpr int kMaxSupports = 1'000'000'000;

    /// `save` writes the record to the save file, `changed` runs once after
    /// each operation that changed the record; either may be empty.
    explicit Wallet(ThePlayerData& record, std::function<void()> save = {}, std::function<void()> changed = {});

    int Gems() const;
    /// Units of a support owned; 0 when the record has no entry for it.
    int Supports(TheEnumManager::SUPPORT kind) const;

    /// Pays `gems`; refused when negative or when the record holds fewer.
    bool Spend(int gems);
    /// Adds `gems` (up to kMaxGems); refused when negative.
    bool Credit(int gems);
    /// Adds `n` units (up to kMaxSupports); refused when negative or when the
    /// record has no entry for the support.
    bool CreditSupport(TheEnumManager::SUPPORT kind, int n);
    /// Uses one unit; refused at zero or without an entry.
    bool SpendSupport(TheEnumManager::SUPPORT kind);
    /// Pays `price` for `n` units of a support, both or neither.
    bool BuySupport(TheEnumManager::SUPPORT kind, int price, int n = 1);

    /// Pays `price` (0 for an unlock earned by progress) and unlocks, then
    /// writes the flag and the gems in one save. Refused when the item is
    /// already unlocked, the price is negative or the gems are short. The
    /// catalog forms announce the unlock as the flag is set; the entry forms
    /// set the flag only (records that are not bound to the catalog).
    bool Unlock(GunData& gun, int price);
    bool Unlock(DefenseData& defense, int price);
    bool Unlock(WeData& gun, int price);
    bool Unlock(DeData& defense, int price);

    /// Writes the save file now.
    void Save();

    /// Groups the operations made while it lives into one change: `changed`
    /// runs once when it closes, if anything changed.
    class Batch {
    public:
        explicit Batch(Wallet& wallet);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Wallet& wallet_;
    };

private:
    template <class Entry, class SetFlag>
    bool UnlockEntry(Entry& entry, int price, SetFlag&& setFlag);
    bool TakeGems(int gems);
    void Changed();

    ThePlayerData& record_;
    std::function<void()> save_;
    std::function<void()> changed_;
    int batchDepth_ = 0;
    bool pending_ = false;
};

/// The wallet of the data manager's live record, saving through
/// SaveDataPlayer. Make a new one after Init or ResetGame replace the record.
Wallet WalletOf(TheDataManager& dm, std::function<void()> changed = {});

}  // namespace barricade
