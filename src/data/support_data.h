#pragma once
// One support of the catalog and the player's stock of it.
#include <memory>
#include <string>

#include "data/player_entries.h"

namespace barricade {

class ThePlayerData;

class SupportData {
public:
    using SuData = barricade::SuData;
    SupportData() = default;
    SupportData(const SupportData&) = delete;
    SupportData& operator=(const SupportData&) = delete;

    SuData ORIGINAL_DATA;
    /// The definition's own object name (the armory row shows it, not strName).
    std::string name;
    std::string strName;
    std::string strContent;
    int iPrice = 0;
    std::string sprIcon;
    int iMaxValue = 0;
    float fEffectTime = 0.f;
    float fRange = 0.f;
    int iDamage = 0;

    SuData& DATA() const { return *data_; }
    void DATA(std::shared_ptr<SuData> entry) { data_ = std::move(entry); }
    const std::shared_ptr<SuData>& DATA_ENTRY() const { return data_; }

    // With the support's star upgrades, in single precision; a multiplied
    // damage is truncated.
    float GetTime() const;
    float GetRange() const;
    int GetDamage() const;

    void Init(ThePlayerData& record);

private:
    std::shared_ptr<SuData> data_ = std::make_shared<SuData>();
};

}  // namespace barricade
