#pragma once
// The random sources of the game. There are two independent streams:
//
// - the gameplay stream (`Random::Range`, `value`, ...): everything that can
//   change what happens in a battle draws from it, so a seeded run (tests,
//   simulator, replays) repeats exactly from its seed and its input;
// - the presentation stream (`Random::Presentation()`): what only changes
//   what is seen or heard — the music track, which growl or death sound
//   plays, where cosmetic effects scatter. Whether music plays, or a sound
//   manager exists, must not move the gameplay stream, so a window session
//   and its headless check draw the same gameplay numbers.
//
// Each is seeded on its own; reseeding one leaves the other alone.
#include <cstdint>

#include "engine/math/vec.h"

namespace eng {

/// One pseudo-random sequence (xoshiro256**, seeded through splitmix64).
class RandomStream {
public:
    explicit RandomStream(uint64_t seed) { InitState(seed); }

    /// Reseeds; the same seed gives the same sequence.
    void InitState(uint64_t seed);
    uint64_t Seed() const { return seed_; }
    /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive]; both bounds can come out.
    float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1], both bounds included.
    float value();
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    /// Raw 64-bit draw.
    uint64_t Next();
    /// A digest of the state (for hashing the stream in replays).
    uint64_t State() const;

private:
    uint64_t s_[4] = {};
    uint64_t seed_ = 0;
};

class Random {
public:
    // ---- the gameplay stream ----
    /// Reseeds the gameplay stream; the same seed gives the same sequence.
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
    static RandomStream& Gameplay();

    // ---- the presentation stream ----
    /// Music, sound variants and purely cosmetic effects draw here.
    static RandomStream& Presentation();
    static void InitPresentationState(uint64_t seed);
    /// Old recordings were made while presentation drew from the gameplay
    /// stream; playing one back needs that again. Off by default.
    static void SharePresentationWithGameplay(bool shared);
    static bool PresentationShared();
};

}  // namespace eng
