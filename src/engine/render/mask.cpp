/*
 * Builds single-channel coverage windows from a shape or an image's alpha, then blurs, hardens or
 * samples them. Values sit row by row in a_, and the window's origin turns image coordinates into
 * indexes. Blur never enlarges the window, so the room a glow spreads into has to be requested as
 * margin when the mask is made.
 */
#include "engine/render/mask.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/raster_detail.h"

namespace eng {

using detail::IRect;
using detail::Rasterize;
using detail::Sat;

// Masks only ever feed pixels, so where images have none, masks are empty too.
Mask::Mask(int ox, int oy, int w, int h) : ox_(ox), oy_(oy), w_(std::max(w, 0)), h_(std::max(h, 0)) {
    if (Image::SizesOnly()) w_ = h_ = 0;
    a_.assign(size_t(w_) * h_, 0.f);
}

Mask Mask::FromShape(const Shape& s, int margin) {
    const RectF b = s.Bounds();
    if (b.Empty() || Image::SizesOnly()) return Mask();
    const int x0 = int(std::floor(b.x0)) - 1 - margin, y0 = int(std::floor(b.y0)) - 1 - margin;
    const int x1 = int(std::ceil(b.x1)) + 1 + margin, y1 = int(std::ceil(b.y1)) + 1 + margin;
    Mask m(x0, y0, x1 - x0, y1 - y0);
    Rasterize(
        IRect{x0, y0, x1, y1}, [&](float x, float y) { return s.Distance(x, y); },
        [&](int x, int y, float cov) { m.a_[size_t(y - y0) * m.w_ + (x - x0)] = cov; });
    return m;
}

Mask Mask::FromAlpha(const Image& img, int x, int y) {
    if (!img.HasPixels() || Image::SizesOnly()) return Mask();
    Mask m(x, y, img.Width(), img.Height());
    const auto& px = img.Pixels();
    for (size_t i = 0; i < px.size(); ++i) m.a_[i] = Image::A(px[i]) / 255.f;
    return m;
}

namespace {
// Averages 2k+1 neighbours with a running sum, so the cost per sample does not grow with k.
// Positions past either end count as zero while the divisor stays the same, so coverage fades at
// the border. Results wait in tmp because the sum must still subtract original values behind i.
void BoxPass(float* data, int count, int stride, int k, std::vector<float>& tmp) {
    tmp.resize(size_t(count));
    const float inv = 1.f / float(2 * k + 1);
    float sum = 0.f;
    for (int i = 0; i <= std::min(k, count - 1); ++i) sum += data[size_t(i) * stride];
    for (int i = 0; i < count; ++i) {
        tmp[size_t(i)] = sum * inv;
        const int add = i + k + 1, sub = i - k;
        if (add < count) sum += data[size_t(add) * stride];
        if (sub >= 0) sum -= data[size_t(sub) * stride];
    }
    for (int i = 0; i < count; ++i) data[size_t(i) * stride] = tmp[size_t(i)];
}
}  // namespace

void Mask::Blur(float radius) {
    if (radius < 0.5f || a_.empty()) return;
    const float sigma = radius * 0.5f;
    // Three boxes of width 2k+1 have a combined variance of ((2k+1)^2 - 1) / 4; setting that to
    // sigma squared gives k. Radius 8 means sigma 4, and 3.53 rounds to k = 4.
    const int k = std::max(1, int(std::lround((std::sqrt(4.f * sigma * sigma + 1.f) - 1.f) * 0.5f)));
    std::vector<float> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h_; ++y) BoxPass(&a_[size_t(y) * w_], w_, 1, k, tmp);
        for (int x = 0; x < w_; ++x) BoxPass(&a_[size_t(x)], h_, w_, k, tmp);
    }
}

void Mask::Threshold(float threshold, float softness) {
    const float lo = threshold - softness, hi = threshold + softness;
    for (float& v : a_) {
        // With threshold 0.5 and softness 0.1, v = 0.45 gives t = 0.25 and ends as 0.156. The
        // floor on the divisor keeps zero softness from dividing by zero.
        const float t = Sat((v - lo) / std::max(hi - lo, 1e-5f));
        v = t * t * (3.f - 2.f * t);
    }
}

float Mask::At(int x, int y) const {
    const int lx = x - ox_, ly = y - oy_;
    if (lx < 0 || ly < 0 || lx >= w_ || ly >= h_) return 0.f;
    return a_[size_t(ly) * w_ + lx];
}

}  // namespace eng
