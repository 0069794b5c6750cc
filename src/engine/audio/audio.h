#pragma once
// Sound playback as the game sees it: sources on objects (one-shots that
// overlap, a looping music source, mute, volume) over a platform backend.
// Without a backend (headless, --nosound, no device) everything is silent
// but keeps its state, so the game logic is the same.
#include <cstdint>
#include <memory>

#include "engine/audio/clip.h"
#include "engine/core/component.h"

namespace eng {

using VoiceId = int32_t;
inline constexpr VoiceId kNoVoice = -1;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    /// Starts a clip; returns a voice to control it, or kNoVoice.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId v) = 0;
    virtual void SetVolume(VoiceId v, float volume) = 0;
    virtual bool IsPlaying(VoiceId v) const = 0;
    virtual void StopAll() = 0;
};

class Audio {
public:
    /// nullptr = silent.
    static void SetBackend(IAudioBackend* backend) { backend_ = backend; }
    static IAudioBackend* backend() { return backend_; }

private:
    static inline IAudioBackend* backend_ = nullptr;
};

class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    /// Plays `clip` on this source's own voice (restarting it).
    void Play();
    void Stop();
    /// Overlapping fire-and-forget sound at this source's volume times `scale`.
    void PlayOneShot(const AudioClip* c, float volumeScale = 1.f);
    bool isPlaying() const;
    /// Re-applies volume and mute to the playing voice.
    void ApplyVolume();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    VoiceId voice_ = kNoVoice;
    bool playing_ = false;  // what the game asked for, with or without a device
};

}  // namespace eng
