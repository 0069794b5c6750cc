// The dog, the two spiders, the two insects and the frog boss, in parts,
// facing left.
#include <cmath>

#include "content/art/battle_art_parts.h"

namespace barricade::content::art::battle {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

// ---- the dog ---------------------------------------------------------------

constexpr Color kDogFur = Color::rgb(0x6d7a5a);
constexpr Color kDogFurDark = Color::rgb(0x4a5440);
constexpr Color kRaw = Color::rgb(0xb5473f);

Image DogBody() {
    Image img = Canvas(110, 56);
    const Shape chest = Shape::Ellipse({38, 28}, {30, 22});
    const Shape back = Shape::Ellipse({76, 26}, {28, 18});
    const Shape belly = Shape::Capsule({36, 30}, {80, 28}, 17);
    // Joined before Part so that one ink outline runs round the whole trunk, with no lines where
    // the three shapes overlap.
    const Shape body = chest | back | belly;
    Part(img, body, kDogFur);
    // Details are clipped to the body shrunk by 1 px, which keeps them off the ink outline. The
    // other bodies here use the same step.
    const Shape in = body.Offset(-1.f);
    // Torn flank with ribs showing.
    const Shape wound = Shape::Ellipse({60, 32}, {15, 10});
    // Ink grown by 1.5 px goes under the raw colour to leave a dark rim round the wound.
    img.FillShapeClipped(wound.Offset(1.5f), in, pal::kInk);
    img.FillShapeClipped(wound, in, kRaw);
    // Four ribs 6.5 px apart, with tops at x 50, 56.5, 63 and 69.5, each leaning 2 px left towards
    // its foot. The wound is the clip, so no bone shows on the fur.
    for (int i = 0; i < 4; ++i)
        img.FillShapeClipped(Shape::Capsule({50.f + i * 6.5f, 25.f}, {48.f + i * 6.5f, 39.f}, 1.8f), wound,
                             Color::rgb(0xf0e4c8));
    // Spiky fur along the back.
    for (int i = 0; i < 6; ++i) {
        // Tufts stand at x 30 to 80 in steps of 10. They are not clipped, because their tips at y
        // 1 have to rise above the back while their bases at y 9 to 10 sink into it.
        const float x = 30.f + i * 10.f;
        img.FillShape(Shape::Polygon({{x - 5, 9}, {x + 3, 1}, {x + 4, 10}}), kDogFurDark);
    }
    img.FillShapeClipped(Shape::Ellipse({40, 44}, {20, 6}), in, eng::WithAlpha(Color::rgb(0xa6ae8a), 0.6f));
    return img;
}

Image DogHead() {
    Image img = Canvas(64, 58);
    const Shape skull = Shape::Ellipse({40, 24}, {18, 16});
    const Shape snout = Shape::RoundRect(6, 22, 36, 16, 7);
    const Shape jaw = Shape::Polygon({{10, 36}, {38, 34}, {40, 46}, {14, 44}});
    const Shape ear = Shape::Polygon({{44, 10}, {56, 2}, {54, 20}});
    // The ear and jaw go first so that the skull and snout, painted as one shape, hide where they
    // are attached.
    Part(img, ear, kDogFurDark, 2.5f);
    Part(img, jaw, eng::Shade(kDogFur, -0.1f), 2.5f);
    Part(img, skull | snout, kDogFur);
    // Bared teeth along the gum line.
    img.FillShape(Shape::RoundRect(8, 34, 30, 4, 2), Color::rgb(0x8a2a2a));
    // Each step draws an upper tooth pointing down to y 39 and a lower one pointing up to y 35,
    // shifted a little right, so the two rows overlap like a closed bite.
    for (int i = 0; i < 6; ++i) {
        const float x = 10.f + i * 4.6f;
        img.FillShape(Shape::Polygon({{x, 33}, {x + 3.2f, 33}, {x + 1.6f, 39}}), Color::rgb(0xf4efd8));
        img.FillShape(Shape::Polygon({{x + 1, 40}, {x + 3.8f, 40}, {x + 2.4f, 35}}), Color::rgb(0xe2dcc0));
    }
    img.FillCircle({8, 25}, 4, pal::kInk);
    img.FillCircle({7, 24}, 1.2f, Color::rgb(0x888888));
    Eye(img, {34, 20}, 5.f, Color::rgb(0xff3322), true);
    img.FillShape(Shape::Capsule({26, 13}, {40, 15}, 1.8f), kDogFurDark);
    return img;
}

// Both legs come from one routine. The size is chosen first and nearly all the rest follows from
// it: the back leg is 26 by 46 and the front leg 22 by 44.
Image DogLeg(bool back) {
    const int w = back ? 26 : 22, h = back ? 46 : 44;
    Image img = Canvas(w, h);
    const float cx = w * 0.5f;
    // The back leg is two capsules meeting at 55% of the height, about y 25, so it has a thick
    // thigh and a bend; the front leg is a single, almost straight capsule.
    Shape leg = back ? Shape::Capsule({cx + 2, 6}, {cx + 4, h * 0.55f}, w * 0.34f) |
                           Shape::Capsule({cx + 4, h * 0.55f}, {cx - 1, h - 8.f}, w * 0.2f)
                     : Shape::Capsule({cx, 5}, {cx - 1, h - 8.f}, w * 0.26f);
    const Shape paw = Shape::Ellipse({cx - 4, h - 6.f}, {w * 0.36f, 4.f});
    Part(img, leg | paw, kDogFur, 2.5f);
    for (int i = 0; i < 3; ++i)
        img.FillShape(Shape::Capsule({cx - 9.f + i * 3.5f, h - 4.f}, {cx - 10.f + i * 3.5f, h - 1.5f}, 1.f),
                      Color::rgb(0xe8e0c8));
    return img;
}

Image DogTail() {
    Image img = Canvas(44, 24);
    // A thick and a thin capsule share the point {22, 10}, so the tail tapers without a gap. The
    // pivot, about {4, 12}, sits at the thick end.
    const Shape tail = Shape::Capsule({6, 14}, {22, 10}, 4.5f) | Shape::Capsule({22, 10}, {38, 4}, 3.f);
    Part(img, tail, kDogFurDark, 2.5f);
    img.FillShape(Shape::Circle({26, 10}, 2.5f), kRaw);
    return img;
}

// ---- spiders ---------------------------------------------------------------

struct SpiderLook {
    // The colours that tell one spider from the other; the shapes are shared. `body` also colours
    // the spot on the leg's knee, so changing it alters both sprites.
    Color body, pattern, leg;
};
constexpr SpiderLook kBlue{Color::rgb(0x2f64c8), Color::rgb(0x7fe3ff), Color::rgb(0x1d2f5c)};
constexpr SpiderLook kYellow{Color::rgb(0xf2b51c), Color::rgb(0x2a2118), Color::rgb(0x5a3d10)};

// `stripes` picks the marking: slanted bands when true, two diamonds and a dot when false. The
// rest of the drawing is the same for both spiders.
Image SpiderBody(const SpiderLook& L, bool stripes) {
    Image img = Canvas(110, 76);
    const Shape abdomen = Shape::Ellipse({72, 34}, {32, 27});
    const Shape head = Shape::Ellipse({30, 44}, {20, 17});
    Part(img, abdomen, L.body);
    const Shape in = abdomen.Offset(-1.f);
    if (stripes) {
        // Bands are centred at x 58, 71 and 84, each turned about its own centre so the spacing
        // stays 13 px. Their half height of 30 exceeds the abdomen's 27, and the clip cuts the
        // ends to its curve.
        for (int i = 0; i < 3; ++i)
            img.FillShapeClipped(Shape::Ellipse({58.f + i * 13.f, 34}, {4.f, 30.f}).Rotated(-12, {58.f + i * 13.f, 34}),
                                 in, L.pattern);
    } else {
        img.FillShapeClipped(Shape::Polygon({{62, 20}, {70, 32}, {62, 44}, {54, 32}}), in, L.pattern);
        img.FillShapeClipped(Shape::Polygon({{82, 18}, {90, 30}, {82, 42}, {74, 30}}), in, L.pattern);
        img.FillShapeClipped(Shape::Circle({78, 50}, 4), in, L.pattern);
    }
    img.FillShapeClipped(Shape::Ellipse({78, 20}, {14, 6}), in, eng::WithAlpha(Color::white(), 0.25f));
    // The head is painted after the markings so that it covers the front of the abdomen and its
    // pattern.
    Part(img, head, eng::Shade(L.body, -0.25f));
    // A cluster of red eyes and a pair of fangs.
    const Vector2 eyes[] = {{20, 38}, {28, 35}, {16, 45}, {26, 43}, {35, 40}};
    // The order of the eyes array matters: the first two entries are the large eyes with radius 4,
    // the other three get 2.8.
    for (int i = 0; i < 5; ++i) {
        const float r = i < 2 ? 4.f : 2.8f;
        img.FillCircle(eyes[i], r + 1.2f, pal::kInk);
        img.FillCircle(
            eyes[i], r,
            Paint::Radial({eyes[i].x - 1, eyes[i].y - 1}, r * 1.4f, Color::rgb(0xff8a6a), Color::rgb(0xc4120e)));
        img.FillCircle({eyes[i].x - r * 0.35f, eyes[i].y - r * 0.35f}, r * 0.3f, Color::white());
    }
    // Fangs come last with their tops at y 54, inside the head, which reaches down to y 61, so
    // they seem to grow from it.
    for (float x : {14.f, 24.f}) {
        const Shape fang = Shape::Polygon({{x, 54}, {x + 6, 54}, {x + 1, 68}});
        img.FillShape(fang.Offset(1.5f), pal::kInk);
        img.FillShape(fang, Color::rgb(0xeee6c8));
    }
    return img;
}

// A bent leg: from the joint (right) up to the knee, down to the tip (bottom left).
Image SpiderLeg(const SpiderLook& L) {
    Image img = Canvas(70, 56);
    // The joint is tied to the pivot given to this sprite: 0.92 of 70 is 64.4, and 0.55 up from
    // the bottom of 56 is 25.2 from the top. Move one and the other has to follow, or the leg
    // turns about the wrong point.
    const Vector2 joint{64, 25}, knee{34, 6}, tip{5, 52};
    const Shape leg = Shape::Capsule(joint, knee, 4.5f) | Shape::Capsule(knee, tip, 3.2f) | Shape::Circle(knee, 5.f);
    Part(img, leg, L.leg, 2.5f);
    img.FillShape(Shape::Circle(knee, 2.5f), L.body);
    // Bristles at a quarter, half and three quarters of the way from knee to tip, leaving both
    // ends bare; the middle one starts at {19.5, 29}.
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = Vector2::Lerp(knee, tip, i / 4.f);
        img.FillShape(Shape::Capsule(p, p + Vector2{4, -3}, 0.9f), pal::kInk);
    }
    return img;
}

