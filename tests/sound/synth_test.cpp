// The synthesiser: envelopes and sweeps at chosen instants, what a render
// actually contains, the sequencer's timing, determinism, and error texts.
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/math/random.h"

namespace {

using eng::AudioClip;
namespace synth = eng::synth;
constexpr float kRate = synth::kSampleRate;

// Compiles and renders in one go. The file name only labels error messages, as nothing is read
// from disk, and a recipe that does not compile throws and fails the calling test.
AudioClip Make(const std::string& json, const std::string& name = "t") {
    return synth::Render(synth::CompileText(json, "test.json"), name);
}

// Compiles without rendering and returns the message. The fixed text for a recipe that was
// accepted makes such a failure readable, and an exception that is not a runtime_error passes
// through and fails the test.
std::string ErrorOf(const std::string& json) {
    try {
        synth::CompileText(json, "sounds/test.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

/// Frequency of the first channel between two instants, from rising zero crossings.
double FrequencyAt(const AudioClip& c, double from, double to) {
    const auto& s = c.samples();
    // Samples are interleaved, so stepping by the channel count stays on the first channel.
    const size_t ch = static_cast<size_t>(c.channels());
    // The window is not cut to the clip's length, so both instants must lie inside the clip.
    const size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    double first = -1, last = -1;
    int crossings = 0;
    // Starts one frame in, because each step compares a frame with the one before it.
    for (size_t i = a + 1; i < b; ++i) {
        const int prev = s[(i - 1) * ch], cur = s[i * ch];
        if (prev < 0 && cur >= 0) {
            // A straight line between the two samples places the crossing inside the step: from
            // -100 to 300 it lies a quarter of the way. The divisor cannot be zero, since prev is
            // negative and cur is not.
            const double t = static_cast<double>(i - 1) + static_cast<double>(-prev) / (cur - prev);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 periods. At 44100 samples a second, five crossings over 882 frames
    // give 4 * 44100 / 882 = 200 Hz. With fewer than two there is no period to measure, and the
    // result is 0.
    return crossings > 1 ? (crossings - 1) * kRate / (last - first) : 0.0;
}

/// Largest absolute sample of the first channel in a window, as a fraction of full scale.
double PeakIn(const AudioClip& c, double from, double to) {
    int best = 0;
    const size_t ch = static_cast<size_t>(c.channels());
    // The end is cut to the clip's length, so a window may run past it. One that starts beyond the
    // end holds no samples and gives 0.
    const size_t b = std::min(c.frames(), static_cast<size_t>(to * kRate));
    for (size_t i = static_cast<size_t>(from * kRate); i < b; ++i)
        best = std::max(best, std::abs(int{c.samples()[i * ch]}));
    return best / 32767.0;
}

TEST(Envelope, LevelsAtTheCornersOfEachStage) {
    // With the gate at 1.0 s the stages meet at 0.1, 0.3, 1.0 and 1.4 s. Half-way down the decay
    // the level is 1 - 0.5 * 0.5 = 0.75, and half-way down the release it is 0.5 * 0.5 = 0.25.
    // Before the start and after the release it is 0.
    synth::Envelope e;
    e.attack = 0.1f;
    e.decay = 0.2f;
    e.sustain = 0.5f;
    e.release = 0.4f;
    const float gate = 1.0f;
    struct Case {
        float t, level;
    } cases[] = {
        {0.0f, 0.0f},  {0.05f, 0.5f}, {0.1f, 1.0f},  // attack rises linearly
        {0.2f, 0.75f}, {0.3f, 0.5f},  {0.8f, 0.5f},  // decay to the sustain level, held
        {1.0f, 0.5f},  {1.2f, 0.25f}, {1.4f, 0.0f},  // release from the held level
        {2.0f, 0.0f},  {-0.1f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(e.At(c.t, gate), c.level, 1e-4f) << "t=" << c.t;
}

TEST(Envelope, ReleaseStartsFromWhereAnEarlyGateLeftIt) {
    synth::Envelope e;
    e.attack = 0.2f;
    e.decay = 0.1f;
    e.sustain = 1.0f;
    e.release = 0.2f;
    // Let go half-way up the attack: no jump to the sustain level.
    EXPECT_NEAR(e.At(0.1f, 0.1f), 0.5f, 1e-4f);
    // The gate closes at 0.1 s, so 0.2 s is half-way through the 0.2 s release: half of the 0.5 it
    // was let go at. The release keeps its full length however low it starts.
    EXPECT_NEAR(e.At(0.2f, 0.1f), 0.25f, 1e-4f);
    EXPECT_NEAR(e.At(0.3f, 0.1f), 0.0f, 1e-4f);
}

TEST(Envelope, CurveFallsFasterThanLinearButMeetsTheSameEnds) {
    synth::Envelope lin, bent;
    // A zero attack has to begin at full level straight away, without dividing by the attack time.
    lin.attack = bent.attack = 0.0f;
    lin.decay = bent.decay = 1.0f;
    bent.curve = 5.0f;
    EXPECT_NEAR(bent.At(0.0f, 2.0f), 1.0f, 1e-4f);
    // The straight decay stands at 0.75 after a quarter of its time, so the curved one must be
    // below 0.55. The gate of 2 s outlasts the decay and keeps the release out of the comparison.
    EXPECT_LT(bent.At(0.25f, 2.0f), lin.At(0.25f, 2.0f) - 0.2f);
    EXPECT_NEAR(bent.At(1.0f, 2.0f), 0.0f, 1e-4f);
}

TEST(Sweep, ExponentialAndLinearGlides) {
    // The fields are the start, the end, the glide time and whether it is exponential. Half-way,
    // the exponential glide gives 100 * 4^0.5 = 200 and the linear one (100 + 400) / 2 = 250.
    synth::Sweep exp{100.0f, 400.0f, 1.0f, true};
    synth::Sweep lin{100.0f, 400.0f, 1.0f, false};
    EXPECT_NEAR(exp.At(0.0f), 100.0f, 1e-3f);
    EXPECT_NEAR(exp.At(0.5f), 200.0f, 1e-2f);  // an octave per half: pitch glides evenly
    EXPECT_NEAR(lin.At(0.5f), 250.0f, 1e-2f);
    EXPECT_NEAR(exp.At(1.0f), 400.0f, 1e-3f);
    EXPECT_NEAR(exp.At(3.0f), 400.0f, 1e-3f);  // held after the glide
}

TEST(Render, SweptSineHasThePitchTheSweepPromises) {
    const AudioClip c = Make(R"({"voices": [{"wave": "sine", "freq": 200, "freq_end": 800, "sweep_time": 1.0,
        "length": 1.2, "env": {"attack": 0.001, "decay": 0.0, "sustain": 1.0, "release": 0.01}}]})");
    // The pitch moves within the window, so the average is compared with the sweep at its middle,
    // 0.025 s: 200 * 4^0.025, about 207 Hz.
    EXPECT_NEAR(FrequencyAt(c, 0.00, 0.05), 200.0 * std::pow(4.0, 0.025), 4.0);
    EXPECT_NEAR(FrequencyAt(c, 0.48, 0.52), 400.0, 4.0);
    // The glide is over at 1.0 s while the voice lasts until 1.2 s, so this window hears only the
    // held end pitch.
    EXPECT_NEAR(FrequencyAt(c, 1.05, 1.15), 800.0, 4.0);
}

TEST(Render, AmplitudeFollowsTheEnvelope) {
    // A square wave sits at plus or minus the envelope's level, so a window's peak reads the
    // envelope directly. The voice is held for 0.6 s and released over 0.2 s, which makes the clip
    // 0.8 s long, and each expected level is the envelope times the peak of 0.8.
    const AudioClip c = Make(R"({"peak": 0.8, "voices": [{"wave": "square", "freq": 100, "length": 0.6,
        "env": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
    EXPECT_NEAR(c.length(), 0.8, 0.01);
    EXPECT_NEAR(c.peak(), 0.8, 0.01);                 // the mix is scaled to the recipe's peak
    EXPECT_NEAR(PeakIn(c, 0.049, 0.051), 0.4, 0.03);  // half-way up the attack
    EXPECT_NEAR(PeakIn(c, 0.3, 0.5), 0.4, 0.03);      // the sustain level is half the top
    EXPECT_NEAR(PeakIn(c, 0.699, 0.701), 0.2, 0.03);  // half-way down the release
    EXPECT_LT(PeakIn(c, 0.797, 0.8), 0.01);
}

TEST(Render, LowPassTakesTheEdgeOffANoiseBurst) {
    // The two recipes differ only in the filter, so a difference in roughness comes from it alone.
    const std::string raw =
        R"({"voices": [{"wave": "noise", "length": 0.5, "env": {"attack": 0, "decay": 0, "sustain": 1}}]})";
    const std::string low =
        R"({"voices": [{"wave": "noise", "length": 0.5, "env": {"attack": 0, "decay": 0, "sustain": 1},
        "filters": [{"type": "lowpass", "cutoff": 300}]}]})";
    // Mean sample-to-sample change relative to level: small when the highs are gone.
    auto roughness = [](const AudioClip& c) {
        // Dividing by the summed level cancels the scaling to the recipe's peak. Independent
        // samples spread evenly over the range would give about 1.33, while a 300 Hz sine gives 2
        // * pi * 300 / 44100, about 0.04.
        double d = 0, a = 0;
        for (size_t i = 1; i < c.samples().size(); ++i) {
            d += std::abs(c.samples()[i] - c.samples()[i - 1]);
            a += std::abs(int{c.samples()[i]});
        }
        return d / a;
    };
    EXPECT_GT(roughness(Make(raw)), 1.0);
    EXPECT_LT(roughness(Make(low)), 0.15);
}

TEST(Render, SameRecipeGivesTheSameSamplesWhateverTheGameRandomDid) {
    const std::string r = R"({"voices": [
        {"wave": "noise", "length": 0.2, "filters": [{"type": "bandpass", "cutoff": 900, "cutoff_end": 3000}]},
        {"wave": "saw", "freq": 90, "length": 0.2, "jitter": {"rate": 9, "depth": 0.1}, "drive": 2, "crush": 6}]})";
    // The game's generator is put in a different state before each render. If the synthesiser drew
    // from it, the noise and the jitter would differ between a and b.
    eng::Random::InitState(1);
    const AudioClip a = Make(r);
    eng::Random::InitState(99);
    eng::Random::Next();
    const AudioClip b = Make(r);
    EXPECT_EQ(a.samples(), b.samples());
    // And the noise really is seeded per voice, not a constant.
    const AudioClip other = Make(R"({"seed": 7, "voices": [
        {"wave": "noise", "length": 0.2, "filters": [{"type": "bandpass", "cutoff": 900, "cutoff_end": 3000}]},
        {"wave": "saw", "freq": 90, "length": 0.2, "jitter": {"rate": 9, "depth": 0.1}, "drive": 2, "crush": 6}]})");
    // Only the recipe's seed differs here, so equal samples would mean the seed is ignored.
    EXPECT_NE(a.samples(), other.samples());
}

