#pragma once
// Game code reads time here, never from the wall clock: game time (scaled by
// the time scale), real time (unscaled) and the frame counter of the
// running world.
#include "engine/core/world.h"

namespace eng {

struct Time {
    static float deltaTime() { return World::Current()->deltaTime(); }
    static float unscaledDeltaTime() { return World::Current()->unscaledDeltaTime(); }
    static float time() { return static_cast<float>(World::Current()->time()); }
    static float realtimeSinceStartup() { return static_cast<float>(World::Current()->realtime()); }
    static float timeScale() { return World::Current()->timeScale(); }
    static void SetTimeScale(float s) { World::Current()->SetTimeScale(s); }
    static long frameCount() { return World::Current()->frameCount(); }
};

}  // namespace eng
