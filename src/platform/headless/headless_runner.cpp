#include "platform/headless/headless_runner.h"

#include <chrono>

#include "engine/core/application.h"

namespace eng {

HeadlessRunner::HeadlessRunner(World& world) : world_(world) { world_.input().SetScreenSize({1280.f, 720.f}); }

void HeadlessRunner::Frame() {
    const auto start = stats_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    realTime_ += kFrameTime;
    if (hasScript_) script_.Feed(world_.input(), realTime_);
    world_.Step(kFrameTime);
    if (stats_) stats_->Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

long HeadlessRunner::Run(long frames) {
    long n = 0;
    if (frames >= 0) {
        for (; n < frames && !Application::quitRequested(); ++n) Frame();
        return n;
    }
    const double stopAt = hasScript_ ? script_.endTime() + 1.0 : -1.0;
    while (!Application::quitRequested()) {
        if (stopAt >= 0.0 && realTime_ >= stopAt && script_.finished()) break;
        Frame();
        ++n;
    }
    return n;
}

}  // namespace eng
