#pragma once
// Coverage rasters for the effects that need a pixel buffer (blurs, glows).
#include <vector>

#include "engine/render/shape.h"

namespace eng {

class Image;

/// Single-channel coverage 0..1 over a window of some image space, placed at
/// (originX, originY). Used for blurred shadows, glows and cut-outs.
class Mask {
public:
    Mask() = default;
    Mask(int originX, int originY, int w, int h);
    /// Rasterises a shape (anti-aliased) into a window that covers its
    /// bounds plus `margin` pixels.
    static Mask FromShape(const Shape& s, int margin = 0);
    /// The alpha channel of an image, placed at (x, y).
    static Mask FromAlpha(const class Image& img, int x = 0, int y = 0);

    /// Approximate Gaussian blur (three box passes) of the given radius.
    void Blur(float radius);
    /// Hardens a blurred mask back into a smooth edge around `threshold`
    /// (turns blocky pixel silhouettes into round ones after a blur).
    void Threshold(float threshold, float softness);
    void Translate(int dx, int dy) {
        ox_ += dx;
        oy_ += dy;
    }

    float At(int x, int y) const;  // in image space; 0 outside the window
    int OriginX() const { return ox_; }
    int OriginY() const { return oy_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    std::vector<float>& Data() { return a_; }
    const std::vector<float>& Data() const { return a_; }

private:
    int ox_ = 0, oy_ = 0, w_ = 0, h_ = 0;
    std::vector<float> a_;
};

}  // namespace eng