// ---- insects -------------------------------------------------------------

Image Wing(int w, int h, Color tint) {
    Image img = Canvas(w, h);
    // The shape is given in fractions of w and h, so the fly's 64 by 34 and the mosquito's 60 by
    // 26 wings share this code.
    const Shape wing =
        Shape::Ellipse({w * 0.55f, h * 0.45f}, {w * 0.44f, h * 0.38f}).Rotated(-12, {w * 0.55f, h * 0.45f});
    img.FillShape(wing.Offset(1.5f), eng::WithAlpha(pal::kInk, 0.8f));
    img.FillShape(wing, Paint::Linear({0, 0}, {float(w), float(h)}, eng::WithAlpha(tint, 0.55f),
                                      eng::WithAlpha(Color::white(), 0.35f)));
    // Veins fan out from one root at {0.14w, 0.7h}. On a 64 by 34 wing that is about {9, 24},
    // which is also where the pivot {0.15, 0.3} falls, so the wing beats about its root; the vein
    // ends are near {32, 6}, {42, 13} and {51, 20}.
    for (int i = 0; i < 3; ++i)
        img.FillShapeClipped(
            Shape::Capsule({w * 0.14f, h * 0.7f}, {w * (0.5f + 0.15f * i), h * (0.18f + 0.2f * i)}, 0.8f), wing,
            eng::WithAlpha(pal::kInk, 0.5f));
    img.FillShapeClipped(Shape::Ellipse({w * 0.5f, h * 0.3f}, {w * 0.2f, h * 0.08f}), wing,
                         eng::WithAlpha(Color::white(), 0.6f));
    return img;
}

