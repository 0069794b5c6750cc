#pragma once
// The master bus and the voice budget, kept apart from any sound library so
// a test can drive them: a look-ahead limiter over the summed output, and
// the rule that picks which channel a new sound gets when many are sounding.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::audio {

/// A look-ahead peak limiter on interleaved float frames. The gain falls
/// ahead of a peak (over `lookahead` seconds, so there is no click) and
/// recovers over `release`; no output sample exceeds `ceiling`. The output
/// is the input delayed by the look-ahead.
class Limiter {
public:
    struct Settings {
        float ceiling = 0.89f;     // -1 dBFS: room for the device's own conversion
        float lookahead = 0.002f;  // seconds
        float release = 0.12f;     // seconds to recover most of the way
    };
    struct Stats {
        uint64_t frames = 0;
        uint64_t framesOverCeiling = 0;    // input frames the limiter had to turn down
        uint64_t framesOverFullScale = 0;  // input frames that would have clipped without it
        float inputPeak = 0.0f;
        float lowestGain = 1.0f;
    };

    Limiter(int sampleRate, int channels, Settings settings);
    Limiter(int sampleRate, int channels) : Limiter(sampleRate, channels, Settings{}) {}

    /// Limits `frames` frames in place.
    void Process(float* samples, size_t frames);
    /// Frames of delay between input and output.
    size_t latency() const { return window_ - 1; }
    const Stats& stats() const { return stats_; }
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    int channels_;
    size_t window_;
    float releaseCoef_;
    std::vector<float> delay_;     // window_ frames of input, ring
    std::vector<float> required_;  // window_ required gains, ring
    std::vector<float> envRing_;   // window_ envelope values for the smoothing average
    size_t pos_ = 0;
    double envSum_;
    float env_ = 1.0f;
    Stats stats_;
};

/// Which channel a new sound takes. Each sounding channel knows its clip,
/// its priority and when it started; a clip may sound at most `maxCopies`
/// times (its oldest copy gives way), and when every channel is busy the
/// oldest sound of the lowest priority gives way, unless all outrank the
/// newcomer, which is then the one not played.
class VoiceTable {
public:
    struct Request {
        const void* clip = nullptr;
        int priority = 0;
        int maxCopies = 0;  // 0: no limit
    };
    /// The channel to play on, after the caller stops what sounds there
    /// (`stolen` true), or -1 when the request is the one to drop.
    struct Choice {
        int channel = -1;
        bool stolen = false;
    };

    explicit VoiceTable(int channels) : slots_(static_cast<size_t>(channels)) {}

    int channels() const { return static_cast<int>(slots_.size()); }
    /// Grows (never shrinks) the number of channels.
    void Resize(int channels);
    /// `playing(channel)` tells which channels still sound. A channel that
    /// sounds but is no longer recorded (fading out) is neither free nor
    /// given way.
    template <class Playing>
    Choice Choose(const Request& r, Playing&& playing) {
        std::vector<bool> busy(slots_.size());
        for (size_t i = 0; i < slots_.size(); ++i) {
            busy[i] = playing(static_cast<int>(i));
            if (!busy[i]) slots_[i] = {};
        }
        return ChooseAmongLive(r, busy);
    }
    /// Records what now plays on `channel`.
    void Started(int channel, const Request& r);
    void Stopped(int channel);
    /// Copies of `clip` sounding, as last recorded.
    int Copies(const void* clip) const;

private:
    struct Slot {
        const void* clip = nullptr;
        int priority = 0;
        uint64_t order = 0;
    };
    Choice ChooseAmongLive(const Request& r, const std::vector<bool>& busy) const;

    std::vector<Slot> slots_;
    uint64_t next_ = 1;
};

}  // namespace eng::audio
