// The guns (in the soldier's hand, as icons and as flat pictures for the
// magazine bar), the shots they fire and the pieces of the battle screen.
#include "content/art/battle_art_guns.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "content/art/kit.h"
#include "content/art/ui_parts.h"
#include "engine/diag/log.h"
#include "engine/render/atlas.h"

namespace barricade::content::art {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

// ---- materials -----------------------------------------------------------------------

enum class Mat { Steel, Dark, Black, Wood, Olive, Red, Blue, Brass, Amber, Glow, Skin, Sleeve, Cuff, Yellow };

// A vertical gradient: light is the colour at the top edge of a shape, dark the one at its bottom
// edge, as RampPaint lays them out.
struct Ramp {
    Color light, dark;
};

// Each enumerator has its own case and there is no default, so a compiler that checks enum
// switches can point out a material added without colours.
Ramp RampOf(Mat m) {
    switch (m) {
        case Mat::Steel:
            return {Color::rgb(0xc9d2dc), Color::rgb(0x5a636e)};
        case Mat::Dark:
            return {Color::rgb(0x7a828c), Color::rgb(0x2c3036)};
        case Mat::Black:
            return {Color::rgb(0x575c64), Color::rgb(0x1b1d21)};
        case Mat::Wood:
            return {Color::rgb(0xd9995a), Color::rgb(0x7a4520)};
        case Mat::Olive:
            return {Color::rgb(0x9cad5e), Color::rgb(0x45522a)};
        case Mat::Red:
            return {Color::rgb(0xff7a5c), Color::rgb(0x951d17)};
        case Mat::Blue:
            return {Color::rgb(0xa8ecff), Color::rgb(0x2a6fc8)};
        case Mat::Brass:
            return {Color::rgb(0xffe28a), Color::rgb(0xb5761a)};
        case Mat::Amber:
            return {Color::rgb(0xffd27a), Color::rgb(0xa8621a)};
        case Mat::Glow:
            return {Color::rgb(0xf2ffff), Color::rgb(0x3fd0ff)};
        case Mat::Skin:
            return {Color::rgb(0xf6cda6), Color::rgb(0xc2845c)};
        case Mat::Sleeve:
            return {Color::rgb(0x7f9a48), Color::rgb(0x3a4a20)};
        case Mat::Cuff:
            return {Color::rgb(0x5d6e36), Color::rgb(0x2d3818)};
        case Mat::Yellow:
            return {Color::rgb(0xfff07a), Color::rgb(0xd99a12)};
    }
    // Reached just for a value outside the enumerators; white to gray keeps the return defined.
    return {Color::white(), Color::gray()};
}

// One coloured piece of a gun. A part's place in the vector is its painting order, because DrawGun
// finishes the parts front to back of the list and later ones cover earlier ones.
struct GunPart {
    Shape shape;
    Mat mat;
};
using Gun = std::vector<GunPart>;

// x and y are the top left corner, w and h the size, r the corner radius. Box(10, -18, 56, 9)
// therefore spans x 10 to 66 and y -18 to -9.
Shape Box(float x, float y, float w, float h, float r = 2.f) { return Shape::RoundRect(x, y, w, h, r); }
Shape Poly(std::vector<Vector2> p) { return Shape::Polygon(std::move(p)); }

// Each gun in its own space: origin where the hand holds the grip, x along
// the barrel, y down; the muzzle sits where kGunHands says.
Gun GunParts(std::string_view kind) {
    // The order inside each list matters. Here the wooden grip comes first so that the steel frame
    // and the cylinder box cover its upper end, and the small sight at the muzzle comes last.
    // Reordering parts changes what hides what, though not the silhouette, which is the union of
    // them all.
    if (kind == "colt_python")
        return {{Poly({{-4, -8}, {6, -7}, {3, 14}, {-9, 15}, {-11, 8}}), Mat::Wood},
                {Shape::Ring({6, -2}, 5.5f, 1.6f), Mat::Dark},
                {Poly({{-8, -21}, {10, -21}, {10, -7}, {-2, -5}, {-9, -11}}), Mat::Steel},
                {Box(0, -22, 22, 15, 5), Mat::Dark},
                {Box(10, -18, 56, 9), Mat::Steel},
                {Box(12, -21, 52, 4, 1.5f), Mat::Dark},
                {Poly({{-10, -24}, {-5, -26}, {-3, -20}, {-9, -19}}), Mat::Dark},
                {Box(60, -24, 4, 4, 1), Mat::Dark}};
    // The ellipse is subtracted from the body, so its opening is also missing from that part's
    // bevel and seam. The last box, x -6 to 4, is painted over the right side of the opening.
    if (kind == "fn_p90")
        return {{Box(-34, -24, 96, 24, 9) - Shape::Ellipse({-10, -6}, {9, 6}), Mat::Black},
                {Box(-26, -31, 66, 8, 3), Mat::Amber},
                {Box(60, -17, 16, 6, 1.5f), Mat::Dark},
                {Box(2, -2, 12, 16, 5), Mat::Black},
                {Box(-6, -10, 10, 16, 3), Mat::Dark}};
    if (kind == "shotgun")
        return {{Poly({{-46, -16}, {-8, -20}, {-6, -9}, {-46, -1}}), Mat::Wood},
                {Poly({{-6, -10}, {4, -10}, {0, 8}, {-10, 8}}), Mat::Wood},
                {Box(-10, -22, 32, 15, 3), Mat::Dark},
                {Box(20, -21, 84, 6), Mat::Steel},
                {Box(20, -15, 68, 6), Mat::Dark},
                {Box(40, -17, 28, 11, 4), Mat::Wood},
                {Shape::Ring({8, -4}, 5.f, 1.5f), Mat::Dark}};
    if (kind == "shotgun2barrel")
        return {{Poly({{-46, -13}, {-6, -21}, {-4, -7}, {-46, 3}}), Mat::Wood},
                {Poly({{-5, -9}, {5, -9}, {1, 8}, {-9, 8}}), Mat::Wood},
                {Box(-7, -23, 22, 16, 4), Mat::Steel},
                {Box(14, -24, 86, 6), Mat::Steel},
                {Box(14, -18, 86, 6), Mat::Dark},
                {Box(20, -13, 34, 9, 3), Mat::Wood},
                {Shape::Ring({9, -4}, 5.f, 1.5f), Mat::Dark}};
    if (kind == "ak47")
        return {{Poly({{-48, -16}, {-10, -19}, {-10, -8}, {-48, -3}}), Mat::Wood},
                {Poly({{-6, -10}, {4, -10}, {0, 9}, {-10, 9}}), Mat::Wood},
                {Poly({{14, -11}, {26, -11}, {31, 5}, {25, 21}, {14, 18}, {19, 5}}), Mat::Amber},
                {Box(-10, -22, 46, 13), Mat::Dark},
                {Box(36, -26, 34, 4, 1.5f), Mat::Dark},
                {Box(36, -22, 30, 11, 4), Mat::Wood},
                {Box(66, -19, 32, 5, 1.5f), Mat::Steel},
                {Poly({{86, -19}, {89, -27}, {92, -19}}), Mat::Dark}};
    // Shapes joined with | inside one entry count as a single part: the carrying handle and its
    // two posts share one ramp and one bevel, with no seam where they meet.
    if (kind == "m16")
        return {{Poly({{-48, -18}, {-10, -20}, {-10, -9}, {-48, -5}}), Mat::Black},
                {Poly({{-6, -10}, {4, -10}, {0, 9}, {-10, 9}}), Mat::Black},
                {Poly({{12, -11}, {24, -11}, {27, 13}, {15, 13}}), Mat::Dark},
                {Box(-10, -22, 46, 13), Mat::Black},
                {Box(-6, -31, 32, 5, 2) | Box(-4, -28, 4, 7, 1) | Box(20, -28, 4, 7, 1), Mat::Black},
                {Box(36, -23, 32, 12, 5), Mat::Dark},
                {Box(68, -19, 30, 5, 1.5f), Mat::Steel},
                {Poly({{80, -19}, {84, -29}, {88, -19}}), Mat::Black}};
    // The three long boxes are barrels running from x 14 to 122, in alternating materials so that
    // they stay apart to the eye. The two upright bands follow them in the list and so lie across
    // them. The brass pieces step 9 right and 2 down each time, which makes the belt sag.
    if (kind == "m134")
        return {{Box(-34, -34, 48, 34, 7), Mat::Olive},
                {Box(-24, -44, 30, 5, 2) | Box(-22, -41, 4, 8, 1) | Box(0, -41, 4, 8, 1), Mat::Dark},
                {Box(14, -30, 108, 5, 2), Mat::Steel},
                {Box(14, -23, 108, 5, 2), Mat::Dark},
                {Box(14, -16, 108, 5, 2), Mat::Steel},
                {Box(52, -33, 9, 25, 2), Mat::Dark},
                {Box(96, -33, 9, 25, 2), Mat::Dark},
                {Poly({{-6, 0}, {4, 0}, {2, 12}, {-8, 12}}), Mat::Black},
                {Box(-28, 0, 8, 6, 1) | Box(-19, 2, 8, 6, 1) | Box(-10, 4, 8, 6, 1), Mat::Brass}};
    if (kind == "firegun")
        return {{Box(-44, -34, 30, 30, 11), Mat::Red},
                {Shape::Capsule({-18, -10}, {0, -12}, 3.5f), Mat::Black},
                {Poly({{-6, -10}, {4, -10}, {0, 9}, {-10, 9}}), Mat::Black},
                {Box(-12, -24, 62, 14, 5), Mat::Dark},
                {Box(48, -22, 42, 9, 2), Mat::Steel},
                {Box(88, -24, 9, 13, 2), Mat::Brass},
                {Box(-40, -40, 10, 7, 2), Mat::Brass}};
    if (kind == "bazoka")
        return {{Poly({{-62, -36}, {-48, -32}, {-48, -10}, {-62, -6}}), Mat::Dark},
                {Box(-50, -31, 152, 20, 7), Mat::Olive},
                {Box(-20, -31, 8, 20, 1), Mat::Cuff},
                {Box(60, -31, 8, 20, 1), Mat::Cuff},
                {Box(98, -33, 12, 24, 3), Mat::Dark},
                {Box(8, -42, 14, 11, 2), Mat::Dark},
                {Box(-4, -12, 9, 18, 3), Mat::Black},
                {Box(30, -12, 8, 14, 3), Mat::Black}};
    // The circle at the tip uses Mat::Glow, the one material for which Finish adds a halo around
    // the part.
    if (kind == "stun_gun")
        return {{Poly({{-5, -10}, {5, -10}, {2, 10}, {-8, 10}}), Mat::Dark},
                {Box(-16, -28, 62, 22, 9), Mat::Blue},
                {Box(-8, -34, 32, 7, 3), Mat::Yellow},
                {Box(44, -20, 30, 8, 2), Mat::Steel},
                {Shape::Ring({52, -16}, 7.f, 2.f) | Shape::Ring({62, -16}, 7.f, 2.f), Mat::Brass},
                {Shape::Circle({78, -16}, 6.f), Mat::Glow}};
    // An unknown kind still gets one plain bar. That keeps the list from being empty, so GunBounds
    // returns a real rectangle and the icon scale has a width and height to divide by.
    return {{Box(0, -20, 60, 10), Mat::Steel}};
}

// Scaling comes first, about the origin, which is the grip; then the shape is moved. The grip thus
// lands exactly on at. With scale 2 and at (100, 50), the point (10, -20) goes to (120, 10). The
// other order would scale the position too.
Shape Place(const Shape& s, Vector2 at, float scale) { return s.Scaled(scale, {0, 0}).Translated(at); }

// b must be in image coordinates, after Place. Since the ramp runs over the bounds of the shape
// itself, a thin barrel gets the full change from light to dark just as a tall stock does.
Paint RampPaint(Mat m, const eng::RectF& b) {
    const Ramp r = RampOf(m);
    return Paint::Linear({0, b.y0}, {0, b.y1}, r.light, r.dark);
}

// A part with the house finish: its ramp from light (top) to dark, a bevel
// and a thin darker seam inside the edge.
void Finish(Image& img, const Shape& s, Mat m) {
    const eng::RectF b = s.Bounds();
    img.FillShape(s, RampPaint(m, b));
    const float h = b.y1 - b.y0;
    // The bevel is 18% of the part's height, held between 1.2 and 4. A part 5 high would get 0.9
    // and is raised to 1.2, one 15 high gets 2.7, and one 30 high would get 5.4 and is cut to 4.
    // This keeps thin barrels from being all bevel.
    img.Bevel(s, std::clamp(h * 0.18f, 1.2f, 4.f), {1, 1, 1, 0.55f}, {0, 0, 0, 0.35f});
    img.StrokeShape(s, 1.f, Color{0.08f, 0.06f, 0.08f, 0.55f}, eng::StrokeAlign::Inside);
    if (m == Mat::Glow) img.OuterGlow(s, 6.f, {0.5f, 0.95f, 1.f, 0.8f});
}

// Draws a whole gun with its grip at the given image point. Shadow and ink are made from the union
// of the parts, so the dark outline runs around the gun as a whole and not around every part;
// inside, the parts are separated by the seams from Finish.
void DrawGun(Image& img, std::string_view kind, Vector2 at, float scale, float outline) {
    const Gun g = GunParts(kind);
    std::vector<Shape> all;
    for (const GunPart& p : g) all.push_back(Place(p.shape, at, scale));
    // The margin grows with the outline because the silhouette is offset by that amount just
    // below: an outline of 2.5 gives 10, one of 4 gives 12.
    const Shape silhouette = Shape::UnionAll(all).Baked(int(outline) + 8);
    img.DropShadow(silhouette.Offset(outline), {0.f, outline * 0.6f + 1.f}, outline + 2.f, pal::kShadow);
    img.FillShape(silhouette.Offset(outline), pal::kInk);
    // all was filled in the order of g, so index i means the same part in both; all holds the
    // placed shape, g the material.
    for (size_t i = 0; i < g.size(); ++i) Finish(img, all[i], g[i].mat);
}

// Bounds in the gun's own space, at scale 1 and without outline or shadow. Callers have to leave
// room for those themselves.
eng::RectF GunBounds(std::string_view kind) {
    // Starts inside out, with the minimum far above the maximum, so that the first part replaces
    // all four sides.
    eng::RectF r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const GunPart& p : GunParts(kind)) {
        const eng::RectF b = p.shape.Bounds();
        r = {std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1), std::max(r.y1, b.y1)};
    }
    return r;
}

