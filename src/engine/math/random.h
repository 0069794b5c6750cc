#pragma once
// The one random source of the game. Everything that rolls dice draws from
// here, so a seeded run (tests, simulator, replays) repeats exactly.
#include <cstdint>

#include "engine/math/vec.h"

namespace eng {

class Random {
public:
    /// Reseeds the shared source; the same seed gives the same sequence.
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive]; both bounds can come out.
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1], both bounds included.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    /// Raw 64-bit draw (for hashing the stream state in replays).
    static uint64_t Next();
    static uint64_t State();
};

}  // namespace eng
