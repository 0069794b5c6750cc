#pragma once
// Every short effect of the game: one-shots on one source, so effects
// overlap, each at its category's priority and copy limit. A gun that fires
// while held plays one held sound (start, loop, tail) rather than a shot per
// bullet. Muting and ads fade everything sounding. Survives scene changes; a
// later copy removes itself.
// Callers go through `Instance` and skip the sound when there is none:
//   if (auto* s = TheSoundManager::Instance.get()) s->PlaySound(TheSoundManager::SOUND::ui_click_next);
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/the_enum_manager.h"
#include "data/ui_vocabulary.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "events/ports.h"

namespace barricade {

class TheSoundManager final : public eng::Component, public ISoundEffects {
public:
    using SOUND = barricade::SOUND;

    struct SOUND_CONFIG {
        SOUND eSound = SOUND::ui_click_next;
        std::shared_ptr<eng::AudioClip> auAudioClip;  // null: the entry plays nothing
    };

    /// Settings-store key and values of the effects switch.
    static constexpr const char* kKey = "Sound";

    static inline eng::InstanceSlot<TheSoundManager> Instance;

    eng::AudioSource* m_audioSource = nullptr;
    std::vector<SOUND_CONFIG> LIST_SOUND;
    int _indexOfZombie = 0;

    /// One shot of the sound, over whatever already sounds.
    void PlaySound(SOUND _sound) override;
    /// The same after `_timeDelay` seconds of real time.
    void PlaySound(SOUND _sound, float _timeDelay) override;
    void PlayGunSound(TheEnumManager::WEAPON _weapon) override;
    void HoldGunSound(TheEnumManager::WEAPON _weapon) override;
    void ReleaseGunSound() override;
    /// The gun whose held sound plays, if any.
    bool HoldingGunSound(TheEnumManager::WEAPON _weapon) const { return held_.on && held_.weapon == _weapon; }
    /// A held sound winds down by itself when no shot came for this long (out
    /// of ammunition, reloading, a paused battle).
    static constexpr float kHeldTimeout = 0.25f;
    static constexpr float kHeldFadeOut = 0.06f;
    void ZombieGruzz() override;
    void ZombieAttack() override;
    void ZombieExplosion() override;

    bool Mute() const override;
    /// Mutes or unmutes the effects and stores the choice at once.
    void Mute(bool value) override;
    /// True when the stored switch says `off`.
    static bool GetValueMuteFormData();
    bool CheckPlayingSound(SOUND _sound) const;
    /// Rebuilds LIST_SOUND from the clips at `Sounds/<name>`.
    void AutoUpdateSoundToList();

    void HandleAdsOpening();
    void HandleAdsClosed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    eng::Routine IePlaySound(SOUND _sound, float _timeDelay);
    eng::VoiceId Play(SOUND _sound, bool loop);
    void ApplyMute(bool value, bool fade);

    struct Held {
        bool on = false;
        TheEnumManager::WEAPON weapon = TheEnumManager::WEAPON::firegun;
        SOUND tail = SOUND::sfx_gun_firegun_tail;
        eng::VoiceId loop = eng::kNoVoice;
        float lastShot = 0.f;
    };
    Held held_;
    float clock_ = 0.f;  // real seconds this manager has run
};

}  // namespace barricade

template <>
struct barricade::EnumNames<barricade::TheSoundManager::SOUND> {
    static constexpr auto names = std::to_array<std::string_view>({
        "ui_click_next",
        "ui_click_back",
        "ui_purchase",
        "ui_victory",
        "ui_game_over",
        "ui_wood_board",
        "ui_upgrade",
        "ui_equiped",
        "ui_cannot",
        "sfx_gun_glock",
        "sfx_gun_ak",
        "sfx_gun_ar15",
        "sfx_gun_bazoka",
        "sfx_gun_firegun",
        "sfx_gun_gunmachine",
        "sfx_gun_electric",
        "sfx_gun_shotgun",
        "sfx_gun_m16",
        "sfx_reload",
        "sfx_zombie_gruzz_boss",
        "sfx_zombie_gruzz_1",
        "sfx_zombie_gruzz_2",
        "sfx_zombie_gruzz_3",
        "sfx_zombie_gruzz_4",
        "sfx_zombie_gruzz_5",
        "sfx_zom_attack_1",
        "sfx_zom_attack_2",
        "sfx_zom_attack_3",
        "sfx_zom_attack_4",
        "sfx_zom_attack_5",
        "sfx_drum",
        "sfx_zombie_ruoi_shot",
        "sfx_zom_bullet_explosion",
        "sfx_boss_shot_bullet",
        "sfx_boss_shot_fire",
        "sfx_boss_shot_stone",
        "sfx_throw_big_bomb",
        "sfx_throw",
        "sfx_explosion_grenade",
        "sfx_explosion_bigbomb",
        "sfx_explosion_freeze",
        "sfx_break",
        "sfx_zombie_die1",
        "sfx_zombie_die2",
        "sfx_zombie_die3",
        "sfx_gun_firegun_loop",
        "sfx_gun_firegun_tail",
        "sfx_gun_gunmachine_loop",
        "sfx_gun_gunmachine_tail",
    });
};
