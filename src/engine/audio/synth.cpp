/*
 * Turns JSON recipes into 16-bit clips. Compile reads either a sound effect or a sequenced piece
 * of music into one flat list of voices with start times, and Render mixes that list, adds echo
 * and reverb, deals with the tail and scales the result. Random streams come from seeds mixed out
 * of the recipe's seed and the place of a voice or note, so a recipe renders the same way again.
 * Blocks are read field by field and closed with RejectUnknown, which has to come after the last
 * read.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <thread>

#include "engine/audio/analysis.h"
#include "engine/core/threads.h"
#include "engine/resources/json_fields.h"

namespace eng::synth {
namespace {

using eng::FloatRange;
using eng::JsonFields;
using eng::JsonName;
using eng::JsonValue;
constexpr float kPi = std::numbers::pi_v<float>;
// Bounds single times in a recipe as well as the finished length: a song that runs longer is
// refused, while a length worked out from an effect's voices is cut to it.
constexpr float kMaxSeconds = 120.0f;

// ---------------------------------------------------------------------------
// Reading recipes through the shared field reader, which names the file and
// the path of a bad value. Unknown fields are refused (a typo would otherwise
// silently change the sound); "comment" holds notes.

constexpr std::string_view kNotes = "comment";

constexpr FloatRange In(float lo, float hi) { return FloatRange::Between(lo, hi); }

// Prints 120 as "120", where std::to_string would give "120.000000" in the error text.
std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

constexpr JsonName<Wave> kWaves[] = {{"sine", Wave::Sine},
                                     {"square", Wave::Square},
                                     {"saw", Wave::Saw},
                                     {"triangle", Wave::Triangle},
                                     {"noise", Wave::Noise}};
constexpr JsonName<Filter::Type> kFilterTypes[] = {{"lowpass", Filter::Type::LowPass},
                                                   {"highpass", Filter::Type::HighPass},
                                                   {"bandpass", Filter::Type::BandPass},
                                                   {"bell", Filter::Type::Bell}};
constexpr JsonName<bool> kSweeps[] = {{"exp", true}, {"linear", false}};  // exponential?
constexpr JsonName<bool> kKinds[] = {{"sound", false}, {"music", true}};  // music?

// Note names: C4 is middle C, A4 is 440 Hz; sharps '#', flats 'b'.
bool ParseNote(const std::string& s, float& hz, int transpose = 0) {
    if (s.size() < 2) return false;
    // Semitones above C, because octave numbers change at C and not at A.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = s[0];
    if (letter < 'A' || letter > 'G') return false;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (s[i] == '#') {
        ++semi;
        ++i;
    } else if (s[i] == 'b') {
        // This may go below zero, which the sum further down absorbs: Cb4 has semi -1 and comes
        // out as 59, the same note as B3.
        --semi;
        ++i;
    }
    // Catches a name such as "C#" that ends before its octave.
    if (i >= s.size()) return false;
    int octave = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        octave = octave * 10 + (s[i] - '0');
    }
    if (octave > 9) return false;
    // A4 gives 12 * 5 + 9 = 69 and so exactly 440 Hz; C4 gives 60, about 261.6 Hz.
    const int midi = 12 * (octave + 1) + semi + transpose;
    hz = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    return true;
}

// Accepts a number in Hz or a note name. Names skip the numeric range, which costs nothing: C0 is
// about 16 Hz and B9 about 15.8 kHz, both inside it.
float ReadFreq(JsonFields& o, const char* key, float def) {
    const auto v = o.Find(key);
    if (!v) return def;
    if (v->IsString()) {
        float hz = 0.0f;
        if (!ParseNote(v->AsString(), hz)) v->Expected("a note name like \"A4\" or \"C#3\"");
        return hz;
    }
    if (!v->raw().is_number()) v->Expected("a frequency in Hz or a note name");
    return v->AsFloat(In(1.0f, 20000.0f));
}

// A missing block leaves rate and depth as the caller had them; a block that is present has no
// fallback for either value.
void ReadRateDepth(JsonFields& o, const char* key, float& rate, float& depth, float maxDepth) {
    const auto v = o.Find(key);
    if (!v) return;
    JsonFields c = v->AsObject();
    rate = c.Float("rate", In(0.0f, 2000.0f));
    depth = c.Float("depth", In(0.0f, maxDepth));
    c.RejectUnknown(kNotes);
}

Filter ReadFilter(JsonFields f) {
    Filter out;
    out.type = f.EnumOr("type", Filter::Type::LowPass, kFilterTypes);
    out.cutoff = f.Float("cutoff", In(10.0f, 20000.0f));
    // Defaulting the end to the start makes the glide ratio 1, so the cutoff stands still.
    out.cutoffEnd = f.FloatOr("cutoff_end", out.cutoff, In(10.0f, 20000.0f));
    // Zero is read by RenderVoice as a glide over the whole voice.
    out.time = f.FloatOr("time", 0.0f, In(0.0f, kMaxSeconds));
    out.q = f.FloatOr("q", 0.707f, In(0.1f, 30.0f));
    // Read for a bell alone, so a gain on another filter type stays unread and is refused below
    // instead of being ignored.
    if (out.type == Filter::Type::Bell) out.gain = f.FloatOr("gain", 2.0f, In(0.0f, 30.0f));
    f.RejectUnknown(kNotes);
    return out;
}

// Derives a new seed from a parent seed and an index, so that neighbouring voices, repeats and
// notes get unrelated noise. It never returns zero, a state the xorshift generator could not
// leave.
uint32_t MixSeed(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h ? h : 1u;
}

// How an effect's voice is copied: copy k starts k intervals later, with its gain scaled by decay
// to the power k and its pitch by pitch to the power k. The count of 1 stands for a voice without
// a repeat block.
struct Repeat {
    int count = 1;
    float interval = 0.1f;
    float decay = 1.0f;
    float pitch = 1.0f;
};

/// Reads one voice; `repeat` (effects only) receives its repeat block.
Voice ReadVoice(JsonFields& v, uint32_t seed, Repeat* repeat) {
    Voice out;
    out.wave = v.Enum("wave", kWaves);
    // Noise without a frequency draws a fresh value per sample; with one it holds a value for a
    // cycle, which gives the noise a pitch.
    out.noisePitched = out.wave == Wave::Noise && v.Has("freq");
    out.pitch.from = ReadFreq(v, "freq", 440.0f);
    out.pitch.to = ReadFreq(v, "freq_end", out.pitch.from);
    // Zero is a placeholder here: Compile replaces it with the voice's full duration once that is
    // known.
    out.pitch.time = v.FloatOr("sweep_time", 0.0f, In(0.0f, kMaxSeconds));
    out.pitch.exponential = v.EnumOr("sweep", true, kSweeps);
    out.duty = v.FloatOr("duty", 0.5f, In(0.01f, 0.99f));
    ReadRateDepth(v, "vibrato", out.vibratoRate, out.vibratoDepth, 1.0f);
    ReadRateDepth(v, "jitter", out.jitterRate, out.jitterDepth, 1.0f);
    ReadRateDepth(v, "tremolo", out.tremoloRate, out.tremoloDepth, 1.0f);
    if (const auto fmv = v.Find("fm")) {
        JsonFields fm = fmv->AsObject();
        out.fmRatio = fm.Float("ratio", In(0.01f, 32.0f));
        out.fmIndex = fm.Float("index", In(0.0f, 50.0f));
        out.fmIndexEnd = fm.FloatOr("index_end", out.fmIndex, In(0.0f, 50.0f));
        fm.RejectUnknown(kNotes);
    }
    if (const auto ev = v.Find("env")) {
        JsonFields e = ev->AsObject();
        out.env.attack = e.FloatOr("attack", out.env.attack, In(0.0f, kMaxSeconds));
        out.env.decay = e.FloatOr("decay", out.env.decay, In(0.0f, kMaxSeconds));
        out.env.sustain = e.FloatOr("sustain", out.env.sustain, In(0.0f, 1.0f));
        out.env.release = e.FloatOr("release", out.env.release, In(0.0f, kMaxSeconds));
        out.env.curve = e.FloatOr("curve", out.env.curve, In(0.0f, 20.0f));
        e.RejectUnknown(kNotes);
    }
    out.start = v.FloatOr("start", 0.0f, In(0.0f, kMaxSeconds));
    // The default length covers attack and decay, so the envelope has to be read before this line.
    out.length = v.FloatOr("length", out.env.attack + out.env.decay, In(0.0f, kMaxSeconds));
    out.gain = v.FloatOr("gain", 1.0f, In(0.0f, 10.0f));
    out.pan = v.FloatOr("pan", 0.0f, In(-1.0f, 1.0f));
    if (const auto fl = v.Find("filters"))
        for (const JsonValue& f : fl->AsList()) out.filters.push_back(ReadFilter(f.AsObject()));
    out.drive = v.FloatOr("drive", 0.0f, In(0.0f, 100.0f));
    out.crushBits = v.IntOr("crush", 0, 0, 16);
    if (out.crushBits == 1) v.Fail("crush", "must be 0 (off) or between 2 and 16 bits");
    out.downsample = v.IntOr("downsample", 1, 1, 64);
    out.seed = MixSeed(seed, static_cast<uint32_t>(v.IntOr("seed", 0, 0, 1 << 30)));
    // Instruments pass no repeat, so a repeat block there stays unread and the caller's
    // RejectUnknown refuses it.
    if (repeat && v.Has("repeat")) {
        JsonFields r = v.Object("repeat");
        // A repeat block that gives no count means two copies, unlike a voice without the block.
        repeat->count = r.IntOr("count", 2, 1, 64);
        repeat->interval = r.Float("interval", In(0.0f, 10.0f));
        repeat->decay = r.FloatOr("decay", 1.0f, In(0.0f, 2.0f));
        repeat->pitch = r.FloatOr("pitch", 1.0f, In(0.1f, 10.0f));
        r.RejectUnknown(kNotes);
    }
    return out;
}

void ReadEffects(JsonFields& top, Recipe& r) {
    if (const auto ev = top.Find("echo")) {
        JsonFields e = ev->AsObject();
        r.echo.delay = e.Float("delay", In(0.001f, 2.0f));
        // Staying under 1 makes the repeats die away; EffectTail also divides by the logarithm of
        // this value, which would be zero at 1.
        r.echo.feedback = e.FloatOr("feedback", 0.3f, In(0.0f, 0.95f));
        r.echo.mix = e.FloatOr("mix", 0.3f, In(0.0f, 1.0f));
        e.RejectUnknown(kNotes);
    }
    if (const auto rv = top.Find("reverb")) {
        JsonFields e = rv->AsObject();
        r.reverb.mix = e.Float("mix", In(0.0f, 1.0f));
        r.reverb.room = e.FloatOr("room", 0.5f, In(0.0f, 1.0f));
        r.reverb.damp = e.FloatOr("damp", 0.5f, In(0.0f, 1.0f));
        e.RejectUnknown(kNotes);
    }
}

void ReadSound(JsonFields& top, Recipe& r) {
    r.channels = top.IntOr("channels", 1, 1, 2);
    r.duration = top.FloatOr("duration", 0.0f, In(0.0f, kMaxSeconds));
    r.peak = top.FloatOr("peak", 0.8f, In(0.01f, 0.98f));
    // A held sound (a flamethrower's roar) loops like a track: its tails wrap.
    r.loop = top.BoolOr("loop", false);
    // The tails wrap round at the duration, so a loop cannot take its length from where the voices
    // end.
    if (r.loop && r.duration <= 0.0f) top.Fail("loop", "needs a duration: the length of one turn");
    const uint32_t seed = static_cast<uint32_t>(top.IntOr("seed", 1, 0, 1 << 30));
    ReadEffects(top, r);
    const std::vector<JsonValue> vs = top.List("voices", 1);
    for (size_t i = 0; i < vs.size(); ++i) {
        JsonFields v = vs[i].AsObject();
        Repeat rep;
        // The list position goes into the seed, so two voices written alike still get different
        // noise.
        Voice voice = ReadVoice(v, MixSeed(seed, static_cast<uint32_t>(i)), &rep);
        v.RejectUnknown(kNotes);
        // With count 3, interval 0.1 and decay 0.5 the copies start 0, 0.1 and 0.2 s late with
        // gains of 1, 0.5 and 0.25. A decay of 0 keeps the first copy, since 0 to the power 0 is
        // 1.
        for (int k = 0; k < rep.count; ++k) {
            Voice copy = voice;
            copy.start += rep.interval * static_cast<float>(k);
            copy.gain *= std::pow(rep.decay, static_cast<float>(k));
            const float p = std::pow(rep.pitch, static_cast<float>(k));
            // Both ends of the sweep move by the same factor, which keeps its interval.
            copy.pitch.from *= p;
            copy.pitch.to *= p;
            copy.seed = MixSeed(voice.seed, static_cast<uint32_t>(k));
            r.voices.push_back(copy);
        }
    }
}

// ---------------------------------------------------------------------------
// The sequencer: instruments play step patterns; the song lists which
// patterns sound together and how often.

struct Layer {
    Voice voice;
    // Set when the recipe gave a length itself; such a layer ignores how long the note is held.
    bool fixedLength = false;
    float detune = 0.0f;  // semitones relative to the note played
};

struct Instrument {
    std::vector<Layer> layers;
    // Part of the written note length for which the voice is held; above 1 notes overlap the next
    // ones.
    float gate = 1.0f;
    bool canHit = true;  // `x` hits play the layers at their own pitch
};

// One step of a track. Steps that start nothing stay in the list as well, so an index in the list
// is also a position in time.
struct Hit {
    std::vector<float> freqs;  // empty: an `x` hit
    float velocity = 1.0f;
    // How long the note lasts, in steps; 0 marks a rest or a step that continues an earlier note.
    int steps = 1;
};

// Reads one layer and may clear canHit but never sets it, so a single pitched layer without its
// own frequency bars `x` hits for the whole instrument.
Layer ReadLayer(JsonFields& v, uint32_t seed, bool& canHit) {
    Layer l;
    // Asked here because ReadVoice fills in a default length, after which the two cases look the
    // same.
    l.fixedLength = v.Has("length");
    if (v.Has("start")) v.Fail("start", "is set by the song, not the instrument");
    l.detune = v.FloatOr("detune", 0.0f, In(-48.0f, 48.0f));
    l.voice = ReadVoice(v, seed, nullptr);
    // A hit plays every layer at its own pitch, so each pitched layer needs one.
    if (!v.Has("freq") && l.voice.wave != Wave::Noise) canHit = false;
    return l;
}

Instrument ReadInstrument(JsonFields in, uint32_t seed) {
    Instrument out;
    out.gate = in.FloatOr("gate", 1.0f, In(0.01f, 16.0f));
    if (in.Has("layers")) {
        // The shared gain multiplies and the shared pan adds to what each layer has: pans of 0.6
        // and 0.7 make 1.3 and are clamped to 1.
        const float gain = in.FloatOr("gain", 1.0f, In(0.0f, 10.0f));
        const float pan = in.FloatOr("pan", 0.0f, In(-1.0f, 1.0f));
        const std::vector<JsonValue> ls = in.List("layers", 1);
        for (size_t i = 0; i < ls.size(); ++i) {
            JsonFields v = ls[i].AsObject();
            Layer l = ReadLayer(v, MixSeed(seed, static_cast<uint32_t>(i)), out.canHit);
            v.RejectUnknown(kNotes);
            l.voice.gain *= gain;
            l.voice.pan = std::clamp(l.voice.pan + pan, -1.0f, 1.0f);
            out.layers.push_back(l);
        }
    } else {
        // Without a layers list the instrument object is itself the layer, so its gain and pan are
        // read by ReadVoice, and the closing check covers both sets of fields.
        out.layers.push_back(ReadLayer(in, seed, out.canHit));
    }
    in.RejectUnknown(kNotes);
    return out;
}

/// One step string: tokens split by spaces. `.` rest, `-` holds the previous
/// note one more step, `x` a hit, `C3` a note, `C3+E3+G3` a chord, `:0.5` a velocity.
std::vector<Hit> ReadSteps(const JsonValue& track, bool canHit) {
    const std::string text = track.AsString();
    std::vector<Hit> steps;
    size_t i = 0;
    // Index of the note a `-` would lengthen, or -1 at the start and after a rest.
    int last = -1;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '|') {
            ++i;
            continue;
        }
        size_t j = text.find_first_of(" |", i);
        if (j == std::string::npos) j = text.size();
        std::string tok = text.substr(i, j - i);
        const std::string where = "step " + std::to_string(steps.size() + 1) + " \"" + tok + "\" ";
        i = j;
        Hit h;
        h.steps = 0;
        if (tok == ".") {
            steps.push_back(h);
            last = -1;
            continue;
        }
        if (tok == "-") {
            if (last < 0) track.Fail(where + "holds nothing (no note before it)");
            // The hold lengthens the earlier note and still adds an empty step of its own: "C4 - -
            // ." becomes four steps with lengths 3, 0, 0 and 0.
            ++steps[static_cast<size_t>(last)].steps;
            steps.push_back(h);
            continue;
        }
        if (const size_t c = tok.find(':'); c != std::string::npos) {
            const std::string vel = tok.substr(c + 1);
            char* end = nullptr;
            const float v = std::strtof(vel.c_str(), &end);
            // Written as a negated range so that "nan", which strtof accepts, is refused too.
            if (vel.empty() || *end != '\0' || !(v >= 0.0f && v <= 4.0f))
                track.Fail(where + "has a velocity that is not a number 0..4");
            h.velocity = v;
            tok.resize(c);
        }
        if (tok == "x") {
            if (!canHit) track.Fail(where + "is a hit but the instrument has no freq; give a note");
        } else {
            size_t a = 0;
            // The test includes the end of the token so that an empty last piece still reaches
            // ParseNote: "C3+" is refused there, and so is a token like ":0.5" with no note at
            // all.
            while (a <= tok.size()) {
                size_t b = tok.find('+', a);
                if (b == std::string::npos) b = tok.size();
                float hz = 0.0f;
                if (!ParseNote(tok.substr(a, b - a), hz)) track.Fail(where + "is not a rest, hold, hit or note");
                h.freqs.push_back(hz);
                a = b + 1;
            }
        }
        h.steps = 1;
        last = static_cast<int>(steps.size());
        steps.push_back(h);
    }
    return steps;
}

struct Track {
    std::string instrument;
    std::vector<Hit> steps;
};

// Expands a song into voices in three passes: instruments, then patterns checked against them,
// then the song's entries checked against the patterns. After this the renderer needs to know
// nothing about steps or tempo.
void ReadMusic(JsonFields& top, Recipe& r) {
    r.channels = top.IntOr("channels", 2, 1, 2);
    r.peak = top.FloatOr("peak", 0.8f, In(0.01f, 0.98f));
    r.loop = true;
    const float tempo = top.Float("tempo", In(20.0f, 400.0f));
    const int stepsPerBeat = top.IntOr("steps_per_beat", 4, 1, 16);
    const float swing = top.FloatOr("swing", 0.0f, In(0.0f, 0.75f));
    // At a tempo of 120 with 4 steps per beat a step lasts 60 / 120 / 4 = 0.125 s.
    const float stepSec = 60.0f / tempo / static_cast<float>(stepsPerBeat);
    const uint32_t seed = static_cast<uint32_t>(top.IntOr("seed", 1, 0, 1 << 30));
    ReadEffects(top, r);

    std::map<std::string, Instrument> instruments;
    {
        uint32_t n = 0;
        for (const auto& [name, value] : top.Object("instruments").Members()) {
            // Skipped before the counter moves, so adding a note to the recipe leaves the
            // instruments' seeds as they were.
            if (name == kNotes) continue;
            instruments[name] = ReadInstrument(value.AsObject(), MixSeed(seed, 1000 + n++));
        }
        if (instruments.empty()) top.Fail("instruments", "must name at least one instrument");
    }

    std::map<std::string, std::vector<Track>> patterns;
    std::map<std::string, size_t> patternSteps;
    for (const auto& [name, value] : top.Object("patterns").Members()) {
        if (!value.raw().is_object() || value.raw().empty()) value.Fail("must map instrument names to step strings");
        JsonFields pattern = value.AsObject();
        std::vector<Track> tracks;
        size_t longest = 0;
        for (const auto& [instrument, steps] : pattern.Members()) {
            auto inst = instruments.find(instrument);
            if (inst == instruments.end()) steps.Fail("names no instrument");
            if (!steps.IsString()) steps.Expected("a step string");
            Track tr{instrument, ReadSteps(steps, inst->second.canHit)};
            if (tr.steps.empty()) steps.Fail("has no steps");
            longest = std::max(longest, tr.steps.size());
            tracks.push_back(std::move(tr));
        }
        // Shorter tracks repeat inside the pattern, so each must fit a whole number of times: 4
        // steps fit into 16, 6 do not. This needs the final longest length, hence the second loop.
        for (const Track& tr : tracks)
            if (longest % tr.steps.size() != 0)
                pattern.Fail(tr.instrument, "has " + std::to_string(tr.steps.size()) +
                                                " steps, which does not divide the pattern's " +
                                                std::to_string(longest));
        patterns[name] = std::move(tracks);
        patternSteps[name] = longest;
    }

    size_t at = 0;  // in steps
    uint32_t noteIndex = 0;
    for (const JsonValue& e : top.List("song", 1)) {
        JsonFields entry = e.AsObject();
        const int repeat = entry.IntOr("repeat", 1, 1, 256);
        const int transpose = entry.IntOr("transpose", 0, -24, 24);
        const float gain = entry.FloatOr("gain", 1.0f, In(0.0f, 4.0f));
        const std::vector<JsonValue> play = entry.List("play", 1);
        entry.RejectUnknown(kNotes);
        std::vector<std::string> names;
        size_t len = 0;
        for (const JsonValue& p : play) {
            if (!p.IsString() || !patterns.count(p.AsString())) p.Fail("names no pattern");
            names.push_back(p.AsString());
            len = std::max(len, patternSteps[names.back()]);
        }
        // The same rule one level up: patterns played together repeat until the longest one ends,
        // and must come out even.
        for (size_t k = 0; k < play.size(); ++k)
            if (len % patternSteps[names[k]] != 0)
                play[k].Fail("is a pattern whose length does not divide the others'");
        // A transpose of 12 doubles the frequency and -12 halves it. Hits marked `x` keep the
        // layer's own pitch and are not transposed.
        const float ratio = std::pow(2.0f, static_cast<float>(transpose) / 12.0f);
        for (int rep = 0; rep < repeat; ++rep) {
            for (const std::string& name : names) {
                for (const Track& tr : patterns[name]) {
                    const Instrument& inst = instruments[tr.instrument];
                    for (size_t s = 0; s < len; ++s) {
                        const Hit& h = tr.steps[s % tr.steps.size()];
                        if (h.steps == 0) continue;
                        const size_t step = at + s;
                        float t = static_cast<float>(step) * stepSec;
                        // Swing delays the odd steps, counted from the start of the song. At 0.125
                        // s a step and a swing of 0.5, step 3 moves from 0.375 to 0.4375 s.
                        if (step % 2 == 1) t += swing * stepSec;
                        const float gate = static_cast<float>(h.steps) * stepSec * inst.gate;
                        // A hit has no frequencies but still needs one pass through the layers.
                        const size_t notes = std::max<size_t>(1, h.freqs.size());
                        for (size_t n = 0; n < notes; ++n) {
                            for (const Layer& l : inst.layers) {
                                Voice v = l.voice;
                                v.start = t;
                                if (!l.fixedLength) v.length = gate;
                                v.gain *= h.velocity * gain;
                                // Plain noise has no pitch to set, so it sounds the same on any
                                // note.
                                if (!h.freqs.empty() && (l.voice.wave != Wave::Noise || l.voice.noisePitched)) {
                                    const float hz = h.freqs[n] * ratio * std::pow(2.0f, l.detune / 12.0f);
                                    // Keeps a layer's sweep as an interval: one written from 200
                                    // to 50 Hz has a bend of 0.25, so played at 440 Hz it falls to
                                    // 110.
                                    const float bend = v.pitch.to / v.pitch.from;
                                    v.pitch.from = hz;
                                    v.pitch.to = hz * bend;
                                }
                                // The index differs between notes, chord notes included, so
                                // repeated drum hits do not share identical noise; layers of one
                                // note differ through their own seeds.
                                v.seed = MixSeed(l.voice.seed, noteIndex);
                                r.voices.push_back(v);
                            }
                            ++noteIndex;
                        }
                    }
                }
            }
            at += len;
        }
    }
    // The length follows from the steps alone; notes that ring past it are wrapped to the start by
    // Render.
    r.duration = static_cast<float>(at) * stepSec;
    if (r.duration > kMaxSeconds) top.Fail("song", "lasts " + Fmt(r.duration) + " s, longer than " + Fmt(kMaxSeconds));
}

// ---------------------------------------------------------------------------
// Rendering.

class NoiseGen {
public:
    // A xorshift state of zero would produce zeros forever.
    explicit NoiseGen(uint32_t seed) : s_(seed ? seed : 1u) {}
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Reading the bits as signed and dividing by 2 to the 31st spreads the values over -1 to
        // 1.
        return static_cast<float>(static_cast<int32_t>(s_)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t s_;
};

// Fractional part for any sign; std::floor is a library call on baseline x86-64.
inline float Frac(float x) {
    // The cast truncates towards zero, so -0.25 leaves -0.25 here and the next line turns it into
    // 0.75.
    const float f = x - static_cast<float>(static_cast<int>(x));
    return f < 0.0f ? f + 1.0f : f;
}

struct SineTable {
    static constexpr int kSize = 2048;
    // One entry more than the table size: the last repeats the first, so interpolating at the end
    // needs no wrap.
    std::array<float, kSize + 1> v{};
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            v[static_cast<size_t>(i)] = std::sin(2.0f * kPi * static_cast<float>(i) / kSize);
    }
    /// `phase` in cycles, any value.
    float operator()(float phase) const {
        const float x = Frac(phase) * kSize;
        // For a tiny negative phase Frac can round up to exactly 1; the limit keeps i + 1 inside
        // the table.
        const int i = std::min(static_cast<int>(x), kSize - 1);
        const float f = x - static_cast<float>(i);
        return v[static_cast<size_t>(i)] + (v[static_cast<size_t>(i) + 1] - v[static_cast<size_t>(i)]) * f;
    }
};
const SineTable& Sin() {
    // Built on first use. Initialisation of a local static is thread-safe, which matters because
    // several mixing threads may arrive together.
    static const SineTable table;
    return table;
}

// Band-limited step correction, so square and saw stay clean when pitched up.
float PolyBlep(float t, float dt) {
    // Takes the phase and its step per sample, and is nonzero just within one sample of the wrap.
    // It gives -1 right after the wrap and nears 1 right before it, so subtracting it from a saw
    // brings both sides of the jump to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float SoftClip(float x) {
    // The curve reaches exactly 1 at 3, as 3 * 36 / 108, so it meets the flat part without a step.
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

// Topology-preserving state-variable filter: stays stable while its cutoff glides.
struct Svf {
    float ic1 = 0.0f, ic2 = 0.0f;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;
    // Changes the coefficients and leaves the state in ic1 and ic2 alone, so the cutoff can move
    // between blocks without a click. The frequency is capped below half the sample rate, where
    // the tangent would grow without bound.
    void Set(float hz, float q) {
        hz = std::clamp(hz, 10.0f, 0.45f * kSampleRate);
        const float g = std::tan(kPi * hz / kSampleRate);
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Block(float* x, size_t n, Filter::Type type, float bellGain) {
        switch (type) {
            case Filter::Type::LowPass:
                for (size_t i = 0; i < n; ++i) x[i] = Step(x[i]).low;
                break;
            case Filter::Type::HighPass:
                for (size_t i = 0; i < n; ++i) {
                    const Out o = Step(x[i]);
                    // What remains of the input once the low part and the scaled band part are
                    // taken away.
                    x[i] = x[i] - k * o.band - o.low;
                }
                break;
            case Filter::Type::BandPass:
                // The band output peaks at about q at the cutoff, so a sharper band also gets
                // louder.
                for (size_t i = 0; i < n; ++i) x[i] = Step(x[i]).band;
                break;
            case Filter::Type::Bell:
                // Scaled by k the band has a gain of 1 at its centre, so there the result is
                // bellGain times the input: 2 doubles it, 1 changes nothing and 0 removes it.
                for (size_t i = 0; i < n; ++i) x[i] += (bellGain - 1.0f) * k * Step(x[i]).band;
                break;
        }
    }
    struct Out {
        float band, low;
    };
    Out Step(float v0) {
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return {v1, v2};
    }
};

float Glide(float from, float to, float x) {
    // Cutoffs glide geometrically, as the ear hears pitch.
    return from * std::pow(to / from, std::clamp(x, 0.0f, 1.0f));
}

size_t StartFrame(const Voice& v) { return static_cast<size_t>(std::lround(v.start * kSampleRate)); }
size_t EndFrame(const Voice& v) {
    // The extra frame leaves room for rounding; the envelope is already zero there.
    return StartFrame(v) + static_cast<size_t>(std::ceil(v.Duration() * kSampleRate)) + 1;
}

/// Adds the voice into `out`, whose first frame is `outBegin`; nothing past `outEnd`.
void RenderVoice(const Voice& v, int channels, float* out, size_t outBegin, size_t outEnd) {
    const size_t first = StartFrame(v);
    // A voice that starts before the buffer is not drawn at all, so the caller must pass a buffer
    // that begins at or before it. Leaving here also keeps the subtraction below from wrapping.
    if (first >= outEnd || first < outBegin) return;
    const size_t count = std::min(outEnd, EndFrame(v)) - first;
    const float dt = 1.0f / kSampleRate;
    const SineTable& sine = Sin();
    NoiseGen noise(v.seed);
    // Jitter has a generator of its own so that drawing pitch values does not disturb the noise
    // sequence.
    NoiseGen wander(MixSeed(v.seed, 0xA5A5u));
    std::vector<Svf> svf(v.filters.size());
    // Used as a divisor further down, hence at least one sample long.
    const float total = std::max(v.Duration(), dt);

    float lg = 1.0f, rg = 1.0f;
    if (channels == 2) {
        // Maps pan from -1..1 to an angle of 0 to 90 degrees, which keeps the summed power
        // constant. In the centre both sides get a gain of 1; hard left gives about 1.41 and 0.
        const float a = (v.pan + 1.0f) * 0.25f * kPi;
        lg = std::cos(a) * std::numbers::sqrt2_v<float>;
        rg = std::sin(a) * std::numbers::sqrt2_v<float>;
    }
    // Undoes the level lost in the clipper, so a full-scale input still comes out at 1 whatever
    // the drive.
    const float driveNorm = v.drive > 0.0f ? 1.0f / SoftClip(1.0f + v.drive) : 1.0f;
    // Rounding steps on each side of zero: 4 bits give 8.
    const float crushLevels = v.crushBits > 0 ? static_cast<float>(1 << (v.crushBits - 1)) : 0.0f;

    // The average of a pulse wave: at a duty of 0.25 it is high for a quarter of the cycle and low
    // for the rest, which averages to -0.5.
    const float dc = 2.0f * v.duty - 1.0f;
    float phase = 0.0f, modPhase = 0.0f, held = 0.0f;
    float jitterA = wander.Next(), jitterB = wander.Next(), jitterPos = 0.0f;
    float hold = 0.0f;
    int holdCount = 0;
    // Stage by stage over short blocks: each loop stays simple enough for the
    // compiler, and per-block work (envelope, cutoff) is shared.
    constexpr size_t kBlock = 32;
    float x[kBlock], inc[kBlock];
    for (size_t b = 0; b < count; b += kBlock) {
        const size_t n = std::min(kBlock, count - b);
        const float t0 = static_cast<float>(b) * dt;
        const float t1 = static_cast<float>(b + n) * dt;
        // The envelope is evaluated at both ends of the block and drawn as a straight line between
        // them further down.
        const float e0 = v.env.At(t0, v.length);
        const float e1 = v.env.At(t1, v.length);
        const float step = 1.0f / static_cast<float>(n);

        // Pitch moves little within a block; per-sample pow() would dominate the cost.
        const float hz0 = v.pitch.At(t0);
        const float hz1 = v.pitch.At(t1);
        for (size_t i = 0; i < n; ++i) {
            const float t = t0 + static_cast<float>(i) * dt;
            float hz = hz0 + (hz1 - hz0) * static_cast<float>(i) * step;
            if (v.vibratoDepth > 0.0f) hz *= 1.0f + v.vibratoDepth * sine(v.vibratoRate * t);
            if (v.jitterDepth > 0.0f) {
                // Jitter picks new random points at jitterRate per second and moves between them.
                jitterPos += v.jitterRate * dt;
                if (jitterPos >= 1.0f) {
                    jitterPos -= 1.0f;
                    jitterA = jitterB;
                    jitterB = wander.Next();
                }
                // This easing has zero slope at both ends, so the pitch passes through the random
                // points without a kink.
                const float sm = jitterPos * jitterPos * (3.0f - 2.0f * jitterPos);
                hz *= 1.0f + v.jitterDepth * (jitterA + (jitterB - jitterA) * sm);
            }
            // Half a cycle per sample is the highest pitch the rate can carry. The cap also means
            // that subtracting 1 once is enough to wrap the phase below.
            inc[i] = std::min(hz * dt, 0.5f);
        }

        if (v.fmRatio > 0.0f) {
            // Dividing by two pi turns the index from radians into cycles, the unit of the sine
            // table. The index moves over the whole voice and is held constant within a block.
            const float fm = (v.fmIndex + (v.fmIndexEnd - v.fmIndex) * std::min(t0 / total, 1.0f)) / (2.0f * kPi);
            for (size_t i = 0; i < n; ++i) {
                // Phase offsets stored in x until the oscillator reads them.
                x[i] = fm * sine(modPhase);
                // With a ratio of up to 32 the modulator may pass several cycles in one sample, so
                // it needs Frac where the carrier gets by with one subtraction.
                modPhase = Frac(modPhase + inc[i] * v.fmRatio);
            }
        } else {
            // The tonal oscillators below read x as a phase offset, so without modulation it must
            // be cleared of the last block's output.
            std::fill(x, x + n, 0.0f);
        }
        switch (v.wave) {
            case Wave::Sine:
                for (size_t i = 0; i < n; ++i) {
                    x[i] = sine(phase + x[i]);
                    phase += inc[i];
                    if (phase >= 1.0f) phase -= 1.0f;
                }
                break;
            case Wave::Triangle:
                for (size_t i = 0; i < n; ++i) {
                    const float p = Frac(phase + x[i]);
                    // Starts at -1, crosses 0 at a quarter cycle, peaks at 1 halfway and falls
                    // back.
                    x[i] = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
                    phase += inc[i];
                    if (phase >= 1.0f) phase -= 1.0f;
                }
                break;
            case Wave::Saw:
                for (size_t i = 0; i < n; ++i) {
                    const float p = Frac(phase + x[i]);
                    // The ramp jumps from 1 to -1 at the wrap; the correction smooths that one
                    // edge.
                    x[i] = 2.0f * p - 1.0f - PolyBlep(p, inc[i]);
                    phase += inc[i];
                    if (phase >= 1.0f) phase -= 1.0f;
                }
                break;
            case Wave::Square:
                for (size_t i = 0; i < n; ++i) {
                    const float p = Frac(phase + x[i]);
                    // A pulse away from half duty averages 2 * duty - 1: taken
                    // off, or it rides as an offset that eats headroom and thumps.
                    x[i] = (p < v.duty ? 1.0f : -1.0f) - dc + PolyBlep(p, inc[i]) -
                           PolyBlep(Frac(p + 1.0f - v.duty), inc[i]);
                    phase += inc[i];
                    if (phase >= 1.0f) phase -= 1.0f;
                }
                break;
            case Wave::Noise:
                for (size_t i = 0; i < n; ++i) {
                    if (!v.noisePitched) {
                        x[i] = noise.Next();
                        continue;
                    }
                    // A new value is drawn when the phase is about to wrap, so 1000 Hz means 1000
                    // values a second. The first sample has no wrap behind it and draws one
                    // explicitly.
                    if (phase + inc[i] >= 1.0f || (b == 0 && i == 0)) held = noise.Next();
                    x[i] = held;
                    phase += inc[i];
                    if (phase >= 1.0f) phase -= 1.0f;
                }
                break;
        }

        for (size_t i = 0; i < n; ++i) x[i] *= e0 + (e1 - e0) * static_cast<float>(i) * step;
        // The factor swings between 1 and 1 - depth, so tremolo only ever turns the voice down.
        if (v.tremoloDepth > 0.0f)
            for (size_t i = 0; i < n; ++i)
                x[i] *= 1.0f - v.tremoloDepth * (0.5f + 0.5f * sine(v.tremoloRate * (t0 + static_cast<float>(i) * dt)));
        // Placed after the envelope, so loud parts distort more than the quiet tail.
        if (v.drive > 0.0f)
            for (size_t i = 0; i < n; ++i) x[i] = SoftClip(x[i] * (1.0f + v.drive)) * driveNorm;
        for (size_t f = 0; f < svf.size(); ++f) {
            const Filter& fl = v.filters[f];
            const float span = fl.time > 0.0f ? fl.time : total;
            // The cutoff is taken at the middle of the block and held for all of it, since a pow
            // and a tan per sample would be costly.
            svf[f].Set(Glide(fl.cutoff, fl.cutoffEnd, (t0 + 0.5f * (t1 - t0)) / span), fl.q);
            svf[f].Block(x, n, fl.type, fl.gain);
        }
        if (crushLevels > 0.0f)
            for (size_t i = 0; i < n; ++i) x[i] = std::round(x[i] * crushLevels) / crushLevels;
        if (v.downsample > 1)
            for (size_t i = 0; i < n; ++i) {
                // The counter and the held value live outside the block loop, so a hold of 5
                // samples carries across the 32-sample border.
                if (holdCount == 0) hold = x[i];
                holdCount = (holdCount + 1) % v.downsample;
                x[i] = hold;
            }

        float* o = out + (first - outBegin + b) * static_cast<size_t>(channels);
        if (channels == 1) {
            // Added and not assigned, because voices in a lane overlap.
            for (size_t i = 0; i < n; ++i) o[i] += x[i] * v.gain;
        } else {
            const float l = lg * v.gain, r = rg * v.gain;
            for (size_t i = 0; i < n; ++i) {
                o[2 * i] += x[i] * l;
                o[2 * i + 1] += x[i] * r;
            }
        }
    }
}

void ApplyEcho(const Echo& e, int channels, std::vector<float>& buf) {
    if (e.delay <= 0.0f || e.mix <= 0.0f) return;
    const size_t ch = static_cast<size_t>(channels);
    // Counted in whole frames times channels, so the left channel echoes into the left. At least
    // one frame, or an entry of wet would read itself.
    const size_t d = std::max<size_t>(1, static_cast<size_t>(std::lround(e.delay * kSampleRate))) * ch;
    std::vector<float> wet(buf.size(), 0.0f);
    // Runs forward because each wet sample feeds on one written a delay earlier: with a feedback
    // of 0.5 the repeats arrive at 1, 0.5, 0.25. Nothing is added past the end of the buffer, so
    // the caller must have left room for the tail.
    for (size_t i = d; i < buf.size(); ++i) wet[i] = buf[i - d] + e.feedback * wet[i - d];
    for (size_t i = 0; i < buf.size(); ++i) buf[i] += e.mix * wet[i];
}

// A small Schroeder-style room: parallel damped combs into series allpasses.
class Room {
public:
    Room(const Reverb& r, int spread) {
        static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int kPasses[] = {556, 441, 341, 225};
        // The spread lengthens the delays by the same number of samples, so the second channel's
        // room answers differently and the reverb gains width.
        for (int c : kCombs) combs_.push_back(Line(static_cast<size_t>(c + spread)));
        for (int a : kPasses) passes_.push_back(Line(static_cast<size_t>(a + spread)));
        // Runs from 0.7 to 0.98 as room goes from 0 to 1; below 1 the combs always die away.
        feedback_ = 0.7f + 0.28f * r.room;
        damp_ = 0.4f * r.damp;
    }
    float Run(float in) {
        float out = 0.0f;
        for (Line& c : combs_) {
            const float y = c.buf[c.pos];
            // A low-pass inside the loop, so high tones fade faster with each pass, as they do in
            // a real room.
            c.lp = y * (1.0f - damp_) + c.lp * damp_;
            c.buf[c.pos] = in + c.lp * feedback_;
            if (++c.pos == c.buf.size()) c.pos = 0;
            out += y;
        }
        for (Line& a : passes_) {
            // The allpasses smear the combs' separate echoes into a denser tail. They run one
            // after another, each taking the last one's output.
            const float y = a.buf[a.pos];
            a.buf[a.pos] = out + y * 0.5f;
            if (++a.pos == a.buf.size()) a.pos = 0;
            out = y - out;
        }
        return out;
    }

private:
    struct Line {
        explicit Line(size_t n) : buf(n, 0.0f) {}
        std::vector<float> buf;
        size_t pos = 0;
        // Filter memory of a comb; the allpasses leave it unused.
        float lp = 0.0f;
    };
    std::vector<Line> combs_, passes_;
    float feedback_ = 0.8f, damp_ = 0.2f;
};

void ApplyReverb(const Reverb& r, int channels, std::vector<float>& buf) {
    if (r.mix <= 0.0f) return;
    const size_t ch = static_cast<size_t>(channels);
    std::vector<Room> rooms;
    // One room per channel, both fed the same mono sum; width comes from their different delay
    // lengths.
    for (size_t c = 0; c < ch; ++c) rooms.emplace_back(r, static_cast<int>(c) * 23);
    const float inGain = 0.015f * 3.0f;
    // Bass kept out of the room: reverberated kicks and sub booms only muddy the mix.
    const float hp = std::exp(-2.0f * kPi * 180.0f / kSampleRate);
    float lowState = 0.0f;
    for (size_t i = 0; i < buf.size(); i += ch) {
        float mono = 0.0f;
        for (size_t c = 0; c < ch; ++c) mono += buf[i + c];
        // Follows the part of the signal below about 180 Hz, which the next line subtracts before
        // the room hears it.
        lowState = mono + hp * (lowState - mono);
        mono = (mono - lowState) * inGain / static_cast<float>(ch);
        for (size_t c = 0; c < ch; ++c) buf[i + c] += r.mix * rooms[c].Run(mono);
    }
}

// Estimates how long echo and reverb ring on after the last voice. Compile adds it to an effect's
// length and Render uses it to know how far past a loop's end to mix.
float EffectTail(const Recipe& r) {
    float tail = 0.0f;
    if (r.echo.delay > 0.0f && r.echo.mix > 0.0f) {
        // Until the repeats fall below -60 dB.
        const float repeats = r.echo.feedback > 0.0f ? std::ceil(std::log(0.001f) / std::log(r.echo.feedback)) : 1.0f;
        // A feedback of 0.5 needs 10 repeats to drop by 60 dB, so a delay of 0.3 s gives 3 s. High
        // feedback would take far longer and is cut at 4 s.
        tail = std::min(r.echo.delay * std::max(1.0f, repeats), 4.0f);
    }
    if (r.reverb.mix > 0.0f) tail = std::max(tail, 0.6f + 1.6f * r.reverb.room);
    return tail;
}

}  // namespace

float Voice::Duration() const {
    // With no sustain the voice falls silent at the end of its decay.
    const float ad = env.attack + env.decay;
    if (env.sustain <= 0.0f && length >= ad) return ad;
    // Also taken when the gate closes before the decay is over: the release then falls from
    // whatever level was reached.
    return length + env.release;
}

float Envelope::At(float t, float gate) const {
    // Maps 0..1 onto itself, with more of the change early on as curve grows. A curve of 0 is a
    // straight line and is handled apart, as the formula would divide zero by zero.
    auto shape = [this](float x) {
        x = std::clamp(x, 0.0f, 1.0f);
        if (curve <= 0.0f) return x;
        return (1.0f - std::exp(-curve * x)) / (1.0f - std::exp(-curve));
    };
    // The level while the note is held. Stages of zero length are passed over by the comparisons,
    // so neither division can meet a zero.
    auto held = [&](float u) {
        if (u < 0.0f) return 0.0f;
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * shape((u - attack) / decay);
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < gate) return held(t);
    if (release <= 0.0f) return 0.0f;
    // The release starts from the level at the moment the gate closes, so a note cut off in
    // mid-attack does not jump.
    const float level = held(gate);
    if (t >= gate + release) return 0.0f;
    return level * (1.0f - shape((t - gate) / release));
}

float Sweep::At(float t) const {
    // A sweep without a time is already at its end, which is why Compile fills in missing times.
    if (time <= 0.0f || t >= time) return to;
    const float x = std::max(t, 0.0f) / time;
    // Halfway from 800 to 200 Hz this gives 400; the linear form below gives 500.
    if (exponential) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

Recipe Compile(const nlohmann::json& recipe, const std::string& file) {
    Recipe r;
    JsonFields top(recipe, file);
    const bool music = top.EnumOr("kind", false, kKinds);
    if (music)
        ReadMusic(top, r);
    else
        ReadSound(top, r);
    // Comes after both readers, since a field counts as known once it has been asked for.
    top.RejectUnknown(kNotes);
    // Waits until the readers are done, because the sequencer sets voice lengths late. A sweep
    // with no time of its own then spans the voice, release included; the floor keeps a voice of
    // zero length from getting a zero time.
    for (Voice& v : r.voices)
        if (v.pitch.time <= 0.0f) v.pitch.time = std::max(v.Duration(), 1e-4f);
    if (!r.loop && r.duration <= 0.0f) {
        // Only a length worked out here may be trimmed later; one given in the recipe is kept.
        r.trimTail = true;
        float end = 0.0f;
        for (const Voice& v : r.voices) end = std::max(end, v.start + v.Duration());
        r.duration = std::min(end + EffectTail(r), kMaxSeconds);
    }
    if (r.duration <= 0.0f) top.Fail("duration", "comes out as zero seconds");
    return r;
}

Recipe CompileText(const std::string& text, const std::string& file) {
    return Compile(eng::ParseJson(text, file), file);
}

namespace {

// Voices are grouped by start time into a fixed number of lanes, each summed
// on its own and then added in lane order: the result is the same however
// many threads share the lanes.
void MixVoices(const Recipe& recipe, size_t frames, int threads, std::vector<float>& mix) {
    if (!eng::kWorkerThreads) threads = 1;
    constexpr size_t kLanes = 8;
    const size_t ch = static_cast<size_t>(recipe.channels);
    struct Lane {
        size_t begin = 0, end = 0;
        std::vector<const Voice*> voices;
        std::vector<float> buf;
    };
    std::array<Lane, kLanes> lanes;
    // Lanes start out empty, and the end grows with the voices put in. A lane may reach past the
    // next one's start, which is why each has its own buffer.
    for (size_t k = 0; k < kLanes; ++k) lanes[k].begin = lanes[k].end = frames * k / kLanes;
    for (const Voice& v : recipe.voices) {
        const size_t first = StartFrame(v);
        if (first >= frames) continue;
        // With 1000 frames a voice at 300 goes to lane 2, which begins at 250. Rounding down here
        // and above means a lane never begins after its voices, as RenderVoice requires.
        Lane& l = lanes[std::min(kLanes - 1, first * kLanes / frames)];
        l.voices.push_back(&v);
        l.end = std::max(l.end, std::min(frames, EndFrame(v)));
    }
    auto render = [&](Lane& l) {
        l.buf.assign((l.end - l.begin) * ch, 0.0f);
        for (const Voice* v : l.voices) RenderVoice(*v, recipe.channels, l.buf.data(), l.begin, l.end);
    };
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Threads take the next unclaimed lane until none are left, so a lane is rendered by
        // exactly one of them and needs no lock.
        for (size_t k; (k = next.fetch_add(1)) < kLanes;) render(lanes[k]);
    };
    std::vector<std::thread> helpers;
    // The calling thread works too, so one helper fewer than asked for is started, and never more
    // than there are lanes.
    for (int t = 1; t < threads && static_cast<size_t>(t) < kLanes; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    // Done after the joins and in a fixed order, as float sums depend on the order of adding.
    for (const Lane& l : lanes) {
        float* o = mix.data() + l.begin * ch;
        for (size_t i = 0; i < l.buf.size(); ++i) o[i] += l.buf[i];
    }
}

}  // namespace

// Mixes, applies effects, shapes the end, then scales; the order matters because the peak can be
// measured only once nothing else changes the samples. The echo comes before the reverb, so the
// repeats sound in the room too.
AudioClip Render(const Recipe& recipe, const std::string& name, int threads) {
    const size_t ch = static_cast<size_t>(recipe.channels);
    size_t frames = std::max<size_t>(1, static_cast<size_t>(std::lround(recipe.duration * kSampleRate)));
    // A looping track renders past its end so the tails can wrap round.
    size_t rendered = frames;
    if (recipe.loop) {
        float end = 0.0f;
        for (const Voice& v : recipe.voices) end = std::max(end, v.start + v.Duration());
        end += EffectTail(recipe);
        rendered = std::max(frames, static_cast<size_t>(std::ceil(end * kSampleRate)));
    }
    std::vector<float> mix(rendered * ch, 0.0f);
    MixVoices(recipe, rendered, std::max(1, threads), mix);
    ApplyEcho(recipe.echo, recipe.channels, mix);
    ApplyReverb(recipe.reverb, recipe.channels, mix);

    // What no speaker plays (an offset, a drift under 20 Hz) only takes headroom.
    if (!recipe.loop) {
        // Sets a high-pass at about 20 Hz: a constant input cancels in the difference of
        // neighbouring samples, and what was let through decays by r.
        const float r = std::exp(-2.0f * kPi * 20.0f / kSampleRate);
        for (size_t c = 0; c < ch; ++c) {
            float prevIn = 0.0f, prevOut = 0.0f;
            for (size_t i = c; i < mix.size(); i += ch) {
                const float y = mix[i] - prevIn + r * prevOut;
                prevIn = mix[i];
                mix[i] = prevOut = y;
            }
        }
    }
    if (recipe.loop) {
        // The modulo folds a tail longer than the loop round several times. The loop is a whole
        // number of frames, so left stays on left.
        for (size_t i = frames * ch; i < mix.size(); ++i) mix[i % (frames * ch)] += mix[i];
        mix.resize(frames * ch);
    } else {
        if (recipe.trimTail) {
            // Effect tails are estimated generously; drop what is below hearing.
            float loud = 0.0f;
            for (float x : mix) loud = std::max(loud, std::fabs(x));
            size_t last = mix.size();
            while (last > 0 && std::fabs(mix[last - 1]) < loud * 0.002f) --last;
            // Keeps a hundredth of a second after the last sample above 0.2 percent of the peak.
            // In a silent mix nothing is below that limit, so nothing is trimmed.
            frames = std::max<size_t>(1, std::min(frames, last / ch + kSampleRate / 100));
            mix.resize(frames * ch);
        }
        // A short fade keeps a cut-off tail from ending in a click.
        const size_t fade = std::min<size_t>(frames, kSampleRate / 200);
        for (size_t i = 0; i < fade; ++i) {
            // Counts back from the end: the last frame is multiplied by 0, and the gain rises
            // towards 1 over a two-hundredth of a second.
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            for (size_t c = 0; c < ch; ++c) mix[(frames - 1 - i) * ch + c] *= g;
        }
    }

    float peak = 0.0f;
    for (float x : mix) peak = std::max(peak, std::fabs(x));
    // A silent mix gets a scale of 0 instead of a division by zero.
    float scale = peak > 0.0f ? recipe.peak / peak : 0.0f;
    if (recipe.loudness < 0.0f && peak > 0.0f) {
        // Measured on the mix scaled to the ceiling, then turned down to the
        // target; never up past the ceiling.
        scale = kLoudnessCeiling / peak;
        std::vector<int16_t> probe(mix.size());
        for (size_t i = 0; i < mix.size(); ++i)
            probe[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale * 32767.0f), -32767L, 32767L));
        const audio::Loudness l =
            audio::MeasureLoudness(AudioClip(name, kSampleRate, recipe.channels, std::move(probe)));
        // A loop is judged by how loud it sits over time, an effect by its loudest moment.
        const float measured = recipe.loop ? l.integrated : l.momentaryMax;
        // Measured at -12 with a target of -18, the scale is halved, as 10 to the power -0.3 is
        // about 0.5. Measured at -24 it would double, and the limit of 1 stops that. Readings near
        // the -120 default carry no level to correct.
        if (measured > -100.0f) scale *= std::min(1.0f, std::pow(10.0f, (recipe.loudness - measured) / 20.0f));
    }
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale * 32767.0f), -32767L, 32767L));
    return AudioClip(name, kSampleRate, recipe.channels, std::move(pcm));
}

}  // namespace eng::synth