// ---- the hand ---------------------------------------------------------------------------

void Arm(Image& img, Vector2 shoulder, Vector2 hand) {
    // The elbow sits 45% of the way to the hand and 9 below the shoulder, whatever the hand's
    // height, which gives the arm its bend. The sleeve, cuff and fist are then painted in that
    // order, each covering the end of the one before.
    const Vector2 elbow = shoulder + Vector2{(hand.x - shoulder.x) * 0.45f, 9.f};
    const Shape sleeve = Shape::Capsule(shoulder, elbow, 10.f) | Shape::Capsule(elbow, hand - Vector2{8, 0}, 8.5f);
    Solid(img, sleeve, RampPaint(Mat::Sleeve, sleeve.Bounds()), 2.5f, false, false);
    // Camouflage blotches on the sleeve.
    const Shape spots = Shape::Ellipse(shoulder + Vector2{4, -3}, {5, 3}) |
                        Shape::Ellipse(elbow + Vector2{-3, 2}, {4, 3}) |
                        Shape::Ellipse(elbow + Vector2{10, -4}, {5, 2.5f});
    // Clipped to the sleeve so that blotches near its edge don't spill over the ink line or onto
    // the transparent background.
    img.FillShapeClipped(spots, sleeve, Color::rgb(0x3b4a22, 0.7f));
    // The cuff runs from 12 to 7 left of the hand and so lies over the sleeve's end, which stops
    // at 8 left.
    const Shape cuff = Shape::Capsule(hand - Vector2{12, 0}, hand - Vector2{7, 0}, 8.f);
    Solid(img, cuff, RampPaint(Mat::Cuff, cuff.Bounds()), 2.f, false, false);
    const Shape fist = Shape::Circle(hand + Vector2{1, -1}, 7.5f) | Box(hand.x - 6, hand.y - 9, 13, 10, 4);
    Solid(img, fist, RampPaint(Mat::Skin, fist.Bounds()), 2.5f, false, false);
    img.StrokeShape(Shape::Bar(hand + Vector2{-4, -3}, hand + Vector2{6, -3}, 0.6f), 1.f,
                    Color{0.45f, 0.25f, 0.15f, 0.6f});
}

