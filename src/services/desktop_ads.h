#pragma once
// The desktop's stand-ins for the advertising networks, drawn by the game.
//
// SupplyDropBreak serves a rewarded "video": a short full-screen supply-drop
// break that counts down in real time. Waiting it out earns the reward;
// closing it early forfeits it. There is nothing to download, so a video is
// loaded as soon as it is asked for. The controller's two services are two
// of these with different looks.
//
// WelcomeBackCard serves the app-open advertisement: a full-screen card the
// player closes.
#include <memory>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "services/app_open_ad.h"
#include "services/rewarded_video.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace barricade {

class SupplyDropBreak final : public eng::Component, public IRewardedVideoService {
public:
    /// The full-screen break, hidden while none runs.
    eng::GameObject* objScreen = nullptr;
    eng::ui::Text* txtCountdown = nullptr;
    /// Fills as the break runs.
    eng::ui::Image* imaProgress = nullptr;
    /// Ends the break early, without the reward.
    eng::ui::Button* buClose = nullptr;
    /// Seconds of real time.
    float fLength = 5.f;

    void Initialize(const std::string& appId, bool testMode, IRewardedVideoListener* listener,
                    std::function<void(const InitError*)> done) override;
    void Load(const std::string& unit) override;
    bool IsLoaded(const std::string& unit) const override;
    void Show(const std::string& unit) override;

    bool showing() const { return !showing_.empty(); }
    float remaining() const { return remaining_; }
    /// Ends a running break: earned when it ran to the end.
    void Finish(bool earned);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCountdown();

    IRewardedVideoListener* listener_ = nullptr;
    std::set<std::string> loaded_;
    std::string showing_;
    float remaining_ = 0.f;
};

class WelcomeBackCard final : public eng::Component, public IAppOpenAdService {
public:
    eng::GameObject* objScreen = nullptr;
    eng::ui::Button* buClose = nullptr;

    void Load(const std::string& unit, LoadDone done) override;
    bool showing() const { return current_ != nullptr; }
    void Dismiss();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    class Card;
    Card* current_ = nullptr;
    // The cards handed out read it, so one outliving the card service is harmless.
    std::shared_ptr<WelcomeBackCard*> self_ = std::make_shared<WelcomeBackCard*>(this);
};

}  // namespace barricade
