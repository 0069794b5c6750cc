/*
 * Turns a gem amount into a short link and pays out the links that arrive. Start checks the
 * service, and once that reports Available, Listen subscribes; OnDisable drops the subscription
 * and OnEnable renews it. A received link must pass the GiftLink checks before the wallet is
 * credited and saved, the link remembered and the award panel shown. The service is held by
 * AdsControl and looked up at each use.
 */
#include "services/creating_dynamic_link.h"

#include <algorithm>

#include "data/the_data_manager.h"
#include "data/wallet.h"
#include "engine/diag/log.h"
#include "engine/resources/platform_info.h"
#include "events/the_event_manager.h"
#include "services/ads_control.h"
#include "services/gift_links.h"

namespace barricade {

IShortLinkService* CreatingDynamicLink::Service() const {
    return AdsControl::Instance ? AdsControl::Instance->m_shortLinks.get() : nullptr;
}

void CreatingDynamicLink::Start() {
    IShortLinkService* service = Service();
    if (!service) return;
    service->CheckDependencies([this](IShortLinkService::Status status) {
        dependencyStatus = status;
        if (status != IShortLinkService::Status::Available) {
            eng::Debug::Error("###_rs Could not resolve the gift link service");
            return;
        }
        bReady_ = true;
        eng::Debug::Log("###_rs Gift link service ready");
        // An OnEnable that ran before this answer found bReady_ false and did nothing, so the
        // subscription is made here.
        Listen();
    });
}

void CreatingDynamicLink::OnEnable() {
    if (bReady_) Listen();
}

void CreatingDynamicLink::Listen() {
    IShortLinkService* service = Service();
    // Both the service's answer and OnEnable lead here, and the flag keeps them to one
    // subscription. If the answer comes while the component is disabled, the next OnEnable
    // subscribes.
    if (listening_ || !service || !isActiveAndEnabled()) return;
    listening_ = true;
    token_ = service->SubscribeReceived([this](const std::string& link) { HandleReceivedLink(link); });
}

void CreatingDynamicLink::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (IShortLinkService* service = Service()) service->UnsubscribeReceived(token_);
}

void CreatingDynamicLink::createDynamicLink(int amount) {
    IShortLinkService* service = Service();
    if (!service) return;
    IShortLinkService::Request request;
    // For 25 gems the link ends in "/&amount=25", which GiftLink::Split reads back as the name
    // "amount" and the value "25".
    request.longLink = strLinkDomain + "/&amount=" + std::to_string(amount);
    request.domainPrefix = strLinkDomain;
    request.androidPackage = eng::PlatformInfo::PackageId();
    request.unguessable = true;
    service->CreateShortLink(request, [](const IShortLinkService::Result& r) {
        if (r.cancelled)
            eng::Debug::Error("###_rs Creating the short link was cancelled");
        else if (r.failed)
            eng::Debug::Error("###_rs Creating the short link failed: " + r.error);
        else
            eng::Debug::Log("###_rs Short Link Generated short link " + r.shortLink);
    });
}

void CreatingDynamicLink::HandleReceivedLink(const std::string& link) {
    eng::Debug::Log("###_rs Received dynamic link " + link);
    if (GiftLink::Honoured(link)) {
        eng::Debug::Log("###_rs Same String Again");
        return;
    }
    // One link a line is how they are remembered.
    if (std::any_of(link.begin(), link.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
        eng::Debug::Log("###_rs A gift link with control characters is not honoured");
        return;
    }
    const auto parts = GiftLink::Split(link);
    if (!parts) {
        eng::Debug::Log("###_rs The gift link carries no amount");
        return;
    }
    eng::Debug::Log("Material is " + parts->name + " =" + parts->value);
    // The amount is capped, not refused: with iMaxGems at 100, a link for 500 gems pays 100.
    const auto gems = GiftLink::Gems(*parts, iMaxGems);
    if (!gems) {
        eng::Debug::Log("###_rs The gift link's amount is not a number of gems");
        return;
    }
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm) return;
    Wallet wallet = WalletOf(*dm, &TheEventManager::PostEvent_OnUpdatedBoard);
    // A refused credit leaves the link unremembered, so it can be tried again.
    if (!wallet.Credit(*gems)) return;
    wallet.Save();
    GiftLink::Remember(link);
    if (AdsControl::Instance) AdsControl::Instance->AwardGiven(*gems);
}

}  // namespace barricade
