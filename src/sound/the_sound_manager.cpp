#include "sound/the_sound_manager.h"

#include <string>

#include "engine/core/single_instance.h"
#include "engine/math/random.h"
#include "engine/resources/resources.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"

namespace barricade {

using SOUND = TheSoundManager::SOUND;

void TheSoundManager::Awake() {
    if (!eng::ClaimInstance(Instance, this, true)) return;
    eng::ClaimInstance(ISoundEffects::Instance, this, true);
    m_audioSource = gameObject().GetComponent<eng::AudioSource>();
    Mute(GetValueMuteFormData());
}

void TheSoundManager::OnDestroy() {
    eng::ReleaseInstance(ISoundEffects::Instance, this);
    eng::ReleaseInstance(Instance, this);
}

void TheSoundManager::PlaySound(SOUND _sound) {
    const auto i = static_cast<size_t>(_sound);
    if (!m_audioSource || i >= LIST_SOUND.size()) return;
    if (const auto& clip = LIST_SOUND[i].auAudioClip) m_audioSource->PlayOneShot(clip.get());
}

void TheSoundManager::PlaySound(SOUND _sound, float _timeDelay) { StartCoroutine(IePlaySound(_sound, _timeDelay)); }

eng::Routine TheSoundManager::IePlaySound(SOUND _sound, float _timeDelay) {
    co_await eng::WaitRealtime(_timeDelay);
    if (Instance) Instance->PlaySound(_sound);
}

void TheSoundManager::PlayGunSound(TheEnumManager::WEAPON _weapon) {
    using W = TheEnumManager::WEAPON;
    switch (_weapon) {
        case W::colt_python: PlaySound(SOUND::sfx_gun_glock); break;
        case W::shotgun:
        case W::shotgun2barrel: PlaySound(SOUND::sfx_gun_shotgun); break;
        case W::fn_p90: PlaySound(SOUND::sfx_gun_ar15); break;
        case W::ak47: PlaySound(SOUND::sfx_gun_ak); break;
        case W::m16: PlaySound(SOUND::sfx_gun_m16); break;
        case W::m134: PlaySound(SOUND::sfx_gun_gunmachine); break;
        case W::firegun: PlaySound(SOUND::sfx_gun_firegun); break;
        case W::bazoka: PlaySound(SOUND::sfx_gun_bazoka); break;
        case W::stun_gun: PlaySound(SOUND::sfx_gun_electric); break;
    }
}

// The variants of each family are consecutive in SOUND, so a draw is an offset.
// Which variant sounds changes nothing in play: the presentation stream.
void TheSoundManager::ZombieGruzz() {
    _indexOfZombie = eng::Random::Presentation().Range(0, 5);
    PlaySound(static_cast<SOUND>(static_cast<int>(SOUND::sfx_zombie_gruzz_1) + _indexOfZombie));
}

void TheSoundManager::ZombieAttack() {
    _indexOfZombie = eng::Random::Presentation().Range(0, 5);
    PlaySound(static_cast<SOUND>(static_cast<int>(SOUND::sfx_zom_attack_1) + _indexOfZombie));
}

void TheSoundManager::ZombieExplosion() {
    _indexOfZombie = eng::Random::Presentation().Range(0, 3);
    PlaySound(static_cast<SOUND>(static_cast<int>(SOUND::sfx_zombie_die1) + _indexOfZombie));
}

bool TheSoundManager::Mute() const { return m_audioSource && m_audioSource->mute; }

void TheSoundManager::Mute(bool value) {
    if (m_audioSource) {
        m_audioSource->mute = value;
        m_audioSource->ApplyVolume();
    }
    eng::Settings::SetString(kKey, value ? "off" : "on");
    eng::Settings::Save();
}

bool TheSoundManager::GetValueMuteFormData() { return eng::Settings::GetString(kKey, "on") == "off"; }

bool TheSoundManager::CheckPlayingSound(SOUND _sound) const {
    return m_audioSource && m_audioSource->clip && m_audioSource->clip->name() == NameOf(_sound);
}

void TheSoundManager::AutoUpdateSoundToList() {
    LIST_SOUND.clear();
    for (int i = 0; i < EnumCount<SOUND>(); ++i) {
        const auto s = static_cast<SOUND>(i);
        LIST_SOUND.push_back({s, eng::Resources::LoadShared<eng::AudioClip>("Sounds/" + std::string(NameOf(s)))});
    }
}

void TheSoundManager::HandleAdsOpening() {
    if (!m_audioSource) return;
    m_audioSource->volume = 0.f;
    m_audioSource->ApplyVolume();
}

void TheSoundManager::HandleAdsClosed() {
    if (!m_audioSource) return;
    m_audioSource->volume = 1.f;
    m_audioSource->ApplyVolume();
}

void TheSoundManager::OnEnable() {
    TheEventManager::OnAdsOpening.Subscribe<&TheSoundManager::HandleAdsOpening>(this);
    TheEventManager::OnAdsClosed.Subscribe<&TheSoundManager::HandleAdsClosed>(this);
}

void TheSoundManager::OnDisable() {
    TheEventManager::OnAdsOpening.Unsubscribe<&TheSoundManager::HandleAdsOpening>(this);
    TheEventManager::OnAdsClosed.Unsubscribe<&TheSoundManager::HandleAdsClosed>(this);
}

}  // namespace barricade
