#pragma once
// Small configuration records that other screens read: the reward
// definitions, the per-platform game information and the price units.
// Sprites are sprite names until the art is wired in.
#include <string>

#include "data/the_enum_manager.h"

namespace barricade {

/// One reward of the catalogue, shown and credited by the reward popup.
struct RewardData {
    TheEnumManager::REWARD eReward = TheEnumManager::REWARD::ads_free_gem;
    std::string sprIcon;
    /// Gems, or units of a support; for the victory kinds the gems of a flawless win.
    int iValue = 0;
    /// Popup text; the victory popup rewrites it for the victory kinds.
    std::string strContent;

    // Defined with the reward popup (screens/reward_data.cpp).
    /// Gems of the battle just won: iValue scaled by the defence line left, at least 10.
    int GetVictoryGem() const;
    /// Credits the reward to the player record and writes the save file.
    void GetReward() const;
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
