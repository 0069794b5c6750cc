/*
 * Plays the game's effects through one audio source and keeps the player's mute choice in the
 * settings. A SOUND value is both the name of a clip and its index in LIST_SOUND, so
 * AutoUpdateSoundToList() has to fill that list before anything can be heard. One-shots and loops
 * alike end in Play(), which takes priority and copy limit from the mix category. Two weapons
 * sound as a held loop instead of separate shots: HoldGunSound() starts or prolongs it, and
 * Update() ends it through ReleaseGunSound() once shots stop coming.
 */
#include "sound/the_sound_manager.h"

#include <string>

#include "engine/core/single_instance.h"
#include "engine/math/random.h"
#include "engine/resources/resources.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"
#include "sound/sound_mix.h"

namespace barricade {

using SOUND = TheSoundManager::SOUND;

void TheSoundManager::Awake() {
    // An object that fails to claim the instance stops here, before it touches the source or the
    // settings.
    if (!eng::ClaimInstance(Instance, this, true)) return;
    eng::ClaimInstance(ISoundEffects::Instance, this, true);
    m_audioSource = gameObject().GetComponent<eng::AudioSource>();
    const bool muted = GetValueMuteFormData();
    ApplyMute(muted, false);
    // Writes back what was just read, so the key exists after a first run, when the value came
    // from the default.
    eng::Settings::SetString(kKey, muted ? "off" : "on");
    eng::Settings::Save();
}

void TheSoundManager::OnDestroy() {
    eng::ReleaseInstance(ISoundEffects::Instance, this);
    eng::ReleaseInstance(Instance, this);
}

void TheSoundManager::PlaySound(SOUND _sound) { Play(_sound, false); }

eng::VoiceId TheSoundManager::Play(SOUND _sound, bool loop) {
    const auto i = static_cast<size_t>(_sound);
    // The cast makes a negative value huge, so this one bound check rejects bad values on both
    // sides, and also an unfilled list.
    if (!m_audioSource || i >= LIST_SOUND.size()) return eng::kNoVoice;
    const auto& clip = LIST_SOUND[i].auAudioClip;
    if (!clip) return eng::kNoVoice;
    // For example, sfx_gun_ak falls under guns and gets priority 3 with up to 3 copies; a loop
    // gets priority 4 and a single copy.
    const auto category = barricade::sound::mix::CategoryOf(NameOf(_sound), false);
    // A held loop is the gun itself sounding: it keeps its channel over the crowd.
    const eng::Voicing v{
        .volume = 1.f,
        .loop = loop,
        .priority = barricade::sound::mix::Priority(loop ? barricade::sound::mix::Category::music : category),
        .maxCopies = loop ? 1 : barricade::sound::mix::MaxCopies(category)};
    return m_audioSource->PlayOneShot(clip.get(), barricade::sound::mix::kHeadroom, v);
}

void TheSoundManager::PlaySound(SOUND _sound, float _timeDelay) { StartCoroutine(IePlaySound(_sound, _timeDelay)); }

eng::Routine TheSoundManager::IePlaySound(SOUND _sound, float _timeDelay) {
    co_await eng::WaitRealtime(_timeDelay);
    // Goes through Instance after the wait, so the sound is dropped if no manager holds the
    // instance by then.
    if (Instance) Instance->PlaySound(_sound);
}

void TheSoundManager::PlayGunSound(TheEnumManager::WEAPON _weapon) {
    using W = TheEnumManager::WEAPON;
    // There is no default case: a weapon not listed here fires without a sound.
    switch (_weapon) {
        case W::colt_python:
            PlaySound(SOUND::sfx_gun_glock);
            break;
        case W::shotgun:
        case W::shotgun2barrel:
            PlaySound(SOUND::sfx_gun_shotgun);
            break;
        case W::fn_p90:
            PlaySound(SOUND::sfx_gun_ar15);
            break;
        case W::ak47:
            PlaySound(SOUND::sfx_gun_ak);
            break;
        case W::m16:
            PlaySound(SOUND::sfx_gun_m16);
            break;
        case W::m134:
            PlaySound(SOUND::sfx_gun_gunmachine);
            break;
        case W::firegun:
            PlaySound(SOUND::sfx_gun_firegun);
            break;
        case W::bazoka:
            PlaySound(SOUND::sfx_gun_bazoka);
            break;
        case W::stun_gun:
            PlaySound(SOUND::sfx_gun_electric);
            break;
    }
}

// Meant to be called for each shot. The first call for firegun or m134 plays the opening sound and
// starts the loop; later calls only renew the time stamp. Other weapons play a plain one-shot and
// leave a running loop to its timeout.
void TheSoundManager::HoldGunSound(TheEnumManager::WEAPON _weapon) {
    using W = TheEnumManager::WEAPON;
    if (_weapon != W::firegun && _weapon != W::m134) {
        PlayGunSound(_weapon);
        return;
    }
    // Must come before held_ is overwritten, or the old loop's voice id would be lost and its tail
    // never played.
    if (held_.on && held_.weapon != _weapon) ReleaseGunSound();
    if (!held_.on) {
        const bool fire = _weapon == W::firegun;
        held_.on = true;
        held_.weapon = _weapon;
        held_.tail = fire ? SOUND::sfx_gun_firegun_tail : SOUND::sfx_gun_gunmachine_tail;
        Play(fire ? SOUND::sfx_gun_firegun : SOUND::sfx_gun_gunmachine, false);
        held_.loop = Play(fire ? SOUND::sfx_gun_firegun_loop : SOUND::sfx_gun_gunmachine_loop, true);
    }
    held_.lastShot = clock_;
}

void TheSoundManager::ReleaseGunSound() {
    // Makes repeated calls harmless: weapon change, timeout and OnDisable() can all end the loop,
    // and the tail plays once.
    if (!held_.on) return;
    held_.on = false;
    if (m_audioSource) m_audioSource->StopOneShot(held_.loop, kHeldFadeOut);
    held_.loop = eng::kNoVoice;
    PlaySound(held_.tail);
}

void TheSoundManager::Update() {
    // held_.lastShot is stamped from this same clock, so the difference is the time since the last
    // shot.
    clock_ += world().unscaledDeltaTime();
    if (held_.on && clock_ - held_.lastShot > kHeldTimeout) ReleaseGunSound();
}

// The variants of each family are consecutive in SOUND, so a draw is an offset.
// Which variant sounds changes nothing in play: the presentation stream.
void TheSoundManager::ZombieGruzz() {
    // The draw is added to the first variant, so 0 plays sfx_zombie_gruzz_1 itself.
    _indexOfZombie = eng::Random::Presentation().Range(0, 5);
    PlaySound(static_cast<SOUND>(static_cast<int>(SOUND::sfx_zombie_gruzz_1) + _indexOfZombie));
}

void TheSoundManager::ZombieAttack() {
    _indexOfZombie = eng::Random::Presentation().Range(0, 5);
    PlaySound(static_cast<SOUND>(static_cast<int>(SOUND::sfx_zom_attack_1) + _indexOfZombie));
}

void TheSoundManager::ZombieExplosion() {
    // The bound must match the family's size, since a larger offset would run into whatever SOUND
    // lists next.
    _indexOfZombie = eng::Random::Presentation().Range(0, 3);
    PlaySound(static_cast<SOUND>(static_cast<int>(SOUND::sfx_zombie_die1) + _indexOfZombie));
}

bool TheSoundManager::Mute() const { return m_audioSource && m_audioSource->mute; }

void TheSoundManager::Mute(bool value) {
    ApplyMute(value, true);
    // Stored as the state of the sound, not of the mute, hence the inversion. It is saved even
    // without a source, and Awake() reads it back.
    eng::Settings::SetString(kKey, value ? "off" : "on");
    eng::Settings::Save();
}

void TheSoundManager::ApplyMute(bool value, bool fade) {
    if (!m_audioSource) return;
    m_audioSource->mute = value;
    if (fade)
        m_audioSource->FadeToVolume();
    else
        m_audioSource->ApplyVolume();
}

// Only the exact text "off" mutes; a missing key or other text leaves the sound on.
bool TheSoundManager::GetValueMuteFormData() { return eng::Settings::GetString(kKey, "on") == "off"; }

bool TheSoundManager::CheckPlayingSound(SOUND _sound) const {
    return m_audioSource && m_audioSource->clip && m_audioSource->clip->name() == NameOf(_sound);
}

void TheSoundManager::AutoUpdateSoundToList() {
    LIST_SOUND.clear();
    for (int i = 0; i < EnumCount<SOUND>(); ++i) {
        const auto s = static_cast<SOUND>(i);
        // A clip that fails to load still takes its slot. Skipping it would shift every later
        // entry and make Play() pick the wrong clip; as an empty entry it just stays silent.
        LIST_SOUND.push_back({s, eng::Resources::LoadShared<eng::AudioClip>("Sounds/" + std::string(NameOf(s)))});
    }
}

// Effects already sounding fade with the source; the mute and volume the
// player chose are left alone, so closing the ad brings back what was there.
void TheSoundManager::HandleAdsOpening() {
    if (m_audioSource) m_audioSource->Duck(true);
}

void TheSoundManager::HandleAdsClosed() {
    if (m_audioSource) m_audioSource->Duck(false);
}

void TheSoundManager::OnEnable() {
    TheEventManager::OnAdsOpening.Subscribe<&TheSoundManager::HandleAdsOpening>(this);
    TheEventManager::OnAdsClosed.Subscribe<&TheSoundManager::HandleAdsClosed>(this);
}

void TheSoundManager::OnDisable() {
    // Ends a held loop at once instead of leaving it to the timeout in Update().
    ReleaseGunSound();
    TheEventManager::OnAdsOpening.Unsubscribe<&TheSoundManager::HandleAdsOpening>(this);
    TheEventManager::OnAdsClosed.Unsubscribe<&TheSoundManager::HandleAdsClosed>(this);
}

}  // namespace barricade
