#pragma once
// Colour arithmetic and value noise for art code.
#include <cstdint>
#include <string_view>

#include "engine/math/vec.h"

namespace eng {

/// Colour helpers for art code.
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);
/// Scales the RGB towards white (amount > 0) or black (amount < 0).
Color Shade(Color c, float amount);
/// Parses "#RGB", "#RRGGBB" or "#RRGGBBAA"; false when malformed.
bool ParseHexColor(std::string_view text, Color& out);

/// Smooth value noise in [0, 1], deterministic for a seed; one cell per unit.
float ValueNoise(float x, float y, uint32_t seed);
/// Fractal sum of `octaves` noise layers, each twice the frequency and half
/// the amplitude of the one before; result in [0, 1].
float Fbm(float x, float y, int octaves, uint32_t seed);

}  // namespace eng
