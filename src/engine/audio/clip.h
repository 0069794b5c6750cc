#pragma once
// A decoded sound: 16-bit PCM, interleaved when stereo. Clips are immutable
// once made and shared by every source that plays them.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip() = default;
    /// `samples` holds frames * channels values; `channels` is 1 or 2.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    /// Sample frames (one value per channel each).
    size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
    /// Seconds of sound.
    float length() const;

    /// Largest absolute sample, as a fraction of full scale.
    float peak() const;
    /// Root mean square over all samples, as a fraction of full scale.
    float rms() const;

private:
    std::string name_;
    int sampleRate_ = kDefaultSampleRate;
    int channels_ = 1;
    std::vector<int16_t> samples_;
};

}  // namespace eng
