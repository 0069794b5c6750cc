/*
 * Advances the world by a fixed step per frame without waiting, on a clock of its own that carries
 * over from one Run to the next.
 */
#include "platform/headless/headless_runner.h"

#include <chrono>

#include "engine/core/application.h"

namespace eng {

HeadlessRunner::HeadlessRunner(World& world) : world_(world) { world_.input().SetScreenSize({1280.f, 720.f}); }

void HeadlessRunner::Frame() {
    const auto start = stats_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    // The clock moves first, so the script's first feed sees 1/60 s, not 0.
    realTime_ += kFrameTime;
    if (hasScript_) script_.Feed(world_.input(), realTime_, world_.sceneName());
    world_.Step(kFrameTime);
    if (stats_)
        stats_->Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

long HeadlessRunner::Run(long frames) {
    long n = 0;
    if (frames >= 0) {
        for (; n < frames && !Application::quitRequested(); ++n) Frame();
        return n;
    }
    // From a fresh clock, a script ending at 2 s stops the run at 3 s, about 180 frames.
    while (!Application::quitRequested()) {
        // The end is known once every wait of the script has been met.
        if (hasScript_ && script_.finished() && realTime_ >= script_.endTime() + 1.0) break;
        Frame();
        ++n;
    }
    return n;
}

}  // namespace eng
