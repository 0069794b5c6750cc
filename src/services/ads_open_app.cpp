/*
 * Asks the advertising controller to load an app-open advertisement, then turns focus changes into
 * app states and offers the advertisement on each return to the foreground.
 */
#include "services/ads_open_app.h"

#include <string>

#include "engine/core/application.h"
#include "engine/diag/log.h"
#include "services/ads_control.h"

namespace barricade {

void AdsOpenApp::Start() {
    if (AdsControl::Instance) AdsControl::Instance->LoadAppOpenAd();
    focusToken_ = eng::Application::focusListeners().Add(
        [this](bool focused) { OnAppStateChanged(focused ? AppState::Foreground : AppState::Background); });
    listening_ = true;
}

void AdsOpenApp::OnDestroy() {
    // The listener captures `this`, so it must not outlive the component.
    if (listening_) eng::Application::focusListeners().Remove(focusToken_);
    listening_ = false;
}

void AdsOpenApp::OnAppStateChanged(AppState state) {
    eng::Debug::Log(std::string("App State is ") + (state == AppState::Foreground ? "Foreground" : "Background"));
    if (state == AppState::Foreground && AdsControl::Instance) AdsControl::Instance->ShowAdIfAvailable();
}

}  // namespace barricade
