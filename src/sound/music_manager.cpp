#include "sound/music_manager.h"

#include "engine/core/single_instance.h"
#include "engine/math/random.h"
#include "engine/resources/resources.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"

namespace barricade {

void MusicManager::Awake() {
    if (!eng::ClaimInstance(Instance, this, true)) return;
    eng::ClaimInstance(IMusic::Instance, this, true);
    m_audioSource = gameObject().GetComponent<eng::AudioSource>();
}

void MusicManager::Start() {
    if (Instance != this) return;
    Mute(GetValueMuteFormData());
    Play();
}

void MusicManager::OnDestroy() {
    eng::ReleaseInstance(IMusic::Instance, this);
    eng::ReleaseInstance(Instance, this);
}

void MusicManager::Play() {
    if (!m_audioSource || m_audioSource->isPlaying()) return;
    PlayHard();
}

void MusicManager::PlayHard() {
    if (!m_audioSource || LIST_SOUND_TRACK.empty()) return;
    const int i = eng::Random::Range(0, static_cast<int>(LIST_SOUND_TRACK.size()));
    m_audioSource->Stop();
    track_ = eng::Resources::LoadShared<eng::AudioClip>("Music/" + LIST_SOUND_TRACK[static_cast<size_t>(i)]);
    m_audioSource->clip = track_.get();
    m_audioSource->Play();
}

void MusicManager::Stop() {
    if (m_audioSource) m_audioSource->Stop();
}

bool MusicManager::Mute() const { return m_audioSource && m_audioSource->mute; }

void MusicManager::Mute(bool value) {
    if (m_audioSource) {
        m_audioSource->mute = value;
        m_audioSource->ApplyVolume();
    }
    eng::Settings::SetString(kKey, value ? "off" : "on");
    eng::Settings::Save();
}

bool MusicManager::GetValueMuteFormData() { return eng::Settings::GetString(kKey, "on") == "off"; }

void MusicManager::HandleAdsOpening() {
    if (!m_audioSource) return;
    m_audioSource->volume = 0.f;
    m_audioSource->ApplyVolume();
}

void MusicManager::HandleAdsClosed() {
    if (!m_audioSource) return;
    m_audioSource->volume = 1.f;
    m_audioSource->ApplyVolume();
}

void MusicManager::OnEnable() {
    TheEventManager::OnAdsOpening.Subscribe<&MusicManager::HandleAdsOpening>(this);
    TheEventManager::OnAdsClosed.Subscribe<&MusicManager::HandleAdsClosed>(this);
}

void MusicManager::OnDisable() {
    TheEventManager::OnAdsOpening.Unsubscribe<&MusicManager::HandleAdsOpening>(this);
    TheEventManager::OnAdsClosed.Unsubscribe<&MusicManager::HandleAdsClosed>(this);
}

}  // namespace barricade
