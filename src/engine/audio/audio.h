#pragma once
// Sound playback as the game sees it: sources on objects (one-shots that
// overlap, a looping music source, mute, volume, fades) over a platform
// backend. Without a backend (headless, --nosound, no device) everything is
// silent but keeps its state, so the game logic is the same.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/component.h"

namespace eng {

using VoiceId = int32_t;
inline constexpr VoiceId kNoVoice = -1;

/// How a voice is started: its level, whether it loops, and what the
/// backend may do when it runs short of channels (see audio::VoiceTable).
struct Voicing {
    float volume = 1.f;
    bool loop = false;
    int priority = 0;   // higher keeps its channel
    int maxCopies = 0;  // copies of the clip at once; 0: no limit
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    /// Starts a clip; returns a voice to control it, or kNoVoice.
    virtual VoiceId Play(const AudioClip& clip, const Voicing& voicing) = 0;
    virtual void Stop(VoiceId v) = 0;
    /// Turns the voice down to silence over `seconds`, then stops it.
    virtual void FadeOut(VoiceId v, float seconds) {
        (void)seconds;
        Stop(v);
    }
    virtual void SetVolume(VoiceId v, float volume) = 0;
    virtual bool IsPlaying(VoiceId v) const = 0;
    virtual void StopAll() = 0;
};

class Audio {
public:
    /// nullptr = silent. A window opens its sound device after its first
    /// frame: looping sources asked to play before then (the music) start
    /// when it arrives; one-shots asked before are not heard.
    static void SetBackend(IAudioBackend* backend) {
        backend_ = backend;
        ++generation_;
    }
    static IAudioBackend* backend() { return backend_; }
    /// Grows with every SetBackend: a voice started under another is not this one's.
    static uint64_t generation() { return generation_; }

private:
    static inline IAudioBackend* backend_ = nullptr;
    static inline uint64_t generation_ = 0;
};

/// Everything a source plays (its own voice and its one-shots) follows its
/// volume, its mute and its duck. A change of mute or duck made with a fade
/// moves the level over `fadeSeconds` of real time, reaching the sounds
/// already playing as well as new ones.
class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    int priority = 0;          // of its own voice
    float fadeSeconds = 0.3f;  // of a faded mute or a duck

    /// Plays `clip` on this source's own voice (restarting it).
    void Play();
    void Stop();
    /// Overlapping sound at this source's volume times `volumeScale`, or
    /// nothing while muted. Returns its voice (kNoVoice when silent).
    VoiceId PlayOneShot(const AudioClip* c, float volumeScale = 1.f);
    VoiceId PlayOneShot(const AudioClip* c, float volumeScale, const Voicing& voicing);
    /// Stops a voice from PlayOneShot, fading over `seconds` (0: at once).
    void StopOneShot(VoiceId v, float seconds = 0.f);
    bool isPlaying() const;
    /// Re-applies volume and mute to every voice, at once.
    void ApplyVolume();
    /// Re-applies them over `fadeSeconds`.
    void FadeToVolume();
    /// Turns everything down to silence (true) or back (false) over `fadeSeconds`,
    /// apart from mute: coming back restores whatever mute and volume say.
    void Duck(bool down);
    bool ducked() const { return ducked_; }
    /// Where the fade stands: 0 silent .. 1 full.
    float level() const { return level_; }
    /// One-shots still sounding (as far as the backend tells).
    int oneShotsPlaying() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Shot {
        VoiceId voice = kNoVoice;
        float scale = 1.f;
    };
    float Target() const { return mute || ducked_ ? 0.f : 1.f; }
    void Push();
    void Prune();
    void StartVoice();
    void Resync();

    VoiceId voice_ = kNoVoice;
    uint64_t voiceGeneration_ = 0;  // the backend voice_ belongs to
    bool playing_ = false;          // what the game asked for, with or without a device
    bool ducked_ = false;
    float level_ = 1.f;
    std::vector<Shot> shots_;
};

}  // namespace eng
