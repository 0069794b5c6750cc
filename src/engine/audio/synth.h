#pragma once
// A small recipe synthesiser. A recipe (JSON) lists voices — an oscillator
// with an envelope, pitch sweep, filters and distortion — placed in time and
// mixed; a music recipe instead lists instruments, step patterns and a song
// order, which the sequencer expands into voices. Rendering is deterministic:
// noise comes from per-voice seeded generators, never from a shared source.
//
// Recipe errors throw JsonError, a std::runtime_error reading
// "<file>: field '<path>': <problem>" (engine/resources/json_fields.h).
// Unknown fields are errors too ("comment" is allowed anywhere), so a typo
// never silently changes a sound.
//
// Effect recipe ("kind": "sound", the default):
//   channels 1|2, peak (mix is scaled to it, default 0.8), duration (default:
//   until the last tail, trimmed), loop (needs duration; tails wrap), seed, echo {delay, feedback, mix},
//   reverb {mix, room, damp}, voices: [voice...]
// Voice:
//   wave sine|square|saw|triangle|noise; freq (Hz or note name "C#4"; on
//   noise it holds each value for one period), freq_end, sweep_time,
//   sweep exp|linear, duty, vibrato/jitter/tremolo {rate, depth},
//   fm {ratio, index, index_end}, env {attack, decay, sustain, release, curve},
//   start, length (gate; default attack + decay), gain, pan,
//   filters [{type lowpass|highpass|bandpass|bell, cutoff, cutoff_end, time, q, gain}],
//   drive, crush (bits), downsample, seed, repeat {count, interval, decay, pitch}
// Music recipe ("kind": "music"): tempo, steps_per_beat (4), swing,
//   channels (2), peak, echo, reverb, seed,
//   instruments {name: voice (+ detune, gate) | {layers: [voice...], gain, pan, gate}},
//   patterns {name: {instrument: "steps"}}, song [{play: [pattern...], repeat, transpose, gain}]
//   Steps are space separated ('|' may mark bars): "." rest, "-" hold,
//   "x" hit at the instrument's own pitch, "C4" note, "C4+E4+G4" chord,
//   ":0.5" suffix a velocity. The song loops: tails wrap to its start.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace eng {
namespace synth {

/// Bumped whenever the same recipe would render differently (cache keys use it).
inline constexpr int kVersion = 5;
inline constexpr int kSampleRate = AudioClip::kDefaultSampleRate;
inline constexpr float kLoudnessCeiling = 0.97f;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay to sustain, hold while the gate is open, release after it.
/// `curve` bends decay and release: 0 is linear, larger falls faster at first.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;
    float curve = 0.0f;

    /// Level at `t` seconds after the note began, for a gate held `gate` seconds.
    float At(float t, float gate) const;
};

/// Frequency glide from `from` to `to` over `time` seconds, then held.
struct Sweep {
    float from = 440.0f;
    float to = 440.0f;
    float time = 0.0f;
    bool exponential = true;

    float At(float t) const;
};

struct Filter {
    enum class Type { LowPass, HighPass, BandPass, Bell };
    Type type = Type::LowPass;
    float cutoff = 1000.0f;
    float cutoffEnd = 1000.0f;
    /// Seconds the cutoff takes to glide to `cutoffEnd`; <= 0 means the whole voice.
    float time = 0.0f;
    float q = 0.707f;
    /// Bell only: linear gain at the centre frequency.
    float gain = 1.0f;
};

struct Voice {
    Wave wave = Wave::Sine;
    Sweep pitch;
    float duty = 0.5f;          // square only
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // fraction of the pitch
    float jitterRate = 0.0f;    // Hz of a smooth random pitch wander
    float jitterDepth = 0.0f;   // fraction of the pitch
    float tremoloRate = 0.0f;   // Hz
    float tremoloDepth = 0.0f;  // 0..1 of the level
    float fmRatio = 0.0f;       // modulator pitch / carrier pitch; 0 disables
    float fmIndex = 0.0f;
    float fmIndexEnd = 0.0f;
    bool noisePitched = false;  // noise held at the pitch rate instead of white
    Envelope env;
    float start = 0.0f;   // seconds into the clip
    float length = 0.0f;  // gate seconds; the release sounds after it
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right (stereo clips)
    std::vector<Filter> filters;
    float drive = 0.0f;  // soft clipping amount; 0 is clean
    int crushBits = 0;   // 0 keeps full resolution
    int downsample = 1;  // hold every n-th sample
    uint32_t seed = 1;

    /// Seconds from the start of the voice until it is silent.
    float Duration() const;
};

struct Echo {
    float delay = 0.0f;  // seconds; 0 disables
    float feedback = 0.0f;
    float mix = 0.0f;
};

struct Reverb {
    float mix = 0.0f;  // 0 disables
    float room = 0.5f;
    float damp = 0.5f;
};

struct Recipe {
    int channels = 1;
    float duration = 0.0f;  // 0: until the last voice and effect tail end
    float peak = 0.8f;      // the mix is scaled so its loudest sample sits here
    /// When set (LUFS, below zero), the mix is scaled to this loudness instead:
    /// the loudest 400 ms window of an effect, the gated mean of a loop. The
    /// peak then may rise to kLoudnessCeiling, and a clip that would pass it
    /// stays at the ceiling, quieter than asked.
    float loudness = 0.0f;
    bool loop = false;      // tails past `duration` wrap to the start
    bool trimTail = false;  // cut the inaudible end (set when `duration` is left out)
    Echo echo;
    Reverb reverb;
    std::vector<Voice> voices;
};

/// Validates and expands a recipe. `file` names it in error messages.
Recipe Compile(const nlohmann::json& recipe, const std::string& file);
/// Parses JSON text and compiles it; parse errors name `file` too.
Recipe CompileText(const std::string& text, const std::string& file);
/// Renders a compiled recipe to 16-bit PCM. `threads` > 1 shares the voices
/// out; the samples are the same for any thread count.
AudioClip Render(const Recipe& recipe, const std::string& name, int threads = 1);

}  // namespace synth
}  // namespace eng