TEST(Render, RepeatPlacesDecayingCopies) {
    // The copies start at 0, 0.2 and 0.4 s, each at half the level of the one before: 0.8, 0.4 and
    // 0.2. Each is over after 0.055 s, so there has to be silence between them.
    const AudioClip c = Make(R"({"voices": [{"wave": "square", "freq": 200, "length": 0.05,
        "env": {"attack": 0.001, "decay": 0, "sustain": 1, "release": 0.005},
        "repeat": {"count": 3, "interval": 0.2, "decay": 0.5}}]})");
    EXPECT_NEAR(PeakIn(c, 0.01, 0.04), 0.8, 0.03);
    EXPECT_LT(PeakIn(c, 0.1, 0.19), 0.01);
    EXPECT_NEAR(PeakIn(c, 0.21, 0.24), 0.4, 0.03);
    EXPECT_NEAR(PeakIn(c, 0.41, 0.44), 0.2, 0.03);
}

// --- the sequencer -----------------------------------------------------------

const char* kSong = R"({
  "kind": "music", "tempo": 120, "steps_per_beat": 2,
  "instruments": {
    "kick": {"wave": "sine", "freq": 100, "length": 0.1, "env": {"attack": 0.001, "decay": 0.1}},
    "keys": {"wave": "triangle", "gate": 0.5, "env": {"attack": 0.001, "decay": 0.0, "sustain": 1.0, "release": 0.05}}
  },
  "patterns": {
    "beat": {"kick": "x . . ."},
    "tune": {"keys": "C4 - - . A4 . C4+E4 .", "kick": "x . . ."}
  },
  "song": [{"play": ["beat"]}, {"play": ["tune"], "repeat": 2, "transpose": 12}]
})";

