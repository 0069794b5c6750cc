// The walkers and the two bosses with a human build: head, torso, arm and leg
// of each, drawn facing left on the canvases battle_art_rigs.h sizes.
#include <cmath>
#include <string>

#include "content/art/battle_art_parts.h"
#include "content/art/battle_art_rigs.h"

namespace barricade::content::art::battle {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

// Chooses the garment drawn by Torso, and also the sleeve length in Arm and the trouser colour and
// extras in Leg. A new value needs a look at all three.
enum class Top { Torn, Tank, Sport, Suit, Prison, Hoodie, Apron, Camo };
// Chooses what Head draws on top of the skull. Hood takes a separate path there with its own face;
// None adds nothing.
enum class Hair { None, Sparse, Combed, Hood, Helmet, Stitched };

// The colours and switches that turn the shared body shapes into one character. LookOf fills it by
// position, so reordering or inserting a field shifts every value after it in each of those lists.
struct Look {
    Color skin;
    // clothTrim serves whatever second colour the top calls for: the stripe of Sport, the tie of
    // Suit, the stains of Tank, the whole apron of Apron.
    Color cloth, clothTrim;  // shirt or jacket, and its second colour
    Color pants;
    Color shoe;
    // Also colours the helmet. The hood takes its colour from cloth instead.
    Color hair;
    Color iris;
    Top top;
    Hair head;
    // Passed to Eye for bare and helmeted heads; the hooded face passes true by itself.
    bool glowEyes = false;
    // Raises the trouser cuff in Leg from 0.74 to 0.35 of the leg's height, baring the shin.
    bool shortPants = false;
    // Pushes the front of the torso outline forward and adds a round paunch to it.
    bool belly = false;
};

// Maps a kind to its look by exact name. A name that matches no branch gets the last look, the
// torn blue shirt, so a misspelt kind still draws a walker instead of failing.
Look LookOf(std::string_view kind) {
    // The two false values are there only to reach belly, the last of the three switches, since
    // the list is positional.
    if (kind == "zombie_2")
        return {Color::rgb(0xb4a6cc),
                Color::rgb(0xede6d2),
                Color::rgb(0xd6b84a),
                Color::rgb(0x4b6288),
                Color::rgb(0x3b3030),
                Color::rgb(0x3a2e28),
                Color::rgb(0xc02a22),
                Top::Tank,
                Hair::Sparse,
                false,
                false,
                true};
    // The switches stop after shortPants; belly keeps its default of false.
    if (kind == "zombie_3")
        return {Color::rgb(0x98b4ba),
                Color::rgb(0xdb3a2c),
                Color::white(),
                Color::rgb(0x2c2c3a),
                Color::rgb(0xf1f1f1),
                Color::rgb(0x2a2320),
                Color::rgb(0xe0b21e),
                Top::Sport,
                Hair::Sparse,
                false,
                true};
    if (kind == "zombie_4")
        return {Color::rgb(0xbcc56c), Color::rgb(0x5b6172), Color::rgb(0xc7232d), Color::rgb(0x4b505e),
                Color::rgb(0x1f1c22), Color::rgb(0x4a3322), Color::rgb(0xc7281f), Top::Suit,
                Hair::Combed};
    // Trousers and shirt share one colour. Torso and Leg use cloth for both on a Prison top, while
    // the waistband's seam line is still shaded from pants, so the two values should stay equal.
    if (kind == "zombie_5")
        return {Color::rgb(0x5f9348), Color::rgb(0xef7b27), Color::rgb(0xf7d9a3),
                Color::rgb(0xef7b27), Color::rgb(0x3a2e24), Color::rgb(0x222),
                Color::rgb(0xf0d020), Top::Prison,          Hair::Stitched};
    if (kind == "zombie_6")
        return {Color::rgb(0x82a893), Color::rgb(0x6b3fa3),
                Color::rgb(0x9e74d6), Color::rgb(0x394f7c),
                Color::rgb(0x2b2b2b), Color::rgb(0x6b3fa3),
                Color::rgb(0x7dff5a), Top::Hoodie,
                Hair::Hood,           true};
    if (kind == "boss_mug")
        return {Color::rgb(0xa9bd6e),
                Color::rgb(0x8a3434),
                Color::rgb(0xe9e3d4),
                Color::rgb(0x3d3e4c),
                Color::rgb(0x2a2222),
                Color::rgb(0x222),
                Color::rgb(0xff4b2b),
                Top::Apron,
                Hair::Stitched,
                true,
                false,
                true};
    if (kind == "boss_soldier")
        return {Color::rgb(0x8aab73), Color::rgb(0x5d6b3a),
                Color::rgb(0x3d4826), Color::rgb(0x56633a),
                Color::rgb(0x1d1b18), Color::rgb(0x4f5c33),
                Color::rgb(0xff3a2a), Top::Camo,
                Hair::Helmet,         true};
    // The fallback look, with all three switches left at false.
    return {Color::rgb(0x8fbf5a), Color::rgb(0x3f71b8), Color::rgb(0x2b4f8a), Color::rgb(0x6b4a2e),
            Color::rgb(0x3a2a22), Color::rgb(0x2e2a1e), Color::rgb(0xd4302a), Top::Torn,
            Hair::Sparse};
}

// Dark blotches, a touch of decay on exposed skin.
void Blotches(Image& img, const Shape& clip, Color skin, float x0, float y0, float x1, float y1, uint32_t seed) {
    // Centre and size come from noise over the index and the seed, so redrawing a piece gives the
    // same blotches. The differing factors on the index keep x and y from following each other.
    // Clipping trims a blotch whose centre falls near or beyond the edge of the skin.
    for (int i = 0; i < 5; ++i) {
        const float u = eng::ValueNoise(float(i) * 3.1f, 0.5f, seed), v = eng::ValueNoise(float(i) * 1.7f, 4.2f, seed);
        const Vector2 c{x0 + (x1 - x0) * u, y0 + (y1 - y0) * v};
        const float r = 2.f + 4.f * eng::ValueNoise(float(i), 9.f, seed);
        img.FillShapeClipped(Shape::Ellipse(c, {r * 1.3f, r}), clip, eng::WithAlpha(eng::Shade(skin, -0.45f), 0.35f));
    }
}

// Everything below a saw-tooth edge along y, from x0 to x1 (a torn hem).
Shape Below(float x0, float x1, float y, float depth, int teeth) {
    // The polygon starts and ends 400 below the edge and 1 outside each side, so only the teeth
    // form a visible border once the caller clips it.
    std::vector<Vector2> pts{{x0 - 1.f, y + 400.f}};
    // teeth is a divisor and must be at least 1.
    const float step = (x1 - x0 + 2.f) / float(teeth);
    // Odd points dip by depth and even points rise by 0.4 of it. With depth 3 and 3 teeth the four
    // points lie at y - 1.2, y + 3, y - 1.2 and y + 3.
    for (int i = 0; i <= teeth; ++i) pts.push_back({x0 - 1.f + step * float(i), y + ((i % 2) ? depth : -depth * 0.4f)});
    pts.push_back({x1 + 1.f, y + 400.f});
    return Shape::Polygon(pts);
}

// ---- head ----------------------------------------------------------------

Image Head(const HumanoidGeom& g, const Look& L) {
    // Nearly all positions are fractions of W and H, so one drawing fits every head size. Outline
    // widths and margins are in pixels and do not scale.
    const float W = float(g.headW), H = float(g.headH);
    Image img = Canvas(g.headW, g.headH);
    // A margin that keeps the rounded shapes off the canvas edge: the skull's right side ends at
    // 0.95 W - 3.
    const float o = 3.f;
    const Vector2 c{W * 0.52f, H * 0.45f};
    const Vector2 r{W * 0.43f - o, H * 0.40f - o};
    Shape skull = Shape::Ellipse(c, r);
    // Jaw: a heavier lower face towards the front (left).
    const Shape jaw = Shape::Ellipse({W * 0.38f, H * 0.66f}, {W * 0.28f, H * 0.2f});
    // Ends 2 pixels above the bottom of the canvas, since 0.7 H + 0.3 H - 2 is H - 2.
    const Shape neck = Shape::RoundRect(W * 0.38f, H * 0.7f, W * 0.3f, H * 0.3f - 2.f, 4.f);
    const Shape ear = Shape::Ellipse({W * 0.8f, H * 0.5f}, {W * 0.09f, H * 0.12f});
    const Shape nose = Shape::Ellipse({W * 0.1f, H * 0.5f}, {W * 0.09f, H * 0.07f});
    // Skull, jaw and nose are joined before painting so that no line separates them. Neck and ear
    // stay apart because they are painted first and partly covered by the head.
    Shape head = skull | jaw | nose;
    // This branch paints a complete head and returns, so the blotches, sockets, teeth and hair
    // below never apply to a hooded look.
    if (L.head == Hair::Hood) {
        // The hood frames the face and hides the ear.
        const Shape hood = Shape::Ellipse({W * 0.56f, H * 0.46f}, {W * 0.45f - o, H * 0.45f - o});
        Part(img, neck, eng::Shade(L.skin, -0.15f));
        Part(img, hood | head, L.cloth);
        const Shape face = Shape::Ellipse({W * 0.38f, H * 0.52f}, {W * 0.28f, H * 0.3f}) | nose;
        // A darker, slightly larger face goes under the skin and remains as a rim, the inner edge
        // of the hood.
        img.FillShape(face.Offset(2.f), eng::Shade(L.cloth, -0.45f));
        Region(img, face, face, L.skin);
        // Shades the skin just inside the opening, so the face seems to sit deep in the hood. The
        // eyes come after it and stay bright.
        img.InnerShadow(face, {2.f, 4.f}, 5.f, {0.f, 0.f, 0.f, 0.55f});
        img.StrokeShape(Shape::Ellipse({W * 0.6f, H * 0.5f}, {W * 0.2f, H * 0.3f}), 2.f,
                        eng::WithAlpha(eng::Shade(L.cloth, -0.4f), 0.6f));
        Eye(img, {W * 0.32f, H * 0.46f}, W * 0.08f, L.iris, true);
        Eye(img, {W * 0.14f, H * 0.47f}, W * 0.055f, L.iris, true);
        img.FillShape(Shape::Ellipse({W * 0.24f, H * 0.7f}, {W * 0.1f, H * 0.05f}), pal::kInk);
        img.FillShape(Shape::RoundRect(W * 0.18f, H * 0.68f, W * 0.12f, H * 0.03f, 1.f), Color::rgb(0xf0ead0));
        return img;
    }
    Part(img, neck, eng::Shade(L.skin, -0.12f));
    // Painted before the head so that the skull overlaps its front edge. A helmeted head has no
    // ear.
    if (L.head != Hair::Helmet) Part(img, ear, eng::Shade(L.skin, -0.05f));
    Part(img, head, L.skin);
    // One pixel smaller than the head, so details clipped to it do not run over the outline.
    const Shape inside = head.Offset(-1.f);
    // The seed comes from the head's size: heads of different sizes usually get different
    // blotches, and two of equal size get the same ones.
    Blotches(img, inside, L.skin, W * 0.2f, H * 0.15f, W * 0.85f, H * 0.8f, uint32_t(g.headW * 31 + g.headH));
    // Sunken eye sockets, brow, mouth with teeth.
    img.FillShapeClipped(Shape::Ellipse({W * 0.3f, H * 0.44f}, {W * 0.14f, H * 0.12f}), inside,
                         eng::WithAlpha(eng::Shade(L.skin, -0.55f), 0.55f));
    // The head is turned to the left, so the nearer eye is larger and the far one, close to the
    // nose, is smaller: 0.085 W against 0.055 W.
    Eye(img, {W * 0.31f, H * 0.44f}, W * 0.085f, L.iris, L.glowEyes);
    Eye(img, {W * 0.12f, H * 0.45f}, W * 0.055f, L.iris, L.glowEyes);
    img.FillShape(Shape::Capsule({W * 0.18f, H * 0.31f}, {W * 0.44f, H * 0.34f}, 2.2f), eng::Shade(L.skin, -0.5f));
    // Tilted by 8 degrees about its own centre, so it turns in place.
    const Shape mouth =
        Shape::Ellipse({W * 0.26f, H * 0.69f}, {W * 0.15f, H * 0.07f}).Rotated(8.f, {W * 0.26f, H * 0.69f});
    img.FillShape(mouth.Offset(1.5f), pal::kInk);
    img.FillShape(mouth, Color::rgb(0x5a1414));
    // Teeth are 0.04 W wide at steps of 0.055 W, which leaves gaps of 0.015 W. They end at 0.69 H,
    // the middle of the mouth, and the clip to the mouth leaves an upper row that follows the lip.
    for (int i = 0; i < 4; ++i) {
        const float x = W * 0.15f + float(i) * W * 0.055f;
        img.FillShapeClipped(Shape::RoundRect(x, H * 0.63f, W * 0.04f, H * 0.06f, 1.f), mouth, Color::rgb(0xf2ecd2));
    }
    // Hair and headgear.
    switch (L.head) {
        case Hair::Sparse:
            // Roots run from -150 to -40 degrees and tips from -155 to -35, so the outer strands
            // lean away from the middle. Each starts just within 0.95 of the skull's half width
            // and ends at 1.12 of it.
            for (int i = 0; i < 6; ++i) {
                const Vector2 a = Polar(c, r.x * 0.95f, -150.f + float(i) * 22.f);
                const Vector2 b = Polar(c, r.x * 1.12f, -155.f + float(i) * 24.f);
                img.FillShape(Shape::Capsule(a, b, 1.6f), L.hair);
            }
            break;
        case Hair::Combed: {
            // The half plane cuts the ellipse off level, which gives a straight hairline above the
            // eyes.
            const Shape cap = Shape::Ellipse({c.x + 2.f, c.y - r.y * 0.35f}, {r.x * 1.02f, r.y * 0.72f}) &
                              Shape::HalfPlane({0.f, c.y - r.y * 0.2f}, {0.f, 1.f});
            // The second ellipse carries the hair down behind the temple. Cutting with the head
            // grown by 3 lets the hair stand out that far and no farther.
            Part(img, (cap | Shape::Ellipse({W * 0.7f, H * 0.38f}, {W * 0.16f, H * 0.16f})) & head.Offset(3.f), L.hair,
                 2.f);
            img.FillShape(Shape::Capsule({W * 0.3f, H * 0.16f}, {W * 0.74f, H * 0.12f}, 1.f),
                          eng::Shade(L.hair, 0.35f));
            break;
        }
        case Hair::Stitched:
            // The seam runs over the brow from -140 to -40 degrees, at about 0.7 of the skull's
            // half width. The red patch after it is clipped to the skin.
            Stitches(img, Polar(c, r.x * 0.7f, -140.f), Polar(c, r.x * 0.75f, -40.f), 5, 3.f);
            img.FillShapeClipped(Shape::Ellipse({W * 0.62f, H * 0.22f}, {W * 0.12f, H * 0.06f}), inside,
                                 eng::WithAlpha(Color::rgb(0x8c1a1a), 0.7f));
            break;
        case Hair::Helmet: {
            // The dome is cut level near the brow and joined with the rim before painting, so the
            // helmet gets one outline.
            const Shape dome = Shape::Ellipse({c.x + 1.f, c.y - r.y * 0.25f}, {r.x * 1.1f, r.y * 0.85f}) &
                               Shape::HalfPlane({0.f, c.y - r.y * 0.05f}, {0.f, 1.f});
            const Shape rim = Shape::RoundRect(c.x - r.x * 1.2f, c.y - r.y * 0.12f, r.x * 2.35f, 5.f, 2.5f);
            Part(img, dome | rim, L.hair, 2.5f);
            // Five spots spread evenly from -0.7 to +0.7 of the skull's half width, alternating
            // between two heights so they do not form a row.
            for (int i = 0; i < 5; ++i)
                img.FillShapeClipped(Shape::Ellipse({c.x - r.x * 0.7f + float(i) * r.x * 0.35f,
                                                     c.y - r.y * (0.5f + 0.1f * float(i % 2))},
                                                    {4.f, 2.5f}),
                                     dome, eng::Shade(L.hair, -0.3f));
            // Goggles pushed up on the helmet.
            img.FillShape(Shape::RoundRect(c.x - r.x * 0.95f, c.y - r.y * 0.48f, r.x * 1.1f, 7.f, 3.5f).Offset(1.5f),
                          pal::kInk);
            // The gradient covers exactly the 7 pixels of the strip's height, so a change to that
            // height has to be made in both places.
            img.FillShape(Shape::RoundRect(c.x - r.x * 0.95f, c.y - r.y * 0.48f, r.x * 1.1f, 7.f, 3.5f),
                          Paint::Linear({0, c.y - r.y * 0.48f}, {0, c.y - r.y * 0.48f + 7.f}, Color::rgb(0xbfe8ff),
                                        Color::rgb(0x3a7fb0)));
            break;
        }
        // Reached for None. Hood has already returned above.
        default:
            break;
    }
    return img;
}

// ---- torso -----------------------------------------------------------------

Image Torso(const HumanoidGeom& g, const Look& L) {
    const float W = float(g.torsoW), H = float(g.torsoH);
    Image img = Canvas(g.torsoW, g.torsoH);
    const float o = 3.f;
    // Both lines lie 4 pixels inside the canvas; the garments measure from them rather than from 0
    // and H.
    const float top = o + 1.f, bottom = H - o - 1.f;
    // Front (chest, belly) to the left, a hunched back to the right.
    std::vector<Vector2> outline = {{W * 0.3f, top},
                                    {W * 0.72f, top},
                                    {W * 0.93f, top + H * 0.1f},
                                    {W - o - 1.f, H * 0.4f},
                                    {W * 0.86f, bottom - H * 0.08f},
                                    {W * 0.74f, bottom},
                                    {W * 0.24f, bottom},
                                    {W * 0.08f, H * 0.72f},
                                    {o + 1.f, H * 0.35f},
                                    {W * 0.16f, top + H * 0.06f}};
    // Index 7 is the belly point at 0.08 W, 0.72 H in the list above. Adding or removing a point
    // before it would move the wrong corner. The new x is 2, close to the canvas edge.
    if (L.belly) outline[7] = {o - 1.f, H * 0.7f};
    Shape body = Shape::Polygon(outline).Offset(-5.f).Offset(5.f);
    // Joined before painting, so paunch and chest share one outline and one clip.
    if (L.belly) body = body | Shape::Ellipse({W * 0.42f, H * 0.6f}, {W * 0.38f - o, H * 0.33f});
    Part(img, body, L.cloth);
    // The clip for the clothing below. Garment shapes may run past the body freely, and this keeps
    // them inside its outline.
    const Shape in = body.Offset(-1.f);
    // For H = 100, bottom is 96 and the belt starts at 80.
    const float beltY = bottom - H * 0.16f;
    // The rectangle runs well past the canvas, and the cut with the body gives it its lower edge.
    const Shape belt = Shape::RoundRect(0, beltY, W, H, 0) & in;
    switch (L.top) {
        // The hem lies 0.2 H above the belt: for H = 100 the skin shows from about 60 to 80, where
        // the waistband painted later covers the rest.
        case Top::Torn: {
            // The shirt ends in a torn hem over a bare belly.
            Region(img, Below(0, W, beltY - H * 0.2f, 4.f, 9), in, L.skin);
            // Traces the edge just drawn, so its Below arguments must stay the same as those of
            // the skin.
            img.FillShapeClipped(Below(0, W, beltY - H * 0.2f, 4.f, 9).Shell(1.5f), in, eng::Shade(L.cloth, -0.4f));
            // Rips show the skin, a collar at the neck.
            img.FillShapeClipped(Shape::Polygon({{W * 0.3f, H * 0.35f}, {W * 0.45f, H * 0.3f}, {W * 0.42f, H * 0.48f}}),
                                 in, L.skin);
            img.FillShapeClipped(Shape::Polygon({{W * 0.55f, top}, {W * 0.45f, top + H * 0.16f}, {W * 0.36f, top}}), in,
                                 L.skin);
            img.FillShapeClipped(Shape::Capsule({W * 0.5f, top + 2.f}, {W * 0.48f, H * 0.6f}, 1.2f), in,
                                 eng::Shade(L.cloth, -0.35f));
            break;
        }
        // Two patches of skin cut the shirt down: the neckline in front and the shoulder opening
        // behind. What is left between them reads as the strap.
        case Top::Tank: {
            Region(img, Shape::Polygon({{W * 0.3f, top - 2.f}, {W * 0.62f, top - 2.f}, {W * 0.52f, top + H * 0.2f}}),
                   in, L.skin);
            Region(img,
                   Shape::Polygon(
                       {{W * 0.62f, top - 2.f}, {W, top - 2.f}, {W, top + H * 0.3f}, {W * 0.74f, top + H * 0.18f}}),
                   in, L.skin);
            // Stains at 0.3, 0.48 and 0.66 of the width, the middle one lower, with half widths of
            // 5, 6 and 7.
            for (int i = 0; i < 3; ++i)
                img.FillShapeClipped(Shape::Ellipse({W * (0.3f + 0.18f * float(i)), H * (0.5f + 0.1f * float(i % 2))},
                                                    {5.f + float(i), 4.f}),
                                     in, eng::WithAlpha(L.clothTrim, 0.55f));
            img.FillShapeClipped(Shape::Ellipse({W * 0.18f, H * 0.62f}, {3.f, 2.f}), in,
                                 eng::WithAlpha(pal::kInk, 0.6f));
            break;
        }
        case Top::Sport: {
            img.FillShapeClipped(Shape::Bar({W * 0.62f, top}, {W * 0.62f, beltY}, 3.f), in, L.clothTrim);
            // Starts 2 above the body's top so that the clip, and not the rectangle's own rounded
            // corner, shapes the collar's upper edge.
            img.FillShapeClipped(Shape::RoundRect(W * 0.3f, top - 2.f, W * 0.3f, H * 0.08f + 2.f, 4.f), in,
                                 L.clothTrim);
            // A big number on the back.
            const Shape seven = Shape::Polygon({{W * 0.7f, H * 0.32f},
                                                {W * 0.92f, H * 0.32f},
                                                {W * 0.84f, H * 0.62f},
                                                {W * 0.78f, H * 0.62f},
                                                {W * 0.84f, H * 0.38f},
                                                {W * 0.7f, H * 0.38f}});
            // The six points trace a figure 7: a bar across the top and a stem narrowing down to
            // the left.
            img.FillShapeClipped(seven, in, L.clothTrim);
            break;
        }
        // Painted from the inside out: shirt, then tie, then the lapel line and buttons of the
        // jacket over them.
        case Top::Suit: {
            const Shape shirt =
                Shape::Polygon({{W * 0.2f, top}, {W * 0.48f, top}, {W * 0.36f, H * 0.6f}, {W * 0.22f, H * 0.5f}});
            Region(img, shirt, in, Color::rgb(0xe8e6dc));
            const Shape tie = Shape::Polygon({{W * 0.3f, top + 3.f},
                                              {W * 0.38f, top + 3.f},
                                              {W * 0.37f, H * 0.55f},
                                              {W * 0.3f, H * 0.62f},
                                              {W * 0.26f, H * 0.52f}});
            // The tie grown by 1.5 in ink, laid first so that a dark rim stays around the tie
            // itself.
            img.FillShapeClipped(tie.Offset(1.5f), in, pal::kInk);
            Region(img, tie, in, L.clothTrim);
            img.FillShapeClipped(Shape::Capsule({W * 0.48f, top}, {W * 0.4f, H * 0.62f}, 1.4f), in,
                                 eng::Shade(L.cloth, -0.4f));
            // These circles are not clipped, so their positions have to stay within the body.
            for (int i = 0; i < 2; ++i) img.FillCircle({W * 0.42f, H * (0.66f + 0.1f * float(i))}, 2.f, pal::kInk);
            img.FillShapeClipped(Shape::RoundRect(W * 0.55f, H * 0.36f, W * 0.18f, 3.f, 1.f), in,
                                 eng::Shade(L.cloth, -0.35f));
            break;
        }
        case Top::Prison: {
            img.FillShapeClipped(Shape::RoundRect(W * 0.55f, H * 0.3f, W * 0.3f, H * 0.14f, 2.f).Offset(1.5f), in,
                                 pal::kInk);
            img.FillShapeClipped(Shape::RoundRect(W * 0.55f, H * 0.3f, W * 0.3f, H * 0.14f, 2.f), in, L.clothTrim);
            // Three short strokes at steps of 0.07 W stand for the number on the badge.
            for (int i = 0; i < 3; ++i)
                img.FillShapeClipped(Shape::Bar({W * (0.6f + 0.07f * float(i)), H * 0.34f},
                                                {W * (0.6f + 0.07f * float(i)), H * 0.4f}, 1.3f),
                                     in, pal::kInk);
            Region(img, Shape::Polygon({{W * 0.25f, top - 2.f}, {W * 0.6f, top - 2.f}, {W * 0.42f, top + H * 0.22f}}),
                   in, L.skin);
            img.FillShapeClipped(Shape::Capsule({W * 0.42f, top + H * 0.22f}, {W * 0.4f, beltY}, 1.3f), in,
                                 eng::Shade(L.cloth, -0.35f));
            // Torn sleeve holes and a bite.
            img.FillShapeClipped(Shape::Ellipse({W * 0.2f, H * 0.55f}, {6.f, 8.f}), in, eng::Shade(L.skin, -0.1f));
            img.FillShapeClipped(Shape::Ellipse({W * 0.2f, H * 0.55f}, {3.f, 4.f}), in, Color::rgb(0x7a1616));
            break;
        }
        case Top::Hoodie: {
            // The pocket grown by 1 in a darker shade lies under the lighter one and forms its
            // edge.
            img.FillShapeClipped(Shape::RoundRect(W * 0.12f, H * 0.5f, W * 0.46f, H * 0.2f, 6.f).Offset(1.f), in,
                                 eng::Shade(L.cloth, -0.35f));
            Region(img, Shape::RoundRect(W * 0.12f, H * 0.5f, W * 0.46f, H * 0.2f, 6.f), in,
                   eng::Shade(L.cloth, 0.06f));
            img.FillShapeClipped(Shape::Capsule({W * 0.32f, top + 4.f}, {W * 0.3f, H * 0.42f}, 1.4f), in, L.clothTrim);
            img.FillShapeClipped(Shape::Capsule({W * 0.42f, top + 4.f}, {W * 0.42f, H * 0.38f}, 1.4f), in, L.clothTrim);
            // The lowered bulk of the hood behind the neck, cut off by the line of the shoulders.
            img.FillShapeClipped(Shape::Ellipse({W * 0.7f, top + 6.f}, {W * 0.26f, H * 0.12f}), in,
                                 eng::Shade(L.cloth, -0.2f));
            break;
        }
        case Top::Apron: {
            // Cut to the body at once because the shape is used again below: as the clip for the
            // stains and as the area the shirt stripes must leave out.
            const Shape apron = Shape::Polygon({{W * 0.12f, H * 0.22f},
                                                {W * 0.5f, H * 0.22f},
                                                {W * 0.56f, bottom},
                                                {W * 0.06f, bottom},
                                                {0, H * 0.6f}}) &
                                in;
            // Growing the apron pushes it past the body again, hence the second cut.
            img.FillShape(apron.Offset(1.5f) & in, pal::kInk);
            Region(img, apron, in, L.clothTrim);
            for (int i = 0; i < 4; ++i)
                img.FillShapeClipped(Shape::Ellipse({W * (0.18f + 0.1f * float(i)), H * (0.42f + 0.12f * float(i % 3))},
                                                    {6.f - float(i), 4.f}),
                                     apron, eng::WithAlpha(Color::rgb(0x9a1b1b), 0.75f));
            // The stripes are painted after the apron, so they are clipped to the body minus the
            // apron; with the plain body clip they would run across it.
            for (int i = 0; i < 5; ++i)
                img.FillShapeClipped(
                    Shape::Bar({W * (0.55f + 0.09f * float(i)), top}, {W * (0.5f + 0.09f * float(i)), beltY}, 2.f),
                    in - apron, eng::Shade(L.cloth, -0.3f));
            // The strap runs from the bib up to the neck and is painted before the skin of the
            // neckline, which may overlap its end.
            img.FillShapeClipped(Shape::Capsule({W * 0.14f, H * 0.24f}, {W * 0.46f, top}, 2.f), in, L.clothTrim);
            Region(img, Shape::Polygon({{W * 0.28f, top - 2.f}, {W * 0.6f, top - 2.f}, {W * 0.44f, top + H * 0.14f}}),
                   in, L.skin);
            break;
        }
        case Top::Camo: {
            // Nine patches, each turned 40 degrees more than the last and alternating between two
            // colours. The fixed seed keeps the pattern the same on each draw.
            for (int i = 0; i < 9; ++i) {
                const float u = eng::ValueNoise(float(i) * 2.3f, 1.1f, 77u),
                            v = eng::ValueNoise(float(i) * 1.9f, 7.7f, 77u);
                img.FillShapeClipped(
                    Shape::Ellipse({W * u, H * v}, {W * 0.12f, H * 0.07f}).Rotated(float(i) * 40.f, {W * u, H * v}), in,
                    i % 2 ? L.clothTrim : Color::rgb(0x8a8a55));
            }
            // Ammo belt across the chest.
            const Shape strap = Shape::Bar({W * 0.15f, H * 0.75f}, {W * 0.8f, top + 2.f}, 5.f) & in;
            // Grown and then cut to the body again, so the strap's dark edge does not leave the
            // torso.
            img.FillShape(strap.Offset(1.2f) & in, pal::kInk);
            img.FillShape(strap, Color::rgb(0x6b4a25));
            // Dividing by 6 puts the first of the seven cartridges at one end of the line and the
            // last at the other. They stay upright while the strap slants.
            for (int i = 0; i < 7; ++i) {
                const Vector2 p = Vector2::Lerp({W * 0.2f, H * 0.72f}, {W * 0.76f, top + 6.f}, float(i) / 6.f);
                img.FillShapeClipped(Shape::RoundRect(p.x - 2.f, p.y - 5.f, 4.f, 8.f, 1.5f), in, pal::kGold);
            }
            Region(img, Shape::Polygon({{W * 0.3f, top - 2.f}, {W * 0.58f, top - 2.f}, {W * 0.44f, top + H * 0.12f}}),
                   in, L.skin);
            break;
        }
    }
    // Trousers' waistband where the legs join.
    Region(img, belt, in, L.top == Top::Prison ? L.cloth : L.pants);
    // A 3 pixel seam along the top of the waistband, painted after it so that it stays visible.
    img.FillShapeClipped(Shape::RoundRect(0, beltY, W, 3.f), in, eng::Shade(L.pants, -0.4f));
    // Comes last so that the light and shade lie over the clothes as well as the body.
    img.Bevel(body.Baked(12), 2.5f, {1.f, 1.f, 1.f, 0.25f}, {0.f, 0.f, 0.f, 0.15f});
    return img;
}

// ---- arm -------------------------------------------------------------------

Image Arm(const HumanoidGeom& g, const Look& L) {
    const float W = float(g.armW), H = float(g.armH);
    Image img = Canvas(g.armW, g.armH);
    const float r = W * 0.34f;
    const Vector2 shoulder{W * 0.5f, 5.f + r * 0.5f};
    // The hand is measured from the bottom by the arm's width, not its height, so a longer arm
    // keeps a hand of the same size. For W = 30 the wrist is 18.6 above the bottom and the hand's
    // centre 12.6.
    const Vector2 wrist{W * 0.5f, H - W * 0.62f};
    const Shape arm = Shape::Capsule(shoulder, wrist, r);
    const Vector2 hc{W * 0.5f, H - W * 0.42f};
    Shape hand = Shape::Circle(hc, W * 0.36f);
    // Finger roots are 0.22 W apart and tips 0.26 W, so the three fingers spread slightly.
    for (int i = 0; i < 3; ++i)
        hand = hand | Shape::Capsule({hc.x - W * 0.22f + float(i) * W * 0.22f, hc.y},
                                     {hc.x - W * 0.26f + float(i) * W * 0.26f, H - 4.f}, W * 0.1f);
    // Arm and hand are painted as one shape to avoid a line at the wrist. The sleeve goes over the
    // skin afterwards.
    Part(img, arm | hand, L.skin);
    const Shape in = (arm | hand).Offset(-1.f);
    const bool longSleeve = L.top == Top::Suit || L.top == Top::Hoodie || L.top == Top::Camo;
    const bool noSleeve = L.top == Top::Tank;
    if (!noSleeve) {
        // For H = 100 a long sleeve ends at 70 and a short one at 36.
        const float end = longSleeve ? H * 0.7f : H * 0.36f;
        // The rectangle reaches 4 past the end to leave room for the torn teeth, which hang 3
        // below it. A long sleeve is cut straight instead.
        const Shape sleeve = Shape::RoundRect(0, 0, W, end + 4.f) -
                             (longSleeve ? Shape::RoundRect(0, end, W, 400.f) : Below(0, W, end, 3.f, 3));
        const Color c = L.top == Top::Apron ? L.cloth : L.cloth;
        Region(img, sleeve & in, in, c);
        img.FillShapeClipped(Shape::RoundRect(0, end - 3.f, W, 3.f), in, eng::Shade(c, -0.35f));
        // A strip of shirt cuff from 1 above the sleeve's end to 2 below it. It must follow the
        // dark hem line, whose last pixel it covers.
        if (L.top == Top::Suit) img.FillShapeClipped(Shape::RoundRect(0, end - 1.f, W, 3.f), in, Color::rgb(0xe8e6dc));
    }
    // Long claws.
    for (int i = 0; i < 3; ++i) {
        // Uses the same x formula as the fingertips above; change both together or the claws leave
        // the fingers.
        const Vector2 tip{hc.x - W * 0.26f + float(i) * W * 0.26f, H - 2.5f};
        img.FillShape(Shape::Capsule(tip, {tip.x, tip.y - 3.f}, 1.3f), Color::rgb(0xe9e0c0));
    }
    // Seeded by the arm's height, so arms of equal height share a pattern.
    Blotches(img, in, L.skin, 2.f, H * 0.4f, W - 2.f, H * 0.8f, uint32_t(g.armH * 7));
    return img;
}

// ---- leg -------------------------------------------------------------------

Image Leg(const HumanoidGeom& g, const Look& L) {
    const float W = float(g.legW), H = float(g.legH);
    Image img = Canvas(g.legW, g.legH);
    const float r = W * 0.34f;
    const Vector2 hip{W * 0.55f, 4.f + r * 0.4f};
    // Ends 12 above the bottom, one pixel inside the top of the shoe, so no gap opens at the
    // ankle.
    const Vector2 ankle{W * 0.55f, H - 12.f};
    const Shape leg = Shape::Capsule(hip, ankle, r);
    const Shape shoe =
        Shape::RoundRect(2.f, H - 13.f, W * 0.85f, 10.f, 5.f) | Shape::Ellipse({W * 0.3f, H - 8.f}, {W * 0.3f, 5.f});
    // The whole leg is painted as skin first, and the trousers then cover it down to the cuff.
    Part(img, leg, L.skin);
    const Shape in = leg.Offset(-1.f);
    // For H = 80 shorts end at 28 and long trousers at about 59.
    const float cuff = L.shortPants ? H * 0.35f : H * 0.74f;
    // The same choice as for the waistband in Torso, so the two pieces match where they meet.
    const Color pants = L.top == Top::Prison ? L.cloth : L.pants;
    // As with a torn sleeve, the 4 extra pixels hold teeth that hang 3 below the cuff.
    Region(img, Shape::RoundRect(0, 0, W, cuff + 4.f) - Below(0, W, cuff, 3.f, 3), in, pants);
    img.FillShapeClipped(Shape::Capsule({W * 0.4f, 8.f}, {W * 0.42f, cuff - 6.f}, 0.9f), in, eng::Shade(pants, -0.3f));
    if (L.top == Top::Camo)
        for (int i = 0; i < 3; ++i)
            img.FillShapeClipped(
                Shape::Ellipse({W * (0.3f + 0.2f * float(i)), H * (0.2f + 0.2f * float(i))}, {5.f, 3.f}), in,
                L.clothTrim);
    // Painted after leg and trousers so that it covers the end of the leg.
    Part(img, shoe, L.shoe, 2.5f);
    // Clipped to the shoe and not to the leg, which would cut the stripe off in front.
    if (L.top == Top::Sport)
        img.FillShapeClipped(Shape::Bar({W * 0.3f, H - 9.f}, {W * 0.7f, H - 12.f}, 1.5f), shoe, Color::rgb(0xdb3a2c));
    return img;
}

// ---- boss props ----------------------------------------------------------

// A huge wooden tankard, held by its handle (the pivot) with the body hanging below.
Image Mug() {
    Image img = Canvas(96, 110);
    const Shape body = Shape::RoundRect(14, 22, 62, 80, 10);
    // The rectangle removes the ring's part left of x = 70. The body reaches x = 76 and is painted
    // later, so it hides both cut ends.
    const Shape handle = Shape::Ring({74, 50}, 16, 6) - Shape::RoundRect(40, 20, 30, 70);
    Part(img, handle, Color::rgb(0x7a4a24), 3.f);
    Part(img, body, Color::rgb(0x9b5d2b), 3.f);
    const Shape in = body.Offset(-1.f);
    for (int i = 0; i < 4; ++i)
        img.FillShapeClipped(Shape::Bar({24.f + float(i) * 14.f, 24.f}, {24.f + float(i) * 14.f, 100.f}, 1.2f), in,
                             eng::WithAlpha(pal::kWoodDark, 0.7f));
    // Both hoops are 66 wide against the body's 62 and stand out by 2 on each side. The metal
    // shading is given the hoop's own top and bottom, so both look alike.
    for (float y : {36.f, 88.f}) {
        img.FillShape(Shape::RoundRect(12, y, 66, 7, 2).Offset(1.5f), pal::kInk);
        img.FillShape(Shape::RoundRect(12, y, 66, 7, 2), MetalPaint(pal::kSteel, y, y + 7, 5));
    }
    // Foaming green brew spilling over.
    const Shape foam = Shape::Ellipse({30, 22}, {18, 11}) | Shape::Ellipse({52, 18}, {18, 12}) |
                       Shape::Ellipse({66, 24}, {10, 8}) | Shape::Capsule({22, 26}, {20, 46}, 5);
    // Three mounds and a drip joined into one shape. Painted last, the drip runs down over the
    // upper hoop.
    Part(img, foam, Color::rgb(0x9fe36a), 2.5f);
    return img;
}

// The soldier boss's launcher, carried on the shoulder, pointing left.
Image Launcher() {
    Image img = Canvas(150, 44);
    const Shape tube = Shape::RoundRect(16, 12, 126, 20, 6);
    const Shape head = Shape::Polygon({{4, 22}, {22, 8}, {34, 8}, {34, 36}, {22, 36}});
    const Shape grip = Shape::RoundRect(78, 28, 10, 14, 3) | Shape::RoundRect(104, 28, 10, 12, 3);
    // Grips, tube, head is the needed order: the tube covers the top 4 pixels of the grips, and
    // the head covers the front end of the tube.
    Part(img, grip, Color::rgb(0x3a3024), 2.5f);
    Part(img, tube, Color::rgb(0x556b2f), 3.f);
    img.FillShapeClipped(Shape::RoundRect(50, 10, 8, 24), tube, Color::rgb(0xe0c040));
    img.FillShapeClipped(Shape::RoundRect(122, 10, 6, 24), tube, Color::rgb(0x3a4a20));
    Part(img, head, Color::rgb(0x7d7d7d), 3.f);
    img.FillShape(Shape::Circle({140, 22}, 5), pal::kInk);
    return img;
}

// The soft ground shadow. Its gradient is flattened by 0.3, close to the ellipse's own 12 / 44, so
// the darkness fades out near the rim all the way round.
Image Shadow() {
    Image img = Canvas(100, 34);
    img.FillShape(
        Shape::Ellipse({50, 17}, {44, 12}),
        Paint::Radial({50, 17}, 44,
                      {{0.f, Color{0, 0, 0, 0.45f}}, {0.7f, Color{0, 0, 0, 0.3f}}, {1.f, Color{0, 0, 0, 0.f}}}, 0.3f));
    return img;
}

// The small bar over an ordinary zombie: a dark case and the red fill that
// shrinks from the right (its pivot is the left end).
Image HpBack() {
    Image img = Canvas(78, 14);
    img.FillShape(Shape::RoundRect(1, 1, 76, 12, 6), pal::kInk);
    // The trough is 72 by 8, the exact size of the HpFill picture, and starts 3 pixels in from the
    // left. A change of size has to be made in both.
    img.FillShape(Shape::RoundRect(3, 3, 72, 8, 4), Color::rgb(0x3a1418));
    return img;
}

// Fills its canvas from edge to edge with no margin, so the picture's width is the bar's full
// length.
Image HpFill() {
    Image img = Canvas(72, 8);
    const Shape bar = Shape::RoundRect(0, 0, 72, 8, 4);
    img.FillShape(bar, Paint::Linear({0, 0}, {0, 8}, Color::rgb(0xff6a4a), Color::rgb(0xc41616)));
    img.FillShape(Shape::RoundRect(3, 1, 66, 2.5f, 1.2f), Color{1, 1, 1, 0.45f});
    return img;
}

}  // namespace

