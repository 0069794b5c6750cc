/*
 * Takes the first name and value out of a gift link, turns them into a capped gem count and keeps
 * the remembered links in the settings, one a line. Only Remember writes.
 */
#include "services/gift_links.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/resources/settings.h"

namespace barricade {

std::optional<GiftLink::Parts> GiftLink::Split(const std::string& link) {
    const size_t amp = link.find('&');
    if (amp == std::string::npos) return std::nullopt;
    const size_t end = link.find('&', amp + 1);
    // For "x/&amount=25&b=1" the piece is "amount=25"; whatever follows the second '&' is ignored.
    const std::string piece = link.substr(amp + 1, end == std::string::npos ? std::string::npos : end - amp - 1);
    const size_t eq = piece.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return Parts{piece.substr(0, eq), piece.substr(eq + 1)};
}

std::optional<int> GiftLink::Gems(const Parts& parts, int most) {
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so std::stoi cannot overflow
    // once the digit check has passed.
    if (parts.name != "amount" || parts.value.empty() || parts.value.size() > 9) return std::nullopt;
    if (!std::all_of(parts.value.begin(), parts.value.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int n = std::stoi(parts.value);
    if (n < 1 || most < 1) return std::nullopt;
    return std::min(n, most);
}

bool GiftLink::Honoured(const std::string& link) {
    if (eng::Settings::GetString(kLastString) == link) return true;
    std::istringstream all(eng::Settings::GetString(kHonoured));
    for (std::string line; std::getline(all, line);)
        if (line == link) return true;
    return false;
}

void GiftLink::Remember(const std::string& link) {
    std::string all = eng::Settings::GetString(kHonoured);
    if (!all.empty()) all += '\n';
    all += link;
    eng::Settings::SetString(kHonoured, all);
    eng::Settings::SetString(kLastString, link);
    eng::Settings::Save();
}

}  // namespace barricade