// The fingers that show in front of the fore-end; the forearm belonging to them is painted behind
// the gun by HandPiece. The box is 15 wide from at.x - 7, and the two lines at -2 and 3 split it
// into three fingers of 5.
void SupportHand(Image& img, Vector2 at) {
    const Shape fingers = Box(at.x - 7, at.y - 6, 15, 11, 5);
    Solid(img, fingers, RampPaint(Mat::Skin, fingers.Bounds()), 2.5f, false, false);
    img.StrokeShape(Shape::Bar(at + Vector2{-2, -5}, at + Vector2{-2, 4}, 0.5f), 1.f, Color{0.45f, 0.25f, 0.15f, 0.5f});
    img.StrokeShape(Shape::Bar(at + Vector2{3, -5}, at + Vector2{3, 4}, 0.5f), 1.f, Color{0.45f, 0.25f, 0.15f, 0.5f});
}

// Draws arm and gun as one picture that turns about the shoulder. The canvas is measured first
// from the gun's bounds, with the shoulder as zero, and everything is then shifted so that the top
// left corner becomes (0, 0).
ArtPiece HandPiece(std::string_view kind) {
    // May be null for a kind without an entry. The gun and the shooting arm are still drawn then;
    // just the supporting hand is left out.
    const GunHandGeom* geom = FindGunHand(kind);
    const eng::RectF gb = GunBounds(kind);
    constexpr float pad = 10.f;
    // The limit of -14 leaves room for the rounded shoulder end of the sleeve, radius 10 plus its
    // outline, when the gun itself doesn't reach back that far. The limits on top and bottom do
    // the same for the arm. The pad then makes space for the gun's outline and shadow.
    const float left = std::min(-14.f, kGripFromShoulder.x + gb.x0) - pad;
    const float right = kGripFromShoulder.x + gb.x1 + pad;
    const float top = std::min(-14.f, kGripFromShoulder.y + gb.y0) - pad;
    const float bottom = std::max(30.f, kGripFromShoulder.y + gb.y1) + pad;
    const int w = int(std::ceil(right - left)), h = int(std::ceil(bottom - top));
    Image img = Canvas(w, h);
    // left and top are at most -24, so the shoulder lies at least 24 inside the canvas on both
    // axes.
    const Vector2 shoulder{-left, -top};
    const Vector2 grip = shoulder + kGripFromShoulder;
    // A foreX of 0 marks a gun held in one hand. The same test guards SupportHand below, so
    // forearm and fingers appear together or not at all.
    if (geom && geom->foreX != 0.f) {
        // The other arm reaches from behind the gun to the fore-end.
        const Vector2 fore = grip + Vector2{geom->foreX, geom->foreY};
        const Shape forearm = Shape::Capsule(fore + Vector2{-20, 16}, fore + Vector2{-2, 4}, 7.5f);
        Solid(img, forearm, RampPaint(Mat::Cuff, forearm.Bounds()), 2.5f, false, false);
    }
    // The order builds the depth: far forearm, gun, fingers of the supporting hand, then the
    // shooting arm on top. Drawing the gun later would hide the hands that hold it.
    DrawGun(img, kind, grip, 1.f, 2.5f);
    if (geom && geom->foreX != 0.f) SupportHand(img, grip + Vector2{geom->foreX, geom->foreY + 1.f});
    Arm(img, shoulder, grip + Vector2{0, -4});
    // The pivot is a fraction of the picture with y counted from the bottom, while the image
    // counts from the top, hence the 1 minus. A shoulder 30 down in a picture 100 high gives 0.7.
    // Dividing by the rounded w and h keeps the pivot exact.
    return Piece(std::move(img), {}, {shoulder.x / float(w), 1.f - shoulder.y / float(h)});
}

