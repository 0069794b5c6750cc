/*
 * Limits the summed output and picks channels for new sounds. The limiter works frame by frame on
 * three rings that share one position: delayed input, required gains and smoothed envelope values,
 * whose average is the gain for the frame leaving the delay. The voice table scores recorded slots
 * by clip, priority and start order, so callers must report what starts and stops for its choices
 * to hold.
 */
#include "engine/audio/mix.h"

#include <algorithm>
#include <cmath>

namespace eng::audio {

Limiter::Limiter(int sampleRate, int channels, Settings settings)
    : settings_(settings),
      channels_(std::max(1, channels)),
      window_(
          std::max<size_t>(1, static_cast<size_t>(std::lround(settings.lookahead * static_cast<float>(sampleRate))))),
      releaseCoef_(1.0f - std::exp(-1.0f / (std::max(settings.release, 1e-4f) * static_cast<float>(sampleRate)))),
      delay_(window_ * static_cast<size_t>(channels_), 0.0f),
      required_(window_, 1.0f),
      envRing_(window_, 1.0f),
      envSum_(static_cast<double>(window_)) {}

void Limiter::Process(float* samples, size_t frames) {
    const size_t ch = static_cast<size_t>(channels_);
    const float ceiling = settings_.ceiling;
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * ch;
        float peak = 0.0f;
        for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(frame[c]));
        stats_.inputPeak = std::max(stats_.inputPeak, peak);
        stats_.framesOverCeiling += peak > ceiling;
        stats_.framesOverFullScale += peak >= 1.0f;
        required_[pos_] = peak > ceiling ? ceiling / peak : 1.0f;

        // The smallest gain any frame still in the look-ahead needs: every
        // envelope value averaged below is at most what the oldest frame
        // needs, so the averaged gain never lets it through too loud.
        float need = 1.0f;
        for (float g : required_) need = std::min(need, g);
        // The envelope drops to the needed gain at once but climbs back by a fraction of the
        // remaining distance per frame; the average over the window then turns the sudden drop
        // into a ramp.
        env_ = std::min(need, env_ + (1.0f - env_) * releaseCoef_);
        envSum_ += static_cast<double>(env_) - static_cast<double>(envRing_[pos_]);
        envRing_[pos_] = env_;
        const size_t oldest = (pos_ + 1) % window_;
        const float gain = std::min(1.0f, static_cast<float>(envSum_ / static_cast<double>(window_)));
        stats_.lowestGain = std::min(stats_.lowestGain, gain);

        // Swap the new frame into the delay line and let the oldest out.
        float* held = delay_.data() + oldest * ch;
        float* incoming = delay_.data() + pos_ * ch;
        // Stored before the oldest is read: with a window of one frame both pointers are the same
        // slot, and the frame passes with no delay.
        for (size_t c = 0; c < ch; ++c) incoming[c] = frame[c];
        for (size_t c = 0; c < ch; ++c) frame[c] = std::clamp(held[c] * gain, -ceiling, ceiling);
        pos_ = oldest;
    }
    stats_.frames += frames;
    // Keep the running sum from drifting over hours of play.
    double exact = 0.0;
    for (float e : envRing_) exact += e;
    envSum_ = exact;
}

void VoiceTable::Resize(int channels) {
    if (channels > this->channels()) slots_.resize(static_cast<size_t>(channels));
}

void VoiceTable::Started(int channel, const Request& r) {
    if (channel < 0 || channel >= channels()) return;
    // The growing order number stands in for a start time, so a smaller one means an older sound.
    slots_[static_cast<size_t>(channel)] = {r.clip, r.priority, next_++};
}

void VoiceTable::Stopped(int channel) {
    if (channel >= 0 && channel < channels()) slots_[static_cast<size_t>(channel)] = {};
}

int VoiceTable::Copies(const void* clip) const {
    int n = 0;
    for (const Slot& s : slots_) n += clip && s.clip == clip;
    return n;
}

VoiceTable::Choice VoiceTable::ChooseAmongLive(const Request& r, const std::vector<bool>& busy) const {
    auto older = [&](int a, int b) {
        return b < 0 || slots_[static_cast<size_t>(a)].order < slots_[static_cast<size_t>(b)].order;
    };
    // The copy limit comes before the search for a free channel, so a clip at its limit replaces
    // its own oldest copy even when other channels are idle.
    if (r.maxCopies > 0 && Copies(r.clip) >= r.maxCopies) {
        int oldest = -1;
        for (int i = 0; i < channels(); ++i)
            if (slots_[static_cast<size_t>(i)].clip == r.clip && older(i, oldest)) oldest = i;
        return {oldest, true};
    }
    for (int i = 0; i < channels(); ++i)
        if (!busy[static_cast<size_t>(i)]) return {i, false};
    int victim = -1;
    for (int i = 0; i < channels(); ++i) {
        const Slot& s = slots_[static_cast<size_t>(i)];
        // A busy slot without a clip is one still fading out and is left alone. Equal priority can
        // be taken, so a newcomer at 0 may replace an old sound at 0 but not one at 1.
        if (!s.clip || s.priority > r.priority) continue;
        if (victim < 0) {
            victim = i;
            continue;
        }
        const Slot& v = slots_[static_cast<size_t>(victim)];
        if (s.priority < v.priority || (s.priority == v.priority && s.order < v.order)) victim = i;
    }
    return {victim, victim >= 0};
}

}  // namespace eng::audio