TEST(Sequencer, StepsBecomeVoicesAtTheirTimes) {
    // Compiling alone is enough here: the song is unrolled into plain voices with start times, and
    // those are checked without rendering.
    const synth::Recipe r = synth::CompileText(kSong, "music/test.json");
    // 120 bpm, two steps a beat: a step is 0.25 s; 4 + 8 + 8 steps.
    EXPECT_TRUE(r.loop);
    EXPECT_NEAR(r.duration, 5.0f, 1e-4f);
    // The first pattern gives one kick. Each round of the tune gives four keys, the chord counting
    // as two, and two kicks, because the kick's four steps are repeated to fill the tune's eight.
    // That makes 1 + 2 * 6 = 13.
    ASSERT_EQ(r.voices.size(), 1u + 2u * (2u + 4u));
    std::vector<std::pair<float, float>> keys;  // (start, pitch) of the keys
    // The waveform tells the instruments apart: the keys are triangles and the kick is a sine.
    for (const synth::Voice& v : r.voices)
        if (v.wave == synth::Wave::Triangle) keys.emplace_back(v.start, v.pitch.from);
    ASSERT_EQ(keys.size(), 8u);
    const float c5 = 523.25f, a5 = 880.0f, e5 = 659.26f;  // transposed an octave up
    // The tune begins after the four steps of the first pattern, at 1.0 s. A4 on its fifth step
    // falls at 1.0 + 4 * 0.25 = 2.0 s and the chord on the seventh at 2.5 s. The second round is
    // the same, 2 s later.
    const std::pair<float, float> want[] = {{1.0f, c5}, {2.0f, a5}, {2.5f, c5}, {2.5f, e5},
                                            {3.0f, c5}, {4.0f, a5}, {4.5f, c5}, {4.5f, e5}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(keys[i].first, want[i].first, 1e-4f) << i;
        EXPECT_NEAR(keys[i].second, want[i].second, 0.05f) << i;
    }
    // "C4 - -" holds three steps; the gate keeps half of that.
    for (const synth::Voice& v : r.voices)
        if (v.wave == synth::Wave::Triangle && std::abs(v.start - 1.0f) < 1e-4f) {
            // Three steps of 0.25 s are 0.75 s, and the gate of 0.5 leaves 0.375 s.
            EXPECT_NEAR(v.length, 0.375f, 1e-4f);
        }
}

