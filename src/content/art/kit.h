#pragma once
// The house style of the game's art, as reusable drawing steps: one palette,
// one light (from the top-left), one outline ink, glossy raised bodies,
// wood, rivets, stars and gems. The UI kit is made of these, and battle art
// should reach for them too so everything looks like one game.
#include <cstdint>

#include "engine/render/image.h"

namespace barricade::content::art {

namespace pal {
// The outline around everything.
inline constexpr eng::Color kInk = eng::Color::rgb(0x24191f);
inline constexpr eng::Color kShadow = {0.f, 0.f, 0.f, 0.38f};
inline constexpr eng::Color kCream = eng::Color::rgb(0xfdf1d6);
inline constexpr eng::Color kParchment = eng::Color::rgb(0xeed6a6);
inline constexpr eng::Color kWood = eng::Color::rgb(0xa8642e);
inline constexpr eng::Color kWoodDark = eng::Color::rgb(0x6b3a1a);
inline constexpr eng::Color kSteel = eng::Color::rgb(0x8d97a5);
inline constexpr eng::Color kNavy = eng::Color::rgb(0x2b3856);
inline constexpr eng::Color kGold = eng::Color::rgb(0xffc21f);
inline constexpr eng::Color kGoldLight = eng::Color::rgb(0xfff27a);
inline constexpr eng::Color kGoldDark = eng::Color::rgb(0xd9800d);
inline constexpr eng::Color kWhite = eng::Color::white();
}  // namespace pal

/// Colours of a raised glossy body: the face runs from `light` (top) to
/// `base` (bottom), the 3D lip under it is `dark`.
struct Tone {
    eng::Color light, base, dark;
};

namespace tone {
inline constexpr Tone kGreen{eng::Color::rgb(0xb4f25a), eng::Color::rgb(0x45b42a), eng::Color::rgb(0x23711a)};
inline constexpr Tone kBlue{eng::Color::rgb(0x86dcff), eng::Color::rgb(0x2d8de6), eng::Color::rgb(0x1a4f9c)};
inline constexpr Tone kRed{eng::Color::rgb(0xff9470), eng::Color::rgb(0xe3342a), eng::Color::rgb(0x921a1c)};
inline constexpr Tone kYellow{eng::Color::rgb(0xfff38a), eng::Color::rgb(0xffba1a), eng::Color::rgb(0xbd6d0b)};
inline constexpr Tone kOrange{eng::Color::rgb(0xffcf73), eng::Color::rgb(0xff8419), eng::Color::rgb(0xad4a0c)};
inline constexpr Tone kGray{eng::Color::rgb(0xe1e5ea), eng::Color::rgb(0x98a1ac), eng::Color::rgb(0x5a616b)};
inline constexpr Tone kPurple{eng::Color::rgb(0xe0a8ff), eng::Color::rgb(0x9446d8), eng::Color::rgb(0x55228a)};
inline constexpr Tone kStone{eng::Color::rgb(0xa9adb5), eng::Color::rgb(0x6c717c), eng::Color::rgb(0x3c4049)};
}  // namespace tone

/// A raised, glossy body filling `outer` (outline included): drop shadow,
/// ink outline, a darker lip `lip` pixels tall at the bottom, gradient face,
/// a gloss band on its upper part and a bevelled rim.
void GlossyBody(eng::Image& img, const eng::Shape& outer, const Tone& t, float outline = 4.f, float lip = 6.f,
                bool shadow = true);
/// Just the face part of a body made by GlossyBody (for placing things on it).
eng::Shape GlossyFace(const eng::Shape& outer, float outline = 4.f, float lip = 6.f);

/// A white (or tinted) pictogram with an ink outline and a soft shadow: the
/// finish every `icon/` uses, so icons read on any button colour.
void IconGlyph(eng::Image& img, const eng::Shape& glyph, float outline, eng::Color top = pal::kWhite,
               eng::Color bottom = eng::Color::rgb(0xd6dde8));

/// A painted, outlined shape with a bevel and optional gloss: the usual way to
/// draw a coloured object (gem facets excluded).
void Solid(eng::Image& img, const eng::Shape& s, const eng::Paint& fill, float outline, bool gloss = true,
           bool shadow = true);

/// Wood texture: `vertical` grain runs down, otherwise across.
eng::Paint WoodPaint(eng::Color base, bool vertical, uint32_t seed, float scale = 1.f);
/// Brushed metal.
eng::Paint MetalPaint(eng::Color base, float top, float bottom, uint32_t seed);

void Rivet(eng::Image& img, eng::Vector2 c, float r);
void Nail(eng::Image& img, eng::Vector2 c, float r);

/// Five-pointed star with rounded tips.
eng::Shape RoundStar(eng::Vector2 c, float r, float roundness = 0.16f, float rotation = -90.f);
void GoldStar(eng::Image& img, eng::Vector2 c, float r, float rotation = -90.f);
void EmptyStar(eng::Image& img, eng::Vector2 c, float r, float rotation = -90.f);
/// A cut diamond; `size` is its width.
void Gem(eng::Image& img, eng::Vector2 c, float size, const Tone& t = tone::kBlue);
/// Four-point twinkle.
void Sparkle(eng::Image& img, eng::Vector2 c, float r, eng::Color col = pal::kWhite);

/// Transparent canvas of the given size.
inline eng::Image Canvas(int w, int h) { return eng::Image(w, h); }

}  // namespace barricade::content::art
