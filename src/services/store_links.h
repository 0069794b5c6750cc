#pragma once
// Opening the game's store page and the studio's social page. The addresses
// are configuration values (barricade.cfg or BARRICADE_* variables), so a
// build for another store only changes configuration. Every page goes out
// through eng::UrlOpener, which tests replace with a recorder.
#include <string>

namespace barricade {

namespace config {
/// Full store page address; empty builds it from the host and the package.
inline constexpr const char* kStorePage = "store.page";
/// Store host the app-details page lives on.
inline constexpr const char* kStoreHost = "store.host";
inline constexpr const char* kStoreHostDefault = "https://play.google.com";
/// Package shown on the store page; empty means the app's own identifier.
inline constexpr const char* kStorePackage = "store.package";
/// The studio's page on a social network (the settings popup links to it).
inline constexpr const char* kSocialPage = "social.page";
inline constexpr const char* kSocialPageDefault = "https://www.facebook.com/lastbarricadegame";
}  // namespace config

class StoreLinks {
public:
    /// Package named on the store page. Empty until first needed, then the
    /// configured package or the app's own identifier, kept for later calls.
    static std::string Android_Package_Name;

    /// The store's app-details page: query `id=` + package + `&hl=en`.
    static std::string StorePageUrl();
    /// The social page with `ref=settings` added to its query.
    static std::string SocialPageUrl();

    /// Opens the store page (what the rating prompt and the settings links do).
    static bool RateMyGame();
    /// Opens the social page.
    static bool ShowFB();
};

}  // namespace barricade
