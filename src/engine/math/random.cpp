#include "engine/math/random.h"

namespace eng {
namespace {
// splitmix64 seeding into xoshiro256**: fast, small state, well distributed.
struct State {
    uint64_t s[4];
    uint64_t seed;
};
State g_state;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Init {
    Init() { Random::InitState(0x5EED); }
} g_init;
}  // namespace

void Random::InitState(uint64_t seed) {
    g_state.seed = seed;
    uint64_t x = seed;
    for (auto& w : g_state.s) w = SplitMix(x);
}

uint64_t Random::Seed() { return g_state.seed; }

uint64_t Random::Next() {
    uint64_t* s = g_state.s;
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

uint64_t Random::State() {
    const uint64_t* s = g_state.s;
    return s[0] ^ Rotl(s[1], 13) ^ Rotl(s[2], 29) ^ Rotl(s[3], 47);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift: unbiased enough for game dice, never reaches the upper bound.
    const unsigned __int128 m = static_cast<unsigned __int128>(Next()) * span;
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 64));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    const uint32_t bits = static_cast<uint32_t>(Next() >> 40);
    return static_cast<float>(bits) / 16777215.f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    if (t >= 1.f) return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

}  // namespace eng
