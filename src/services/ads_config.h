#pragma once
// Configuration keys of the advertising and sharing services, with their
// defaults (barricade.cfg or BARRICADE_* variables, see eng::Config).

namespace barricade::config {

/// The app-open advertisement on every return of the window's focus. A card
/// over the game each time the player clicks back into the window is hostile
/// on a desktop, so it stays off unless asked for.
inline constexpr const char* kAppOpenAds = "ads.app_open";
inline constexpr bool kAppOpenAdsDefault = false;
/// Seconds of real time between two earned free-gem videos.
inline constexpr const char* kFreeGemCooldown = "ads.free_gem_cooldown";
inline constexpr int kFreeGemCooldownDefault = 300;
/// Length of the desktop's supply-drop break, in seconds of real time.
inline constexpr const char* kBreakSeconds = "ads.break_seconds";
inline constexpr int kBreakSecondsDefault = 5;

/// The domain gift links are made on.
inline constexpr const char* kGiftLinkDomain = "gift.link_domain";
inline constexpr const char* kGiftLinkDomainDefault = "https://gift.lastbarricade.game";
/// The most gems one gift link pays, whatever it asks for.
inline constexpr const char* kGiftMaxGems = "gift.max_gems";
inline constexpr int kGiftMaxGemsDefault = 100;

}  // namespace barricade::config