TEST(Sequencer, ThreadCountDoesNotChangeTheSamples) {
    const synth::Recipe r = synth::CompileText(kSong, "music/test.json");
    const AudioClip one = synth::Render(r, "song", 1);
    // A silent render would be identical for any number of threads, so the reference must hold
    // real sound first.
    EXPECT_GT(one.peak(), 0.5f);
    // Rounding makes a floating-point sum depend on its order, so adding voices as threads happen
    // to finish could change samples. The counts include uneven splits and more threads than the
    // song has voices.
    for (int threads : {2, 3, 8, 16}) EXPECT_EQ(synth::Render(r, "song", threads).samples(), one.samples()) << threads;
}

TEST(Sequencer, TailsPastTheEndWrapToTheStartOfALoop) {
    const AudioClip c = Make(R"({"kind": "music", "tempo": 120, "channels": 1,
        "instruments": {"pad": {"wave": "sine", "env": {"attack": 0.001, "decay": 0, "sustain": 1, "release": 0.5}}},
        "patterns": {"p": {"pad": ". . . . . . . A4"}},
        "song": [{"play": ["p"]}]})");
    // Eight 1/16 steps at 120 bpm: one second. The last step's release (0.5 s)
    // sounds at the start, as it will when the loop comes round.
    EXPECT_NEAR(c.length(), 1.0, 1e-3);
    // The last step starts at 0.875 s, so with its release it ends by 1.5 s at the latest, and the
    // part beyond 1.0 s is laid over the first half second.
    EXPECT_GT(PeakIn(c, 0.0, 0.3), 0.1);
    // The pitch shows that the sound at the start is the wrapped A4 and not a stray click.
    EXPECT_NEAR(FrequencyAt(c, 0.0, 0.3), 440.0, 5.0);
    // By 0.6 s the wrapped tail is over, and the note itself does not begin before 0.875 s, so
    // this stretch must be silent.
    EXPECT_LT(PeakIn(c, 0.6, 0.85), 0.001);
}