ArtPiece IconPiece(std::string_view kind, bool gray) {
    const eng::RectF b = GunBounds(kind);
    constexpr int W = 220, H = 120;
    // The smaller ratio wins, so the gun fits both ways without distortion. The bazoka is 172 by
    // 48: 190 / 172 is about 1.10 and 92 / 48 about 1.92, so its width decides. The box of 190 by
    // 92 leaves 15 at the sides and 14 above and below for outline and shadow.
    const float s = std::min(190.f / (b.x1 - b.x0), 92.f / (b.y1 - b.y0));
    // Places the grip so that the middle of the scaled bounds falls on the middle of the canvas;
    // the grip itself is usually off centre.
    const Vector2 at{W * 0.5f - (b.x0 + b.x1) * 0.5f * s, H * 0.5f - (b.y0 + b.y1) * 0.5f * s};
    Image img = Canvas(W, H);
    DrawGun(img, kind, at, s, 4.f);
    // Colour is removed before the tint. The other way round, desaturating would wipe out the
    // slight blue that the multiply leaves.
    if (gray) {
        img.Desaturate(1.f);
        img.Multiply({0.8f, 0.8f, 0.85f, 1.f});
    }
    return Piece(std::move(img));
}

// A flat picture: the magazine bar fills it from the left.
ArtPiece ShellPiece(std::string_view kind) {
    const eng::RectF b = GunBounds(kind);
    constexpr int W = 184, H = 68;
    // The same fit as in IconPiece, with a tighter box: 7 is left at the sides and 6 above and
    // below, enough for the outline of 2, as there is no shadow here.
    const float s = std::min(170.f / (b.x1 - b.x0), 56.f / (b.y1 - b.y0));
    const Vector2 at{W * 0.5f - (b.x0 + b.x1) * 0.5f * s, H * 0.5f - (b.y0 + b.y1) * 0.5f * s};
    std::vector<Shape> all;
    for (const GunPart& p : GunParts(kind)) all.push_back(Place(p.shape, at, s));
    const Shape sil = Shape::UnionAll(all).Baked(6);
    Image img = Canvas(W, H);
    img.FillShape(sil.Offset(2.f), Color::rgb(0x2a1d0c));
    // One gradient over the full canvas height instead of a ramp per part, so the whole gun reads
    // as a single golden surface.
    img.FillShape(sil, Paint::Linear({0, 0}, {0, float(H)}, Color::rgb(0xfff6c8), Color::rgb(0xf2b632)));
    // With a single fill the parts would merge into a blot; these faint lines inside their edges
    // keep the gun recognisable.
    for (const Shape& part : all)
        img.StrokeShape(part, 1.f, Color{0.45f, 0.27f, 0.05f, 0.45f}, eng::StrokeAlign::Inside);
    return Piece(std::move(img));
}

// ---- flashes and shots ---------------------------------------------------------------------

