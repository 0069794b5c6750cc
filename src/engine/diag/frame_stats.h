#pragma once
// How long frames took: each frame's own time to make (input, update, draw),
// without any wait for the display, summed up when the run ends.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    /// The budget of one frame at 60 frames a second.
    static constexpr double kBudgetMs = 16.7;

    FrameStats();
    void Add(double ms) { ms_.push_back(ms); }
    size_t frames() const { return ms_.size(); }
    /// The smallest frame time that `percent` of the frames do not exceed
    /// (nearest rank); 0 without frames.
    double Percentile(double percent) const;
    /// Frames that took longer than `ms`.
    size_t Over(double ms) const;
    /// "stats: N frames, frame time median A ms, 95th B ms, 99th C ms, D over 16.7 ms"
    std::string Report() const;

private:
    std::vector<double> ms_;
};

}  // namespace eng
