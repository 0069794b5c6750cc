/*
 * Plays a source's looping or single clip and its overlapping one-shots on the current backend,
 * and keeps what the game asked for when there is none. Calls that change voices go through Resync
 * first, which forgets voice ids from an earlier backend, while the const queries compare
 * generations instead. A volume sent out is the source's volume times the fade level, and times
 * the shot's own scale for a one-shot. Update moves the level towards Target and Push sends the
 * result on.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

void AudioSource::Awake() {
    voiceGeneration_ = Audio::generation();
    // Snapping to the target lets a source that wakes muted start at 0 instead of fading down from
    // 1.
    level_ = Target();
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Resync();
    Stop();
    if (IAudioBackend* b = Audio::backend())
        for (const Shot& s : shots_) b->Stop(s.voice);
    shots_.clear();
}

void AudioSource::Play() {
    Resync();
    Stop();
    playing_ = clip != nullptr;
    if (!clip) return;
    StartVoice();
}

void AudioSource::StartVoice() {
    if (IAudioBackend* b = Audio::backend())
        voice_ = b->Play(*clip, {.volume = volume * level_, .loop = loop, .priority = priority, .maxCopies = 0});
}

// Voices belong to the backend that started them. After a change of backend
// they are forgotten (their ids mean nothing to the new one), and a loop that
// should be sounding starts again on it: the music asked for before the
// window's sound device was up begins once it is.
void AudioSource::Resync() {
    if (voiceGeneration_ == Audio::generation()) return;
    voiceGeneration_ = Audio::generation();
    voice_ = kNoVoice;
    shots_.clear();
    if (playing_ && loop && clip) StartVoice();
}

void AudioSource::Stop() {
    Resync();
    if (IAudioBackend* b = Audio::backend(); b && voice_ != kNoVoice) b->Stop(voice_);
    voice_ = kNoVoice;
    playing_ = false;
}

VoiceId AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) { return PlayOneShot(c, volumeScale, {}); }

VoiceId AudioSource::PlayOneShot(const AudioClip* c, float volumeScale, const Voicing& voicing) {
    if (!c || mute) return kNoVoice;
    Resync();
    IAudioBackend* b = Audio::backend();
    if (!b) return kNoVoice;
    // Pruning asks the backend about every shot, so here it waits until 32 are held; the list
    // still grows past that if they all sound.
    if (shots_.size() >= 32) Prune();
    Voicing v = voicing;
    v.volume = volume * volumeScale * level_;
    const VoiceId id = b->Play(*c, v);
    if (id != kNoVoice) shots_.push_back({id, volumeScale});
    return id;
}

void AudioSource::StopOneShot(VoiceId v, float seconds) {
    if (v == kNoVoice) return;
    Resync();
    auto it = std::find_if(shots_.begin(), shots_.end(), [v](const Shot& s) { return s.voice == v; });
    if (it == shots_.end()) return;
    // Forgotten before the fade begins, so a later Push cannot set the volume of a voice on its
    // way out.
    shots_.erase(it);
    if (IAudioBackend* b = Audio::backend()) {
        if (seconds > 0.f)
            b->FadeOut(v, seconds);
        else
            b->Stop(v);
    }
}

bool AudioSource::isPlaying() const {
    const bool current = voiceGeneration_ == Audio::generation();
    if (IAudioBackend* b = Audio::backend(); b && current && voice_ != kNoVoice) return b->IsPlaying(voice_);
    // With no voice to ask, a loop counts as playing because Resync will start it on the next
    // backend.
    return playing_ && loop;
}

int AudioSource::oneShotsPlaying() const {
    IAudioBackend* b = Audio::backend();
    if (!b || voiceGeneration_ != Audio::generation()) return 0;
    int n = 0;
    for (const Shot& s : shots_) n += b->IsPlaying(s.voice);
    return n;
}

void AudioSource::Prune() {
    IAudioBackend* b = Audio::backend();
    if (!b) {
        shots_.clear();
        return;
    }
    std::erase_if(shots_, [b](const Shot& s) { return !b->IsPlaying(s.voice); });
}

void AudioSource::Push() {
    Resync();
    IAudioBackend* b = Audio::backend();
    if (!b) return;
    if (voice_ != kNoVoice) b->SetVolume(voice_, volume * level_);
    Prune();
    for (const Shot& s : shots_) b->SetVolume(s.voice, volume * s.scale * level_);
}

void AudioSource::ApplyVolume() {
    level_ = Target();
    Push();
}

void AudioSource::FadeToVolume() {
    if (fadeSeconds <= 0.f)
        ApplyVolume();
    else
        Push();  // volume changes at once; Update moves the level
}

void AudioSource::Duck(bool down) {
    ducked_ = down;
    FadeToVolume();
}

void AudioSource::Update() {
    Resync();
    const float target = Target();
    if (level_ == target) return;
    // A 0.3 s fade at 0.015 s a frame moves 0.05 per frame, about 20 frames for the full range.
    // The min and max below land exactly on the target, which ends the fade.
    const float step = fadeSeconds > 0.f ? world().unscaledDeltaTime() / fadeSeconds : 1.f;
    level_ = level_ < target ? std::min(target, level_ + step) : std::max(target, level_ - step);
    Push();
}

}  // namespace eng