Image FlyBody() {
    Image img = Canvas(80, 64);
    const Shape abdomen = Shape::Ellipse({52, 36}, {22, 17});
    const Shape thorax = Shape::Ellipse({32, 32}, {14, 14});
    const Shape head = Shape::Circle({16, 32}, 12);
    // The legs go under the body, which hides their tops. They splay 6, 4 and 2 px to the left
    // from front to back.
    for (int i = 0; i < 3; ++i)
        img.FillShape(Shape::Capsule({24.f + i * 10.f, 42}, {18.f + i * 12.f, 60}, 1.6f), pal::kInk);
    Part(img, abdomen, Color::rgb(0x36503a));
    const Shape in = abdomen.Offset(-1.f);
    for (int i = 0; i < 3; ++i)
        img.FillShapeClipped(Shape::Bar({44.f + i * 9.f, 18}, {44.f + i * 9.f, 54}, 2.f), in, Color::rgb(0x1e2a20));
    img.FillShapeClipped(Shape::Ellipse({54, 28}, {14, 5}), in, eng::WithAlpha(Color::rgb(0x9affc0), 0.35f));
    Part(img, thorax, Color::rgb(0x2a2f33));
    Part(img, head, Color::rgb(0x2a2f33));
    // Big red compound eyes.
    for (Vector2 c : {Vector2{12, 27}, Vector2{21, 24}}) {
        // The eye centres are about 9.5 px apart and the ink discs have radius 8.5, so the second
        // eye partly covers the first and its rim separates them.
        img.FillCircle(c, 8.5f, pal::kInk);
        img.FillCircle(c, 7.f, Paint::Radial({c.x - 2, c.y - 2}, 9.f, Color::rgb(0xff7a5a), Color::rgb(0xa4100c)));
        for (int i = 0; i < 5; ++i) img.FillCircle(Polar(c, 3.5f, i * 72.f), 1.f, eng::WithAlpha(pal::kInk, 0.4f));
        img.FillCircle({c.x - 2.5f, c.y - 2.5f}, 1.8f, Color::white());
    }
    img.FillShape(Shape::Capsule({8, 40}, {3, 46}, 2.f), pal::kInk);
    return img;
}

