/*
 * Ties one star upgrade to the player record by its key: Init guarantees the record an entry, and
 * the flag accessors look it up again on each call.
 */
#include "data/upgrade_data.h"

#include "data/the_data_manager.h"

namespace barricade {

namespace {
Updata* RecordEntry(TheEnumManager::KIND_OF_UPGRADE key) {
    auto* dm = TheDataManager::Instance.get();
    return dm ? dm->THE_DATA_PLAYER().GetUpgarde(key) : nullptr;
}
}  // namespace

bool UpgradeData::bEQUIPED() const {
    const Updata* e = RecordEntry(data_->eUpgrade);
    return e && e->bEquiped;
}

void UpgradeData::bEQUIPED(bool value) {
    if (Updata* e = RecordEntry(data_->eUpgrade)) e->bEquiped = value;
}

void UpgradeData::Init(ThePlayerData& record) {
    auto entry = std::make_shared<Updata>(ORIGINAL_DATA);
    data_ = entry;
    // An entry already in the record stays there and only lends its flag to the new copy.
    for (const auto& e : record.LIST_UPGRADE) {
        if (e && e->eUpgrade == entry->eUpgrade) {
            entry->bEquiped = e->bEquiped;
            return;
        }
    }
    record.LIST_UPGRADE.push_back(entry);
}

}  // namespace barricade
