#pragma once
// Decides how long the window waits after a frame. With a vsync that really
// blocks, never; when vsync is off, or claimed but not blocking (hidden
// windows, some virtual displays), frames are spaced to the game's target rate.
namespace barricade {

class FramePacer {
public:
    FramePacer(bool vsyncRequested, double refreshHz)
        : vsync_(vsyncRequested), refresh_(refreshHz > 1.0 ? refreshHz : 60.0) {}

    /// `busySeconds`: from the start of a frame to the end of its present
    /// (the wait is not part of it).
    void FrameDone(double busySeconds) {
        ema_ = frames_ == 0 ? busySeconds : ema_ * 0.9 + busySeconds * 0.1;
        ++frames_;
    }
    /// A present that takes under half a refresh period is not waiting for the display.
    bool vsyncBlocking() const { return vsync_ && frames_ >= kWarmup && ema_ >= 0.5 / refresh_; }
    /// Seconds to wait now, `sinceFrameStart` after the frame began, for `targetFps` (<= 0: no limit).
    double WaitFor(double sinceFrameStart, int targetFps) const {
        if (targetFps <= 0 || (vsync_ && (frames_ < kWarmup || vsyncBlocking()))) return 0.0;
        const double w = 1.0 / targetFps - sinceFrameStart;
        return w > 0.0 ? w : 0.0;
    }

private:
    static constexpr long kWarmup = 10;
    bool vsync_;
    double refresh_;
    double ema_ = 0.0;
    long frames_ = 0;
};

}  // namespace barricade
