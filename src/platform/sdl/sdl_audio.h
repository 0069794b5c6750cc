#pragma once
// Sound output through SDL2_mixer. Each clip becomes a Mix_Chunk in the
// device's format the first time it plays and stays cached (clips are
// immutable and live for the run). Voices are mixer channels tagged with a
// generation, so a stale voice never controls a sound that reused its channel.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"

namespace barricade {

class SdlAudioBackend final : public eng::IAudioBackend {
public:
    static constexpr int kMaxChannels = 128;

    /// Opens the default sound device; nullptr after one log line when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    eng::VoiceId Play(const eng::AudioClip& clip, float volume, bool loop) override;
    void Stop(eng::VoiceId v) override;
    void SetVolume(eng::VoiceId v, float volume) override;
    bool IsPlaying(eng::VoiceId v) const override;
    void StopAll() override;

    int deviceRate() const { return rate_; }
    int deviceChannels() const { return channels_; }
    size_t cachedClips() const { return chunks_.size(); }
    /// The converted sound for a clip (made on first use); nullptr if it cannot be.
    Mix_Chunk* ChunkFor(const eng::AudioClip& clip);

private:
    SdlAudioBackend(int rate, Uint16 format, int channels);
    int Channel(eng::VoiceId v) const;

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
};

}  // namespace barricade
