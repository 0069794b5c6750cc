/*
 * Turns characters and lines of text into shapes and measures how much room they take. Each
 * character goes one of two ways: to the outline font that DisplayFont loads once and keeps, or,
 * when the font or that letter is missing, to bars and arcs that Draw lays down through a Pen.
 * GlyphShape and GlyphAdvance both choose through FaceFor, so a letter's shape and its spacing
 * come from the same source. The text functions build on those two and work one byte at a time,
 * from left to right.
 */
#include "content/art/glyphs.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/diag/log.h"
#include "engine/render/outline_font.h"

namespace barricade::content::art {

using eng::Shape;
using eng::Vector2;

namespace {

// Strokes are written in a unit box: x from 0 to the glyph's width, y from 0
// (top) to 1 (baseline), along the stroke centre lines.
class Pen {
public:
    // Fits the centre lines inside the cap height so that the ink, not the centre line, touches
    // its top and bottom. With the default weight 0.13 and a cap height of 100, t_ is 13, k_ is 74
    // and the origin sits 13 in from topLeft: the baseline's centre line lands at 87 and its ink
    // ends at 100. The weight must stay below 0.5, or k_ is no longer positive and tu_ divides by
    // zero.
    Pen(Vector2 topLeft, const GlyphStyle& st)
        : t_(st.weight * st.capHeight),
          k_((1.f - 2.f * st.weight) * st.capHeight),
          ox_(topLeft.x + t_),
          oy_(topLeft.y + t_),
          tu_(st.weight / (1.f - 2.f * st.weight)) {}

    // Bar whose square ends stick out by the stroke's half-width, so corners close.
    void L(float x0, float y0, float x1, float y1) {
        const Vector2 a = P(x0, y0), b = P(x1, y1);
        // Both ends move out along the bar's own direction, so a slanted bar grows at a slant and
        // can poke out of the ink box; Done trims that.
        const Vector2 d = (b - a).normalized() * t_;
        parts_.push_back(Shape::Bar(a - d, b + d, t_));
    }
    // Bar that ends flush at its points.
    void F(float x0, float y0, float x1, float y1) { parts_.push_back(Shape::Bar(P(x0, y0), P(x1, y1), t_)); }
    // Arc, degrees clockwise on screen from the +x axis, round ends.
    void A(float cx, float cy, float r, float a0, float a1) {
        // Angles turn clockwise because y grows downwards: 0 is right, 90 is down, 180 is left and
        // 270 is up. The radius is that of the centre line.
        parts_.push_back(Shape::Arc(P(cx, cy), r * k_, t_, a0, a1));
    }
    void Dot(float x, float y, float scale = 1.15f) { parts_.push_back(Shape::Circle(P(x, y), t_ * scale)); }
    // Stroke half-width in unit-box terms (for strokes that must reach the ink's top).
    float T() const { return tu_; }