ArtPiece FlashPiece(Color core, Color outer, uint32_t seed) {
    // Builds a half star opening to the right from the muzzle point c. The core colour fades into
    // the outer one, and the seed varies the lengths of the tips, so flashes differ in outline as
    // well as in colour.
    constexpr int W = 48, H = 36;
    Image img = Canvas(W, H);
    const Vector2 c{10, H * 0.5f};
    std::vector<Vector2> pts;
    const int tips = 9;
    for (int i = 0; i < tips * 2; ++i) {
        // The 18 points fan from straight up (-90) to straight down (90) in steps of about 10.6
        // degrees.
        const float a = -90.f + 180.f * float(i) / float(tips * 2 - 1);
        const float jitter = 0.75f + 0.25f * eng::ValueNoise(float(i) * 1.7f, 0.f, seed);
        // Even points are tips, odd ones notches. The last factor shortens the sides: at 90
        // degrees it is 0.45, so a tip of 34 shrinks to 15.3 before jitter, while straight ahead
        // it is close to 1.
        const float r = (i % 2 == 0 ? 34.f : 12.f) * jitter * (1.f - 0.55f * std::fabs(a) / 90.f);
        pts.push_back(c + Vector2{std::cos(a * eng::mathf::Deg2Rad) * r, std::sin(a * eng::mathf::Deg2Rad) * r * 0.8f});
    }
    // Closes the star behind the muzzle. The loop ended on the lower side, so the lower point has
    // to come first; swapped, the outline would cross itself.
    pts.push_back(c + Vector2{-4, 6});
    pts.push_back(c + Vector2{-4, -6});
    const Shape star = Shape::Polygon(pts);
    img.OuterGlow(star, 5.f, WithAlpha(outer, 0.6f));
    img.FillShape(star, Paint::Radial(c, 30.f, {{0.f, core}, {0.5f, outer}, {1.f, WithAlpha(outer, 0.7f)}}));
    img.FillShape(Shape::Ellipse(c + Vector2{4, 0}, {8, 5}), {1, 1, 1, 0.9f});
    // The pivot lies on c, near the left edge (10 / 48), so the flash spreads forward from the
    // point where it is placed.
    return Piece(std::move(img), {}, {c.x / W, 0.5f});
}

// A tracer: a bright core at the head, a glowing tail fading behind it.
ArtPiece TracerPiece(int length, Color glow) {
    // Length must be well above 11: the head sits 7 from the right edge and has to stay to the
    // right of both the tail's start at 4 and the core's start at 35% of the width. For 48 the
    // head is at 41 and the core starts at 16.8.
    const int W = length, H = 18;
    Image img = Canvas(W, H);
    const float cy = H * 0.5f, head = float(W) - 7.f;
    const Shape tail = Shape::Capsule({4, cy}, {head, cy}, 4.5f);
    img.OuterGlow(tail, 3.f, WithAlpha(glow, 0.35f));
    img.FillShape(tail, Paint::Linear({4, 0}, {head, 0}, WithAlpha(glow, 0.f), WithAlpha(glow, 0.95f)));
    const Shape core = Shape::Capsule({float(W) * 0.35f, cy}, {head, cy}, 2.4f);
    img.FillShape(core, Paint::Linear({float(W) * 0.35f, 0}, {head, 0}, {1, 1, 0.8f, 0.1f}, {1, 1, 1, 1}));
    img.OuterGlow(Shape::Circle({head, cy}, 3.f), 4.f, WithAlpha(glow, 0.9f));
    img.FillCircle({head, cy}, 3.2f, Color::white());
    // The pivot is the head, so a tracer's position is its tip and the tail trails behind,
    // whatever the length. For 48 that is 41 / 48, about 0.85.
    return Piece(std::move(img), {}, {head / float(W), 0.5f});
}

ArtPiece PelletPiece() {
    constexpr int W = 60, H = 46;
    Image img = Canvas(W, H);
    const Vector2 pellets[] = {{50, 23}, {42, 13}, {44, 33}, {34, 22}, {33, 8}, {30, 37}, {24, 16}, {22, 30}};
    // Trails get a pass of their own before the pellets, so no trail can cross a pellet, in
    // whatever order the table is written.
    for (const Vector2& p : pellets) {
        img.FillShape(Shape::Capsule(p - Vector2{14, 0}, p, 2.2f),
                      Paint::Linear(p - Vector2{14, 0}, p, {1.f, 0.85f, 0.5f, 0.f}, {1.f, 0.9f, 0.6f, 0.55f}));
    }
    for (const Vector2& p : pellets) {
        const Shape s = Shape::Circle(p, 3.2f);
        img.FillShape(s.Offset(1.2f), pal::kInk);
        img.FillShape(s, Paint::Radial(p - Vector2{1, 1}, 3.5f, Color::rgb(0xf4f6f8), Color::rgb(0x5f6872)));
    }
    return Piece(std::move(img), {}, {0.8f, 0.5f});
}

ArtPiece SparkPiece() {
    constexpr int W = 28, H = 28;
    Image img = Canvas(W, H);
    // The circle fills in the middle of the star, so the thin rays grow out of a solid core.
    const Shape s = Shape::Star({14, 14}, 12.f, 4.f, 4, -45.f) | Shape::Circle({14, 14}, 5.f);
    img.OuterGlow(s, 5.f, {0.3f, 0.8f, 1.f, 0.8f});
    img.FillShape(s, Paint::Radial({14, 14}, 12.f, Color::white(), Color::rgb(0x4fc8ff)));
    return Piece(std::move(img));
}

ArtPiece FlamePiece() {
    constexpr int W = 44, H = 44;
    Image img = Canvas(W, H);
    const Vector2 c{22, 22};
    std::vector<Vector2> pts;
    // Points stand 20 degrees apart and alternate between a long and a short radius. The count has
    // to stay even, or two long ones would meet where the ring closes. The noise seed is fixed, so
    // the flame has the same shape on each run.
    for (int i = 0; i < 18; ++i) {
        const float a = 360.f * float(i) / 18.f;
        const float r = (i % 2 ? 13.f : 19.f) * (0.85f + 0.3f * eng::ValueNoise(float(i) * 2.1f, 3.f, 77));
        pts.push_back(c + Vector2{std::cos(a * eng::mathf::Deg2Rad) * r, std::sin(a * eng::mathf::Deg2Rad) * r});
    }
    const Shape blob = Shape::Polygon(pts).Offset(1.5f);
    img.OuterGlow(blob, 4.f, {1.f, 0.45f, 0.1f, 0.55f});
    img.FillShape(blob, Paint::Radial(c, 21.f,
                                      {{0.f, Color::rgb(0xfffbe0)},
                                       {0.35f, Color::rgb(0xffd23a)},
                                       {0.7f, Color::rgb(0xff7a1a)},
                                       {1.f, Color::rgb(0xd8321a, 0.85f)}}));
    return Piece(std::move(img));
}

