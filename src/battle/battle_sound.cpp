/*
 * Passes each sound request first to the listener, if one is set, and then to the sound effects
 * port, if one exists. The two are independent, so requests can be observed without any sound
 * output. Letting go of a gun's sound goes to the port alone. No state is kept here between calls.
 */
#include "battle/battle_sound.h"

namespace barricade {

void BattleSound::PlaySound(SOUND sound) {
    if (listener) listener(FAMILY::sound, sound);
    if (auto* s = ISoundEffects::Instance.get()) s->PlaySound(sound);
}

void BattleSound::ZombieGruzz() {
    // The sound named here is fixed; a listener should go by the family, as the port gets no
    // particular sound from this call.
    if (listener) listener(FAMILY::gruzz, SOUND::sfx_zombie_gruzz_1);
    if (auto* s = ISoundEffects::Instance.get()) s->ZombieGruzz();
}

void BattleSound::ZombieAttack() {
    if (listener) listener(FAMILY::attack, SOUND::sfx_zom_attack_1);
    if (auto* s = ISoundEffects::Instance.get()) s->ZombieAttack();
}

void BattleSound::ZombieExplosion() {
    if (listener) listener(FAMILY::explosion, SOUND::sfx_zombie_die1);
    if (auto* s = ISoundEffects::Instance.get()) s->ZombieExplosion();
}

void BattleSound::PlayGunSound(TheEnumManager::WEAPON weapon) {
    using W = TheEnumManager::WEAPON;
    if (listener) {
        // This mapping serves the listener only, since the port receives the weapon itself. A
        // weapon without a case keeps this first value.
        SOUND s = SOUND::sfx_gun_glock;
        switch (weapon) {
            case W::colt_python:
                s = SOUND::sfx_gun_glock;
                break;
            case W::shotgun:
            case W::shotgun2barrel:
                s = SOUND::sfx_gun_shotgun;
                break;
            case W::fn_p90:
                s = SOUND::sfx_gun_ar15;
                break;
            case W::ak47:
                s = SOUND::sfx_gun_ak;
                break;
            case W::m16:
                s = SOUND::sfx_gun_m16;
                break;
            case W::m134:
                s = SOUND::sfx_gun_gunmachine;
                break;
            case W::firegun:
                s = SOUND::sfx_gun_firegun;
                break;
            case W::bazoka:
                s = SOUND::sfx_gun_bazoka;
                break;
            case W::stun_gun:
                s = SOUND::sfx_gun_electric;
                break;
        }
        listener(FAMILY::sound, s);
    }
    if (auto* m = ISoundEffects::Instance.get()) {
        // A held gun needs ReleaseGunSound afterwards to wind its sound down; the other guns need
        // no such call.
        if (IsHeldGun(weapon))
            m->HoldGunSound(weapon);
        else
            m->PlayGunSound(weapon);
    }
}

bool BattleSound::IsHeldGun(TheEnumManager::WEAPON weapon) {
    return weapon == TheEnumManager::WEAPON::firegun || weapon == TheEnumManager::WEAPON::m134;
}

void BattleSound::ReleaseGunSound() {
    if (auto* m = ISoundEffects::Instance.get()) m->ReleaseGunSound();
}

}  // namespace barricade
