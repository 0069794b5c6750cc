#pragma once
// Internal to the art kit: each ui_*.cpp contributes recipes, ui_art.cpp runs them.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/ui_art.h"

namespace barricade::content::art {

struct Recipe {
    std::string name;
    std::function<ArtPiece()> make;
};
using Recipes = std::vector<Recipe>;

/// Draws the recipes on up to `threads` threads (0: from the machine, at most
/// 4), the ones `heavy` picks first so no thread is left alone with a big one
/// at the end, then adds them to the atlas in the order given, so packing is
/// the same on every run.
void DrawAndAdd(const std::vector<const Recipe*>& jobs, int threads,
                const std::function<bool(const std::string&)>& heavy = nullptr);
/// The recipes of `names` found in `recipes`, in that order; a name without a
/// drawing costs one log line.
std::vector<const Recipe*> JobsFor(const Recipes& recipes, std::span<const std::string_view> names);
std::vector<const Recipe*> JobsFor(const std::map<std::string, Recipe>& recipes,
                                   std::span<const std::string_view> names);

/// Shorthand for a piece with its drawing, pivot, density and slicing.
inline ArtPiece Piece(eng::Image img, eng::SpriteBorders borders = {}, eng::Vector2 pivot = {0.5f, 0.5f},
                      float ppu = 100.f) {
    ArtPiece p;
    p.image = std::move(img);
    p.borders = borders;
    p.pivot = pivot;
    p.pixelsPerUnit = ppu;
    return p;
}

void AddPanelRecipes(Recipes& r);
void AddMarkRecipes(Recipes& r);
void AddIconRecipes(Recipes& r);
void AddLogoRecipes(Recipes& r);
void AddSceneRecipes(Recipes& r);

}  // namespace barricade::content::art
