#include "battle/battle_sound.h"

namespace barricade {

void BattleSound::PlaySound(SOUND sound) {
    if (listener) listener(FAMILY::sound, sound);
    if (auto* s = TheSoundManager::Instance) s->PlaySound(sound);
}

void BattleSound::ZombieGruzz() {
    if (listener) listener(FAMILY::gruzz, SOUND::sfx_zombie_gruzz_1);
    if (auto* s = TheSoundManager::Instance) s->ZombieGruzz();
}

void BattleSound::ZombieAttack() {
    if (listener) listener(FAMILY::attack, SOUND::sfx_zom_attack_1);
    if (auto* s = TheSoundManager::Instance) s->ZombieAttack();
}

void BattleSound::ZombieExplosion() {
    if (listener) listener(FAMILY::explosion, SOUND::sfx_zombie_die1);
    if (auto* s = TheSoundManager::Instance) s->ZombieExplosion();
}

}  // namespace barricade
