#pragma once
// Display lettering for art that carries letters — the logo, level badges,
// title banners: League Spartan's outlines when the font is installed, else a
// heavy alphabet drawn from strokes (bars and arcs). Letters are upper case
// (lower case maps to upper); the strokes know A-Z, digits, space and
// ". ! - + / _" and skip anything else with the width of a space.
#include <string_view>

#include "engine/render/image.h"

namespace eng {
class OutlineFont;
}

namespace barricade::content::art {

/// The display face, or nothing when it is not installed (said once in the log).
const eng::OutlineFont* DisplayFont();

struct GlyphStyle {
    float capHeight = 100.f;  // pixels from the top to the baseline of a capital
    float weight = 0.13f;     // stroke half-width as a fraction of the cap height (strokes only)
    float tracking = 0.08f;   // extra space between letters, fraction of the cap height
};

/// One glyph with the top-left of its strokes at `topLeft`.
eng::Shape GlyphShape(char c, eng::Vector2 topLeft, const GlyphStyle& style);
/// Horizontal distance from one glyph's left edge to the next one's.
float GlyphAdvance(char c, const GlyphStyle& style);
/// A line of text; its ink spans from topLeft down to topLeft.y + capHeight
/// (strokes stick out by the weight on every side).
eng::Shape TextShape(std::string_view text, eng::Vector2 topLeft, const GlyphStyle& style);
float TextWidth(std::string_view text, const GlyphStyle& style);
/// `style` with the cap height lowered, when needed, so the text is at most `maxWidth` wide.
GlyphStyle FittedStyle(std::string_view text, GlyphStyle style, float maxWidth);

}  // namespace barricade::content::art
