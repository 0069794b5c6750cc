// Panels, frames, buttons, tabs, bars, slots: the sliced parts of the kit.
#include <cmath>

#include "content/art/kit.h"
#include "content/art/ui_parts.h"

namespace barricade::content::art {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::SpriteBorders;
using eng::StrokeAlign;
using eng::Vector2;

namespace {

// Lower colour of the tan rim in both Panel and the ordinary DayCell, so a change here alters the
// two together.
constexpr Color kTanDark = Color::rgb(0x9c5a24);

Image Button(const Tone& t) {
    Image img = Canvas(200, 104);
    // The body spans y 4 to 94 of a 104 px canvas, so there is more free room below it than above.
    GlossyBody(img, Shape::RoundRect(6, 4, 188, 90, 28), t, 4.f, 8.f);
    return img;
}

Image RoundButton(const Tone& t) {
    Image img = Canvas(128, 128);
    GlossyBody(img, Shape::Circle({64, 60}, 56), t, 4.f, 7.f);
    return img;
}

// A flat-bottomed shape with rounded top corners.
Shape TopRounded(float x, float y, float w, float h, float r) {
    // The first rectangle is r taller than asked, which pushes its round lower corners below y +
    // h; the second cuts it off flat there. The second is 1 px wider on the left, right and top so
    // that it trims nothing else. For (4, 4, 172, 80, 24) a 104 px tall shape is cut at y 84.
    return Shape::RoundRect(x, y, w, h + r, r) & Shape::RoundRect(x - 1, y - 1, w + 2, h + 1);
}

Image Tab(bool on) {
    Image img = Canvas(180, 84);
    // The outline ends at y 84, the canvas height, so the tab has no bottom edge and can join what
    // lies beneath it.
    const Shape outer = TopRounded(4, 4, 172, 80, 24);
    // The shadow is shifted up, since the tab's open side is at the bottom.
    img.DropShadow(outer, {0, -2}, 5, {0, 0, 0, 0.25f});
    img.FillShape(outer, pal::kInk);
    // The face would end at y 88, past the canvas, so no ink line shows along the bottom. Ending
    // it higher would draw a dark bar between the tab and its page.
    const Shape face = TopRounded(8, 8, 164, 80, 20);
    // The two states differ in colour and highlight strength, not in geometry, so swapping the
    // sprites does not move the tab.
    const Color top = on ? Color::rgb(0xfff3cf) : Color::rgb(0xb98a5a);
    const Color bottom = on ? Color::rgb(0xf4d79b) : Color::rgb(0x8a5f38);
    img.FillShape(face, Paint::Linear({0, 8}, {0, 84}, top, bottom));
    img.FillShapeClipped(TopRounded(14, 12, 152, 22, 14), face,
                         Paint::Linear({0, 12}, {0, 34}, {1, 1, 1, on ? 0.6f : 0.25f}, {1, 1, 1, 0.05f}));
    img.Bevel(face, 5, {1, 1, 1, on ? 0.7f : 0.35f}, {0, 0, 0, 0.2f});
    return img;
}

// Pill-shaped trough for progress bars.
Image BarBg() {
    Image img = Canvas(96, 44);
    const Shape outer = Shape::RoundRect(2, 2, 92, 40, 20);
    img.FillShape(outer, pal::kInk);
    // Shrinking by 3 leaves a 3 px ink rim and an interior from (5, 5) to (91, 39). BarFill is
    // sized against these edges.
    const Shape in = outer.Offset(-3);
    img.FillShape(in, Paint::Linear({0, 5}, {0, 39}, Color::rgb(0x141827), Color::rgb(0x2c3450)));
    img.InnerShadow(in, {0, 3}, 4, {0, 0, 0, 0.7f});
    // The usual bevel is turned round: the lit side is transparent and the shaded side is white,
    // so light catches the lower lip and the trough looks sunken.
    img.Bevel(in, 3, {0, 0, 0, 0.0f}, {1, 1, 1, 0.18f});
    return img;
}

// Same frame as BarBg, so a fill laid over the trough lines up exactly.
Image BarFill(const Tone& t) {
    Image img = Canvas(96, 44);
    // The fill spans (7, 7) to (89, 37), which leaves 2 px of trough showing all round inside
    // BarBg's interior. Radius 15 is half the height of 30, so the ends are full half circles.
    // Change either shape and the other has to follow.
    const Shape in = Shape::RoundRect(7, 7, 82, 30, 15);
    img.FillShape(in, Paint::Linear({0, 7}, {0, 37}, {{0.f, t.light}, {0.5f, t.base}, {1.f, t.dark}}));
    img.FillShapeClipped(Shape::RoundRect(11, 9, 74, 11, 5.5f), in,
                         Paint::Linear({0, 9}, {0, 20}, {1, 1, 1, 0.65f}, {1, 1, 1, 0.15f}));
    // The stroke lies inside the edge, so it does not eat into the 2 px gap to the trough.
    img.StrokeShape(in, 1.5f, eng::WithAlpha(eng::Shade(t.dark, -0.4f), 0.8f), StrokeAlign::Inside);
    return img;
}

Image Panel() {
    Image img = Canvas(160, 160);
    const Shape outer = Shape::RoundRect(4, 4, 152, 146, 30);
    img.DropShadow(outer, {0, 5}, 7, pal::kShadow);
    img.FillShape(outer, pal::kInk);
    // The panel is built as nested insets of one outline, widest first: ink down to 4, tan rim
    // from 4 to 15, a 2 px ink line from 15 to 17, then the cream face. The visible widths are the
    // differences between successive offsets.
    const Shape rim = outer.Offset(-4);
    img.FillShape(rim, Paint::Linear({0, 8}, {0, 146}, Color::rgb(0xf3b765), kTanDark));
    img.Bevel(rim, 5, {1, 1, 0.9f, 0.6f}, {0.2f, 0.05f, 0, 0.35f});
    const Shape face = outer.Offset(-15);
    img.FillShape(face, pal::kInk);
    const Shape face2 = outer.Offset(-17);
    img.FillShape(face2, Paint::Linear({0, 20}, {0, 135}, pal::kCream, pal::kParchment));
    img.InnerShadow(face2, {0, 4}, 6, {0.35f, 0.18f, 0.05f, 0.45f});
    return img;
}

Image PanelDark() {
    Image img = Canvas(128, 128);
    const Shape outer = Shape::RoundRect(2, 2, 124, 124, 22);
    img.FillShape(outer, eng::WithAlpha(pal::kInk, 0.95f));
    const Shape in = outer.Offset(-3);
    img.FillShape(in, Paint::Linear({0, 5}, {0, 123}, Color::rgb(0x1f2740), Color::rgb(0x34406a)));
    img.InnerShadow(in, {0, 5}, 8, {0, 0, 0, 0.6f});
    // The pale blue goes in the bevel's shaded slot, so the lower edge catches the light and the
    // panel reads as recessed, as in BarBg.
    img.Bevel(in, 4, {0, 0, 0, 0.1f}, {0.7f, 0.8f, 1.f, 0.22f});
    return img;
}

// Four mitred boards around a hole; grain follows each board.
void MitredFrame(Image& img, const Shape& outer, float band, const Paint& horiz, const Paint& vert, bool wood) {
    // The frame is built from the bounding box of outer, so the shape should be an upright
    // rectangle, with or without round corners. The band must be less than half of either side, or
    // the inner edges cross and the hole gets a negative size.
    const eng::RectF b = outer.Bounds();
    const float x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
    const float ix0 = x0 + band, iy0 = y0 + band, ix1 = x1 - band, iy1 = y1 - band;
    // The boards stop 3 px short of the outer edge. This function does not paint that rim, so
    // callers fill outer with ink beforehand and the ink shows through as the outline. The area
    // also gives the sharp trapezoids the rounded corners of outer.
    const Shape area = outer.Offset(-3.f);
    // Each board is a trapezoid from an outer edge to the matching inner one. The band is the same
    // on both axes, so neighbours meet on a 45 degree diagonal.
    const Shape top = Shape::Polygon({{x0, y0}, {x1, y0}, {ix1, iy0}, {ix0, iy0}});
    const Shape bottom = Shape::Polygon({{x0, y1}, {ix0, iy1}, {ix1, iy1}, {x1, y1}});
    const Shape left = Shape::Polygon({{x0, y0}, {ix0, iy0}, {ix0, iy1}, {x0, y1}});
    const Shape right = Shape::Polygon({{x1, y0}, {x1, y1}, {ix1, iy1}, {ix1, iy0}});
    const Shape hole = Shape::RoundRect(ix0, iy0, ix1 - ix0, iy1 - iy0, 6);
    const Shape boards[] = {top, bottom, left, right};
    for (int i = 0; i < 4; ++i) {
        const Shape board = (boards[i] & area) - hole;
        // Growing each board by half a pixel makes neighbours overlap slightly, so the soft edges
        // leave no ink hairline along the mitre. Indices 0 and 1 are the top and bottom boards and
        // take the horizontal paint.
        img.FillShape(board.Offset(0.5f), i < 2 ? horiz : vert);
        img.Bevel(board, 5, {1, 0.95f, 0.8f, wood ? 0.45f : 0.6f}, {0.15f, 0.05f, 0, 0.45f});
    }
    // The joints are drawn after all four boards, since a later board's fill and bevel would cover
    // part of the line. Clipping to area keeps the round line ends off the outer rim.
    for (auto [a, c] : {std::pair<Vector2, Vector2>{{x0, y0}, {ix0, iy0}},
                        {{x1, y0}, {ix1, iy0}},
                        {{x0, y1}, {ix0, iy1}},
                        {{x1, y1}, {ix1, iy1}}})
        img.FillShapeClipped(Shape::Capsule(a, c, 1.1f), area, {0.1f, 0.03f, 0, 0.7f});
    // Outside the hole means on the boards, so the 3 px line frames the opening without narrowing
    // it.
    img.StrokeShape(hole, 3.f, pal::kInk, StrokeAlign::Outside);
}

Image FrameWood() {
    Image img = Canvas(192, 192);
    const Shape outer = Shape::RoundRect(4, 4, 184, 180, 12);
    // The middle is cut out so the shadow comes from a ring and not from a solid plate. This cut
    // is 4 px smaller on each side than the real opening, 44 to 148 across against 40 to 152.
    img.DropShadow(outer - Shape::RoundRect(44, 44, 104, 100, 6), {0, 5}, 7, pal::kShadow);
    // The cut has to match the hole MitredFrame works out from the band: 4 + 36 = 40 on the left
    // and top, 188 - 36 = 152 on the right and 184 - 36 = 148 at the bottom. Change the band and
    // this rectangle must change too, or ink shows in the opening or goes missing under the
    // boards.
    img.FillShape(outer - Shape::RoundRect(40, 40, 112, 108, 6), pal::kInk);
    MitredFrame(img, outer, 36, WoodPaint(pal::kWood, false, 11), WoodPaint(pal::kWood, true, 12), true);
    for (Vector2 c : {Vector2{20, 20}, {172, 20}, {20, 168}, {172, 168}}) Nail(img, c, 4.5f);
    return img;
}

Image FrameMetal() {
    Image img = Canvas(192, 192);
    const Shape outer = Shape::RoundRect(4, 4, 184, 180, 16);
    img.DropShadow(outer - Shape::RoundRect(44, 44, 104, 100, 6), {0, 5}, 7, pal::kShadow);
    // With a band of 34 the opening runs from 38 to 154 across and 38 to 150 down, which is this
    // rectangle.
    img.FillShape(outer - Shape::RoundRect(38, 38, 116, 112, 6), pal::kInk);
    MitredFrame(img, outer, 34, MetalPaint(pal::kSteel, 4, 40, 5), MetalPaint(pal::kSteel, 4, 184, 6), false);
    for (Vector2 c : {Vector2{21, 21}, {171, 21}, {21, 167}, {171, 167}}) Rivet(img, c, 6.f);
    return img;
}

Image PopupFrame() {
    Image img = Canvas(320, 320);
    const Shape outer = Shape::RoundRect(6, 6, 308, 302, 26);
    img.DropShadow(outer, {0, 8}, 10, {0, 0, 0, 0.5f});
    img.FillShape(outer, pal::kInk);
    MitredFrame(img, outer, 34, WoodPaint(Color::rgb(0x9b5a2a), false, 21), WoodPaint(Color::rgb(0x9b5a2a), true, 22),
                true);
    // The face fills the opening exactly: 6 + 34 = 40 on the left and top, 314 - 34 = 280 on the
    // right and 308 - 34 = 274 at the bottom. It comes after MitredFrame so its inner shadow lies
    // over the finished boards' edge line, not under it.
    const Shape face = Shape::RoundRect(40, 40, 240, 234, 8);
    img.FillShape(face, Paint::Linear({0, 40}, {0, 274}, pal::kCream, Color::rgb(0xf0d9a8)));
    img.InnerShadow(face, {0, 6}, 9, {0.3f, 0.12f, 0.02f, 0.55f});
    // Metal corner brackets bolted over the mitres.
    for (int i = 0; i < 4; ++i) {
        // Corners go top left, top right, bottom left, bottom right: the low bit of i picks the
        // side and the high bit the row.
        const bool right = i % 2 == 1, bottom = i >= 2;
        // The reference point lies 26 px in from the outer edges at 6, 314 and 308, so the four
        // are at x 32 or 288 and y 32 or 282.
        const float cx = right ? 314.f - 26.f : 6.f + 26.f, cy = bottom ? 308.f - 26.f : 6.f + 26.f;
        const float sx = right ? -1.f : 1.f, sy = bottom ? -1.f : 1.f;
        // The signs mirror one plate into each corner: negative multiples point to the outer
        // corner, positive ones inwards. At the top left, with (32, 32), the points are (10, 10),
        // (62, 10), (62, 24), (24, 62) and (10, 62).
        const Shape plate = Shape::Polygon({{cx - sx * 22, cy - sy * 22},
                                            {cx + sx * 30, cy - sy * 22},
                                            {cx + sx * 30, cy - sy * 8},
                                            {cx - sx * 8, cy + sy * 30},
                                            {cx - sx * 22, cy + sy * 30}})
                                .Offset(3.f);
        Solid(img, plate, MetalPaint(Color::rgb(0x9aa6b6), cy - 25, cy + 33, 7 + i), 3.f, false, true);
        Rivet(img, {cx - sx * 10, cy - sy * 10}, 5.f);
    }
    return img;
}

Image TitleRibbon() {
    Image img = Canvas(520, 130);
    const Color red = Color::rgb(0xd8302a), redDark = Color::rgb(0x8e1719);
    // Tails behind the band.
    for (int side = 0; side < 2; ++side) {
        // The right tail mirrors the left one by measuring from x 520 backwards, so an offset of
        // 96 becomes 424.
        const float m = side == 0 ? 1.f : -1.f, ox = side == 0 ? 0.f : 520.f;
        // The last point, 34 in at y 78, notches the outer end into a swallowtail.
        const Shape tail = Shape::Polygon(
            {{ox + m * 8, 42}, {ox + m * 96, 42}, {ox + m * 96, 114}, {ox + m * 8, 114}, {ox + m * 34, 78}});
        img.DropShadow(tail, {0, 4}, 5, pal::kShadow);
        img.FillShape(tail.Offset(3), pal::kInk);
        img.FillShape(tail, Paint::Linear({0, 42}, {0, 114}, eng::Shade(red, -0.15f), redDark));
        img.Bevel(tail, 4, {1, 1, 1, 0.25f}, {0, 0, 0, 0.3f});
        // The fold is the dark triangle where the ribbon turns behind the band. The band, painted
        // later, ends at y 98, so the part from there down to 114 stays visible.
        const Shape fold = Shape::Polygon({{ox + m * 70, 96}, {ox + m * 96, 96}, {ox + m * 96, 114}});
        img.FillShape(fold.Offset(2), pal::kInk);
        img.FillShape(fold, Color::rgb(0x5e0d10));
    }
    const Shape band = Shape::RoundRect(68, 18, 384, 80, 8);
    img.DropShadow(band, {0, 5}, 6, pal::kShadow);
    img.FillShape(band.Offset(3), pal::kInk);
    img.FillShape(band, Paint::Linear({0, 18}, {0, 98}, {{0.f, Color::rgb(0xff7a5c)}, {0.45f, red}, {1.f, redDark}}));
    img.FillShapeClipped(Shape::RoundRect(72, 22, 376, 26, 6), band,
                         Paint::Linear({0, 22}, {0, 48}, {1, 1, 1, 0.45f}, {1, 1, 1, 0.05f}));
    img.Bevel(band, 5, {1, 1, 1, 0.45f}, {0, 0, 0, 0.3f});
    img.FillShape(Shape::Bar({72, 27}, {448, 27}, 1.2f), Color::rgb(0xffd27a));
    img.FillShape(Shape::Bar({72, 89}, {448, 89}, 1.2f), Color::rgb(0xffb25a));
    return img;
}

Image Row() {
    Image img = Canvas(360, 110);
    const Shape outer = Shape::RoundRect(4, 4, 352, 96, 16);
    img.DropShadow(outer, {0, 5}, 6, pal::kShadow);
    img.FillShape(outer, pal::kInk);
    const Shape board = outer.Offset(-3);
    img.FillShape(board, WoodPaint(Color::rgb(0xc07a3c), false, 31));
    // The seam at y 52 is the middle of the board, which runs from 7 to 97.
    img.FillShape(Shape::Bar({8, 52}, {352, 52}, 1.2f), {0.2f, 0.08f, 0, 0.5f});  // the seam of two planks
    img.Bevel(board, 6, {1, 0.95f, 0.8f, 0.5f}, {0.2f, 0.05f, 0, 0.45f});
    for (Vector2 c : {Vector2{22, 28}, {22, 76}, {338, 28}, {338, 76}}) Nail(img, c, 4.f);
    return img;
}

Image Counter() {
    Image img = Canvas(200, 64);
    // Radius 26 is half the height of 52, which makes the ends half circles.
    const Shape outer = Shape::RoundRect(4, 4, 192, 52, 26);
    img.DropShadow(outer, {0, 3}, 4, pal::kShadow);
    img.FillShape(outer, pal::kInk);
    const Shape in = outer.Offset(-3);
    img.FillShape(in, Paint::Linear({0, 7}, {0, 53}, Color::rgb(0x1a1f33), Color::rgb(0x36406a)));
    img.InnerShadow(in, {0, 3}, 5, {0, 0, 0, 0.6f});
    img.Bevel(in, 3, {0, 0, 0, 0}, {1, 1, 1, 0.2f});
    return img;
}

Image Slot(bool plus) {
    Image img = Canvas(120, 120);
    const Shape outer = Shape::RoundRect(4, 4, 112, 112, 18);
    // A faint white copy, 2 px larger, lies under the ink and leaves a pale rim that sets the slot
    // off from a dark background.
    img.FillShape(outer.Offset(2), {1, 1, 1, 0.25f});
    img.FillShape(outer, pal::kInk);
    const Shape in = outer.Offset(-4);
    img.FillShape(in, Paint::Radial({60, 50}, 80, Color::rgb(0x46507a), Color::rgb(0x232a44)));
    img.InnerShadow(in, {0, 5}, 7, {0, 0, 0, 0.65f});
    img.Bevel(in, 4, {0, 0, 0, 0}, {0.7f, 0.8f, 1.f, 0.25f});
    if (plus) {
        // The two bars are joined before filling so the translucent white is laid once. Filled
        // separately, their crossing would come out brighter.
        const Shape p = Shape::Bar({60, 38}, {60, 82}, 7) | Shape::Bar({38, 60}, {82, 60}, 7);
        img.FillShape(p.Offset(2), {1, 1, 1, 0.16f});
    }
    return img;
}

Image DayCell(bool today) {
    Image img = Canvas(140, 160);
    const Shape outer = Shape::RoundRect(6, 6, 128, 144, 18);
    // The glow is painted before the body so that just the part outside the cell remains.
    if (today) img.OuterGlow(outer, 10, Color::rgb(0xffe36b));
    img.DropShadow(outer, {0, 4}, 5, pal::kShadow);
    img.FillShape(outer, pal::kInk);
    const Shape rim = outer.Offset(-3);
    img.FillShape(rim, today ? Paint::Linear({0, 9}, {0, 147}, Color::rgb(0xfff07a), Color::rgb(0xf0a21c))
                             : Paint::Linear({0, 9}, {0, 147}, Color::rgb(0xe9b577), kTanDark));
    img.Bevel(rim, 4, {1, 1, 1, 0.5f}, {0, 0, 0, 0.25f});
    const Shape face = outer.Offset(-10);
    img.FillShape(face.Offset(1.5f), eng::WithAlpha(pal::kInk, 0.7f));
    img.FillShape(face, Paint::Linear({0, 16}, {0, 140}, today ? Color::rgb(0xfffbe8) : pal::kCream,
                                      today ? Color::rgb(0xffe9a8) : pal::kParchment));
    img.InnerShadow(face, {0, 3}, 5, {0.35f, 0.18f, 0.05f, 0.4f});
    // Header strip for the day's label.
    const Shape head = face & Shape::RoundRect(0, 0, 140, 44);
    img.FillShape(head, today ? Color::rgb(0xe8451f) : Color::rgb(0xb86a2e));
    img.FillShapeClipped(Shape::RoundRect(16, 18, 108, 10, 5), head, {1, 1, 1, 0.25f});
    img.FillShape(Shape::Bar({16, 44}, {124, 44}, 1.2f), eng::WithAlpha(pal::kInk, 0.6f));
    return img;
}

}  // namespace

void AddPanelRecipes(Recipes& r) {
    // Borders are given as left and right, then top and bottom. The corners end 34 px in from the
    // sides and 32 px from the top, so they stay inside the fixed part and a strip of 120 by 26 px
    // stretches. The lambdas copy this local, as they run after the function has returned.
    const SpriteBorders button{40, 40, 32, 46};
    r.push_back({"ui/button_green", [=] { return Piece(Button(tone::kGreen), button); }});
    r.push_back({"ui/button_blue", [=] { return Piece(Button(tone::kBlue), button); }});
    r.push_back({"ui/button_red", [=] { return Piece(Button(tone::kRed), button); }});
    r.push_back({"ui/button_yellow", [=] { return Piece(Button(tone::kYellow), button); }});
    r.push_back({"ui/button_gray", [=] { return Piece(Button(tone::kGray), button); }});
    // The round buttons pass no borders: a circle has no straight stretch that could be lengthened
    // without bending it.
    r.push_back({"ui/button_round", [] { return Piece(RoundButton(tone::kBlue)); }});
    r.push_back({"ui/button_round_green", [] { return Piece(RoundButton(tone::kGreen)); }});
    r.push_back({"ui/button_round_red", [] { return Piece(RoundButton(tone::kRed)); }});
    r.push_back({"ui/button_round_gray", [] { return Piece(RoundButton(tone::kGray)); }});
    r.push_back({"ui/tab_on", [] { return Piece(Tab(true), {34, 34, 34, 12}); }});
    r.push_back({"ui/tab_off", [] { return Piece(Tab(false), {34, 34, 34, 12}); }});
    // Zero top and bottom borders leave the height unsliced. The round ends finish at x 22 in both
    // trough and fill, inside the 24 px borders, so equal borders keep the two aligned at any
    // length.
    r.push_back({"ui/bar_bg", [] { return Piece(BarBg(), {24, 24, 0, 0}); }});
    r.push_back({"ui/bar_fill_green", [] { return Piece(BarFill(tone::kGreen), {24, 24, 0, 0}); }});
    r.push_back({"ui/bar_fill_red", [] { return Piece(BarFill(tone::kRed), {24, 24, 0, 0}); }});
    r.push_back({"ui/bar_fill_yellow", [] { return Piece(BarFill(tone::kYellow), {24, 24, 0, 0}); }});
    r.push_back({"ui/bar_fill_blue", [] { return Piece(BarFill(tone::kBlue), {24, 24, 0, 0}); }});
    r.push_back({"ui/panel", [] { return Piece(Panel(), {50, 50, 50, 54}); }});
    r.push_back({"ui/panel_dark", [] { return Piece(PanelDark(), {30, 30, 30, 30}); }});
    // The 48 px borders take in the whole board width and the nails or rivets, so the corners stay
    // undistorted when the frame is stretched.
    r.push_back({"ui/frame_wood", [] { return Piece(FrameWood(), {48, 48, 48, 52}); }});
    r.push_back({"ui/frame_metal", [] { return Piece(FrameMetal(), {48, 48, 48, 52}); }});
    // The brackets reach about x 65 from the left, so borders of 76 keep them whole.
    r.push_back({"ui/popup_frame", [] { return Piece(PopupFrame(), {76, 76, 76, 82}); }});
    // Tails and folds end at x 96 and their ink at about 99, so borders of 112 confine the
    // stretching to the plain part of the band.
    r.push_back({"ui/popup_title_ribbon", [] { return Piece(TitleRibbon(), {112, 112, 0, 0}); }});
    r.push_back({"ui/row", [] { return Piece(Row(), {40, 40, 30, 34}); }});
    r.push_back({"ui/counter", [] { return Piece(Counter(), {32, 32, 0, 0}); }});
    r.push_back({"ui/slot", [] { return Piece(Slot(false), {30, 30, 30, 30}); }});
    // The plus sits in the middle, the part that slicing would stretch, so this variant has no
    // borders, unlike the plain slot.
    r.push_back({"ui/slot_empty", [] { return Piece(Slot(true)); }});
    // The top border of 52 lies below the header's end at y 44, so the strip keeps its height when
    // the cell grows.
    r.push_back({"ui/day_cell", [] { return Piece(DayCell(false), {30, 30, 52, 30}); }});
    r.push_back({"ui/day_cell_today", [] { return Piece(DayCell(true), {36, 36, 56, 36}); }});
}

}  // namespace barricade::content::art