// --- errors name the file and the field -------------------------------------

TEST(RecipeErrors, NameTheFileAndTheField) {
    // Each case holds one broken recipe. The expected text names the path to the bad field, with
    // list positions counted from zero, and then the rule and the value that broke it.
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"voices": [{"wave": "sine", "freq": -5}]})",
         "sounds/test.json: field 'voices[0].freq': must be between 1 and 20000, got -5"},
        {R"({"voices": [{"wave": "sine", "freq": "H4"}]})",
         "sounds/test.json: field 'voices[0].freq': expected a note name like \"A4\" or \"C#3\", got \"H4\""},
        {R"({"voices": [{"wave": "organ"}]})",
         "sounds/test.json: field 'voices[0].wave': expected one of sine, square, saw, triangle or noise, got "
         "\"organ\""},
        {R"({"voices": [{"freq": 200}]})", "sounds/test.json: field 'voices[0].wave': missing"},
        {R"({"peak": 0.5})", "sounds/test.json: field 'voices': missing"},
        {R"({"voices": []})", "sounds/test.json: field 'voices': expected a list of at least 1 item, got 0"},
        {R"({"voices": [{"wave": "sine", "env": {"atack": 0.1}}]})",
         "sounds/test.json: field 'voices[0].env.atack': not a known field"},
        {R"({"voices": [{"wave": "sine"}, {"wave": "sine", "env": {"decay": "long"}}]})",
         "sounds/test.json: field 'voices[1].env.decay': expected a number, got \"long\""},
        {R"({"voices": [{"wave": "sine", "filters": [{"type": "comb", "cutoff": 100}]}]})",
         "sounds/test.json: field 'voices[0].filters[0].type': expected one of lowpass, highpass, bandpass or bell, "
         "got \"comb\""},
        {R"({"voices": [{"wave": "sine", "filters": [{"type": "lowpass"}]}]})",
         "sounds/test.json: field 'voices[0].filters[0].cutoff': missing"},
        {R"({"voices": [{"wave": "sine", "crush": 2.5}]})",
         "sounds/test.json: field 'voices[0].crush': expected an integer, got 2.5"},
        {R"({"peak": 1.5, "voices": [{"wave": "sine"}]})",
         "sounds/test.json: field 'peak': must be between 0.01 and 0.98, got 1.5"},
        {R"({"kind": "film"})", "sounds/test.json: field 'kind': expected one of sound or music, got \"film\""},
        {R"({"voices": [{"wave": "sine"}],})", "sounds/test.json: not valid JSON (parse error"},
        {R"([1, 2])", "sounds/test.json: expected an object, got a list"},
    };
    // A search for part of the message lets the invalid JSON case leave out the parser's own
    // wording that follows.
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.json).find(c.expected), std::string::npos) << ErrorOf(c.json);
}

