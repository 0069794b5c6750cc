#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.h"

namespace {

using barricade::FramePacer;

TEST(FramePacer, TrustsABlockingVsyncAndPacesOtherwise) {
    FramePacer blocking(true, 60.0);
    for (int i = 0; i < 30; ++i) blocking.FrameDone(1.0 / 60);
    EXPECT_TRUE(blocking.vsyncBlocking());
    EXPECT_EQ(blocking.WaitFor(0.002, 60), 0.0);

    // Vsync asked for, but presents return at once (hidden window, virtual display).
    FramePacer fake(true, 60.0);
    for (int i = 0; i < 30; ++i) fake.FrameDone(0.001);
    EXPECT_FALSE(fake.vsyncBlocking());
    EXPECT_NEAR(fake.WaitFor(0.001, 60), 1.0 / 60 - 0.001, 1e-9);

    FramePacer off(false, 60.0);
    off.FrameDone(0.004);
    EXPECT_NEAR(off.WaitFor(0.004, 30), 1.0 / 30 - 0.004, 1e-9);
    EXPECT_EQ(off.WaitFor(0.05, 30), 0.0);  // already late
    EXPECT_EQ(off.WaitFor(0.001, 0), 0.0);  // no target: as fast as it goes

    // The threshold follows the display: a 144 Hz vsync blocks for 7 ms only.
    FramePacer fast(true, 144.0);
    for (int i = 0; i < 30; ++i) fast.FrameDone(1.0 / 144);
    EXPECT_TRUE(fast.vsyncBlocking());
}

}  // namespace
