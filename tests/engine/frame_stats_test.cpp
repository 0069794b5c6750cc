/*
 * Checks frame time figures against small known sets: nearest-rank percentiles, the count of slow
 * frames, and the one-line report, also with no frames at all.
 */
#include "engine/diag/frame_stats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, PercentilesAreNearestRanksAndSlowFramesAreCounted) {
    eng::FrameStats s;
    EXPECT_EQ(s.Percentile(50.0), 0.0);
    EXPECT_EQ(s.Report(),
              "stats: 0 frames, frame time median 0.0000 ms, 95th 0.0000 ms, 99th 0.0000 ms, 0 over 16.7 ms");
    // 1..100 ms in a shuffled order; three frames at 16.7 ms or more, one exactly at it.
    for (int i = 0; i < 100; ++i) s.Add(static_cast<double>((i * 37) % 100 + 1));
    // 37 and 100 share no factor, so the loop adds each of 1 to 100 once. The rank is rounded up,
    // so 99.5 gives the 100th value, and 0 percent gives the first.
    const struct {
        double percent, ms;
    } cases[] = {{0.0, 1.0}, {1.0, 1.0}, {50.0, 50.0}, {95.0, 95.0}, {99.0, 99.0}, {99.5, 100.0}, {100.0, 100.0}};
    for (const auto& c : cases) EXPECT_EQ(s.Percentile(c.percent), c.ms) << c.percent;
    EXPECT_EQ(s.Over(16.7), 84u);  // 17..100
    EXPECT_EQ(s.Over(100.0), 0u);
    // Of four frames the median is rank 2, 16.7, and the 95th is 3.8 rounded up to rank 4, 40.
    // Over is strict, so 16.7 itself is not counted.
    eng::FrameStats few;
    for (double v : {2.0, 16.7, 16.8, 40.0}) few.Add(v);
    EXPECT_EQ(few.Report(),
              "stats: 4 frames, frame time median 16.7000 ms, 95th 40.0000 ms, 99th 40.0000 ms, 2 over 16.7 ms");
}

}  // namespace
