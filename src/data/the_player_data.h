#pragma once
// The whole of the player's progress. Its public fields are exactly what the
// save file holds, in file order. Exactly one record is live at a time
// (TheDataManager::THE_DATA_PLAYER); no operation here saves the file.
//
// List entries are shared with the catalog definitions bound to them, so the
// record is not copyable: a copy would silently alias those entries.
#include <memory>
#include <vector>

#include "data/player_entries.h"

namespace barricade {

class ThePlayerData {
public:
    ThePlayerData() = default;
    ThePlayerData(const ThePlayerData&) = delete;
    ThePlayerData& operator=(const ThePlayerData&) = delete;
    ThePlayerData(ThePlayerData&&) = default;
    ThePlayerData& operator=(ThePlayerData&&) = default;

    TheEnumManager::DIFFICUFT CURRENT_DIFFICUFT = TheEnumManager::DIFFICUFT::easy;
    bool bFirstGame = false;
    int iCurrentLevel = 0;
    int iGem = 200;
    std::vector<int> LIST_STAR;
    std::vector<std::shared_ptr<WeData>> LIST_WEAPON;
    std::vector<std::shared_ptr<DeData>> LIST_DEFENSE;
    std::vector<std::shared_ptr<Updata>> LIST_UPGRADE;
    std::vector<std::shared_ptr<SuData>> LIST_SUPPORT;
    int iCurrentDay = -1;
    int iCheckInDay = 0;
    int iCheckInMonth = 0;
    int iCheckInYear = 0;

    /// Stars of a level; -1 at or past the end of the list.
    int GetStar(int level) const;
    /// Keeps the best result of a known level; any other level appends one
    /// entry (the list is never padded).
    void SetStar(int level, int stars);
    /// Sum of the entries that are 1 or more.
    int GetTotalStar() const;
    /// Number of levels won at least once (the unlock-by-progress level).
    int GetTotalPlayerLevel() const { return static_cast<int>(LIST_STAR.size()); }

    // First entry with the key, or nullptr.
    WeData* GetWeapon(TheEnumManager::WEAPON key) const;
    DeData* GetDefense(TheEnumManager::DEFENSE key) const;
    Updata* GetUpgarde(TheEnumManager::KIND_OF_UPGRADE key) const;
    SuData* GetSupport(TheEnumManager::SUPPORT key) const;

    /// Tests and claims the next check-in day: due when today's year, month or
    /// day of the month (each compared on its own) is greater than the stored
    /// one, and never again once the last day of the track was granted.
    bool IsReadyToGetCheckIn();

    // Today's local date (eng::Clock, which tests pin).
    static int GetCurrentDay();
    static int GetCurrentMonth();
    static int GetCurrentYear();

    /// Field-by-field comparison, list entries by value and in order.
    bool operator==(const ThePlayerData& other) const;
};

}  // namespace barricade