Image MosquitoBody() {
    Image img = Canvas(96, 50);
    const Shape abdomen = Shape::Ellipse({68, 26}, {24, 9}).Rotated(-12, {68, 26});
    const Shape thorax = Shape::Ellipse({40, 24}, {11, 10});
    const Shape head = Shape::Circle({26, 24}, 8);
    const Shape nose = Shape::Capsule({20, 26}, {2, 32}, 1.4f);
    // The nose is painted before the head so that its thick end at {20, 26} is hidden inside the
    // head circle.
    img.FillShape(nose.Offset(1.2f), pal::kInk);
    img.FillShape(nose, Color::rgb(0x3a2a24));
    Part(img, abdomen, Color::rgb(0x3d3a44));
    const Shape in = abdomen.Offset(-1.f);
    for (int i = 0; i < 4; ++i)
        img.FillShapeClipped(Shape::Bar({54.f + i * 8.f, 10}, {52.f + i * 8.f, 42}, 2.f), in, Color::rgb(0xeeeeee));
    // The red is 70% opaque and painted over the bands, so they still show through the swollen
    // belly.
    img.FillShapeClipped(Shape::Ellipse({74, 28}, {14, 5}).Rotated(-12, {74, 28}), in,
                         eng::WithAlpha(Color::rgb(0xd22222), 0.7f));
    Part(img, thorax, Color::rgb(0x4a4252));
    Part(img, head, Color::rgb(0x2c2833));
    Eye(img, {24, 22}, 4.5f, Color::rgb(0xff4d2a), true);
    return img;
}

Image MosquitoLeg() {
    Image img = Canvas(40, 60);
    // The top of the leg at {20, 4} lies close to the pivot {0.5, 0.95}, which is {20, 3} from the
    // top in a 40 by 60 image.
    const Shape leg = Shape::Capsule({20, 4}, {28, 30}, 1.6f) | Shape::Capsule({28, 30}, {14, 56}, 1.3f);
    img.FillShape(leg.Offset(1.2f), pal::kInk);
    img.FillShape(leg, Color::rgb(0x5a5260));
    return img;
}

