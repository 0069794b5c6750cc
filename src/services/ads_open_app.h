#pragma once
// Watches the app going to the background and coming back (on the desktop:
// the window losing and regaining the focus) and offers the app-open
// advertisement on each return.
#include <cstdint>

#include "engine/core/component.h"

namespace barricade {

class AdsOpenApp final : public eng::Component {
public:
    /// The platform's app states; a return to the foreground is 1.
    enum class AppState : int32_t { Background = 0, Foreground = 1 };

    void OnAppStateChanged(AppState state);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    uint64_t focusToken_ = 0;
    bool listening_ = false;
};

}  // namespace barricade
