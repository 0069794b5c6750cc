#pragma once
// Small configuration records that other screens read: the reward
// definitions, the per-platform game information and the price units.
// Sprites are sprite names until the art is wired in.
#include <functional>
#include <string>

#include "data/the_enum_manager.h"

namespace barricade {

class Wallet;

/// One reward of the catalogue, shown and credited by the reward popup.
struct RewardData {
    TheEnumManager::REWARD eReward = TheEnumManager::REWARD::ads_free_gem;
    std::string sprIcon;
    /// Gems, or units of a support; for the victory kinds the gems of a flawless win.
    int iValue = 0;
    /// Popup text; the victory popup rewrites it for the victory kinds.
    std::string strContent;

    /// Gems of a win with `defenceLeft` (0 to 1) of the defence line standing:
    /// iValue scaled by it, at least 10.
    int GetVictoryGem(float defenceLeft) const;
    /// The same for the battle being played, as DefenceLeft reports it.
    int GetVictoryGem() const { return GetVictoryGem(DefenceLeft()); }
    /// Credits the reward through the wallet and writes the save file (also
    /// for kinds that credit nothing). The victory kinds pay the gems of
    /// `defenceLeft`, twice over when `doubled`. True when something was
    /// credited, which the popup marks with the purchase sound.
    bool GetReward(Wallet& wallet, float defenceLeft, bool doubled) const;
    /// Credits to the data manager's record, undoubled, for the battle being played.
    bool GetReward() const;

    /// How much of the defence line stands in the battle being played; the
    /// battle scene provides it. Unset, or with no battle, a win is flawless.
    static inline std::function<float()> battleDefenceLeft;
    static float DefenceLeft() { return battleDefenceLeft ? battleDefenceLeft() : 1.f; }
};

/// Store links, contact addresses and advertising ids of one platform.
struct InfoGame {
    TheEnumManager::PLATFROM ePlatform = TheEnumManager::PLATFROM::android;
    std::string NAME_GAME;
    std::string strLinkMoreGame;
    std::string strLinkLike;
    std::string strFacebook;
    std::string sprLogoPNG;
    std::string strAddress;
    std::string strEmailReport;
    std::string strEmailUser;
    // First advertising service: publisher, banner, interstitial, rewarded
    // video and test device; then the second service's id.
    std::string strAdsPublisherId;
    std::string strAdsBannerId;
    std::string strAdsInterstitialId;
    std::string strAdsRewardedVideoId;
    std::string strAdsTestDeviceId;
    std::string strAdsSecondServiceId;
};

/// Gem price units.
struct PriceUnitConfig {
    /// Gems per defence point when pricing a defence upgrade.
    float fUnitPriceGem_Defense = 0.f;
};

}  // namespace barricade
