/*
 * Plays two kinds of advertisement inside the game. A supply-drop break moves a unit from loaded_
 * to showing_, counts remaining_ down in Update and ends in Finish, which reports the reward if it
 * was earned and then the close. A welcome-back card is handed out by Load and, once shown, stays
 * in current_ until Dismiss closes it. Cards reach their owner through a shared pointer that is
 * emptied when the owner is destroyed.
 */
#include "services/desktop_ads.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace barricade {

// ---- the supply-drop break ---------------------------------------------------------------

void SupplyDropBreak::Initialize(const std::string& /*appId*/, bool /*testMode*/, IRewardedVideoListener* listener,
                                 std::function<void(const InitError*)> done) {
    listener_ = listener;
    if (done) done(nullptr);
}

void SupplyDropBreak::Load(const std::string& unit) {
    loaded_.insert(unit);
    if (listener_) listener_->OnVideoLoaded(unit);
}

bool SupplyDropBreak::IsLoaded(const std::string& unit) const { return loaded_.count(unit) != 0; }

void SupplyDropBreak::Show(const std::string& unit) {
    // One break runs at a time, and each showing uses up its load, so a unit needs a new Load
    // before it can be shown again.
    if (showing() || !IsLoaded(unit)) {
        if (listener_) listener_->OnVideoFailedToShow(unit, showing() ? "a supply drop is on already" : "not loaded");
        return;
    }
    loaded_.erase(unit);
    showing_ = unit;
    remaining_ = fLength;
    if (objScreen) objScreen->SetActive(true);
    ShowCountdown();
    if (listener_) listener_->OnVideoOpening(unit);
}

void SupplyDropBreak::Start() {
    if (buClose) buClose->AddListener([this] { Finish(false); });
}

void SupplyDropBreak::Update() {
    if (!showing()) return;
    // Real time: the game under the break is stopped.
    remaining_ -= world().unscaledDeltaTime();
    if (remaining_ <= 0.f) {
        remaining_ = 0.f;
        Finish(true);
        return;
    }
    ShowCountdown();
}

// With 1.2 of 5 seconds left the text says 2, since part seconds round up, and the bar stands at
// 0.76. A length of zero gives a full bar instead of a division by zero.
void SupplyDropBreak::ShowCountdown() {
    if (txtCountdown)
        txtCountdown->text = "Supplies land in " + std::to_string(static_cast<int>(std::ceil(remaining_)));
    if (imaProgress) imaProgress->fillAmount = fLength > 0.f ? 1.f - remaining_ / fLength : 1.f;
}

void SupplyDropBreak::Finish(bool earned) {
    if (!showing()) return;
    // The unit is copied and showing_ cleared before the listener hears of the end, so a handler
    // that calls Show finds no break running.
    const std::string unit = showing_;
    showing_.clear();
    if (objScreen) objScreen->SetActive(false);
    if (!listener_) return;
    if (earned) listener_->OnVideoEarned(unit, 1.0, "supply drop");
    listener_->OnVideoClosed(unit);
}

void SupplyDropBreak::OnDestroy() { listener_ = nullptr; }

// ---- the welcome-back card ------------------------------------------------------------------

class WelcomeBackCard::Card final : public IAppOpenAd {
public:
    explicit Card(std::shared_ptr<WelcomeBackCard*> owner) : owner_(std::move(owner)) {}
    ~Card() override {
        // A card that is dropped without being on screen must leave the entry of the one showing
        // alone.
        if (WelcomeBackCard* o = *owner_; o && o->current_ == this) o->current_ = nullptr;
    }
    void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
    void Show() override {
        WelcomeBackCard* o = *owner_;
        if (!o || o->current_) {
            if (handlers_.failedToPresent) handlers_.failedToPresent("the card cannot be shown now");
            return;
        }
        o->current_ = this;
        if (o->objScreen) o->objScreen->SetActive(true);
        if (handlers_.presented) handlers_.presented();
        if (handlers_.impression) handlers_.impression();
    }
    void Closed() {
        // The handler may let go of this card: nothing of it is touched after.
        const auto dismissed = handlers_.dismissed;
        if (dismissed) dismissed();
    }

private:
    std::shared_ptr<WelcomeBackCard*> owner_;
    Handlers handlers_;
};

void WelcomeBackCard::Load(const std::string& /*unit*/, LoadDone done) {
    if (done) done(std::make_shared<Card>(self_), "");
}

void WelcomeBackCard::Start() {
    if (buClose) buClose->AddListener([this] { Dismiss(); });
}

void WelcomeBackCard::Dismiss() {
    Card* card = current_;
    if (!card) return;
    // Cleared, and the screen hidden, before the handler runs: it may then show another card
    // without being refused or having its screen hidden afterwards.
    current_ = nullptr;
    if (objScreen) objScreen->SetActive(false);
    card->Closed();
}

// Cards still held elsewhere find no owner from here on, and showing one reports failedToPresent.
void WelcomeBackCard::OnDestroy() {
    *self_ = nullptr;
    current_ = nullptr;
}

}  // namespace barricade
