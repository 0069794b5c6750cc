/*
 * Drives coroutines and timed calls with fixed 1/60 s frames and checks when they resume, repeat
 * and end. Timed stamps the game time and frame number as its routines move on, and Fixture steps
 * the world. Game waits follow the time scale while real-time waits do not. Disabling a component
 * or deactivating its object ends its pending work for good, and LiveTasks confirms that nothing
 * is left in the scheduler.
 */
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class Timed : public eng::Component {
public:
    std::vector<float> stamps;  // game time at each event
    std::vector<long> frames;   // frame of each event
    void Mark() {
        stamps.push_back(eng::Time::time());
        frames.push_back(eng::Time::frameCount());
    }
    eng::Routine IeWaitGame(float s) {
        co_await eng::Wait(s);
        Mark();
    }
    eng::Routine IeWaitReal(float s) {
        co_await eng::WaitRealtime(s);
        Mark();
    }
    eng::Routine IeFrames() {
        // Runs inside StartCoroutine itself, since a routine runs straight on to its first wait.
        Mark();
        co_await eng::NextFrame();
        Mark();
        co_await eng::NextFrame();
        Mark();
    }
    eng::Routine IeForever() {
        for (;;) {
            co_await eng::Wait(1.f);
            Mark();
        }
    }
    // Shared by IeEnd and LateUpdate, so the sequence within one frame can be read from it.
    std::vector<std::string> order;
    eng::Routine IeEnd() {
        co_await eng::EndOfFrame();
        order.push_back("end");
    }

protected:
    void LateUpdate() override { order.push_back("late"); }
};

struct Fixture {
    eng::World w;
    // The world owns the component, so this pointer is good just until its object is freed.
    Timed* t;
    Fixture() { t = w.CreateObject("t")->AddComponent<Timed>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Step(kFrame);
    }
};

TEST(Routines, GameWaitResumesAfterItsSecondsOfGameTime) {
    Fixture f;
    f.t->StartCoroutine(f.t->IeWaitGame(0.5f));
    // 29 frames are 0.483 s, short of the wait; two more make 0.517 s.
    f.Frames(29);
    EXPECT_TRUE(f.t->stamps.empty());
    f.Frames(2);
    ASSERT_EQ(f.t->stamps.size(), 1u);
    EXPECT_GE(f.t->stamps[0], 0.5f - 1e-4f);
    EXPECT_LT(f.t->stamps[0], 0.5f + 2 * kFrame);
}

TEST(Routines, GameWaitStandsStillAtTimeScaleZeroButRealWaitRuns) {
    Fixture f;
    f.w.SetTimeScale(0.f);
    f.t->StartCoroutine(f.t->IeWaitGame(0.1f));
    f.t->StartCoroutine(f.t->IeWaitReal(0.1f));
    // Two real seconds pass, far beyond both waits, while game time stays at 0.
    f.Frames(120);
    ASSERT_EQ(f.t->stamps.size(), 1u);  // only the real-time wait finished
    EXPECT_EQ(f.t->stamps[0], 0.f);     // and game time never moved
    f.w.SetTimeScale(1.f);
    // Seven frames are 0.117 s, enough for the 0.1 s game wait that had not moved until now.
    f.Frames(7);
    EXPECT_EQ(f.t->stamps.size(), 2u);
}

TEST(Routines, NextFrameResumesOncePerFrame) {
    Fixture f;
    f.Frames(1);
    f.t->StartCoroutine(f.t->IeFrames());
    ASSERT_EQ(f.t->frames.size(), 1u);  // ran synchronously up to the first wait
    f.Frames(1);
    f.Frames(1);
    ASSERT_EQ(f.t->frames.size(), 3u);
    EXPECT_EQ(f.t->frames[1], f.t->frames[0] + 1);
    EXPECT_EQ(f.t->frames[2], f.t->frames[0] + 2);
}

TEST(Routines, EndOfFrameRunsAfterLateUpdate) {
    Fixture f;
    f.Frames(1);
    // Drops the "late" entry of the first frame.
    f.t->order.clear();
    f.t->StartCoroutine(f.t->IeEnd());
    f.Frames(1);
    EXPECT_EQ(f.t->order, (std::vector<std::string>{"late", "end"}));
}

TEST(Routines, StopOneStopAllAndDisableEndThem) {
    Fixture f;
    auto a = f.t->StartCoroutine(f.t->IeForever());
    auto b = f.t->StartCoroutine(f.t->IeForever());
    // 61 frames are just past 1 s, so each routine marks once. With a stopped, the next 60 frames
    // add a single mark from b, making three.
    f.Frames(61);
    EXPECT_EQ(f.t->stamps.size(), 2u);
    f.t->StopCoroutine(a);
    EXPECT_FALSE(f.t->IsRunning(a));
    EXPECT_TRUE(f.t->IsRunning(b));
    f.Frames(60);
    EXPECT_EQ(f.t->stamps.size(), 3u);
    f.t->StopAllCoroutines();
    f.Frames(120);
    EXPECT_EQ(f.t->stamps.size(), 3u);

    f.t->StartCoroutine(f.t->IeForever());
    f.t->gameObject().SetActive(false);
    f.t->gameObject().SetActive(true);
    f.Frames(120);
    EXPECT_EQ(f.t->stamps.size(), 3u);  // deactivation ended it for good
    // Ended routines must leave the scheduler, not merely stay asleep in it.
    EXPECT_EQ(f.w.scheduler().LiveTasks(), 0u);
}

