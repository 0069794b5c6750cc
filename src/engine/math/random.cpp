/*
 * Implements the seeded generator and picks the stream a static call draws from: the pair given to
 * SetCurrent, or else the process's pair. Seeding and sharing write to two places, the current
 * pair and a separate seeded pair that is never drawn from, which ForNewWorld copies. Repeatable
 * runs depend on the number and order of draws, so a method that takes one more or one fewer
 * shifts every later result.
 */
#include "engine/math/random.h"

namespace eng {
namespace {

// splitmix64 seeding into xoshiro256**: fast, small state, well distributed.
constexpr uint64_t kGameplaySeed = 0x5EED;
constexpr uint64_t kPresentationSeed = 0xC05E71C5EEDull;

// Advances x in place, so four calls in a row give four different state words. That also rules out
// the all-zero state, from which Next would return 0 forever.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The process's pair: used when no world is current, and the seed every new world starts from.
RandomStreams& ProcessStreams() {
    static RandomStreams streams{RandomStream(kGameplaySeed), RandomStream(kPresentationSeed), false};
    return streams;
}
// What the last seeding asked for, so a new world starts from it untouched by earlier draws.
RandomStreams& SeededStreams() {
    static RandomStreams streams{RandomStream(kGameplaySeed), RandomStream(kPresentationSeed), false};
    return streams;
}
// Not owned: the pair must stay alive until SetCurrent replaces it.
RandomStreams* g_current = nullptr;
RandomStreams& Current() { return g_current ? *g_current : ProcessStreams(); }

}  // namespace

// ---- one stream ----------------------------------------------------------------

void RandomStream::InitState(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (auto& w : s_) w = SplitMix(x);
}

uint64_t RandomStream::Next() {
    uint64_t* s = s_;
    // The result and t both need s[1] as it was before the mixing below changes it.
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

uint64_t RandomStream::State() const { return s_[0] ^ Rotl(s_[1], 13) ^ Rotl(s_[2], 29) ^ Rotl(s_[3], 47); }

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the stream does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, as the span of two ints can overflow int. For Range(1, 7) the span
    // is 6, and a draw of 2^63 leaves 3 after the shift, so the result is 4.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift: unbiased enough for game dice, never reaches the upper bound.
    const unsigned __int128 m = static_cast<unsigned __int128>(Next()) * span;
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 64));
}

float RandomStream::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    const uint32_t bits = static_cast<uint32_t>(Next() >> 40);
    return static_cast<float>(bits) / 16777215.f;
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    // Returns the bound itself, since min + (max - min) can round to a neighbouring value.
    if (t >= 1.f) return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        // Points of the square outside the circle are thrown away, so the number of draws varies,
        // two for each try. The braces fix the order: x is drawn before y.
        const Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 RandomStream::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

// ---- the game's two streams -------------------------------------------------------

RandomStreams Random::ForNewWorld() { return SeededStreams(); }
void Random::SetCurrent(RandomStreams* streams) { g_current = streams; }

RandomStream& Random::Gameplay() { return Current().gameplay; }

RandomStream& Random::Presentation() {
    RandomStreams& s = Current();
    return s.shared ? s.gameplay : s.presentation;
}

void Random::InitPresentationState(uint64_t seed) {
    Current().presentation.InitState(seed);
    SeededStreams().presentation.InitState(seed);
}

void Random::SharePresentationWithGameplay(bool shared) {
    Current().shared = shared;
    SeededStreams().shared = shared;
}
bool Random::PresentationShared() { return Current().shared; }

void Random::InitState(uint64_t seed) {
    // With a world current, the process's own pair keeps its old state.
    Current().gameplay.InitState(seed);
    SeededStreams().gameplay.InitState(seed);
}
uint64_t Random::Seed() { return Gameplay().Seed(); }
uint64_t Random::Next() { return Gameplay().Next(); }
uint64_t Random::State() { return Gameplay().State(); }
int Random::Range(int minInclusive, int maxExclusive) { return Gameplay().Range(minInclusive, maxExclusive); }
float Random::value() { return Gameplay().value(); }
float Random::Range(float minInclusive, float maxInclusive) { return Gameplay().Range(minInclusive, maxInclusive); }
Vector2 Random::insideUnitCircle() { return Gameplay().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return Gameplay().insideUnitSphere(); }

}  // namespace eng
