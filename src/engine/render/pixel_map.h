#pragma once
// Pixel art written as text: palettes and character maps parsed into images.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace eng {

// --- text pixel maps ------------------------------------------------------
//
// Format (a plain text file, usually under assets/art/):
//
//     # comments start with '#', anywhere outside the map rows
//     scale 4                 optional: integer upscale applied to every map
//     K #1b1b1b               palette: one character, then a colour
//     R #e03a2f
//     g #3fbf3f80             (#RGB, #RRGGBB or #RRGGBBAA)
//     --- hand                a map starts; the name is optional
//     ..KK..
//     .KRRK.
//     --- skull               any number of maps may follow
//     ...
//
// '.' and ' ' are transparent unless the palette redefines them. Every row of
// one map must be as wide as its first row. Palette lines may appear only
// before the first map. Errors name the line and column they were found at.
struct PixelMap {
    std::string name;
    Image image;
};

struct PixelMapResult {
    std::vector<PixelMap> maps;
    std::string error;  // "line L, column C: ..." when parsing failed
    int line = 0, column = 0;
    bool ok() const { return error.empty(); }
    /// The map of that name, or nullptr.
    const Image* Find(std::string_view name) const;
};

PixelMapResult ParsePixelMaps(std::string_view text, int extraScale = 1);

}  // namespace eng