ArtPiece RocketPiece() {
    // Painted from the back forward, with the nose pointing right. The body covers the inner ends
    // of the fins, and the nose starts at 50 while the body ends at 52, so the overlap hides the
    // join.
    constexpr int W = 66, H = 22;
    Image img = Canvas(W, H);
    const float cy = H * 0.5f;
    const Shape flame = Shape::Polygon({{2, cy}, {16, cy - 5}, {16, cy + 5}});
    img.FillShape(flame.Offset(1.f), Paint::Linear({2, 0}, {16, 0}, {1.f, 0.5f, 0.1f, 0.f}, {1.f, 0.8f, 0.3f, 1.f}));
    const Shape fins = Shape::Polygon({{14, cy - 9}, {24, cy - 3}, {24, cy + 3}, {14, cy + 9}, {18, cy}});
    Solid(img, fins, RampPaint(Mat::Dark, fins.Bounds()), 1.5f, false, false);
    const Shape body = Box(18, cy - 4.5f, 34, 9, 3);
    Solid(img, body, RampPaint(Mat::Olive, body.Bounds()), 1.5f, false, false);
    const Shape nose = Shape::Polygon({{50, cy - 4.5f}, {56, cy - 4}, {63, cy}, {56, cy + 4}, {50, cy + 4.5f}});
    Solid(img, nose, RampPaint(Mat::Red, nose.Bounds()), 1.5f, false, false);
    img.FillShape(Box(30, cy - 4.5f, 3, 9, 0), Color::rgb(0xfff07a));
    return Piece(std::move(img), {}, {0.6f, 0.5f});
}

ArtPiece SmokePiece() {
    constexpr int W = 44, H = 44;
    Image img = Canvas(W, H);
    // The four circles are joined before filling. Filled one by one, their partly transparent
    // colours would add up and show darker patches where they overlap.
    const Shape puff = Shape::Circle({22, 24}, 12.f) | Shape::Circle({14, 20}, 8.f) | Shape::Circle({29, 17}, 9.f) |
                       Shape::Circle({19, 13}, 7.f);
    img.OuterGlow(puff, 4.f, {0.85f, 0.85f, 0.85f, 0.35f});
    img.FillShape(puff, Paint::Radial({18, 14}, 22.f, Color::rgb(0xf4f4f2, 0.95f), Color::rgb(0x9a9a98, 0.8f)));
    return Piece(std::move(img));
}

// A bolt across the whole width, stretched along the shot by the line.
ArtPiece ThunderPiece(uint32_t seed) {
    constexpr int W = 256, H = 40;
    Image img = Canvas(W, H);
    std::vector<Vector2> pts;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        const float x = float(W) * float(i) / float(n);
        // The first and last points stay at mid height, so the bolt starts and ends on the line of
        // the shot however jagged it is between. The points in between are shifted by noise around
        // that height.
        const float edge = (i == 0 || i == n) ? 0.f : 1.f;
        pts.push_back({x, H * 0.5f + edge * (eng::ValueNoise(float(i) * 1.3f, 0.5f, seed) - 0.5f) * 26.f});
    }
    // The same path three times, from wide and faint to thin and white; the later strokes leave
    // the earlier ones visible as a glow at the sides.
    img.DrawPolyline(pts, 9.f, Color{0.35f, 0.8f, 1.f, 0.35f});
    img.DrawPolyline(pts, 4.5f, Color{0.6f, 0.92f, 1.f, 0.9f});
    img.DrawPolyline(pts, 2.f, Color::white());
    // A forked twig or two.
    for (int i : {4, 9}) {
        const Vector2 a = pts[size_t(i)];
        const Vector2 b = a + Vector2{18.f, (eng::ValueNoise(float(i), 9.f, seed) - 0.5f) * 30.f};
        img.DrawLine(a, b, 2.5f, Color{0.7f, 0.95f, 1.f, 0.8f});
    }
    return Piece(std::move(img));
}

// ---- the battle screen's pieces -------------------------------------------------------------

ArtPiece ZombieHeadPiece() {
    constexpr int S = 64;
    Image img = Canvas(S, S);
    const Shape head = Shape::Ellipse({32, 32}, {22, 24}) | Box(14, 34, 36, 18, 9);
    Solid(img, head, Paint::Linear({0, 8}, {0, 56}, Color::rgb(0xa8d46a), Color::rgb(0x4f7a2a)), 3.f, false, true);
    img.FillShape(Shape::Circle({23, 30}, 7.f), Color::rgb(0xfff7c8));
    img.FillShape(Shape::Circle({42, 28}, 5.5f), Color::rgb(0xfff7c8));
    img.FillShape(Shape::Circle({24, 31}, 2.5f), Color::rgb(0xb01818));
    img.FillShape(Shape::Circle({41, 29}, 2.2f), Color::rgb(0xb01818));
    img.FillShape(Shape::Polygon({{20, 44}, {44, 42}, {40, 49}, {24, 50}}), Color::rgb(0x3a1010));
    // Teeth 4 wide at a spacing of 6, which leaves gaps of 2. They hang from the upper edge of the
    // mouth and must be drawn after it.
    for (float x : {26.f, 32.f, 38.f}) img.FillShape(Box(x - 2, 42, 4, 4, 1), Color::rgb(0xfff2d0));
    img.StrokeShape(Shape::Bar({16, 18}, {26, 14}, 0.6f), 1.5f, Color::rgb(0x2e4a18));
    return Piece(std::move(img));
}

