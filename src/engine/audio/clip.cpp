/*
 * Holds the checks and measurements of a decoded sound. The constructor refuses bad formats and
 * trims the samples to whole frames, so the length, peak and level computed here can rely on a
 * valid rate and channel count.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    // Checked before the trim below, where a channel count of zero would divide by zero.
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip " + name_ + ": channels must be 1 or 2");
    if (sampleRate_ <= 0) throw std::invalid_argument("AudioClip " + name_ + ": sample rate must be positive");
    // A dangling half frame would shift the channels of everything after it.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }

float AudioClip::peak() const {
    int best = 0;
    for (int16_t s : samples_) best = std::max(best, std::abs(static_cast<int>(s)));
    // A sample of -32768 gives exactly 1.0, while 32767 stays just under it.
    return static_cast<float>(best) / 32768.0f;
}

float AudioClip::rms() const {
    if (samples_.empty()) return 0.0f;
    double sum = 0.0;
    for (int16_t s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())) / 32768.0);
}

}  // namespace eng
