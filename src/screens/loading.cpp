/*
 * Fades the cover by changing the alpha of one image. Setup picks the starting alpha and starts
 * the fade, Update moves it until it reaches its end, and Apply writes the result to the image.
 */
#include "screens/loading.h"

#include "engine/core/single_instance.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"

namespace barricade {

void Loading::Awake() { eng::ClaimInstance(Instance, this, false); }

void Loading::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void Loading::Setup(FADE _fade) {
    eFace = _fade;
    if (_fade == FADE::fade_in)
        clCurrentColor = {0.f, 0.f, 0.f, 0.f};
    else if (_fade == FADE::face_out)
        clCurrentColor = {0.f, 0.f, 0.f, 1.f};
    // Despite its name this is the speed of the running fade: 1 takes one second, 2 takes half a
    // second. A later change to fSetTime waits for the next Setup.
    fCountTime = fSetTime;
    bAllowAnimation = true;
    Apply();
}

void Loading::Update() {
    if (!bAllowAnimation) return;
    const float step = eng::Time::deltaTime() * fCountTime;
    if (eFace == FADE::fade_in) {
        clCurrentColor.a += step;
        if (clCurrentColor.a >= 1.f) {
            clCurrentColor.a = 1.f;
            bAllowAnimation = false;
        }
    } else if (eFace == FADE::face_out) {
        clCurrentColor.a -= step;
        if (clCurrentColor.a <= 0.f) {
            clCurrentColor.a = 0.f;
            bAllowAnimation = false;
        }
    }
    // Also runs on the frame that ends the fade, after the flag is cleared; without that, a cover
    // that has become clear would go on catching touches.
    Apply();
}

void Loading::Apply() {
    if (!imaLoading) return;
    imaLoading->color = clCurrentColor;
    // The cover stays active once shown: it holds touches back while it fades
    // and lets them through once clear.
    imaLoading->raycastTarget = bAllowAnimation || clCurrentColor.a > 0.f;
}

}  // namespace barricade
