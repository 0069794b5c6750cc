/*
 * Maps a battle sprite's name to the recipe that draws it, and holds the painting helpers that the
 * recipes share. Five Add functions fill one list, which becomes a name-sorted map on first use
 * and is only read afterwards. DrawBattlePiece runs a single recipe from that map; BuildBattleArt
 * passes the whole map with kBattleArtNames to JobsFor and hands the jobs to DrawAndAdd. The
 * helpers keep no state and paint straight into the Image they are given, so the order of calls
 * decides what covers what.
 */
#include "content/art/battle_art.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <thread>

#include "content/art/battle_art_names.h"
#include "content/art/battle_art_parts.h"
#include "engine/diag/log.h"

namespace barricade::content::art {

namespace battle {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

// Image y grows downward, so positive angles turn clockwise on screen: from {32, 32} with r 24, 90
// degrees lands below at {32, 56}.
Vector2 Polar(Vector2 c, float r, float deg) {
    const float a = deg * eng::mathf::Deg2Rad;
    return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}

void Region(Image& img, const Shape& s, const Shape& clip, Color base) {
    const eng::RectF b = s.Bounds();
    img.FillShapeClipped(
        s, clip,
        Paint::Linear({b.x0, b.y0}, {b.x0 + (b.x1 - b.x0) * 0.35f, b.y1},
                      {{0.f, eng::Shade(base, 0.14f)}, {0.55f, base}, {1.f, eng::Shade(base, -0.16f)}}));
}

void Part(Image& img, const Shape& shape, Color base, float outline) {
    const Shape s = shape.Baked(int(outline) + 10);
    // The grown ink shape goes down first; the fill then covers all but a rim `outline` pixels
    // wide.
    img.FillShape(s.Offset(outline), pal::kInk);
    Region(img, s, s, base);
    img.InnerShadow(s, {-2.5f, -3.5f}, 4.f, {0.f, 0.f, 0.f, 0.28f});
    img.Bevel(s, 2.5f, {1.f, 1.f, 1.f, 0.32f}, {0.f, 0.f, 0.f, 0.18f});
}

void Ink(Image& img, const Shape& s, float alpha) { img.FillShape(s, eng::WithAlpha(pal::kInk, alpha)); }

void Eye(Image& img, Vector2 c, float r, Color iris, bool glow) {
    if (glow) img.OuterGlow(Shape::Circle(c, r), r * 1.2f, eng::WithAlpha(iris, 0.6f));
    img.FillCircle(c, r + 1.5f, pal::kInk);
    img.FillCircle(
        c, r, Paint::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f, Color::rgb(0xfffbe6), Color::rgb(0xd9d2a8)));
    img.FillCircle({c.x - r * 0.25f, c.y + r * 0.1f}, r * 0.45f, iris);
    img.FillCircle({c.x - r * 0.3f, c.y + r * 0.1f}, r * 0.22f, pal::kInk);
    img.FillCircle({c.x - r * 0.45f, c.y - r * 0.35f}, r * 0.18f, Color::white());
}

void Stitches(Image& img, Vector2 a, Vector2 b, int n, float size) {
    img.FillShape(Shape::Capsule(a, b, size * 0.22f), eng::WithAlpha(pal::kInk, 0.85f));
    const Vector2 d = (b - a).normalized();
    const Vector2 nrm{-d.y, d.x};
    // Draws n + 1 cross stitches, both ends included; n of 0 gives one in the middle and avoids
    // dividing by zero.
    for (int i = 0; i <= n; ++i) {
        const Vector2 p = Vector2::Lerp(a, b, n ? float(i) / float(n) : 0.5f);
        img.FillShape(Shape::Capsule(p - nrm * size, p + nrm * size, size * 0.2f), eng::WithAlpha(pal::kInk, 0.85f));
    }
}

}  // namespace battle

namespace {

const std::map<std::string, Recipe>& AllRecipes() {
    static const std::map<std::string, Recipe> all = [] {
        Recipes list;
        battle::AddZombieRecipes(list);
        battle::AddCreatureRecipes(list);
        battle::AddItemRecipes(list);
        battle::AddFxRecipes(list);
        battle::AddSoldierRecipes(list);
        std::map<std::string, Recipe> m;
        // emplace keeps the first recipe when two share a name. The key is copied from r.name
        // before the recipe is moved from, since a pair builds its first member first.
        for (auto& r : list) m.emplace(r.name, std::move(r));
        return m;
    }();
    return all;
}

}  // namespace

bool DrawBattlePiece(const std::string& name, ArtPiece& out) {
    const auto& all = AllRecipes();
    auto it = all.find(name);
    if (it == all.end()) return false;
    out = it->second.make();
    out.name = name;
    return true;
}

void BuildBattleArt(int threads) { DrawAndAdd(JobsFor(AllRecipes(), kBattleArtNames), threads); }

}  // namespace barricade::content::art