// ---- the frog boss -----------------------------------------------------------

constexpr Color kFrog = Color::rgb(0x6f9a3c);
constexpr Color kFrogBelly = Color::rgb(0xd6d08a);

Image FrogBody() {
    Image img = Canvas(230, 170);
    const Shape body = Shape::Ellipse({118, 100}, {100, 62}) | Shape::Ellipse({70, 70}, {56, 48}) |
                       Shape::Ellipse({150, 72}, {60, 44});
    // The eye humps join the body before Part, so the outline runs over them without a seam.
    const Shape eyeHump = Shape::Circle({64, 34}, 24) | Shape::Circle({104, 30}, 18);
    Part(img, body | eyeHump, kFrog, 4.f);
    const Shape in = (body | eyeHump).Offset(-1.f);
    // Region is used instead of Part because the belly is a patch within the skin: it needs the
    // shading but no outline of its own.
    Region(img, Shape::Ellipse({100, 134}, {78, 30}), in, kFrogBelly);
    // Warts, a stitched scar and purple bruising.
    for (int i = 0; i < 14; ++i) {
        // Noise with a fixed seed stands in for chance, so the warts fall in the same places on
        // each run. Values of 0.5 for all three would give a wart at {135, 80} with radius 5.5.
        const float u = eng::ValueNoise(i * 2.7f, 0.3f, 991u), v = eng::ValueNoise(i * 1.3f, 5.1f, 991u);
        const Vector2 c{60.f + u * 150.f, 50.f + v * 60.f};
        const float r = 3.f + 5.f * eng::ValueNoise(i * 4.1f, 2.f, 991u);
        // A dark disc 1 px larger goes under a light one moved up and left by a fifth of r, which
        // leaves a thicker shadow at the lower right; for r 5 the shift is 1 px.
        img.FillShapeClipped(Shape::Circle(c, r + 1.f), in, eng::Shade(kFrog, -0.35f));
        img.FillShapeClipped(Shape::Circle({c.x - r * 0.2f, c.y - r * 0.2f}, r), in, eng::Shade(kFrog, 0.18f));
    }
    img.FillShapeClipped(Shape::Ellipse({170, 96}, {26, 18}), in, eng::WithAlpha(Color::rgb(0x7a3f9a), 0.45f));
    Stitches(img, {140, 50}, {190, 82}, 6, 4.f);
    // Mouth line (the jaw hangs from its corner) and one huge eye, one shut.
    img.FillShape(Shape::Capsule({22, 88}, {96, 96}, 3.f), pal::kInk);
    Eye(img, {62, 32}, 15.f, Color::rgb(0xffd21a), true);
    // The shut eye is a lid line across the smaller hump with stitches over it; a count of 3 draws
    // four of them.
    img.FillShape(Shape::Capsule({92, 30}, {114, 28}, 3.f), pal::kInk);
    Stitches(img, {92, 24}, {114, 22}, 3, 3.f);
    img.FillCircle({28, 74}, 3.f, pal::kInk);
    return img;
}

Image FrogJaw() {
    Image img = Canvas(90, 46);
    // The right-hand corner {84, 10} is the hinge: the pivot {0.92, 0.75} comes to about {83,
    // 11.5}, so the jaw swings from there.
    const Shape jaw = Shape::Polygon({{6, 6}, {84, 10}, {82, 30}, {40, 40}, {10, 26}}).Offset(-2).Offset(2);
    Part(img, jaw, kFrogBelly, 3.f);
    img.FillShape(Shape::Polygon({{10, 8}, {82, 12}, {78, 18}, {12, 15}}), Color::rgb(0x8a2230));
    // Seven teeth from x 12 to 69, with tips at y 3. They are left unclipped because they have to
    // rise above the jaw's edge at y 6 to 10.
    for (int i = 0; i < 7; ++i) {
        const float x = 12.f + i * 9.5f;
        img.FillShape(Shape::Polygon({{x, 12}, {x + 6, 12}, {x + 3, 3}}), Color::rgb(0xf4efd2));
    }
    img.FillShape(Shape::Ellipse({30, 28}, {12, 4}), eng::WithAlpha(Color::rgb(0x9fe36a), 0.7f));
    return img;
}