// Appends a name and a drawing function for each piece to r. Nothing is drawn here; the work
// happens when a recipe is called, and its pivot is worked out at the same time.
void AddZombieRecipes(Recipes& r) {
    r.push_back({"zombie/shadow", [] { return At(Shadow(), {0.5f, 0.5f}); }});
    r.push_back({"zombie/hp_back", [] { return At(HpBack(), {0.f, 0.5f}); }});
    r.push_back({"zombie/hp_fill", [] { return At(HpFill(), {0.f, 0.5f}); }});
    for (const HumanoidGeom& g : kHumanoids) {
        const std::string k(g.kind);
        // The recipes hold a pointer into kHumanoids, so that table must outlive them. Capturing
        // the loop's local k or g by reference would leave them dangling.
        const HumanoidGeom* gp = &g;
        // The kind forms both the name and the look: zombie_2 would give zombie/zombie_2_head.
        // Image and pivot come from the same geometry entry, so they stay in step when its sizes
        // change.
        r.push_back({"zombie/" + k + "_head", [gp] { return At(Head(*gp, LookOf(gp->kind)), gp->headPivot()); }});
        r.push_back({"zombie/" + k + "_torso", [gp] { return At(Torso(*gp, LookOf(gp->kind)), gp->torsoPivot()); }});
        r.push_back({"zombie/" + k + "_arm", [gp] { return At(Arm(*gp, LookOf(gp->kind)), gp->armPivot()); }});
        r.push_back({"zombie/" + k + "_leg", [gp] { return At(Leg(*gp, LookOf(gp->kind)), gp->legPivot()); }});
    }
    // The pivot is the centre of the handle at 74, 50: 0.77 of 96 is about 74, and 0.55 of 110,
    // counted from the bottom, is 49.5 from the top.
    r.push_back({"zombie/boss_mug_mug", [] { return At(Mug(), {0.77f, 0.55f}); }});
    // 0.62 of 150 is 93, which lies between the two grips; 0.3 from the bottom is near the
    // underside of the tube.
    r.push_back({"zombie/boss_soldier_gun", [] { return At(Launcher(), {0.62f, 0.3f}); }});
}

}  // namespace barricade::content::art::battle