TEST(Routines, InactiveComponentCannotStartRoutine) {
    Fixture f;
    f.t->gameObject().SetActive(false);
    auto h = f.t->StartCoroutine(f.t->IeForever());
    // Starting on an inactive object gives an invalid handle and leaves no task behind.
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(f.w.scheduler().LiveTasks(), 0u);
}

TEST(TimedCalls, OnceAndRepeatingFollowTheirSchedule) {
    Fixture f;
    int once = 0;
    std::vector<float> reps;
    f.t->Invoke([&] { ++once; }, 0.25f);
    f.t->InvokeRepeating([&] { reps.push_back(eng::Time::time()); }, 1.f, 0.5f);
    f.Frames(60 * 3 + 1);  // just past 3 s
    EXPECT_EQ(once, 1);
    ASSERT_EQ(reps.size(), 5u);  // 1.0, 1.5, 2.0, 2.5, 3.0
    // The tolerance is the same for the fifth call as for the first, so lateness must not add up
    // from one repeat to the next.
    for (size_t i = 0; i < reps.size(); ++i) EXPECT_NEAR(reps[i], 1.f + 0.5f * i, kFrame * 1.01f) << i;
}

TEST(TimedCalls, CancelOneOrAllAndStopOnDisable) {
    Fixture f;
    int a = 0, b = 0;
    auto ha = f.t->InvokeRepeating([&] { ++a; }, 0.f, 0.1f);
    f.t->InvokeRepeating([&] { ++b; }, 0.f, 0.1f);
    // 13 frames are about 0.217 s, enough for both 0.1 s timers to have fired.
    f.Frames(13);
    EXPECT_GT(a, 0);
    f.t->CancelInvoke(ha);
    const int aAt = a, bAt = b;
    f.Frames(13);
    EXPECT_EQ(a, aAt);
    EXPECT_GT(b, bAt);
    EXPECT_TRUE(f.t->IsInvoking());
    // Disabling drops the remaining timer, and enabling again does not bring it back; 30 more
    // frames leave b unchanged.
    f.t->SetEnabled(false);
    EXPECT_FALSE(f.t->IsInvoking());
    const int bOff = b;
    f.t->SetEnabled(true);
    f.Frames(30);
    EXPECT_EQ(b, bOff);
}

TEST(TimedCalls, GameTimersFreezeAtTimeScaleZeroRealTimersDoNot) {
    Fixture f;
    int game = 0, real = 0;
    f.w.SetTimeScale(0.f);
    f.t->Invoke([&] { ++game; }, 0.2f);
    f.t->InvokeRealtime([&] { ++real; }, 0.2f);
    f.Frames(60);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    f.w.SetTimeScale(1.f);
    // 13 frames make 0.217 s of game time, just past the 0.2 s delay that stood still before.
    f.Frames(13);
    EXPECT_EQ(game, 1);
}

TEST(TimedCalls, CallbackMayCancelItselfAndDestroyItsOwner) {
    Fixture f;
    int n = 0;
    // Declared ahead of the lambda, which captures it by reference and needs the value assigned
    // from InvokeRepeating by its third call.
    eng::TaskHandle h;
    h = f.t->InvokeRepeating(
        [&] {
            if (++n == 3) {
                // Cancels the very timer that is running, then marks its owner. The object goes at
                // the end of the frame, so f.t must not be used after that.
                f.t->CancelInvoke(h);
                f.w.Destroy(&f.t->gameObject());
            }
        },
        0.f, 0.05f);
    f.Frames(60);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(f.w.rootCount(), 0u);
    EXPECT_EQ(f.w.scheduler().LiveTasks(), 0u);
}

TEST(Time, ScaledAndRealClocksAndMaximumStep) {
    eng::World w;
    w.SetTimeScale(0.5f);
    w.Step(0.1f);
    EXPECT_FLOAT_EQ(w.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(w.unscaledDeltaTime(), 0.1f);
    w.Step(5.f);  // a stall: game step is clamped, real time is not
    // The unscaled step is clamped as well; the realtime clock takes the full stall, 0.1 + 5 =
    // 5.1.
    EXPECT_FLOAT_EQ(w.unscaledDeltaTime(), w.maximumDeltaTime);
    EXPECT_NEAR(w.realtime(), 5.1, 1e-6);
    EXPECT_EQ(w.frameCount(), 2);
}

}  // namespace