Image FrogLegFront() {
    Image img = Canvas(44, 60);
    const Shape leg = Shape::Capsule({22, 6}, {20, 44}, 9.f);
    Shape foot = Shape::Ellipse({16, 52}, {15, 6});
    // The toes, at x 4, 14 and 24, become part of the foot before Part is called, so they share
    // its outline.
    for (int i = 0; i < 3; ++i) foot = foot | Shape::Circle({4.f + i * 10.f, 54}, 4.f);
    Part(img, leg | foot, eng::Shade(kFrog, -0.05f));
    return img;
}

Image FrogLegBack() {
    Image img = Canvas(110, 90);
    const Shape thigh = Shape::Ellipse({54, 36}, {44, 28}).Rotated(-14, {54, 36});
    const Shape shin = Shape::Capsule({86, 50}, {40, 74}, 10.f);
    Shape foot = Shape::Ellipse({26, 80}, {22, 6});
    for (int i = 0; i < 4; ++i) foot = foot | Shape::Circle({6.f + i * 9.f, 82}, 4.f);
    // The foot and shin are painted first and slightly darker, and the thigh then covers the knee,
    // which puts it nearer the viewer.
    Part(img, foot | shin, eng::Shade(kFrog, -0.1f));
    Part(img, thigh, kFrog);
    img.FillShapeClipped(Shape::Circle({62, 28}, 6), thigh, eng::Shade(kFrog, 0.2f));
    return img;
}

}  // namespace

// Only registers the recipes; nothing is drawn until `make` is called. Each one paints from
// constants into an Image of its own, so they share no changing state when run on several threads.
// The names are exact lookup keys, so a different spelling here means the piece is not found.
void AddCreatureRecipes(Recipes& r) {
    r.push_back({"zombie/dog_body", [] { return At(DogBody(), {0.5f, 0.5f}); }});
    r.push_back({"zombie/dog_head", [] { return At(DogHead(), {0.8f, 0.35f}); }});
    r.push_back({"zombie/dog_leg_f", [] { return At(DogLeg(false), {0.5f, 0.9f}); }});
    r.push_back({"zombie/dog_leg_b", [] { return At(DogLeg(true), {0.5f, 0.9f}); }});
    r.push_back({"zombie/dog_tail", [] { return At(DogTail(), {0.1f, 0.5f}); }});
    r.push_back({"zombie/spdier_blue_body", [] { return At(SpiderBody(kBlue, false), {0.5f, 0.5f}); }});
    r.push_back({"zombie/spdier_blue_leg", [] { return At(SpiderLeg(kBlue), {0.92f, 0.55f}); }});
    r.push_back({"zombie/spider_yellow_body", [] { return At(SpiderBody(kYellow, true), {0.5f, 0.5f}); }});
    r.push_back({"zombie/spider_yellow_leg", [] { return At(SpiderLeg(kYellow), {0.92f, 0.55f}); }});
    r.push_back({"zombie/ruoi_body", [] { return At(FlyBody(), {0.5f, 0.5f}); }});
    r.push_back({"zombie/ruoi_wing", [] { return At(Wing(64, 34, Color::rgb(0xbfe6ff)), {0.15f, 0.3f}); }});
    r.push_back({"zombie/muoi_body", [] { return At(MosquitoBody(), {0.5f, 0.5f}); }});
    r.push_back({"zombie/muoi_wing", [] { return At(Wing(60, 26, Color::rgb(0xd8f0ff)), {0.15f, 0.3f}); }});
    r.push_back({"zombie/muoi_leg", [] { return At(MosquitoLeg(), {0.5f, 0.95f}); }});
    // A pivot of 0.1 from the bottom is y 153 of 170, near the underside, so the frog is placed by
    // where it rests and not by its middle.
    r.push_back({"zombie/boss_frog_body", [] { return At(FrogBody(), {0.5f, 0.1f}); }});
    r.push_back({"zombie/boss_frog_jaw", [] { return At(FrogJaw(), {0.92f, 0.75f}); }});
    r.push_back({"zombie/boss_frog_leg_f", [] { return At(FrogLegFront(), {0.5f, 0.88f}); }});
    r.push_back({"zombie/boss_frog_leg_b", [] { return At(FrogLegBack(), {0.3f, 0.7f}); }});
}

}  // namespace barricade::content::art::battle
