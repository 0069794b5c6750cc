#pragma once
// The battle's way to the sound layer: plays through the sound effects port when
// one exists (and stays silent otherwise, as in tests and benchmarks), and
// lets a test listen to what the battle asked for.
#include "events/ports.h"

namespace barricade {

struct BattleSound {
    using SOUND = barricade::SOUND;
    /// What was asked for: a named sound, or one of the random zombie families.
    enum class FAMILY { sound, gruzz, attack, explosion };

    static void PlaySound(SOUND sound);
    static void ZombieGruzz();
    static void ZombieAttack();
    static void ZombieExplosion();
    /// A gun's own shot sound (the listener hears the sound it maps to). The
    /// flamethrower and the minigun hold one sound over a burst instead.
    static void PlayGunSound(TheEnumManager::WEAPON weapon);
    /// The trigger let go (or the gun put away): a held sound winds down.
    static void ReleaseGunSound();
    static bool IsHeldGun(TheEnumManager::WEAPON weapon);

    /// Test hook, called for every request before it is played.
    static inline void (*listener)(FAMILY family, SOUND sound) = nullptr;
};

}  // namespace barricade