ArtPiece SkullPiece() {
    constexpr int S = 64;
    Image img = Canvas(S, S);
    // A round skull joined with a jaw box that ends at y 54; the tooth lines below run from 47
    // down to exactly that edge.
    const Shape skull = Shape::Circle({32, 28}, 21.f) | Box(20, 36, 24, 18, 6);
    Solid(img, skull, Paint::Linear({0, 6}, {0, 56}, Color::rgb(0xffffff), Color::rgb(0xc9c2b6)), 3.f, false, true);
    const Shape eyes = Shape::Ellipse({24, 30}, {6, 7}) | Shape::Ellipse({40, 30}, {6, 7});
    img.FillShape(eyes, Color::rgb(0x2a0808));
    img.FillShape(Shape::Circle({24, 31}, 2.5f) | Shape::Circle({40, 31}, 2.5f), Color::rgb(0xff3a2a));
    img.FillShape(Shape::Polygon({{32, 36}, {28, 43}, {36, 43}}), Color::rgb(0x2a0808));
    for (float x : {26.f, 32.f, 38.f}) img.FillShape(Box(x - 1, 47, 2, 7, 0), Color::rgb(0x6a5f55));
    return Piece(std::move(img));
}

ArtPiece ReloadPiece() {
    constexpr int S = 64;
    Image img = Canvas(S, S);
    // The arcs leave gaps of 40 degrees on both sides, from 340 to 20 and from 160 to 200. The
    // second arrowhead is the first turned half round about (32, 32): (56, 22) becomes (8, 42).
    // Change both together to keep the symmetry.
    const Shape arcs = Shape::Arc({32, 32}, 17.f, 4.5f, 200.f, 340.f) | Shape::Arc({32, 32}, 17.f, 4.5f, 20.f, 160.f);
    const Shape heads = Shape::Polygon({{44, 14}, {56, 22}, {42, 28}}) | Shape::Polygon({{20, 50}, {8, 42}, {22, 36}});
    // Arcs and heads go in as one shape, so the glyph is handled as a whole and no edge shows
    // between an arc and its arrowhead.
    IconGlyph(img, arcs | heads, 3.5f);
    return Piece(std::move(img));
}

ArtPiece WallPiece() {
    constexpr int S = 72;
    Image img = Canvas(S, S);
    const Color sand = Color::rgb(0xd9b77a), sandDark = Color::rgb(0x9b7438);
    // A row holds the x of its first bag, its y, and one less than its number of bags. Bags are 24
    // wide at steps of 20, so neighbours overlap by 4 and the right one covers the left.
    const float rows[3][3] = {{10, 50, 3}, {16, 34, 2}, {22, 18, 1}};
    for (const auto& r : rows) {
        const float y = r[1];
        for (int i = 0; i < int(r[2]) + 1; ++i) {
            const float x = r[0] + 20.f * float(i);
            const Shape bag = Box(x - 2, y, 24, 16, 7);
            Solid(img, bag, Paint::Linear({0, y}, {0, y + 16}, sand, sandDark), 2.5f, false, i == 0);
        }
    }
    return Piece(std::move(img));
}

// The bar fills its canvas to the edges, without outline or margin, since BarFrame draws the
// surround separately. The base colour sits at 45% of the height, a little above the middle.
ArtPiece BarFill(int w, int h, Color light, Color base, Color dark) {
    Image img = Canvas(w, h);
    const Shape s = Box(0, 0, float(w), float(h), float(h) * 0.35f);
    img.FillShape(s, Paint::Linear({0, 0}, {0, float(h)}, {{0.f, light}, {0.45f, base}, {1.f, dark}}));
    // The gloss covers about the top third and is clipped to the bar, so it can't stick out past
    // the rounded ends.
    img.FillShapeClipped(Box(3, 2, float(w) - 6, float(h) * 0.35f, float(h) * 0.15f), s, {1, 1, 1, 0.3f});
    return Piece(std::move(img));
}

ArtPiece BarFrame() {
    Image img = Canvas(48, 28);
    const Shape s = Box(2, 2, 44, 24, 10);
    img.FillShape(s.Offset(1.5f), pal::kInk);
    img.FillShape(s, Paint::Linear({0, 2}, {0, 26}, Color::rgb(0x1a1d26), Color::rgb(0x363b4a)));
    img.StrokeShape(s.Offset(-2.f), 1.f, {1, 1, 1, 0.12f});
    // The borders of 12 take in the margin of 2 and the corner radius of 10, so the corners stay
    // outside the part that stretches. A larger radius needs larger borders.
    return Piece(std::move(img), {12, 12, 12, 12});
}

ArtPiece GunPlate() {
    Image img = Canvas(64, 48);
    const Shape s = Box(3, 3, 58, 42, 14);
    img.DropShadow(s, {0, 3}, 4.f, pal::kShadow);
    img.FillShape(s.Offset(2.f), pal::kInk);
    img.FillShape(s, Paint::Linear({0, 3}, {0, 45}, Color::rgb(0x4a5366, 0.92f), Color::rgb(0x232833, 0.92f)));
    img.StrokeShape(s.Offset(-2.5f), 1.5f, {1, 1, 1, 0.18f});
    // Same reasoning as in BarFrame: margin 3 and radius 14 make 17, and 18 covers them.
    return Piece(std::move(img), {18, 18, 18, 18});
}

// The barrel to shoot at the start: red with a hazard band and a bull's-eye.
ArtPiece StartTargetPiece() {
    constexpr int W = 104, H = 122;
    Image img = Canvas(W, H);
    // The ground shadow goes first, so the barrel hides its upper half.
    img.FillShape(Shape::Ellipse({52, 112}, {40, 8}), {0, 0, 0, 0.3f});
    const Shape body = Box(14, 14, 76, 98, 12);
    Solid(img, body,
          Paint::Linear({14, 0}, {90, 0},
                        {{0.f, Color::rgb(0x8e1a14)},
                         {0.3f, Color::rgb(0xe8412e)},
                         {0.6f, Color::rgb(0xc62a1e)},
                         {1.f, Color::rgb(0x6e120e)}}),
          3.5f, false, true);
    for (float y : {30.f, 92.f}) img.FillShapeClipped(Box(10, y, 84, 6, 2), body, Color::rgb(0x5a0e0a, 0.8f));
    const Shape band = Box(14, 50, 76, 22, 0);
    img.FillShapeClipped(band, body, Color::rgb(0xffc21f));
    // Slanted stripes 8 wide, one every 16, leaning 10 to the right towards the top. The first
    // begins left of the barrel and the last runs past its right edge; the clip to body and band
    // trims both.
    for (int i = 0; i < 6; ++i) {
        const float x = 8.f + 16.f * float(i);
        img.FillShapeClipped(Shape::Polygon({{x, 72}, {x + 8, 72}, {x + 18, 50}, {x + 10, 50}}), body & band,
                             Color::rgb(0x24191f));
    }
    // The middle of the hazard band: 50 + 22 / 2 is 61, and 14 + 76 / 2 is 52. The rings are then
    // painted from large to small, as each covers the centre of the one before.
    const Vector2 c{52, 61};
    img.FillShape(Shape::Circle(c, 15.f).Offset(2.f), pal::kInk);
    img.FillShape(Shape::Circle(c, 15.f), Color::white());
    img.FillShape(Shape::Circle(c, 10.f), Color::rgb(0xe3342a));
    img.FillShape(Shape::Circle(c, 5.f), Color::white());
    img.FillShape(Shape::Circle(c, 2.2f), Color::rgb(0xe3342a));
    img.FillShape(Shape::Ellipse({52, 16}, {36, 6}), Color::rgb(0xff8a6a, 0.7f));
    // The pivot is 10 above the lower edge, at y 112, where the barrel's body ends. The target
    // thus stands on its position, and the shadow spreads around that point.
    return Piece(std::move(img), {}, {0.5f, 10.f / H});
}