TEST(RecipeErrors, MusicNamesThePatternStepOrSongEntry) {
    // A valid opening shared by all cases: it leaves the object open, and each case's rest closes
    // it. The saw has no freq and can only play notes, while the noise needs none and can take
    // plain hits.
    const std::string head = R"({"kind": "music", "tempo": 100,
        "instruments": {"lead": {"wave": "saw"}, "hat": {"wave": "noise"}},)";
    // Steps in these messages are counted from one, as a person reads the pattern, while positions
    // in the song's lists are counted from zero.
    struct Case {
        const char* rest;
        const char* expected;
    } cases[] = {
        {R"("patterns": {"p": {"drums": "x ."}}, "song": [{"play": ["p"]}]})",
         "field 'patterns.p.drums': names no instrument"},
        {R"("patterns": {"p": {"lead": "C4 - H5 ."}}, "song": [{"play": ["p"]}]})",
         "field 'patterns.p.lead': step 3 \"H5\" is not a rest, hold, hit or note"},
        {R"("patterns": {"p": {"lead": "- C4"}}, "song": [{"play": ["p"]}]})",
         "field 'patterns.p.lead': step 1 \"-\" holds nothing"},
        {R"("patterns": {"p": {"lead": "x ."}}, "song": [{"play": ["p"]}]})",
         "field 'patterns.p.lead': step 1 \"x\" is a hit but the instrument has no freq"},
        {R"("patterns": {"p": {"lead": "C4:9"}}, "song": [{"play": ["p"]}]})",
         "field 'patterns.p.lead': step 1 \"C4:9\" has a velocity that is not a number 0..4"},
        {R"("patterns": {"p": {"lead": "C4 . . .", "hat": "x x x"}}, "song": [{"play": ["p"]}]})",
         "field 'patterns.p.hat': has 3 steps"},
        {R"("patterns": {"p": {"hat": "x ."}}, "song": [{"play": ["q"]}]})",
         "field 'song[0].play[0]': names no pattern"},
        {R"("patterns": {"p": {"hat": "x ."}}, "song": [{"play": ["p"], "repeats": 2}]})",
         "field 'song[0].repeats': not a known field"},
        {R"("patterns": {"p": {"hat": "x ."}}})", "music/test.json: field 'song': missing"},
    };
    for (const Case& c : cases) {
        std::string what;
        try {
            synth::CompileText(head + c.rest, "music/test.json");
            // Reached only when the recipe was accepted, so the failure message says so and is not
            // empty.
            what = "(no error)";
        } catch (const std::runtime_error& e) {
            what = e.what();
        }
        EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file's name, which most of the expected texts leave
        // out.
        EXPECT_EQ(what.rfind("music/test.json: ", 0), 0u) << what;
    }
    std::string tooLong;
    try {
        // At 100 bpm and four steps a beat, a step is 0.15 s. Sixteen steps last 2.4 s, and 200
        // rounds make 480 s, more than a song may last.
        synth::CompileText(
            head +
                R"("patterns": {"q": {"hat": "x . . . . . . . . . . . . . . ."}}, "song": [{"play": ["q"], "repeat": 200}]})",
            "music/test.json");
    } catch (const std::runtime_error& e) {
        tooLong = e.what();
    }
    // Had the recipe been accepted, the string would still be empty and the search would fail. The
    // length reported after "lasts" is left unchecked.
    EXPECT_NE(tooLong.find("music/test.json: field 'song': lasts"), std::string::npos) << tooLong;
}

}  // namespace
