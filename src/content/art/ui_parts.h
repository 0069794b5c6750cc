#pragma once
// Internal to the art kit: each ui_*.cpp contributes recipes, ui_art.cpp runs them.
#include <functional>
#include <string>
#include <vector>

#include "content/art/ui_art.h"

namespace art {

struct Recipe {
    std::string name;
    std::function<ArtPiece()> make;
};
using Recipes = std::vector<Recipe>;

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

}  // namespace art
