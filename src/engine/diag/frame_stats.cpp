/*
 * Collects frame times in one list and works out each figure from it on demand, sorting a copy per
 * percentile so the list keeps its arrival order.
 */
#include "engine/diag/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

// An hour of frames before the list grows: no allocation during a normal run.
FrameStats::FrameStats() { ms_.reserve(60 * 60 * 60); }

double FrameStats::Percentile(double percent) const {
    if (ms_.empty()) return 0.0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: with 10 frames, 95 percent gives ceil(9.5) = 10, so index 9. At 0
    // percent the rank is 0, which the next line maps to index 0.
    const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const size_t i = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
}

size_t FrameStats::Over(double ms) const {
    return static_cast<size_t>(std::count_if(ms_.begin(), ms_.end(), [ms](double v) { return v > ms; }));
}

std::string FrameStats::Report() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats: %zu frames, frame time median %.4f ms, 95th %.4f ms, 99th %.4f ms, %zu over %.1f ms",
                  frames(), Percentile(50.0), Percentile(95.0), Percentile(99.0), Over(kBudgetMs), kBudgetMs);
    return line;
}

}  // namespace eng
