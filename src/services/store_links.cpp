/*
 * Builds the two page addresses from configuration and hands each to the URL opener, whose answer
 * is returned. A full store page wins over one joined from host and package.
 */
#include "services/store_links.h"

#include "engine/resources/config.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/url_opener.h"

namespace barricade {

std::string StoreLinks::Android_Package_Name;

std::string StoreLinks::StorePageUrl() {
    const std::string page = eng::Config::GetString(config::kStorePage, "");
    if (!page.empty()) return page;
    if (Android_Package_Name.empty()) {
        Android_Package_Name = eng::Config::GetString(config::kStorePackage, "");
        if (Android_Package_Name.empty()) Android_Package_Name = eng::PlatformInfo::PackageId();
    }
    // Trailing slashes go, because the path added below begins with one.
    std::string host = eng::Config::GetString(config::kStoreHost, config::kStoreHostDefault);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/store/apps/details?id=" + Android_Package_Name + "&hl=en";
}

std::string StoreLinks::SocialPageUrl() {
    const std::string page = eng::Config::GetString(config::kSocialPage, config::kSocialPageDefault);
    // An address that already has a query is extended with an ampersand: page?x=1 becomes
    // page?x=1&ref=settings.
    return page + (page.find('?') == std::string::npos ? "?" : "&") + "ref=settings";
}

bool StoreLinks::RateMyGame() { return eng::UrlOpener::Open(StorePageUrl()); }

bool StoreLinks::ShowFB() { return eng::UrlOpener::Open(SocialPageUrl()); }

}  // namespace barricade
