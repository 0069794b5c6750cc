#pragma once
// Small steps the progression screens share: sounds through the sound
// manager when there is one, and the colour of a button's face, which the
// button itself keeps tinting (its `normalColor` is what shows).
#include <string>

#include "data/wallet.h"
#include "engine/math/vec.h"
#include "events/ports.h"

namespace eng {
class GameObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {
class TheDataManager;
}

namespace barricade::screens {

/// The player's wallet as the screens use it: it saves through the data
/// manager and redraws the gem and support counters (OnUpdatedBoard) after
/// every change.
Wallet PlayerWallet(TheDataManager& dm);

inline void Play(SOUND s) {
    if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(s);
}

/// `prefix` followed by the number in decimal ("LEVEL 4").
inline std::string WithNumber(std::string prefix, int n) {
    prefix += std::to_string(n);
    return prefix;
}
/// "a/b", as page and map counters show.
inline std::string Fraction(int a, int b) {
    std::string s = std::to_string(a);
    s += '/';
    s += std::to_string(b);
    return s;
}

inline constexpr eng::Color kGray{0.5f, 0.5f, 0.5f, 1.f};

/// Gives a button's face a colour (kept through presses); the alpha of the
/// face is left as it is.
void SetFaceColor(eng::ui::Button* b, eng::Color c);
/// True when the face shows white.
bool FaceIsWhite(const eng::ui::Button* b);
/// Sets an image's colour (nothing without an image).
void SetColor(eng::ui::Image* img, eng::Color c);
/// White at the alpha given (nothing without an image).
void SetAlpha(eng::ui::Image* img, float a);
/// The image of a direct child named `name`; nullptr when there is none.
eng::ui::Image* ChildImage(const eng::GameObject& o, const char* name);
void SetActive(eng::ui::Button* b, bool active);
/// Shows a sprite as large as fits in `box`, keeping its proportions.
void ShowFitted(eng::ui::Image* img, const eng::Sprite* sprite, eng::Vector2 box);
/// Sets the text of the button's child "Label" (nothing without one).
void SetButtonLabel(eng::ui::Button* b, const char* text);
/// Shows or hides a price (the plate holding its gem and digits): a button
/// offers no price for what cannot be bought.
void ShowPrice(eng::ui::Text* price, bool shown);
/// The share of a stat bar filled for `value` on a bar whose full scale is
/// `fullScale`: the plain share, but never less than a stub that grows by a
/// step with each item level (0 for the first), so the bar of a weak item
/// still reads and moves at every upgrade. The stub starts clear of the
/// bar's cap (22 of its 236 pixels). Nothing for nothing; at most full.
float StatBarShare(float value, float fullScale, int level);
inline constexpr float kStatBarStub = 0.12f, kStatBarStep = 0.035f;

/// The armory's answer to a purchase the gems do not cover: the forward
/// click, then popup `note` saying "no_gem".
void ShowNoGem();

}  // namespace barricade::screens
