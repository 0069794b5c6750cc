#include "engine/audio/audio.h"

namespace eng {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    Stop();
    playing_ = clip != nullptr;
    if (!clip) return;
    if (IAudioBackend* b = Audio::backend()) voice_ = b->Play(*clip, mute ? 0.f : volume, loop);
}

void AudioSource::Stop() {
    if (IAudioBackend* b = Audio::backend(); b && voice_ != kNoVoice) b->Stop(voice_);
    voice_ = kNoVoice;
    playing_ = false;
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c || mute) return;
    if (IAudioBackend* b = Audio::backend()) b->Play(*c, volume * volumeScale, false);
}

bool AudioSource::isPlaying() const {
    if (IAudioBackend* b = Audio::backend(); b && voice_ != kNoVoice) return b->IsPlaying(voice_);
    return playing_ && loop;
}

void AudioSource::ApplyVolume() {
    if (IAudioBackend* b = Audio::backend(); b && voice_ != kNoVoice) b->SetVolume(voice_, mute ? 0.f : volume);
}

}  // namespace eng
