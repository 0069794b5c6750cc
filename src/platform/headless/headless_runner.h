#pragma once
// The headless frontend: no window, exactly 1/60 s per frame, scripted input,
// as fast as the machine goes. Tests, the simulator and benchmarks run on it.
#include "engine/core/world.h"
#include "engine/diag/frame_stats.h"
#include "engine/input/input_script.h"

namespace eng {

class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.f / 60.f;

    explicit HeadlessRunner(World& world);
    /// Plays this script's events as frames pass (real time = frames / 60).
    void SetScript(InputScript script) {
        script_ = std::move(script);
        hasScript_ = true;
    }
    /// One frame: feeds due script events, then steps the world.
    void Frame();
    /// Runs `frames` frames (or, when negative, until the game quits, or one
    /// second after the script's last event when there is a script).
    long Run(long frames);
    double realTime() const { return realTime_; }
    /// Times every frame into `stats` from now on (nullptr: stops).
    void SetStats(FrameStats* stats) { stats_ = stats; }

private:
    World& world_;
    InputScript script_;
    bool hasScript_ = false;
    double realTime_ = 0.0;
    FrameStats* stats_ = nullptr;
};

}  // namespace eng
