/*
 * Gives the progression screens their shared widget steps, which accept missing widgets, and the
 * arithmetic for fitted icons and stat bars. SetFaceColor and FaceIsWhite work as a pair on
 * normalColor, so a screen can use a button's colour as its enabled state, as Victory does with
 * its continue button.
 */
#include "screens/ui_helpers.h"

#include <algorithm>

#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "screens/note.h"
#include "screens/the_ui_manager.h"

namespace barricade::screens {

Wallet PlayerWallet(TheDataManager& dm) { return WalletOf(dm, &TheEventManager::PostEvent_OnUpdatedBoard); }

void SetFaceColor(eng::ui::Button* b, eng::Color c) {
    if (!b) return;
    b->normalColor = c;
    if (b->targetGraphic) b->targetGraphic->color = {c.r, c.g, c.b, b->targetGraphic->color.a};
}

bool FaceIsWhite(const eng::ui::Button* b) { return b && b->normalColor == eng::Color::white(); }

void SetColor(eng::ui::Image* img, eng::Color c) {
    if (img) img->color = c;
}

void SetAlpha(eng::ui::Image* img, float a) { SetColor(img, {1.f, 1.f, 1.f, a}); }

eng::ui::Image* ChildImage(const eng::GameObject& o, const char* name) {
    eng::GameObject* c = o.FindChild(name);
    return c ? c->GetComponent<eng::ui::Image>() : nullptr;
}

void SetActive(eng::ui::Button* b, bool active) {
    if (b) b->gameObject().SetActive(active);
}

void ShowFitted(eng::ui::Image* img, const eng::Sprite* sprite, eng::Vector2 box) {
    if (!img) return;
    img->SetSprite(sprite);
    // A missing or empty sprite has no proportions and would lead to a division by zero below, so
    // the image takes the whole box.
    if (!sprite || sprite->w <= 0 || sprite->h <= 0) {
        img->size = box;
        return;
    }
    // The smaller ratio wins, so neither side leaves the box: a 400x100 sprite in a 200x200 box
    // gives min(0.5, 2) = 0.5 and is drawn at 200x50.
    const float s = std::min(box.x / static_cast<float>(sprite->w), box.y / static_cast<float>(sprite->h));
    img->size = {static_cast<float>(sprite->w) * s, static_cast<float>(sprite->h) * s};
}

void SetButtonLabel(eng::ui::Button* b, const char* text) {
    if (!b) return;
    if (eng::GameObject* l = b->gameObject().FindChild("Label"))
        if (auto* t = l->GetComponent<eng::ui::Text>()) t->text = text;
}

void ShowPrice(eng::ui::Text* price, bool shown) {
    if (!price) return;
    // The parent is taken as the plate; a price without a parent is switched by itself.
    eng::GameObject* plate = price->gameObject().parent();
    (plate ? plate : &price->gameObject())->SetActive(shown);
}

void ShowNoGem() {
    Play(SOUND::ui_click_next);
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::note);
    Note::SetNote("no_gem");
}

float StatBarShare(float value, float fullScale, int level) {
    if (value <= 0.f || fullScale <= 0.f) return 0.f;
    // At level 2 the stub is 0.12 + 2 * 0.035 = 0.19, so a value of 10 on a scale of 100 shows
    // 0.19 and not 0.1, while 50 shows its plain 0.5. A negative level counts as 0.
    const float stub = kStatBarStub + kStatBarStep * static_cast<float>(std::max(0, level));
    return std::clamp(std::max(value / fullScale, stub), 0.f, 1.f);
}

}  // namespace barricade::screens
