/*
 * Shows the key list once and fades it out. Start decides whether to show it, records the original
 * colours of its images and texts, and reveals the panel. Update then counts the display time, and
 * after that the fade, until it deactivates the panel, which ends its own work as well.
 */
#include "screens/keys_hint.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/resources/settings.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"

namespace barricade {

bool KeysHint::isShowing() const { return objPanel && objPanel->activeInHierarchy(); }

void KeysHint::Start() {
    if (!objPanel) return;
    objPanel->SetActive(false);
    // Only a window has keys to tell of, and a player hears of them once.
    if (!eng::Application::hasWindow() || eng::Settings::GetInt(kShownKey, 0) != 0) return;
    // Saved before the panel appears, so quitting while it is up still counts as having seen it.
    eng::Settings::SetInt(kShownKey, 1);
    eng::Settings::Save();

    std::vector<eng::ui::Image*> images;
    std::vector<eng::ui::Text*> texts;
    objPanel->GetComponentsInChildren(images);
    objPanel->GetComponentsInChildren(texts);
    for (eng::ui::Image* i : images) {
        i->raycastTarget = false;
        // The starting colour is kept because SetOpacity scales from it. Scaling the live colour
        // would compound the fade from frame to frame.
        m_inks.push_back({i, nullptr, i->color});
    }
    for (eng::ui::Text* t : texts) {
        t->raycastTarget = false;
        m_inks.push_back({nullptr, t, t->color});
    }
    objPanel->SetActive(true);
}

void KeysHint::Update() {
    if (!isShowing()) return;
    const float dt = eng::Time::unscaledDeltaTime();
    if (m_fadeLeft < 0.f) {
        m_shownFor += dt;
        // Time or a touch, whichever comes first, arms the fade; the first dimming happens on the
        // next update.
        if (m_shownFor >= kShowTime || world().input().GetTouchDown()) m_fadeLeft = kFadeTime;
        return;
    }
    m_fadeLeft -= dt;
    if (m_fadeLeft <= 0.f) {
        objPanel->SetActive(false);
        return;
    }
    // With 0.25 of the 0.5 seconds left the factor is 0.5, so an image that began at alpha 0.8 is
    // drawn at 0.4.
    SetOpacity(std::clamp(m_fadeLeft / kFadeTime, 0.f, 1.f));
}

void KeysHint::SetOpacity(float a) {
    for (Ink& ink : m_inks) {
        eng::Color c = ink.color;
        c.a *= a;
        if (ink.image) ink.image->color = c;
        if (ink.text) ink.text->color = c;
    }
}

}  // namespace barricade
