#pragma once
// Gift links: makes a short link that carries a gem amount, and honours the
// gift links the short-link service receives while it is enabled (on the
// level map), crediting the gems and showing the award panel.
#include <string>

#include "engine/core/component.h"
#include "services/short_links.h"

namespace barricade {

class CreatingDynamicLink final : public eng::Component {
public:
    /// Unavailable until the service has answered.
    IShortLinkService::Status dependencyStatus = IShortLinkService::Status::Unavailable;
    /// The link domain (a setting).
    std::string strLinkDomain;
    /// The most gems one link pays.
    int iMaxGems = 100;

    void createDynamicLink(int amount);
    /// Takes one received link.
    void HandleReceivedLink(const std::string& link);
    bool ready() const { return bReady_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    IShortLinkService* Service() const;
    void Listen();

    bool bReady_ = false;
    bool listening_ = false;
    IShortLinkService::Token token_ = 0;
};

}  // namespace barricade