ArtPiece StartBarBack() {
    Image img = Canvas(64, 14);
    // The trough is 60 by 10. StartBarFill is 58 by 8, which leaves a rim of 1 all round when it
    // is centred inside; resize the two together.
    const Shape s = Box(2, 2, 60, 10, 4);
    img.FillShape(s.Offset(1.5f), pal::kInk);
    img.FillShape(s, Color::rgb(0x2a2a33));
    return Piece(std::move(img));
}

ArtPiece StartBarFill() {
    Image img = Canvas(58, 8);
    img.FillShape(Box(0, 0, 58, 8, 3), Paint::Linear({0, 0}, {0, 8}, Color::rgb(0xffa07a), Color::rgb(0xc8241a)));
    // The pivot is the middle of the left edge, so scaling the width shortens the bar from the
    // right while its left end stays put.
    return Piece(std::move(img), {}, {0.f, 0.5f});
}

// Lists what can be drawn without drawing it: each entry pairs a name with a function that makes
// the picture when called. The list is matched with kBattleGunArtNames in BuildBattleGunArt, so
// keep the names in step with that table.
void AddRecipes(Recipes& r) {
    for (std::string_view k : kGunKinds) {
        // An owned copy, captured by value in the four functions below. They run after this loop
        // has ended, when a reference to the loop variable would dangle.
        const std::string kind(k);
        r.push_back({"hand/" + kind, [kind] { return HandPiece(kind); }});
        r.push_back({"gun/" + kind, [kind] { return IconPiece(kind, false); }});
        r.push_back({"gun/" + kind + "_gray", [kind] { return IconPiece(kind, true); }});
        r.push_back({"shell/" + kind, [kind] { return ShellPiece(kind); }});
    }
    r.push_back({"hand/muzzle_flash", [] { return FlashPiece(Color::rgb(0xfffbe0), Color::rgb(0xffa41f), 3); }});
    r.push_back({"hand/muzzle_spark", [] { return FlashPiece(Color::white(), Color::rgb(0x3fc8ff), 5); }});
    r.push_back({"hand/muzzle_fire", [] { return FlashPiece(Color::rgb(0xfff2a0), Color::rgb(0xff5a12), 7); }});
    r.push_back({"bullet/small", [] { return TracerPiece(48, Color::rgb(0xffa41f)); }});
    r.push_back({"bullet/rifle", [] { return TracerPiece(64, Color::rgb(0xffcc33)); }});
    r.push_back({"bullet/pellet", [] { return PelletPiece(); }});
    r.push_back({"bullet/spark", [] { return SparkPiece(); }});
    r.push_back({"bullet/flame", [] { return FlamePiece(); }});
    r.push_back({"bullet/rocket", [] { return RocketPiece(); }});
    r.push_back({"shot/smoke", [] { return SmokePiece(); }});
    // Two seeds give two differently shaped bolts from the same code.
    r.push_back({"shot/thunder_1", [] { return ThunderPiece(11); }});
    r.push_back({"shot/thunder_2", [] { return ThunderPiece(23); }});
    r.push_back({"hud/zombie_head", [] { return ZombieHeadPiece(); }});
    r.push_back({"hud/skull", [] { return SkullPiece(); }});
    r.push_back({"hud/reload", [] { return ReloadPiece(); }});
    r.push_back({"hud/wall", [] { return WallPiece(); }});
    r.push_back({"hud/bar_hp",
                 [] { return BarFill(300, 30, Color::rgb(0xc8ff7a), Color::rgb(0x4fc22e), Color::rgb(0x23711a)); }});
    r.push_back({"hud/bar_wave",
                 [] { return BarFill(320, 22, Color::rgb(0xfff38a), Color::rgb(0xffb41a), Color::rgb(0xbd6d0b)); }});
    r.push_back({"hud/bar_boss",
                 [] { return BarFill(340, 28, Color::rgb(0xff9a7a), Color::rgb(0xe3342a), Color::rgb(0x7a1218)); }});
    r.push_back({"hud/bar_frame", [] { return BarFrame(); }});
    r.push_back({"hud/gun_plate", [] { return GunPlate(); }});
    r.push_back({"battlefield/start_target", [] { return StartTargetPiece(); }});
    r.push_back({"battlefield/start_bar_back", [] { return StartBarBack(); }});
    r.push_back({"battlefield/start_bar_fill", [] { return StartBarFill(); }});
}

}  // namespace

// Collects the recipes, picks the jobs by name and hands them to DrawAndAdd with the thread count.
// The drawing functions above work on their own local image and keep no changing state between
// calls; a new one should do the same, as jobs may run side by side.
void BuildBattleGunArt(int threads) {
    Recipes list;
    AddRecipes(list);
    DrawAndAdd(JobsFor(list, kBattleGunArtNames), threads);
}

}  // namespace barricade::content::art
