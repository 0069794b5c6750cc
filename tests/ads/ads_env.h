#pragma once
// The advertising controller over the game's own screens: the desktop's
// supply-drop breaks, reached the way a player reaches them, and a stand-in
// app-open service the tests drive by hand.
#include <memory>
#include <string>
#include <vector>

#include "progression/progression_env.h"
#include "services/ads_control.h"
#include "services/desktop_ads.h"

namespace ads_test {

using barricade::AdsControl;
using barricade::REWARED_VIDEO;
using barricade::SupplyDropBreak;
using progression_test::POP_UP;
using progression_test::REWARD;
using progression_test::SCENE;
using progression_test::SUPPORT;

/// Counts the advertising events, as the sound managers hear them.
struct AdsEvents {
    int opening = 0, closed = 0;
    void Opening() { ++opening; }
    void Closed() { ++closed; }
    AdsEvents() {
        barricade::TheEventManager::OnAdsOpening.Subscribe<&AdsEvents::Opening>(this);
        barricade::TheEventManager::OnAdsClosed.Subscribe<&AdsEvents::Closed>(this);
    }
    ~AdsEvents() {
        barricade::TheEventManager::OnAdsOpening.Unsubscribe<&AdsEvents::Opening>(this);
        barricade::TheEventManager::OnAdsClosed.Unsubscribe<&AdsEvents::Closed>(this);
    }
};

/// An app-open service whose loads and advertisements the test answers.
class FakeAppOpen final : public barricade::IAppOpenAdService {
public:
    class Ad final : public barricade::IAppOpenAd {
    public:
        Handlers h;
        int shows = 0;
        void SetHandlers(Handlers handlers) override { h = std::move(handlers); }
        void Show() override { ++shows; }
    };
    int loads = 0;
    /// Empty: every load succeeds with a new advertisement.
    std::string failWith;
    std::shared_ptr<Ad> last;

    void Load(const std::string& /*unit*/, LoadDone done) override {
        ++loads;
        if (!failWith.empty()) {
            done(nullptr, failWith);
            return;
        }
        last = std::make_shared<Ad>();
        done(last, "");
    }
};

class AdsTest : public progression_test::ProgressionTest {
protected:
    AdsControl& Ads() { return *AdsControl::Instance; }
    SupplyDropBreak& Drop(int service) {
        auto* d = world_->Find("SupplyDrop_" + std::to_string(service))->GetComponent<SupplyDropBreak>();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    int Stock(SUPPORT s) { return Record().GetSupport(s)->iCurrentValue; }
    /// Runs a showing break to its end (a little over its length).
    void SitThrough(SupplyDropBreak& drop) { Seconds(drop.fLength + 0.2f); }
};

}  // namespace ads_test
