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
//
// Every world owns its pair of streams (a new world starts from the pair as
// last seeded, never from where another world's draws left it); the static
// calls use the current world's pair, or the process's when none is current.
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

/// A world's gameplay and presentation streams.
struct RandomStreams {
    RandomStream gameplay;
    RandomStream presentation;
    /// Old recordings were made while presentation drew from the gameplay stream.
    bool shared = false;
};

class Random {
public:
    /// The pair a new world starts with: the process's pair as last seeded.
    static RandomStreams ForNewWorld();
    /// The pair the static calls use (nullptr: the process's own).
    static void SetCurrent(RandomStreams* streams);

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
