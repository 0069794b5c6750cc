#pragma once
// One star upgrade. Unlike the other definitions its entry stays its own:
// the equipped flag is always read from and written to the record's entry
// for the key, in the live record of the data manager.
#include <memory>
#include <string>

#include "data/player_entries.h"

namespace barricade {

class ThePlayerData;

class UpgradeData {
public:
    using Updata = barricade::Updata;
    UpgradeData() = default;
    UpgradeData(const UpgradeData&) = delete;
    UpgradeData& operator=(const UpgradeData&) = delete;

    Updata ORIGINAL_DATA;
    int iStar = 0;
    std::string strName;
    std::string strContent;
    std::string sprIcon;
    std::string sprIcon_gray;

    Updata& DATA() const { return *data_; }

    /// The record's flag; false (and setting does nothing) when the record
    /// has no entry for the key or no data manager exists.
    bool bEQUIPED() const;
    void bEQUIPED(bool value);
    void Upgrade() { bEQUIPED(true); }
    void Remove() { bEQUIPED(false); }

    void Init(ThePlayerData& record);

private:
    std::shared_ptr<Updata> data_ = std::make_shared<Updata>();
};

}  // namespace barricade
