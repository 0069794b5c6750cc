/*
 * Blends, shades and parses colours, and makes repeatable noise from hashed grid points. No state
 * is kept, so equal arguments give equal results. Fbm sums ValueNoise layers, and ValueNoise
 * blends the Hash01 values at the four corners of a grid cell.
 */
#include "engine/render/colour.h"

#include <cmath>

#include "engine/render/raster_detail.h"

namespace eng {

using detail::Sat;

Color Mix(Color a, Color b, float t) {
    t = Sat(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color Shade(Color c, float amount) {
    // At amount 0.5 a channel of 0.2 becomes 0.6; at -0.5 it becomes 0.1. Alpha is kept.
    if (amount >= 0.f) return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
    const float k = 1.f + amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

bool ParseHexColor(std::string_view t, Color& out) {
    if (t.empty() || t[0] != '#') return false;
    t.remove_prefix(1);
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    // Digits are checked first, so the lookups below never see -1; out is written only on success.
    for (char ch : t)
        if (hex(ch) < 0) return false;
    if (t.size() == 3) {
        // A single digit is doubled: d * 16 + d is d * 17, so F gives 255 and 8 gives 136.
        out = {hex(t[0]) * 17 / 255.f, hex(t[1]) * 17 / 255.f, hex(t[2]) * 17 / 255.f, 1.f};
        return true;
    }
    if (t.size() != 6 && t.size() != 8) return false;
    auto byte = [&](size_t i) { return (hex(t[i]) * 16 + hex(t[i + 1])) / 255.f; };
    out = {byte(0), byte(2), byte(4), t.size() == 8 ? byte(6) : 1.f};
    return true;
}

namespace {
inline float Hash01(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffffff) / float(0xffffff);
}
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep has zero slope at 0 and 1, so neighbouring cells join without a crease.
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    const float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + uint32_t(i) * 7919u) * amp;
        norm += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.3f;
        amp *= 0.5f;
    }
    // Dividing by the summed amplitudes keeps the range; two octaves sum to 0.75. With no octaves
    // the result is 0.
    return norm > 0.f ? sum / norm : 0.f;
}

}  // namespace eng
