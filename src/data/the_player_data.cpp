/*
 * Answers questions about the player's record: stars by level, owned entries by key, the daily
 * check-in and equality with another record. The entry getters share one search and hand out
 * pointers into the record's own lists, so a change made through them changes the record. Nothing
 * here writes the save; that is left to TheDataManager.
 */
#include "data/the_player_data.h"

#include "engine/resources/platform_info.h"

namespace barricade {
namespace {

// Skips null entries and returns the first match, so a later duplicate is never seen. The pointer
// is not owning: it lasts only as long as something keeps the shared entry alive.
template <class Entry, class Key, class KeyOf>
Entry* FindFirst(const std::vector<std::shared_ptr<Entry>>& list, Key key, KeyOf keyOf) {
    for (const auto& e : list)
        if (e && keyOf(*e) == key) return e.get();
    return nullptr;
}

template <class Entry>
bool SameEntries(const std::vector<std::shared_ptr<Entry>>& a, const std::vector<std::shared_ptr<Entry>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // With at least one side null, the pointers are equal only if both are. Otherwise entries
        // are compared by value, so separate copies with the same content match, provided their
        // order is the same.
        if (!a[i] || !b[i]) {
            if (a[i] != b[i]) return false;
        } else if (!(*a[i] == *b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

int ThePlayerData::GetStar(int level) const {
    if (level < 0 || level >= static_cast<int>(LIST_STAR.size())) return -1;
    return LIST_STAR[static_cast<size_t>(level)];
}

void ThePlayerData::SetStar(int level, int stars) {
    if (level >= 0 && level < static_cast<int>(LIST_STAR.size())) {
        int& stored = LIST_STAR[static_cast<size_t>(level)];
        // Keeps the best result: after 2 stars a replay worth 1 changes nothing, while 3 replaces
        // it.
        if (stars > stored) stored = stars;
        return;
    }
    LIST_STAR.push_back(stars);
}

int ThePlayerData::GetTotalStar() const {
    int total = 0;
    for (int s : LIST_STAR)
        if (s >= 1) total += s;
    return total;
}

WeData* ThePlayerData::GetWeapon(TheEnumManager::WEAPON key) const {
    return FindFirst(LIST_WEAPON, key, [](const WeData& e) { return e.eWeapon; });
}

DeData* ThePlayerData::GetDefense(TheEnumManager::DEFENSE key) const {
    return FindFirst(LIST_DEFENSE, key, [](const DeData& e) { return e.eDefense; });
}

Updata* ThePlayerData::GetUpgarde(TheEnumManager::KIND_OF_UPGRADE key) const {
    return FindFirst(LIST_UPGRADE, key, [](const Updata& e) { return e.eUpgrade; });
}

SuData* ThePlayerData::GetSupport(TheEnumManager::SUPPORT key) const {
    return FindFirst(LIST_SUPPORT, key, [](const SuData& e) { return e._support; });
}

// Not a plain query: a true result has already advanced iCurrentDay and stored today's date, so a
// second call on the same day returns false. Call it once and keep the answer.
bool ThePlayerData::IsReadyToGetCheckIn() {
    // The track has 36 days, so iCurrentDay stops at 35 and further calls return false without
    // touching the stored date.
    if (iCurrentDay + 1 >= kCheckInDays) return false;
    const int day = GetCurrentDay(), month = GetCurrentMonth(), year = GetCurrentYear();
    const bool due = year > iCheckInYear || month > iCheckInMonth || day > iCheckInDay;
    if (!due) return false;
    ++iCurrentDay;
    iCheckInDay = day;
    iCheckInMonth = month;
    iCheckInYear = year;
    return true;
}

int ThePlayerData::GetCurrentDay() { return eng::Clock::Today().day; }
int ThePlayerData::GetCurrentMonth() { return eng::Clock::Today().month; }
int ThePlayerData::GetCurrentYear() { return eng::Clock::Today().year; }

// A field added to the record must be added here as well, or two records differing only in it will
// compare equal.
bool ThePlayerData::operator==(const ThePlayerData& o) const {
    return CURRENT_DIFFICUFT == o.CURRENT_DIFFICUFT && bFirstGame == o.bFirstGame && iCurrentLevel == o.iCurrentLevel &&
           iGem == o.iGem && LIST_STAR == o.LIST_STAR && SameEntries(LIST_WEAPON, o.LIST_WEAPON) &&
           SameEntries(LIST_DEFENSE, o.LIST_DEFENSE) && SameEntries(LIST_UPGRADE, o.LIST_UPGRADE) &&
           SameEntries(LIST_SUPPORT, o.LIST_SUPPORT) && iCurrentDay == o.iCurrentDay && iCheckInDay == o.iCheckInDay &&
           iCheckInMonth == o.iCheckInMonth && iCheckInYear == o.iCheckInYear;
}

}  // namespace barricade
