// The master bus and the voice budget, driven directly: the limiter never
// lets a sample past its ceiling and leaves quiet sound alone; the voice
// table caps copies and makes the right sound give way; loudness reads as
// the broadcast meters do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/audio/analysis.h"
#include "engine/audio/mix.h"

namespace {

using eng::audio::Limiter;
using eng::audio::VoiceTable;

TEST(Limiter, NothingPassesTheCeilingAndQuietSoundIsUntouched) {
    constexpr int kRate = 44100;
    Limiter lim(kRate, 2);
    const float ceiling = lim.settings().ceiling;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-1.f, 1.f);
    // Quiet, then bursts up to 4x full scale, then quiet again; fed in odd-sized blocks.
    std::vector<float> in(static_cast<size_t>(kRate) * 2 * 2);
    for (size_t f = 0; f < in.size() / 2; ++f) {
        const float t = static_cast<float>(f) / kRate;
        const float level = (t > 0.5f && t < 1.0f) ? 4.f * (0.5f + 0.5f * std::sin(40.f * t)) : 0.3f;
        in[2 * f] = level * noise(rng);
        in[2 * f + 1] = level * noise(rng);
    }
    std::vector<float> out = in;
    for (size_t at = 0; at < out.size() / 2;) {
        const size_t n = std::min<size_t>(509, out.size() / 2 - at);
        lim.Process(out.data() + at * 2, n);
        at += n;
    }
    float peak = 0.f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, ceiling * 0.9f);  // turned down to the ceiling, not far under it
    EXPECT_GT(lim.stats().framesOverFullScale, 0u);
    EXPECT_LT(lim.stats().lowestGain, 0.3f);

    // Before the bursts the output is the input, delayed by the look-ahead.
    const size_t d = lim.latency();
    for (size_t f = d; f < static_cast<size_t>(kRate) / 4; ++f) ASSERT_FLOAT_EQ(out[2 * f], in[2 * (f - d)]) << f;
    // Well after them the gain has come back.
    for (size_t f = static_cast<size_t>(kRate) * 7 / 4; f < in.size() / 2; ++f)
        ASSERT_NEAR(out[2 * f], in[2 * (f - d)], 0.01f) << f;
}

TEST(Limiter, AGainCutIsGradualNotAStep) {
    Limiter lim(44100, 1);
    // A tone swelling from half to three times full scale within 10 ms: the
    // output follows without a step though the gain has to fall fast.
    std::vector<float> x(4000);
    for (size_t i = 0; i < x.size(); ++i) {
        const float u = std::clamp((static_cast<float>(i) - 2000.f) / 441.f, 0.f, 1.f);
        const float level = 0.5f + 2.5f * u * u * (3.f - 2.f * u);
        x[i] = level * std::sin(2.f * std::numbers::pi_v<float> * 440.f * static_cast<float>(i) / 44100.f);
    }
    std::vector<float> y = x;
    lim.Process(y.data(), y.size());
    float biggestStep = 0.f;
    for (size_t i = 1; i < y.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(y[i] - y[i - 1]));
    // A 440 Hz sine at the ceiling moves at most 0.89 * 2 * pi * 440 / 44100 per sample.
    EXPECT_LT(biggestStep, 0.89f * 2.f * std::numbers::pi_v<float> * 440.f / 44100.f * 1.5f);
}

struct Table {
    VoiceTable table{4};
    std::vector<bool> playing = std::vector<bool>(4, false);
    int clipA = 0, clipB = 0, clipC = 0;
    VoiceTable::Choice Play(const void* clip, int priority, int copies) {
        const VoiceTable::Request r{clip, priority, copies};
        const VoiceTable::Choice c = table.Choose(r, [&](int ch) { return playing[static_cast<size_t>(ch)]; });
        if (c.channel >= 0) {
            table.Started(c.channel, r);
            playing[static_cast<size_t>(c.channel)] = true;
        }
        return c;
    }
};

