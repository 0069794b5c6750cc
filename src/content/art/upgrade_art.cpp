/*
 * Builds the upgrade icons from a table: each row names a family, a subject, a change and an
 * amount, and these become four layers painted in that order on one canvas. A row yields two
 * pieces, one in colour and one greyed, and a selection marker and a sliceable board complete the
 * set. Some subjects are drawn here, while others are borrowed from the interface and battle art
 * and scaled to fit. A single recipe list feeds both the name listing and the build, so the two
 * cannot drift apart.
 */
#include "content/art/upgrade_art.h"

#include <string>
#include <vector>

#include "content/art/battle_art.h"
#include "content/art/glyphs.h"
#include "content/art/kit.h"
#include "content/art/ui_parts.h"
#include "engine/render/atlas.h"

namespace barricade::content::art {

namespace {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

// Picks the badge's outline as well as its colour, so the families can still be told apart once
// the colour is gone.
enum class Family { support, weapon, defence, zombie };
enum class Subject {
    freeze,
    poison,
    grenade,
    big_bomb,
    bullet,
    bullets,
    home,
    metal,
    thorn,
    horde,
    walker,
    flyer,
    claws
};
enum class Mark { time, reach, damage, points, speed, weaker };

struct IconSpec {
    // Goes unchanged into the piece names, so its spelling is part of the key: editing it renames
    // both the coloured and the grey piece.
    std::string_view kind;
    Family family;
    Subject subject;
    Mark mark;
    // Must start with its sign: DrawAmount removes the first character whatever it is and draws
    // the sign itself.
    std::string_view amount;  // without the percent sign
};

// Twenty rows give forty icons. The text fields are views of string literals, which live as long
// as the program, so copying a row into a lambda is enough.
constexpr IconSpec kSpecs[] = {
    {"freeze_time50", Family::support, Subject::freeze, Mark::time, "+50"},
    {"freeze_range25", Family::support, Subject::freeze, Mark::reach, "+25"},
    {"posion_damage50", Family::support, Subject::poison, Mark::damage, "+50"},
    {"posion_range25", Family::support, Subject::poison, Mark::reach, "+25"},
    {"poision_time25", Family::support, Subject::poison, Mark::time, "+25"},
    {"grenade_damage25", Family::support, Subject::grenade, Mark::damage, "+25"},
    {"grenade_range25", Family::support, Subject::grenade, Mark::reach, "+25"},
    {"bigbom_damage25", Family::support, Subject::big_bomb, Mark::damage, "+25"},
    {"weapon_damage5", Family::weapon, Subject::bullet, Mark::damage, "+5"},
    {"weapon_damage_10", Family::weapon, Subject::bullets, Mark::damage, "+10"},
    {"home_defense25", Family::defence, Subject::home, Mark::points, "+25"},
    {"home_defense15", Family::defence, Subject::home, Mark::points, "+15"},
    {"metal_defense25", Family::defence, Subject::metal, Mark::points, "+25"},
    {"metal_defense15", Family::defence, Subject::metal, Mark::points, "+15"},
    {"thorn_defense25", Family::defence, Subject::thorn, Mark::points, "+25"},
    {"thorn_defense15", Family::defence, Subject::thorn, Mark::points, "+15"},
    {"zombie_all_speed10", Family::zombie, Subject::horde, Mark::speed, "-10"},
    {"zombie_infantry_speed20", Family::zombie, Subject::walker, Mark::speed, "-20"},
    {"zombie_airforce_speed20", Family::zombie, Subject::flyer, Mark::speed, "-20"},
    {"zombie_damage20", Family::zombie, Subject::claws, Mark::weaker, "-20"},
};

constexpr int kSize = 128;
// Where the subject sits on the badge: a little up and left, clear of the
// corner mark and the amount.
constexpr Vector2 kSubjectCentre{58, 56};
// Around the centre (58, 56) this spans 19 to 97 across and 17 to 95 down. Its upper right corner
// reaches under the mark and its last few pixels under the amount, both painted later.
constexpr float kSubjectBox = 78;
constexpr Vector2 kMarkCentre{100, 30};
constexpr float kMarkRadius = 21;

Paint Down(const Shape& s, Color top, Color bottom) {
    // Taking the range from the shape's own bounds lets one helper shade any shape over its full
    // height.
    const eng::RectF b = s.Bounds();
    return Paint::Linear({0, b.y0}, {0, b.y1}, top, bottom);
}

// ---- the badge --------------------------------------------------------------------

Shape ShieldShape(float x, float y, float w, float h) {
    // The body reaches 14 pixels below the shoulder line so that it overlaps the point and leaves
    // no seam. The 14 and the corner radius 16 are fixed pixels, so a small shield has other
    // proportions than a large one.
    const float shoulder = h * 0.48f;
    return Shape::RoundRect(x, y, w, shoulder + 14, 16) |
           Shape::Polygon({{x, y + shoulder}, {x + w, y + shoulder}, {x + w * 0.5f, y + h}});
}

void Badge(Image& img, Family f) {
    Shape outer;
    // Blue stands for the support family, which is why that case sets no tone. The variable does
    // not hide the namespace of the same name, since a name before :: is looked up only among
    // namespaces and types.
    Tone tone = tone::kBlue;
    switch (f) {
        case Family::support:
            outer = Shape::Circle({64, 62}, 58);
            break;
        case Family::weapon:
            outer = Shape::RoundRect(6, 6, 116, 112, 20);
            tone = tone::kRed;
            break;
        case Family::defence:
            outer = ShieldShape(8, 4, 112, 120);
            tone = tone::kYellow;
            break;
        case Family::zombie:
            // The square is centred on (64, 62), the same point it turns about, so the diamond
            // stays in place. Its corners would reach 61 pixels out, and the rounding brings that
            // to about 55, inside the canvas.
            outer = Shape::RoundRect(21, 19, 86, 86, 14).Rotated(45.f, {64, 62});
            tone = tone::kGreen;
            break;
    }
    GlossyBody(img, outer, tone, 4.f, 6.f);
    // A darker well inside the rim so the subject stands out on any colour.
    const Shape well = GlossyFace(outer).Offset(-7.f);
    img.FillShape(well, Paint::Radial({60, 50}, 70, {0.f, 0.f, 0.f, 0.1f}, {0.f, 0.f, 0.f, 0.32f}));
}

// ---- what is changed --------------------------------------------------------------

/// Draws a piece of the other art kits into a box, keeping its proportions.
void FitPiece(Image& img, const ArtPiece& piece, Vector2 centre, float box) {
    const float w = static_cast<float>(piece.image.Width()), h = static_cast<float>(piece.image.Height());
    // An empty picture would otherwise lead to a division by zero in the next step.
    if (w <= 0 || h <= 0) return;
    // The longer side decides: a 200 x 100 piece in a box of 78 gets 0.39 and becomes 78 x 39.
    // Small pieces are enlarged in the same way.
    const float s = box / std::max(w, h);
    img.BlitScaled(piece.image, centre.x - w * s * 0.5f, centre.y - h * s * 0.5f, w * s, h * s);
}

void Borrowed(Image& img, const char* name, Vector2 centre, float box, bool ui) {
    ArtPiece piece;
    // When the chosen kit reports failure the icon simply goes without this part; nothing is
    // logged here.
    if (ui ? DrawUiPiece(name, piece) : DrawBattlePiece(name, piece)) FitPiece(img, piece, centre, box);
}

void Bullet(Image& img, Vector2 c, float s) {
    // Drawn upright, then tipped towards the top-right.
    const Shape casing = Shape::RoundRect(c.x - 9 * s, c.y - 4 * s, 18 * s, 34 * s, 3 * s);
    const Shape rim = Shape::RoundRect(c.x - 10.5f * s, c.y + 24 * s, 21 * s, 7 * s, 2 * s);
    const Shape tip =
        Shape::Ellipse({c.x, c.y - 6 * s}, {9 * s, 22 * s}) & Shape::HalfPlane({c.x, c.y - 4 * s}, {0, -1});
    // Both halves turn about this one point, otherwise the tip would come away from the casing.
    const Vector2 pivot{c.x, c.y + 8 * s};
    // The shading is measured on the upright casing, because the turned shape has different
    // bounds.
    Solid(img, (casing | rim).Rotated(35, pivot), Down(casing, pal::kGoldLight, pal::kGoldDark), 3.f, true, true);
    Solid(img, tip.Rotated(35, pivot), Down(tip, Color::rgb(0xf3a06a), Color::rgb(0xa4471f)), 3.f, true, false);
}

void Claws(Image& img, Vector2 c) {
    for (int i = 0; i < 3; ++i) {
        const float dx = (static_cast<float>(i) - 1.f) * 17.f;
        // Runs from upper right to lower left, with a small bite taken out near the upper end.
        const Shape slash = Shape::Capsule({c.x + dx + 12, c.y - 30}, {c.x + dx - 12, c.y + 30}, 5.5f) -
                            Shape::Circle({c.x + dx + 15, c.y - 34}, 4.f);
        Solid(img, slash, Down(slash, Color::rgb(0xff8a7a), Color::rgb(0xa3161c)), 3.f, false, true);
    }
}

void DrawSubject(Image& img, Subject s) {
    const Vector2 c = kSubjectCentre;
    switch (s) {
        case Subject::freeze:
            Borrowed(img, "support/freeze", c, kSubjectBox, true);
            break;
        case Subject::poison:
            Borrowed(img, "support/poison", c, kSubjectBox, true);
            break;
        case Subject::grenade:
            Borrowed(img, "support/grenade", c, kSubjectBox, true);
            break;
        case Subject::big_bomb:
            Borrowed(img, "support/big_bomb", c, kSubjectBox, true);
            break;
        case Subject::bullet:
            Bullet(img, {c.x, c.y - 4}, 1.15f);
            break;
        case Subject::bullets:
            // Drawn smaller than the single bullet so that the pair fits, the right one over the
            // left.
            Bullet(img, {c.x - 14, c.y - 2}, 0.95f);
            Bullet(img, {c.x + 10, c.y - 8}, 0.95f);
            break;
        case Subject::home:
            Borrowed(img, "defense/home", c, kSubjectBox, false);
            break;
        case Subject::metal:
            Borrowed(img, "defense/metal", c, kSubjectBox, false);
            break;
        case Subject::thorn:
            Borrowed(img, "defense/thorn", c, kSubjectBox, false);
            break;
        case Subject::horde:
            // Back to front: wing, body, then the large head over both. The flyer's two parts are
            // placed by hand to meet, so move them together.
            Borrowed(img, "zombie/ruoi_wing", {c.x + 20, c.y - 22}, 34, false);
            Borrowed(img, "zombie/ruoi_body", {c.x + 16, c.y - 14}, 34, false);
            Borrowed(img, "zombie/zombie_1_head", {c.x - 6, c.y + 8}, 62, false);
            break;
        case Subject::walker:
            Borrowed(img, "zombie/zombie_1_head", c, 72, false);
            break;
        case Subject::flyer:
            Borrowed(img, "zombie/ruoi_wing", {c.x + 6, c.y - 14}, 58, false);
            Borrowed(img, "zombie/ruoi_body", {c.x, c.y + 4}, 62, false);
            break;
        case Subject::claws:
            Claws(img, c);
            break;
    }
}

// ---- how: the corner mark --------------------------------------------------------

Shape Arrowhead(Vector2 tip, Vector2 dir, float len, float half) {
    // `dir` must have length 1, or the head grows with it. Tip (115, 30), direction (1, 0), length
    // 8 and half width 7 give the back corners (107, 37) and (107, 23).
    const Vector2 n{-dir.y, dir.x};
    const Vector2 base{tip.x - dir.x * len, tip.y - dir.y * len};
    return Shape::Polygon(
        {tip, {base.x + n.x * half, base.y + n.y * half}, {base.x - n.x * half, base.y - n.y * half}});
}

// The offsets are fixed pixels chosen for a disc of radius 21; they do not scale if kMarkRadius
// changes.
Shape MarkGlyph(Mark m, Vector2 c) {
    switch (m) {
        case Mark::time:
            return Shape::Ring(c, 12.5f, 2.6f) | Shape::Bar(c, {c.x, c.y - 8}, 2.2f) |
                   Shape::Bar(c, {c.x + 6, c.y + 3}, 2.2f);
        case Mark::reach:
            // The bar ends at 9 and the arrowheads start at 7, so they overlap by 2 on each side
            // and join without a gap.
            return Shape::Bar({c.x - 9, c.y}, {c.x + 9, c.y}, 2.4f) | Arrowhead({c.x - 15, c.y}, {-1, 0}, 8, 7) |
                   Arrowhead({c.x + 15, c.y}, {1, 0}, 8, 7) | Shape::Circle(c, 4.f);
        case Mark::damage:
            return Shape::Star(c, 16, 7, 8, -90.f);
        case Mark::points:
            return ShieldShape(c.x - 12, c.y - 13, 24, 27) - (Shape::Bar({c.x, c.y - 7}, {c.x, c.y + 5}, 2.f) |
                                                              Shape::Bar({c.x - 6, c.y - 1}, {c.x + 6, c.y - 1}, 2.f));
        case Mark::speed:
            // A snail: the shell's spiral and the foot under it.
            return (Shape::Circle({c.x + 2, c.y - 2}, 10) - Shape::Ring({c.x + 2, c.y - 2}, 5.f, 1.6f)) |
                   Shape::Capsule({c.x - 14, c.y + 9}, {c.x + 13, c.y + 9}, 3.5f) |
                   Shape::Bar({c.x - 12, c.y + 7}, {c.x - 15, c.y - 6}, 1.5f) |
                   Shape::Bar({c.x - 10, c.y + 7}, {c.x - 9, c.y - 7}, 1.5f);
        case Mark::weaker:
            return Shape::Bar({c.x, c.y - 13}, {c.x, c.y + 2}, 3.2f) | Arrowhead({c.x, c.y + 14}, {0, 1}, 11, 10);
    }
    // Reached only by a value outside the enumerators; a new mark without a case would end here
    // with an empty shape.
    return {};
}

void DrawMark(Image& img, Mark m) {
    const Shape disc = Shape::Circle(kMarkCentre, kMarkRadius);
    Solid(img, disc, Down(disc, Color::rgb(0x3b4c78), pal::kNavy), 3.f, true, true);
    const Color top = m == Mark::damage ? pal::kGoldLight : pal::kWhite;
    const Color bottom = m == Mark::damage ? Color::rgb(0xff8419) : Color::rgb(0xd6dde8);
    IconGlyph(img, MarkGlyph(m, kMarkCentre), 2.5f, top, bottom);
}

// ---- by how much: the amount ------------------------------------------------------

void DrawAmount(Image& img, std::string_view amount) {
    GlyphStyle st;
    st.capHeight = 17.f;
    st.weight = 0.14f;
    // Anything but a leading minus counts as an increase and gets the plus and the gold colours.
    const bool less = !amount.empty() && amount.front() == '-';
    // The test for empty is needed because substr(1) throws on an empty view.
    const std::string_view digits = amount.substr(amount.empty() ? 0 : 1);
    // The sign is drawn here: the alphabet's own is too small to read on a button.
    const float h = st.capHeight, signW = 13.f, percentW = 15.f, gap = 3.f;
    // With digits 20 wide, w is 13 + 3 + 20 + 15 = 51, so x0 is 38.5, the digits start at 54.5 and
    // the percent sign begins just after 76. The group stays centred on 64 for any number of
    // digits.
    const float w = signW + gap + TextWidth(digits, st) + percentW;
    const float x0 = 64 - w * 0.5f, y0 = 97, mid = y0 + h * 0.5f;
    const Shape pill = Shape::RoundRect(x0 - 10, y0 - 6, w + 20, h + 12, (h + 12) * 0.5f);
    img.FillShape(pill.Offset(2.f), pal::kInk);
    img.FillShape(pill, Down(pill, Color::rgb(0x3b4c78), pal::kNavy));
    Shape sign = Shape::Bar({x0, mid}, {x0 + signW, mid}, 2.4f);
    if (!less)
        sign =
            sign | Shape::Bar({x0 + signW * 0.5f, mid - signW * 0.5f}, {x0 + signW * 0.5f, mid + signW * 0.5f}, 2.4f);
    const float px = x0 + w - percentW + 2;
    const Shape percent = Shape::Ring({px + 3, y0 + 3.5f}, 2.6f, 1.4f) |
                          Shape::Ring({px + 11, y0 + h - 3.5f}, 2.6f, 1.4f) |
                          Shape::Bar({px + 12.5f, y0}, {px + 1.5f, y0 + h}, 1.6f);
    // Joined into one shape first, so sign, digits and percent share a single outline and one run
    // of colour.
    IconGlyph(img, sign | TextShape(digits, {x0 + signW + gap, y0}, st) | percent, 2.f,
              less ? Color::rgb(0xc9ffb0) : pal::kGoldLight, less ? Color::rgb(0x7fe35a) : pal::kGold);
}

Image Icon(const IconSpec& s) {
    Image img = Canvas(kSize, kSize);
    Badge(img, s.family);
    DrawSubject(img, s.subject);
    DrawMark(img, s.mark);
    DrawAmount(img, s.amount);
    return img;
}

/// Not equipped: the same picture without colour and a little darker, so
/// the outline still tells the family.
Image Grey(Image img) {
    img.Desaturate(1.f);
    // The alpha factor stays 1, so the icon's edges are as solid as in the coloured version.
    img.Multiply({0.78f, 0.78f, 0.78f, 1.f});
    return img;
}

// ---- the marker and the board -----------------------------------------------------

Image Marker() {
    Image img = Canvas(160, 160);
    const Shape ring = Shape::Ring({80, 80}, 66, 6.f);
    img.OuterGlow(ring, 10, {1.f, 0.85f, 0.2f, 0.9f});
    img.FillShape(ring.Offset(2.f), pal::kInk);
    img.FillShape(ring, Paint::Linear({0, 10}, {0, 150}, pal::kGoldLight, pal::kGoldDark));
    for (int i = 0; i < 4; ++i) {
        const float a = 45.f + 90.f * static_cast<float>(i);
        // Built at the top pointing inwards, then turned about the ring's centre to 45, 135, 225
        // and 315 degrees, where the square canvas has the most room.
        const Shape tick = Shape::Polygon({{80, 8}, {72, -4}, {88, -4}}).Translated({0, 4}).Rotated(a, {80, 80});
        img.FillShape(tick, pal::kGold);
    }
    return img;
}

// Nails and rounded corners must stay within 56 pixels of the canvas edges, the border given in
// AllRecipes. The nails end near 23 and the paper's corners at 42, so stretching the board leaves
// them undistorted.
Image Board() {
    Image img = Canvas(240, 240);
    const Shape frame = Shape::RoundRect(4, 4, 232, 230, 26);
    img.DropShadow(frame, {0, 5}, 7, pal::kShadow);
    img.FillShape(frame, pal::kInk);
    const Shape wood = frame.Offset(-3.f);
    img.FillShape(wood, WoodPaint(pal::kWoodDark, false, 41u));
    img.Bevel(wood, 5, {1, 1, 1, 0.35f}, {0, 0, 0, 0.35f});
    const Shape paper = Shape::RoundRect(30, 30, 180, 178, 12);
    img.FillShape(paper.Offset(2.f), pal::kInk);
    img.FillShape(paper, Paint::Linear({0, 30}, {0, 208}, pal::kCream, pal::kParchment));
    img.InnerShadow(paper, {0, 3}, 6, {0.3f, 0.15f, 0.f, 0.35f});
    for (Vector2 p : {Vector2{17, 17}, Vector2{223, 17}, Vector2{17, 221}, Vector2{223, 221}}) Nail(img, p, 6);
    return img;
}

}  // namespace

namespace {
Recipes AllRecipes() {
    Recipes recipes;
    for (const IconSpec& s : kSpecs) {
        const std::string name = "upgrade/" + std::string(s.kind);
        recipes.push_back({name, [s] { return Piece(Icon(s)); }});
        // Draws the icon again instead of reusing the coloured one, so each recipe stands alone
        // and may run on any thread.
        recipes.push_back({name + "_gray", [s] { return Piece(Grey(Icon(s))); }});
    }
    recipes.push_back({std::string(kUpgradeMarker), [] { return Piece(Marker()); }});
    recipes.push_back({std::string(kUpgradeBoard), [] { return Piece(Board(), {56, 56, 56, 56}); }});
    return recipes;
}
}  // namespace

// Runs no recipe, so asking for the names costs no drawing. The order is the one in which
// BuildUpgradeArt hands the pieces over.
std::vector<std::string> UpgradeArtNames() {
    std::vector<std::string> names;
    for (const Recipe& r : AllRecipes()) names.push_back(r.name);
    return names;
}

void BuildUpgradeArt() {
    const Recipes recipes = AllRecipes();
    std::vector<const Recipe*> jobs;
    // The pointers lead into `recipes`, which must be complete before this loop and outlive the
    // drawing; growing the vector afterwards could move its elements.
    for (const Recipe& r : recipes) jobs.push_back(&r);
    DrawAndAdd(jobs, 0);
}

}  // namespace barricade::content::art
