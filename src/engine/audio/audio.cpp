#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/world.h"

namespace eng {

void AudioSource::Awake() {
    level_ = Target();
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (IAudioBackend* b = Audio::backend())
        for (const Shot& s : shots_) b->Stop(s.voice);
    shots_.clear();
}

void AudioSource::Play() {
    Stop();
    playing_ = clip != nullptr;
    if (!clip) return;
    if (IAudioBackend* b = Audio::backend())
        voice_ = b->Play(*clip, {.volume = volume * level_, .loop = loop, .priority = priority, .maxCopies = 0});
}

void AudioSource::Stop() {
    if (IAudioBackend* b = Audio::backend(); b && voice_ != kNoVoice) b->Stop(voice_);
    voice_ = kNoVoice;
    playing_ = false;
}

VoiceId AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) { return PlayOneShot(c, volumeScale, {}); }

VoiceId AudioSource::PlayOneShot(const AudioClip* c, float volumeScale, const Voicing& voicing) {
    if (!c || mute) return kNoVoice;
    IAudioBackend* b = Audio::backend();
    if (!b) return kNoVoice;
    if (shots_.size() >= 32) Prune();
    Voicing v = voicing;
    v.volume = volume * volumeScale * level_;
    const VoiceId id = b->Play(*c, v);
    if (id != kNoVoice) shots_.push_back({id, volumeScale});
    return id;
}

void AudioSource::StopOneShot(VoiceId v, float seconds) {
    if (v == kNoVoice) return;
    auto it = std::find_if(shots_.begin(), shots_.end(), [v](const Shot& s) { return s.voice == v; });
    if (it == shots_.end()) return;
    shots_.erase(it);
    if (IAudioBackend* b = Audio::backend()) {
        if (seconds > 0.f)
            b->FadeOut(v, seconds);
        else
            b->Stop(v);
    }
}

bool AudioSource::isPlaying() const {
    if (IAudioBackend* b = Audio::backend(); b && voice_ != kNoVoice) return b->IsPlaying(voice_);
    return playing_ && loop;
}

int AudioSource::oneShotsPlaying() const {
    IAudioBackend* b = Audio::backend();
    if (!b) return 0;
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
    const float target = Target();
    if (level_ == target) return;
    const float step = fadeSeconds > 0.f ? world().unscaledDeltaTime() / fadeSeconds : 1.f;
    level_ = level_ < target ? std::min(target, level_ + step) : std::max(target, level_ - step);
    Push();
}

}  // namespace eng
