#pragma once
// Sound output through SDL2_mixer. Each clip becomes a Mix_Chunk in the
// device's format the first time it plays and stays cached (clips are
// immutable and live for the run). Voices are mixer channels tagged with a
// generation, so a stale voice never controls a sound that reused its channel.
//
// The mix runs in floating point, so channels add up past full scale without
// clipping, and a limiter on the summed output (the mixer's post-mix hook)
// brings it under the ceiling. Which channel a sound gets follows the voice
// table: copies of a clip are capped, and a full mixer gives way by priority.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/mix.h"

namespace barricade {

class SdlAudioBackend final : public eng::IAudioBackend {
public:
    static constexpr int kMaxChannels = 128;

    /// Opens the default sound device; nullptr after one log line when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    eng::VoiceId Play(const eng::AudioClip& clip, const eng::Voicing& voicing) override;
    void Stop(eng::VoiceId v) override;
    void FadeOut(eng::VoiceId v, float seconds) override;
    void SetVolume(eng::VoiceId v, float volume) override;
    bool IsPlaying(eng::VoiceId v) const override;
    void StopAll() override;

    int deviceRate() const { return rate_; }
    int deviceChannels() const { return channels_; }
    int deviceBytesPerSample() const { return SDL_AUDIO_BITSIZE(format_) / 8; }
    size_t cachedClips() const { return chunks_.size(); }
    /// What the limiter saw so far (read it with the device paused or closed).
    eng::audio::Limiter::Stats limiterStats() const;
    /// The converted sound for a clip (made on first use); nullptr if it cannot be.
    Mix_Chunk* ChunkFor(const eng::AudioClip& clip);

private:
    SdlAudioBackend(int rate, Uint16 format, int channels);
    int Channel(eng::VoiceId v) const;
    static void PostMix(void* self, Uint8* stream, int len);

    struct Converted {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
        const int16_t* source = nullptr;
        size_t sourceSize = 0;
    };
    int rate_;
    Uint16 format_;
    int channels_;
    int allocated_ = 0;
    std::unordered_map<const eng::AudioClip*, Converted> chunks_;
    std::array<int, kMaxChannels> generation_{};
    eng::audio::VoiceTable table_{0};
    eng::audio::Limiter limiter_;
    std::vector<float> scratch_;  // the mix in float when the device is not
};

}  // namespace barricade
