#pragma once
// A heavy display alphabet drawn from strokes (bars and arcs), for art that
// carries letters — the logo, level badges, title banners — without a font
// file. Letters are upper case A-Z (lower case maps to upper), digits, space and ". ! - + / _"; anything
// else is skipped with the width of a space.
#include <string_view>

#include "engine/render/image.h"

namespace barricade::content::art {

struct GlyphStyle {
    float capHeight = 100.f;  // pixels from the top to the baseline of a capital
    float weight = 0.13f;     // stroke half-width as a fraction of the cap height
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

}  // namespace barricade::content::art
