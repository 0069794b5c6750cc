#pragma once
// Internal to the battle art: each battle_art_*.cpp contributes recipes, and
// they share the finish every figure is drawn with.
#include <functional>
#include <string>
#include <vector>

#include "content/art/kit.h"
#include "content/art/ui_art.h"
#include "content/art/ui_parts.h"

namespace barricade::content::art::battle {

void AddZombieRecipes(Recipes& r);
void AddCreatureRecipes(Recipes& r);
void AddItemRecipes(Recipes& r);
void AddFxRecipes(Recipes& r);
void AddSoldierRecipes(Recipes& r);

/// The finish of a figure's part: ink outline outside the shape, a fill lit
/// from the top-left, a soft shade towards the bottom-right and a rim light.
void Part(eng::Image& img, const eng::Shape& s, eng::Color base, float outline = 3.f);
/// The same fill and shading without the outline (a region inside a part).
void Region(eng::Image& img, const eng::Shape& s, const eng::Shape& clip, eng::Color base);
/// An outline-only stroke of ink (seams, creases, mouths).
void Ink(eng::Image& img, const eng::Shape& s, float alpha = 1.f);
/// Zombie eye: a pale ball with a small dark pupil (glow adds a halo).
void Eye(eng::Image& img, eng::Vector2 c, float r, eng::Color iris, bool glow = false);
/// Stitches across a line.
void Stitches(eng::Image& img, eng::Vector2 a, eng::Vector2 b, int n, float size);
eng::Vector2 Polar(eng::Vector2 c, float r, float deg);

/// A piece pivoted at a fraction of its size (bottom-left origin, y up).
inline ArtPiece At(eng::Image img, eng::Vector2 pivot, float ppu = 100.f) {
    return Piece(std::move(img), {}, pivot, ppu);
}

}  // namespace barricade::content::art::battle
