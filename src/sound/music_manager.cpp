/*
 * Plays one randomly picked track at a time through the AudioSource on its own game object.
 * Picking and starting are separate steps: PlayHard only records a name in pending_, and
 * StartPending turns it into sound once the loader returns a clip. Update repeats that attempt
 * while a name waits. Muting and ad ducking touch only the source, so they work the same whether a
 * track is playing or still awaited.
 */
#include "sound/music_manager.h"

#include "engine/core/single_instance.h"
#include "engine/math/random.h"
#include "engine/resources/resources.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"
#include "sound/sound_mix.h"

namespace barricade {

void MusicManager::Awake() {
    // A copy that loses the claim leaves here with m_audioSource still null by default, so its
    // playback calls do nothing.
    if (!eng::ClaimInstance(Instance, this, true)) return;
    eng::ClaimInstance(IMusic::Instance, this, true);
    m_audioSource = gameObject().GetComponent<eng::AudioSource>();
    if (m_audioSource) {
        m_audioSource->volume = barricade::sound::mix::kHeadroom;
        m_audioSource->priority = barricade::sound::mix::Priority(barricade::sound::mix::Category::music);
    }
}

void MusicManager::Start() {
    if (Instance != this) return;
    // The stored choice holds from the first note: no fade.
    if (m_audioSource) {
        m_audioSource->mute = GetValueMuteFormData();
        m_audioSource->ApplyVolume();
    }
    Play();
}

void MusicManager::OnDestroy() {
    eng::ReleaseInstance(IMusic::Instance, this);
    eng::ReleaseInstance(Instance, this);
}

void MusicManager::Play() {
    // A waiting track does not count as playing: calling this meanwhile draws again and replaces
    // the name.
    if (!m_audioSource || m_audioSource->isPlaying()) return;
    PlayHard();
}

void MusicManager::PlayHard() {
    if (!m_audioSource || LIST_SOUND_TRACK.empty()) return;
    const int i = eng::Random::Presentation().Range(0, static_cast<int>(LIST_SOUND_TRACK.size()));
    m_audioSource->Stop();
    // The source holds a raw pointer, so it must let go before track_ drops its share of the clip.
    m_audioSource->clip = nullptr;
    track_.reset();
    pending_ = LIST_SOUND_TRACK[static_cast<size_t>(i)];
    StartPending();
}

bool MusicManager::StartPending() {
    if (pending_.empty() || !m_audioSource) return false;
    auto clip = eng::Resources::LoadShared<eng::AudioClip>("Music/" + pending_);
    if (!clip) return false;  // still being made: asked again every frame
    // Cleared only once a clip is in hand; a failed load keeps the name for the next Update.
    pending_.clear();
    track_ = std::move(clip);
    m_audioSource->clip = track_.get();
    m_audioSource->Play();
    return true;
}

void MusicManager::Update() {
    if (!pending_.empty()) StartPending();
}

void MusicManager::Stop() {
    pending_.clear();
    if (m_audioSource) m_audioSource->Stop();
}

bool MusicManager::Mute() const { return m_audioSource && m_audioSource->mute; }

void MusicManager::Mute(bool value) {
    if (m_audioSource) {
        m_audioSource->mute = value;
        m_audioSource->FadeToVolume();
    }
    eng::Settings::SetString(kKey, value ? "off" : "on");
    eng::Settings::Save();
}

// The setting says whether music is on, so muted is "off"; a missing key or other text means
// unmuted.
bool MusicManager::GetValueMuteFormData() { return eng::Settings::GetString(kKey, "on") == "off"; }

// A fade rather than a cut, and back to the level the player had (still
// muted if it was).
void MusicManager::HandleAdsOpening() {
    if (m_audioSource) m_audioSource->Duck(true);
}

void MusicManager::HandleAdsClosed() {
    if (m_audioSource) m_audioSource->Duck(false);
}

void MusicManager::OnEnable() {
    TheEventManager::OnAdsOpening.Subscribe<&MusicManager::HandleAdsOpening>(this);
    TheEventManager::OnAdsClosed.Subscribe<&MusicManager::HandleAdsClosed>(this);
}

void MusicManager::OnDisable() {
    // Must mirror OnEnable, since each subscription is tied to this object.
    TheEventManager::OnAdsOpening.Unsubscribe<&MusicManager::HandleAdsOpening>(this);
    TheEventManager::OnAdsClosed.Unsubscribe<&MusicManager::HandleAdsClosed>(this);
}

}  // namespace barricade