    Shape Done(float w) const {
        // Clip to the ink box so slanted bars end square on the cap line, the
        // baseline and the glyph's sides (text can be laid out by advance alone).
        const Vector2 tl = P(0.f, 0.f);
        // The box is exactly one cap height tall, as k_ + 2 * t_ gives it back. Its width is the
        // one StrokeAdvance computes before tracking; an 'A' at the default style is 0.80 * 74 +
        // 26 = 85.2 wide.
        const Shape box = Shape::RoundRect(tl.x - t_, tl.y - t_, w * k_ + 2.f * t_, k_ + 2.f * t_);
        return Shape::UnionAll(parts_) & box;
    }

private:
    Vector2 P(float x, float y) const { return {ox_ + x * k_, oy_ + y * k_}; }
    float t_, k_, ox_, oy_, tu_;
    std::vector<Shape> parts_;
};

// Distance between the outermost centre lines, in unit-box terms, so the ink is wider by one full
// stroke. That is why a single upright such as 'I' has width 0 and still takes up space. Only
// capitals are listed, so callers pass the character through Upper first.
float Width(char c) {
    switch (c) {
        case 'A':
            return 0.80f;
        case 'B':
            return 0.66f;
        case 'C':
            return 0.70f;
        case 'D':
            return 0.72f;
        case 'E':
            return 0.60f;
        case 'F':
            return 0.60f;
        case 'G':
            return 0.74f;
        case 'H':
            return 0.70f;
        case 'I':
            return 0.f;
        case 'J':
            return 0.60f;
        case 'K':
            return 0.70f;
        case 'L':
            return 0.58f;
        case 'M':
            return 0.92f;
        case 'N':
            return 0.74f;
        case 'O':
            return 0.78f;
        case 'P':
            return 0.66f;
        case 'Q':
            return 0.78f;
        case 'R':
            return 0.68f;
        case 'S':
            return 0.66f;
        case 'T':
            return 0.72f;
        case 'U':
            return 0.72f;
        case 'V':
            return 0.80f;
        case 'W':
            return 1.06f;
        case 'X':
            return 0.76f;
        case 'Y':
            return 0.78f;
        case 'Z':
            return 0.66f;
        case '0':
            return 0.64f;
        case '1':
            return 0.40f;
        case '2':
            return 0.64f;
        case '3':
            return 0.62f;
        case '4':
            return 0.70f;
        case '5':
            return 0.62f;
        case '6':
            return 0.64f;
        case '7':
            return 0.62f;
        case '8':
            return 0.64f;
        case '9':
            return 0.64f;
        case '!':
            return 0.f;
        case '.':
            return 0.f;
        case '-':
            return 0.40f;
        case '+':
            return 0.60f;
        case '/':
            return 0.50f;
        case '_':
            return 0.50f;
        default:
            return 0.30f;  // space and unknowns
    }
}

// Lays down the strokes of one capital, digit or sign. `w` must be Width(c), since the points are
// placed from it and Done clips to it. Joints rely on the choice of bar: L closes corners, while F
// stops flush where an arc or another stroke takes over. A character without a case adds no
// strokes.
void Draw(char c, Pen& p, float w) {
    const float r = w * 0.5f;
    const float t = p.T();
    switch (c) {
        case 'A':
            p.L(0, 1, w / 2, 0);
            p.L(w / 2, 0, w, 1);
            p.F(0.22f * w, 0.66f, 0.78f * w, 0.66f);
            break;
        case 'B':
            p.L(0, 0, 0, 1);
            p.F(0, 0, w - 0.25f, 0);
            p.F(0, 0.5f, w - 0.25f, 0.5f);
            p.F(0, 1, w - 0.25f, 1);
            // Two bowls of radius 0.25 centred at 0.25 and 0.75 meet on the middle bar at 0.5, and
            // their right edge lands on w.
            p.A(w - 0.25f, 0.25f, 0.25f, -90, 90);
            p.A(w - 0.25f, 0.75f, 0.25f, -90, 90);
            break;
        case 'C':
            // Runs from the left side over the top and stops at 330, short of the right side,
            // which leaves the letter open; the lower arc mirrors it from 30.
            p.A(r, r, r, 180, 330);
            p.F(0, r, 0, 1 - r);
            p.A(r, 1 - r, r, 30, 180);
            break;
        case 'D':
            p.L(0, 0, 0, 1);
            p.F(0, 0, w - 0.36f, 0);
            p.F(0, 1, w - 0.36f, 1);
            p.A(w - 0.36f, 0.36f, 0.36f, 270, 360);
            p.F(w, 0.36f, w, 0.64f);
            p.A(w - 0.36f, 0.64f, 0.36f, 0, 90);
            break;
        case 'E':
            p.L(0, 0, 0, 1);
            p.L(0, 0, w, 0);
            p.F(0, 0.5f, 0.85f * w, 0.5f);
            p.L(0, 1, w, 1);
            break;
        case 'F':
            p.L(0, 0, 0, 1);
            p.L(0, 0, w, 0);
            p.F(0, 0.5f, 0.85f * w, 0.5f);
            break;
        case 'G':
            p.A(r, r, r, 180, 335);
            p.F(0, r, 0, 1 - r);
            p.A(r, 1 - r, r, 0, 180);
            p.F(w, 0.56f, w, 1 - r);
            p.L(0.48f * w, 0.56f, w, 0.56f);
            break;
        case 'H':
            p.L(0, 0, 0, 1);
            p.L(w, 0, w, 1);
            p.F(0, 0.5f, w, 0.5f);
            break;
        case 'I':
            p.L(0, 0, 0, 1);
            break;
        case 'J':
            // An F bar does not stick out past its end, so it starts at -t to bring the ink up to
            // the cap line. 'U' does the same.
            p.F(w, -t, w, 1 - r);
            p.A(r, 1 - r, r, 0, 165);
            break;
        case 'K':
            p.L(0, 0, 0, 1);
            p.L(w, 0, 0.02f, 0.62f);
            p.L(0.26f, 0.42f, w, 1);
            break;
        case 'L':
            p.L(0, 0, 0, 1);
            p.L(0, 1, w, 1);
            break;
        case 'M':
            p.L(0, 0, 0, 1);
            p.L(w, 0, w, 1);
            p.L(0, 0, w / 2, 0.64f);
            p.L(w / 2, 0.64f, w, 0);
            break;
        case 'N':
            p.L(0, 0, 0, 1);
            p.L(w, 0, w, 1);
            p.L(0, 0, w, 1);
            break;
        case 'O':
            p.A(r, r, r, 180, 360);
            p.A(r, 1 - r, r, 0, 180);
            p.F(0, r, 0, 1 - r);
            p.F(w, r, w, 1 - r);
            break;
        case 'Q':
            p.A(r, r, r, 180, 360);
            p.A(r, 1 - r, r, 0, 180);
            p.F(0, r, 0, 1 - r);
            p.F(w, r, w, 1 - r);
            p.L(0.58f * w, 0.72f, w, 1.0f);
            break;
        case 'P':
        case 'R':
            p.L(0, 0, 0, 1);
            p.F(0, 0, w - 0.27f, 0);
            p.F(0, 0.54f, w - 0.27f, 0.54f);
            // The bowl is 2 * 0.27 = 0.54 tall, which is what puts the lower bar at 0.54; change
            // them together.
            p.A(w - 0.27f, 0.27f, 0.27f, -90, 90);
            if (c == 'R') p.L(0.42f * w, 0.54f, w, 1);
            break;
        case 'S': {
            const float a = 0.25f;
            p.F(a, 0, w, 0);
            p.A(a, a, a, 90, 270);
            p.F(a, 0.5f, w - a, 0.5f);
            p.A(w - a, 0.75f, a, -90, 90);
            p.F(0, 1, w - a, 1);
            break;
        }
        case 'T':
            p.L(0, 0, w, 0);
            p.L(w / 2, 0, w / 2, 1);
            break;
        case 'U':
            p.F(0, -t, 0, 1 - r);
            p.F(w, -t, w, 1 - r);
            p.A(r, 1 - r, r, 0, 180);
            break;
        case 'V':
            p.L(0, 0, w / 2, 1);
            p.L(w / 2, 1, w, 0);
            break;
        case 'W':
            p.L(0, 0, 0.25f * w, 1);
            p.L(0.25f * w, 1, 0.5f * w, 0.3f);
            p.L(0.5f * w, 0.3f, 0.75f * w, 1);
            p.L(0.75f * w, 1, w, 0);
            break;
        case 'X':
            p.L(0, 0, w, 1);
            p.L(w, 0, 0, 1);
            break;
        case 'Y':
            p.L(0, 0, w / 2, 0.52f);
            p.L(w, 0, w / 2, 0.52f);
            p.L(w / 2, 0.5f, w / 2, 1);
            break;
        case 'Z':
            p.L(0, 0, w, 0);
            p.L(w, 0, 0, 1);
            p.L(0, 1, w, 1);
            break;
        case '0':
            p.A(r, r, r, 180, 360);
            p.A(r, 1 - r, r, 0, 180);
            p.F(0, r, 0, 1 - r);
            p.F(w, r, w, 1 - r);
            break;
        case '1':
            p.L(w, 0, w, 1);
            p.F(w, 0, 0, 0.24f);
            break;
        case '2': {
            // The arc ends at 390, which is 30 degrees past the right side. The diagonal has to
            // start there, hence the cosine 0.866 and sine 0.5 below: with w = 0.64 it starts at
            // about (0.597, 0.48).
            p.A(r, r, r, 180, 390);
            const float ex = r + r * 0.866f, ey = r + r * 0.5f;
            p.L(ex, ey, 0, 1);
            p.L(0, 1, w, 1);
            break;
        }
        case '3': {
            const float a = 0.25f;
            // 450 is straight down and 270 straight up, so this arc ends and the next one begins
            // at the same point, (w - a, 0.5).
            p.A(w - a, a, a, 200, 450);
            p.F(0.38f * w, 0.5f, w - a, 0.5f);
            p.A(w - a, 1 - a, a, 270, 520);
            break;
        }
        case '4':
            p.L(0.74f * w, 0, 0.74f * w, 1);
            p.L(0.74f * w, 0, 0, 0.7f);
            p.L(0, 0.7f, w, 0.7f);
            break;
        case '5': {
            const float a = 0.275f;
            p.L(0, 0, w, 0);
            p.F(0, 0, 0, 0.45f);
            // The bar sits at 0.45 because that is the top of the bowl: 1 - 2 * 0.275.
            p.F(0, 0.45f, w - a, 0.45f);
            p.A(w - a, 1 - a, a, -90, 90);
            p.L(0, 1, w - a, 1);
            break;
        }
        case '6':
            p.A(r, r, r, 180, 320);
            p.F(0, r, 0, 1 - r);
            p.A(r, 1 - r, r, 0, 360);
            break;
        case '7':
            p.L(0, 0, w, 0);
            p.L(w, 0, 0.28f * w, 1);
            break;
        case '8':
            p.A(w / 2, 0.24f, 0.24f, 0, 360);
            p.A(w / 2, 1 - r, r, 0, 360);
            break;
        case '9':
            p.A(r, r, r, 0, 360);
            p.F(w, r, w, 1 - r);
            p.A(r, 1 - r, r, 0, 140);
            break;
        case '!':
            p.L(0, 0, 0, 0.62f);
            p.Dot(0, 1 - t * 0.15f);
            break;
        case '.':
            // The dot's radius is 1.15 half-widths, so raising its centre by 0.15 of one makes it
            // rest on the same ink line as the letters.
            p.Dot(0, 1 - t * 0.15f);
            break;
        case '-':
            p.F(0, 0.52f, w, 0.52f);
            break;
        case '+':
            p.F(0, 0.52f, w, 0.52f);
            p.F(w / 2, 0.52f - w / 2, w / 2, 0.52f + w / 2);
            break;
        case '/':
            p.L(w, 0, 0, 1);
            break;
        case '_':
            p.F(0, 1, w, 1);
            break;
        default:
            break;
    }
}

// Changes only a to z; digits, signs and bytes above 127 pass through.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

Shape StrokeGlyph(char c, Vector2 topLeft, const GlyphStyle& style) {
    // Has to come first, because Width and Draw know capitals only.
    c = Upper(c);
    Pen pen(topLeft, style);
    const float w = Width(c);
    Draw(c, pen, w);
    return pen.Done(w);
}

float StrokeAdvance(char c, const GlyphStyle& style) {
    // Same scale as k_ in Pen, so change both together. An 'H' at the default style advances 0.70
    // * 74 + 26 + 8 = 85.8.
    const float k = (1.f - 2.f * style.weight) * style.capHeight;
    return Width(Upper(c)) * k + 2.f * style.weight * style.capHeight + style.tracking * style.capHeight;
}

// The display face when it is installed and has the letter; the strokes otherwise.
const eng::OutlineFont* FaceFor(char c) {
    const eng::OutlineFont* f = DisplayFont();
    // A space has no ink to look for, so it takes the font's own width whenever the font is
    // loaded. The cast keeps bytes above 127 from turning negative where char is signed.
    return f && (c == ' ' || f->HasGlyph(static_cast<unsigned char>(Upper(c)))) ? f : nullptr;
}

}  // namespace

const eng::OutlineFont* DisplayFont() {
    // Runs on the first call only. A failed load is kept as null too, so the search and the
    // warning are not repeated. The static owns the font; callers only borrow the pointer.
    static const std::unique_ptr<eng::OutlineFont> font = [] {
        const std::string dir = "/usr/share/fonts/opentype/league-spartan/";
        const std::string path =
            eng::FindFontFile({dir + "LeagueSpartan-ExtraBold.otf", dir + "LeagueSpartan-Bold.otf"},
                              "League Spartan:style=ExtraBold", "League Spartan");
        std::unique_ptr<eng::OutlineFont> f = path.empty() ? nullptr : eng::OutlineFont::Open(path);
        if (!f)
            eng::Debug::Warn(
                "art: the League Spartan font was not found (install fonts-league-spartan); "
                "titles are drawn with the built-in strokes");
        return f;
    }();
    return font.get();
}

Shape GlyphShape(char c, Vector2 topLeft, const GlyphStyle& style) {
    // The font is given a point on the baseline, one cap height below topLeft, while the strokes
    // take the top-left corner itself.
    if (const eng::OutlineFont* f = FaceFor(c))
        return f->Glyph(static_cast<unsigned char>(Upper(c)), {topLeft.x, topLeft.y + style.capHeight},
                        style.capHeight);
    return StrokeGlyph(c, topLeft, style);
}

float GlyphAdvance(char c, const GlyphStyle& style) {
    if (const eng::OutlineFont* f = FaceFor(c))
        return f->Advance(static_cast<unsigned char>(Upper(c)), 0, style.capHeight) + style.tracking * style.capHeight;
    return StrokeAdvance(c, style);
}

Shape TextShape(std::string_view text, Vector2 topLeft, const GlyphStyle& style) {
    std::vector<Shape> glyphs;
    float x = topLeft.x;
    for (char c : text) {
        // A space adds no shape but still moves x on.
        if (c != ' ') glyphs.push_back(GlyphShape(c, {x, topLeft.y}, style));
        x += GlyphAdvance(c, style);
    }
    return Shape::UnionAll(std::move(glyphs));
}

float TextWidth(std::string_view text, const GlyphStyle& style) {
    // Without this, the tracking taken off below would make an empty text's width negative, -8 at
    // the default style. It is taken off because nothing follows the last letter.
    if (text.empty()) return 0.f;
    float w = 0.f;
    for (char c : text) w += GlyphAdvance(c, style);
    return w - style.tracking * style.capHeight;
}

GlyphStyle FittedStyle(std::string_view text, GlyphStyle style, float maxWidth) {
    // Width grows linearly with the cap height, so one division finds the size.
    const float w = TextWidth(text, style);
    // Only ever shrinks: text 400 wide with a limit of 300 takes a cap height of 100 down to 75.
    // The second test keeps the division away from a zero width when maxWidth is negative.
    if (w > maxWidth && w > 0.f) style.capHeight *= maxWidth / w;
    return style;
}

}  // namespace barricade::content::art
