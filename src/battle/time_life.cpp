/*
 * Counts an object's lifetime down by frame time, refills the counter, then destroys or hides it.
 */
#include "battle/time_life.h"

#include "engine/core/world.h"

namespace barricade {

void TimeLife::Update() {
    fCountTime -= world().deltaTime();
    if (fCountTime > 0.f) return;
    fCountTime = fTimeLife;
    if (eType == TYPE::Destroy)
        eng::Destroy(_gameobject);
    else
        _gameobject->SetActive(false);
}

}  // namespace barricade
