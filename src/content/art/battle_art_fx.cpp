// Effects and projectiles: blood, impacts, explosions, ice, fire, smoke and
// the shots in flight.
#include <cmath>

#include "content/art/battle_art_parts.h"

namespace barricade::content::art::battle {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

constexpr Color kBlood = Color::rgb(0xb3141c);
constexpr Color kBloodDark = Color::rgb(0x6a0a10);
constexpr Color kBloodLight = Color::rgb(0xe8413c);

float Rand(int i, float k, uint32_t seed) { return eng::ValueNoise(float(i) * 1.618f + k, k * 3.3f + 0.5f, seed); }

// A dark rim 2 px wide, then a fill running from `light` at the top of the shape's bounds to
// `base` at the bottom. The gradient follows the shape, so small drops get the full range too.
void Glossy(Image& img, const Shape& s, Color base, Color dark, Color light) {
    const eng::RectF b = s.Bounds();
    img.FillShape(s.Offset(2.f), eng::WithAlpha(dark, 0.9f));
    img.FillShape(s, Paint::Linear({b.x0, b.y0}, {b.x0, b.y1}, light, base));
}

// ---- blood ---------------------------------------------------------------

Image BloodSplash() {
    Image img = Canvas(120, 64);
    Shape s = Shape::Ellipse({60, 32}, {34, 20});
    // Nine drops are scattered round the pool. Halving the y distance flattens the spread to suit
    // a splash lying on the ground: at 90 degrees and d 40 the drop is at {60, 52}, only 20 px
    // down.
    for (int i = 0; i < 9; ++i) {
        const float a = Rand(i, 1.f, 3u) * 360.f;
        const float d = 28.f + Rand(i, 2.f, 3u) * 22.f;
        const Vector2 p{60.f + std::cos(a * eng::mathf::Deg2Rad) * d,
                        32.f + std::sin(a * eng::mathf::Deg2Rad) * d * 0.5f};
        // The capsule ties each drop to the centre, so the splash stays one connected shape with a
        // single rim.
        s = s | Shape::Circle(p, 3.f + Rand(i, 3.f, 3u) * 5.f) | Shape::Capsule({60, 32}, p, 3.f);
    }
    s = s.Offset(-2.f).Offset(2.f).Baked(8);
    // `light` is the same as `base` here, so the pool is flat; the two ellipses below supply the
    // shine.
    Glossy(img, s, kBlood, kBloodDark, kBlood);
    img.FillShape(Shape::Ellipse({52, 26}, {14, 5}), eng::WithAlpha(kBloodLight, 0.6f));
    img.FillShape(Shape::Ellipse({50, 24}, {5, 2}), eng::WithAlpha(Color::white(), 0.5f));
    return img;
}

// A spray of drops flying out; `t` from 0 (burst) to 1 (spent).
Image BloodBurst(float t) {
    Image img = Canvas(130, 130);
    const Vector2 c{65, 65};
    // The recipes use t of 0, 1/3, 2/3 and 1, so only the first frame has this solid core, with
    // radius 18.
    if (t < 0.3f) {
        const float r = 18.f + t * 50.f;
        Glossy(img, Shape::Circle(c, r), kBlood, kBloodDark, kBloodLight);
    }
    // Drops thrown out unevenly, the big ones slow, the small ones far.
    for (int i = 0; i < 18; ++i) {
        // Neither the angle nor the speed depends on t, so each drop keeps its own direction from
        // frame to frame and simply moves outward.
        const float a = Rand(i, 4.f, 9u) * 720.f + float(i) * 31.f;
        const float speed = 0.35f + Rand(i, 5.f, 9u) * 0.65f;
        // Distance grows with t in proportion to speed: at speed 0.5 a drop goes from 9 px at t 0
        // to 35 px at t 1.
        const float d = (10.f + 52.f * t) * speed + 4.f;
        const Vector2 p = Polar(c, d, a);
        // Slow drops are bigger and all of them shrink with time: at t 0, speed 0.35 gives about
        // 7.9 and speed 1 gives 4.8; at t 1 these are down to about 3 and 1.8.
        const float size = (8.f - 5.f * t) * (1.2f - speed * 0.6f);
        if (size <= 0.5f) continue;
        // The tail points back to the centre and is stopped there. At t 0 and speed 0.5, d is 9
        // and the tail would be 18 long; without the clamp the radius would be -9 and the tail
        // would come out on the far side.
        const Vector2 tail = Polar(c, std::max(0.f, d - size * 2.5f), a);
        const Shape drop = Shape::Capsule(tail, p, size * 0.5f) | Shape::Circle(p, size * 0.7f);
        Glossy(img, drop, kBlood, kBloodDark, kBloodLight);
    }
    // A shrinking remnant for the two middle frames, with main radii of about 6.7 and 3.3; by t 1
    // it would have no size left.
    if (t > 0.3f && t < 0.9f)
        Glossy(img, Shape::Circle(c, 10.f * (1.f - t)) | Shape::Circle({c.x + 6, c.y + 4}, 6.f * (1.f - t)), kBlood,
               kBloodDark, kBloodLight);
    return img;
}

// ---- impacts and explosions --------------------------------------------------

Image Impact(int frame) {
    Image img = Canvas(64, 64);
    const Vector2 c{32, 32};
    // The frames are three separate pictures: a flash, then sparks with a ring, then dust. A frame
    // number other than 0 or 1 draws the dust.
    if (frame == 0) {
        img.OuterGlow(Shape::Circle(c, 8), 10, eng::WithAlpha(Color::rgb(0xffd36a), 0.8f));
        img.FillShape(Shape::Star(c, 26, 7, 6, -90), Color::rgb(0xffe9a0));
        // Six points are 60 degrees apart, so starting 30 degrees after the big star puts the
        // white points between the yellow ones.
        img.FillShape(Shape::Star(c, 16, 5, 6, -60), Color::white());
    } else if (frame == 1) {
        // Seven sparks 51 degrees apart nearly close the circle, as 360 / 7 is about 51.4. They
        // start at radius 12, leaving the middle empty.
        for (int i = 0; i < 7; ++i) {
            const float a = i * 51.f + 10.f;
            img.FillShape(Shape::Capsule(Polar(c, 12, a), Polar(c, 26, a), 2.2f), Color::rgb(0xffc04a));
        }
        img.FillShape(Shape::Ring(c, 14, 3), eng::WithAlpha(Color::rgb(0xfff0c0), 0.9f));
    } else {
        img.FillShape(
            Shape::Circle(c, 14) | Shape::Circle({c.x + 8, c.y - 6}, 9) | Shape::Circle({c.x - 9, c.y - 4}, 8),
            eng::WithAlpha(Color::rgb(0xb8b2a8), 0.7f));
        for (int i = 0; i < 5; ++i) img.FillCircle(Polar(c, 24, i * 72.f), 2.f, Color::rgb(0xffb040));
    }
    return img;
}

// Expects frames 0 to 5, which give t from 0 to 1. The layers overlap in time to join the stages:
// the star in frames 0 and 1, fire in 0 to 3, smoke from 2 on and debris from 1 on. Smoke is
// painted first, so in frames 2 and 3 the fire burns in front of it.
Image Explosion(int frame) {
    Image img = Canvas(170, 170);
    const Vector2 c{85, 85};
    const float t = float(frame) / 5.f;
    // Smoke grows and darkens as the fire goes out.
    if (frame >= 2) {
        const float sr = 30.f + t * 45.f;
        Shape smoke;
        // Seven puffs on a ring, turned 9 degrees further on each frame so that the cloud appears
        // to roll as it grows.
        for (int i = 0; i < 7; ++i)
            smoke = smoke | Shape::Circle(Polar(c, sr * 0.55f, i * 51.f + frame * 9.f), sr * 0.55f);
        // Opacity holds at 0.9 for frames 2 and 3, then drops to 0.6 at frame 4 (t 0.8) and 0.2 at
        // frame 5.
        const float a = frame >= 4 ? 1.f - (t - 0.6f) * 2.f : 0.9f;
        img.FillShape(smoke.Offset(3.f), eng::WithAlpha(Color::rgb(0x3a3535), 0.8f * a));
        img.FillShape(smoke, Paint::Radial({c.x - 10, c.y - 14}, sr * 1.4f, eng::WithAlpha(Color::rgb(0x8a847e), a),
                                           eng::WithAlpha(Color::rgb(0x4a4444), a)));
    }
    if (frame <= 3) {
        // The fire radius goes 34, 52, 62, 72: a big jump after the first frame, then steady
        // growth.
        const float fr = frame == 0 ? 34.f : 42.f + frame * 10.f;
        Shape fire;
        // Lobe sizes cycle through 0.5, 0.62 and 0.74 of fr, and eight lobes don't divide evenly
        // by three, so the ball is not symmetrical.
        for (int i = 0; i < 8; ++i)
            fire = fire | Shape::Circle(Polar(c, fr * 0.45f, i * 45.f + frame * 20.f), fr * (0.5f + 0.12f * (i % 3)));
        fire = fire.Baked(10);
        // The last fire frame is about half as opaque, letting the smoke behind show through
        // before the fire is gone.
        const float k = frame == 3 ? 0.55f : 1.f;
        img.OuterGlow(fire, 12.f, eng::WithAlpha(Color::rgb(0xffa020), 0.6f * k));
        img.FillShape(fire.Offset(2.f), eng::WithAlpha(Color::rgb(0x9a2a0a), k));
        img.FillShape(fire, Paint::Radial(c, fr * 1.2f,
                                          {{0.f, eng::WithAlpha(Color::rgb(0xfffbe0), k)},
                                           {0.35f, eng::WithAlpha(Color::rgb(0xffd23a), k)},
                                           {0.75f, eng::WithAlpha(Color::rgb(0xff7a1a), k)},
                                           {1.f, eng::WithAlpha(Color::rgb(0xd8400c), k)}}));
    }
    if (frame <= 1)
        img.FillShape(Shape::Star(c, 70 - frame * 10.f, 22, 8, -90 + frame * 20.f),
                      eng::WithAlpha(Color::white(), 0.75f - frame * 0.3f));
    // Flying debris.
    for (int i = 0; i < 8 && frame >= 1; ++i) {
        // The Rand term doesn't depend on the frame, so each piece flies straight out along its
        // own line; its base distance is 41 px at frame 1 and 85 px at frame 5.
        const Vector2 p = Polar(c, 30.f + t * 55.f + Rand(i, 2.f, 5u) * 10.f, i * 45.f + 20.f);
        img.FillShape(Shape::RoundRect(p.x - 3, p.y - 3, 6, 6, 1.5f).Rotated(i * 30.f, p),
                      eng::WithAlpha(Color::rgb(0x2a2020), 1.f - t * 0.6f));
    }
    return img;
}

// ---- ice, fire, smoke --------------------------------------------------------

Image IceBlock() {
    Image img = Canvas(120, 180);
    const Shape block =
        Shape::Polygon({{18, 30}, {52, 8}, {96, 16}, {112, 60}, {106, 150}, {70, 174}, {22, 164}, {8, 96}});
    img.FillShape(block.Offset(3.f), eng::WithAlpha(Color::rgb(0x1f4f80), 0.9f));
    // The fill is translucent throughout, with alpha lowest at 0.6 in the middle, so whatever is
    // behind the block can be seen inside it.
    img.FillShape(block, Paint::Linear({0, 0}, {120, 180},
                                       {{0, Color::rgb(0xe8fbff, 0.85f)},
                                        {0.5f, Color::rgb(0x9fe1ff, 0.6f)},
                                        {1, Color::rgb(0x4aa8e8, 0.75f)}}));
    // Each facet takes its first two points from corners of the block and its third from inside
    // it. If the block's corners move, these have to move with them.
    const Vector2 facets[][3] = {{{18, 30}, {52, 8}, {48, 70}},
                                 {{96, 16}, {112, 60}, {70, 64}},
                                 {{22, 164}, {8, 96}, {46, 120}},
                                 {{106, 150}, {70, 174}, {80, 120}}};
    for (auto& f : facets) img.FillShapeClipped(Shape::Polygon({f[0], f[1], f[2]}), block, Color::rgb(0xffffff, 0.28f));
    for (int i = 0; i < 5; ++i)
        img.FillShapeClipped(
            Shape::Capsule({30.f + i * 14.f, 40.f + i * 20.f}, {44.f + i * 12.f, 30.f + i * 24.f}, 1.2f), block,
            Color::rgb(0xffffff, 0.7f));
    img.Bevel(block, 6.f, {1, 1, 1, 0.7f}, {0.1f, 0.3f, 0.6f, 0.4f});
    Sparkle(img, {40, 36}, 10);
    Sparkle(img, {92, 130}, 7);
    return img;
}

Image FreezeRing() {
    Image img = Canvas(440, 220);
    const Vector2 c{220, 110};
    // Cutting out the smaller ellipse leaves a band 30 px wide at the sides but 18 at the top and
    // bottom, so it looks like a circle lying on the ground.
    const Shape ring = Shape::Ellipse(c, {210, 100}) - Shape::Ellipse(c, {180, 82});
    img.OuterGlow(ring, 10, Color::rgb(0x9fe6ff, 0.6f));
    img.FillShape(Shape::Ellipse(c, {206, 97}), Color::rgb(0xbfefff, 0.18f));
    img.FillShape(ring, Paint::Linear({0, 0}, {0, 220}, Color::rgb(0xeafcff, 0.9f), Color::rgb(0x5ab8f0, 0.9f)));
    for (int i = 0; i < 14; ++i) {
        const float a = i * (360.f / 14.f);
        // 195 and 91 are halfway between the ring's outer and inner radii (210 and 180, 100 and
        // 82), which stands the shards on the middle of the band. Polar can't be used, as it has
        // one radius for both axes.
        const Vector2 p{c.x + std::cos(a * eng::mathf::Deg2Rad) * 195.f,
                        c.y + std::sin(a * eng::mathf::Deg2Rad) * 91.f};
        // The shards point straight up wherever they are on the ring, with heights above the point
        // cycling through 22, 28 and 34.
        const Shape shard = Shape::Polygon({{p.x - 8, p.y + 4}, {p.x, p.y - 22 - (i % 3) * 6.f}, {p.x + 8, p.y + 4}});
        img.FillShape(shard.Offset(1.5f), Color::rgb(0x2a6aa0, 0.9f));
        img.FillShape(shard, Paint::Linear({p.x, p.y - 24}, {p.x, p.y + 4}, Color::white(), Color::rgb(0x8fd8ff)));
    }
    return img;
}

Image Fire(int frame) {
    Image img = Canvas(72, 104);
    // Builds one tongue of flame standing on y 96 with its tip h above that. `lean` moves only the
    // tip, so the flame bends while its foot stays put, level with the pivot at about y 96 of 104.
    auto tongue = [&](float x, float h, float w, float lean) {
        return Shape::Polygon({{x - w, 96},
                               {x - w * 0.6f, 96 - h * 0.5f},
                               {x + lean, 96 - h},
                               {x + w * 0.7f, 96 - h * 0.45f},
                               {x + w, 96}})
            .Offset(-3)
            .Offset(4);
    };
    const float sway = frame == 0 ? -4.f : frame == 1 ? 3.f : 0.f;
    // The tongues change in opposite directions to make the flicker: over the three frames the
    // middle one goes 86, 80, 74 and the right one 64, 61, 58, while the left one rises 58, 63,
    // 68.
    const Shape outer = (tongue(36, 86 - frame * 6.f, 24, sway) | tongue(20, 58 + frame * 5.f, 13, sway - 4) |
                         tongue(52, 64 - frame * 3.f, 13, sway + 4) | Shape::Ellipse({36, 88}, {28, 12}))
                            .Baked(8);
    // The core leans only 0.6 as far as the outer flame, which helps to keep it inside.
    const Shape inner = (tongue(36, 58 - frame * 4.f, 14, sway * 0.6f) | Shape::Ellipse({36, 90}, {16, 8})).Baked(8);
    img.OuterGlow(outer, 8, Color::rgb(0xffa030, 0.5f));
    img.FillShape(outer.Offset(2.f), Color::rgb(0xa8280a));
    img.FillShape(outer, Paint::Linear({0, 10}, {0, 100}, Color::rgb(0xff8a1a), Color::rgb(0xe84a10)));
    img.FillShape(inner, Paint::Linear({0, 30}, {0, 100}, Color::rgb(0xffe45a), Color::rgb(0xfffbe0)));
    return img;
}

Image Smoke() {
    Image img = Canvas(84, 84);
    const Shape puff = Shape::Circle({42, 46}, 24) | Shape::Circle({28, 38}, 16) | Shape::Circle({56, 34}, 17) |
                       Shape::Circle({44, 26}, 15);
    img.FillShape(puff.Offset(2.f), Color::rgb(0x5a5656, 0.6f));
    img.FillShape(puff, Paint::Radial({36, 28}, 46, Color::rgb(0xf0eeea), Color::rgb(0xa09c98)));
    return img;
}

// ---- shots in flight -----------------------------------------------------------

Image Tracer() {
    Image img = Canvas(44, 12);
    const Shape s = Shape::Capsule({4, 6}, {40, 6}, 3.5f);
    img.OuterGlow(s, 3, Color::rgb(0xffd84a, 0.7f));
    // Alpha rises from 0.2 at the left to the bright right end. The pivot, at 0.9 of 44 or about x
    // 40, is on that bright end, so the streak trails behind its position.
    img.FillShape(s, Paint::Linear({4, 0}, {40, 0}, Color::rgb(0xffb020, 0.2f), Color::rgb(0xfffbe0)));
    return img;
}

Image Pellets() {
    Image img = Canvas(44, 32);
    // Fixed seed, so the scatter is the same each time. Noise of 0.5 on both axes would put a
    // pellet at {23, 16}, close to the middle.
    for (int i = 0; i < 7; ++i) {
        const Vector2 p{10.f + Rand(i, 1.f, 21u) * 26.f, 6.f + Rand(i, 2.f, 21u) * 20.f};
        img.OuterGlow(Shape::Circle(p, 3), 3, Color::rgb(0xffc040, 0.7f));
        img.FillCircle(p, 3.2f, Color::rgb(0xfff0b0));
    }
    return img;
}

Image Fireball() {
    Image img = Canvas(56, 56);
    const Shape s = Shape::Circle({28, 28}, 18) | Shape::Circle({18, 22}, 11) | Shape::Circle({38, 34}, 11);
    img.OuterGlow(s, 6, Color::rgb(0xff9020, 0.7f));
    img.FillShape(s,
                  Paint::Radial({28, 28}, 24,
                                {{0, Color::rgb(0xfffbe0)}, {0.45f, Color::rgb(0xffd23a)}, {1, Color::rgb(0xff5a10)}}));
    return img;
}

Image Rocket() {
    Image img = Canvas(64, 22);
    const Shape body = Shape::RoundRect(14, 6, 36, 10, 4);
    // This rocket points right, unlike the boss's, which points left.
    const Shape nose = Shape::Polygon({{50, 5}, {62, 11}, {50, 17}});
    const Shape fins = Shape::Polygon({{14, 6}, {6, 1}, {20, 6}}) | Shape::Polygon({{14, 16}, {6, 21}, {20, 16}});
    // The fins go first so that the body covers their roots.
    Part(img, fins, Color::rgb(0x556b2f), 1.5f);
    Part(img, body, Color::rgb(0x6b7d3a), 1.5f);
    Part(img, nose, Color::rgb(0xc9302c), 1.5f);
    img.FillShape(Shape::Ellipse({7, 11}, {7, 4}), Color::rgb(0xffc040));
    return img;
}

Image Spit() {
    Image img = Canvas(34, 30);
    const Shape s = Shape::Circle({20, 15}, 9) | Shape::Capsule({4, 12}, {18, 14}, 4) | Shape::Circle({8, 20}, 3);
    Glossy(img, s, Color::rgb(0x6fd23a), Color::rgb(0x2a6a14), Color::rgb(0xc8ff8a));
    img.FillCircle({22, 11}, 2.5f, Color::rgb(0xffffff, 0.8f));
    return img;
}

Image Stone() {
    Image img = Canvas(48, 44);
    const Shape s = Shape::Polygon({{8, 16}, {20, 4}, {38, 8}, {44, 26}, {32, 40}, {12, 36}}).Offset(-2).Offset(3);
    Part(img, s, Color::rgb(0x7d7468));
    // The crack and the green stain are clipped to the stone, so neither can spill over its edge.
    img.FillShapeClipped(Shape::Capsule({18, 14}, {30, 26}, 1.2f), s, eng::WithAlpha(pal::kInk, 0.5f));
    img.FillShapeClipped(Shape::Ellipse({30, 30}, {6, 4}), s, Color::rgb(0x9fe36a, 0.8f));
    return img;
}

}  // namespace

