/*
 * Runs a coroutine that shows pooled blood splashes at random points within 2 units of the
 * creation point, then destroys its own object.
 */
#include "battle/effect_big_blood.h"

#include "battle/battle_sound.h"
#include "battle/the_object_pooling_manager.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"

namespace barricade {

void EffectBigBlood::Awake() { vCurrentPos = transform().position().xy(); }

void EffectBigBlood::Start() { StartCoroutine(Effect(NumberOfBlood)); }

eng::Routine EffectBigBlood::Effect(int loop) {
    for (int i = 0; i < loop; ++i) {
        _blood = TheObjectPoolingManager::Take(TheEnumManager::POOLING_OBJECT::zombie_blood_exploison);
        // An empty pool skips the wait as well, so a missed splash shortens the burst instead of
        // leaving a gap.
        if (!_blood) continue;
        vTempPos = vCurrentPos + eng::Random::Presentation().insideUnitCircle() * 2.f;
        _blood->transform().SetPosition(vTempPos);
        _blood->SetActive(true);
        BattleSound::ZombieExplosion();
        co_await eng::Wait(_time);
    }
    eng::Destroy(&gameObject());
}

}  // namespace barricade