TEST(VoiceTable, ACappedClipReplacesItsOldestCopy) {
    Table t;
    EXPECT_EQ(t.Play(&t.clipA, 1, 2).channel, 0);
    EXPECT_EQ(t.Play(&t.clipA, 1, 2).channel, 1);
    const VoiceTable::Choice third = t.Play(&t.clipA, 1, 2);
    EXPECT_TRUE(third.stolen);
    EXPECT_EQ(third.channel, 0);  // the oldest copy, though channels 2 and 3 are free
    EXPECT_EQ(t.table.Copies(&t.clipA), 2);
    EXPECT_EQ(t.Play(&t.clipA, 1, 2).channel, 1);
    // A copy that ended frees its place in the count.
    t.playing[1] = false;
    const VoiceTable::Choice after = t.Play(&t.clipA, 1, 2);
    EXPECT_FALSE(after.stolen);
}

TEST(VoiceTable, AFullMixerGivesWayByPriorityThenAge) {
    struct Case {
        const char* what;
        int priorities[4];
        int newcomer;
        int expected;  // channel, -1: the newcomer is dropped
    };
    const Case cases[] = {
        {"the lowest priority gives way", {3, 1, 2, 1}, 3, 1},
        {"the oldest of the lowest", {1, 1, 1, 1}, 1, 0},
        {"nothing outranks the newcomer's equal", {3, 3, 3, 3}, 3, 0},
        {"everything outranks the newcomer", {3, 2, 3, 2}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        const void* clips[] = {&t.clipA, &t.clipB, &t.clipC, &t.clipA};
        for (int i = 0; i < 4; ++i) ASSERT_EQ(t.Play(clips[i], c.priorities[i], 0).channel, i);
        const VoiceTable::Choice got = t.Play(&t.clipC, c.newcomer, 0);
        EXPECT_EQ(got.channel, c.expected);
        EXPECT_EQ(got.stolen, c.expected >= 0);
    }
    // A channel still fading out (sounding, no longer recorded) is neither free nor given way.
    Table t;
    for (int i = 0; i < 4; ++i) t.Play(&t.clipA, 3, 0);
    t.table.Stopped(2);
    EXPECT_EQ(t.Play(&t.clipB, 0, 0).channel, -1);
    EXPECT_EQ(t.Play(&t.clipB, 3, 0).channel, 0);
}

TEST(Loudness, ReadsLikeTheMetersOnKnownSignals) {
    constexpr int kRate = 44100;
    auto sine = [&](float hz, float amp, float seconds) {
        std::vector<float> v(static_cast<size_t>(seconds * kRate));
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = amp * std::sin(2.f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
        return v;
    };
    // A full-scale 997 Hz tone on both speakers reads 0 LUFS; half scale 6 dB less.
    EXPECT_NEAR(eng::audio::MeasureLoudness(sine(997.f, 1.f, 2.f), kRate).integrated, 0.0f, 0.15f);
    EXPECT_NEAR(eng::audio::MeasureLoudness(sine(997.f, 0.5f, 2.f), kRate).momentaryMax, -6.02f, 0.15f);
    // The weighting hears a 30 Hz rumble far quieter than the same level at 1 kHz.
    EXPECT_LT(eng::audio::MeasureLoudness(sine(30.f, 1.f, 2.f), kRate).integrated, -5.0f);
    // A short click is measured over a whole window: quieter than a long tone at its level.
    EXPECT_LT(eng::audio::MeasureLoudness(sine(997.f, 1.f, 0.04f), kRate).momentaryMax, -9.0f);
    // Silence before a sound does not drag its gated mean down (only the
    // windows straddling its start count, as the standard has it).
    std::vector<float> padded(static_cast<size_t>(kRate) * 2, 0.f);
    const auto tone = sine(997.f, 0.5f, 2.f);
    padded.insert(padded.end(), tone.begin(), tone.end());
    EXPECT_NEAR(eng::audio::MeasureLoudness(padded, kRate).integrated, -6.02f, 0.5f);
}

}  // namespace