// Adds the effect recipes; numbered names start at 1 while the frame passed to the drawing starts
// at 0, so "fx/impact_1" is Impact(0). The lambdas capture i by value because they run after the
// loop has ended, when a reference to i would be dangling.
void AddFxRecipes(Recipes& r) {
    r.push_back({"fx/blood_splash", [] { return At(BloodSplash(), {0.5f, 0.5f}); }});
    for (int i = 0; i < 4; ++i)
        r.push_back({"fx/blood_burst_" + std::to_string(i + 1), [i] {
                         // Dividing by 3 spreads the four frames over the full range with both
                         // ends included: 0, 1/3, 2/3 and 1.
                         return At(BloodBurst(float(i) / 3.f), {0.5f, 0.5f});
                     }});
    for (int i = 0; i < 3; ++i)
        r.push_back({"fx/impact_" + std::to_string(i + 1), [i] { return At(Impact(i), {0.5f, 0.5f}); }});
    for (int i = 0; i < 6; ++i)
        r.push_back({"fx/explosion_" + std::to_string(i + 1), [i] { return At(Explosion(i), {0.5f, 0.5f}); }});
    r.push_back({"fx/ice_block", [] { return At(IceBlock(), {0.5f, 0.5f}); }});
    r.push_back({"fx/freeze_ring", [] { return At(FreezeRing(), {0.5f, 0.5f}); }});
    for (int i = 0; i < 3; ++i)
        r.push_back({"fx/fire_" + std::to_string(i + 1), [i] { return At(Fire(i), {0.5f, 0.08f}); }});
    r.push_back({"fx/smoke", [] { return At(Smoke(), {0.5f, 0.5f}); }});
    // A plain opaque white square needs no drawing, so the image is made directly with its fill
    // colour.
    r.push_back({"fx/flash", [] { return At(Image(8, 8, Image::Pack(255, 255, 255, 255)), {0.5f, 0.5f}); }});
    r.push_back({"fx/bullet", [] { return At(Tracer(), {0.9f, 0.5f}); }});
    r.push_back({"fx/shotgun_blast", [] { return At(Pellets(), {0.5f, 0.5f}); }});
    r.push_back({"fx/flame", [] { return At(Fireball(), {0.5f, 0.5f}); }});
    r.push_back({"fx/rocket", [] { return At(Rocket(), {0.5f, 0.5f}); }});
    r.push_back({"fx/zombie_spit", [] { return At(Spit(), {0.5f, 0.5f}); }});
    r.push_back({"fx/boss_stone", [] { return At(Stone(), {0.5f, 0.5f}); }});
}

}  // namespace barricade::content::art::battle
