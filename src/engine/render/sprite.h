#pragma once
// A named picture on an atlas page. Rects are in page pixels with y down
// from the page's top-left; the pivot is a fraction of the sprite's size
// measured from its bottom-left corner (world y grows upwards), so (0.5, 0.5)
// is the centre and (0.5, 0) the middle of the bottom edge.
#include <string>

#include "engine/math/vec.h"

namespace eng {

/// 9-slice borders in pixels; a side of 0 is not sliced.
struct SpriteBorders {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool Sliced() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
    bool operator==(const SpriteBorders&) const = default;
};

struct Sprite {
    std::string name;
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    SpriteBorders borders;

    /// Size in world units at scale 1.
    Vector2 WorldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};

}  // namespace eng
