/*
 * Checks how a world swaps scenes. A scene is registered as a builder function, LoadScene merely
 * requests it, and the swap happens at the end of a Step or at once through
 * ApplyPendingSceneChange. Objects marked with DontDestroyOnLoad are carried over along with their
 * running timers.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "probe.h"

using testing_probe::Journal;
using testing_probe::Probe;

namespace {

TEST(Scenes, LoadReplacesSceneAtEndOfFrameKeepingSurvivors) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    w.RegisterScene("One", [&j](eng::World& world) {
        world.CreateObject("one")->AddComponent<Probe>(j, "one");
        auto* keeper = world.CreateObject("keeper");
        keeper->AddComponent<Probe>(j, "keeper");
        // Marks the keeper to outlive the scene that made it; it is still found after Two replaces
        // One.
        world.DontDestroyOnLoad(keeper);
    });
    w.RegisterScene("Two", [&j](eng::World& world) {
        world.CreateObject("two_a")->AddComponent<Probe>(j, "two_a");
        world.CreateObject("two_b")->AddComponent<Probe>(j, "two_b");
    });
    std::vector<std::string> loaded;
    w.onSceneLoaded = [&](const std::string& n) { loaded.push_back(n); };
    w.LoadScene("One");
    // Applies the request between frames, so scene One is already in place for the first Step.
    w.ApplyPendingSceneChange();
    w.Step(1.f / 60);
    j.clear();

    w.LoadScene("Two");
    EXPECT_NE(w.Find("one"), nullptr);  // still there until the frame ends
    w.Step(1.f / 60);
    EXPECT_EQ(w.sceneName(), "Two");
    EXPECT_EQ(w.Find("one"), nullptr);
    EXPECT_NE(w.Find("keeper"), nullptr);
    // The old scene goes first, then every Awake of the new scene, then every OnEnable.
    const Journal expected{"one.OnDisable", "one.OnDestroy",  "two_a.Awake",
                           "two_b.Awake",   "two_a.OnEnable", "two_b.OnEnable"};
    const Journal tail(j.end() - static_cast<long>(expected.size()), j.end());
    EXPECT_EQ(tail, expected);
    // Surviving means being left alone: the keeper is not even switched off and on during the
    // change.
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.OnDisable"), 0);
    // Starts come with the first frame of the new scene.
    j.clear();
    w.Step(1.f / 60);
    // Starts run in creation order and ahead of the first Update, so they open the journal.
    EXPECT_EQ(j[0], "two_a.Start");
    EXPECT_EQ(j[1], "two_b.Start");
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
}

TEST(Scenes, UnknownSceneIsIgnored) {
    eng::World w;
    w.RegisterScene("Menu", [](eng::World& world) { world.CreateObject("menu"); });
    w.LoadScene("Menu");
    w.ApplyPendingSceneChange();
    // The unknown name must neither clear the current scene nor change its name, even after a full
    // frame.
    w.LoadScene("Nowhere");
    w.Step(1.f / 60);
    EXPECT_EQ(w.sceneName(), "Menu");
    EXPECT_NE(w.Find("menu"), nullptr);
}

TEST(Scenes, SurvivorsRoutinesKeepRunningAcrossTheChange) {
    eng::World w;
    struct Ticker : eng::Component {
        int ticks = 0;
        void Awake() override {
            InvokeRepeating([this] { ++ticks; }, 0.f, 0.1f);
        }
    };
    // Filled in when scene A's builder runs, so it must not be used before
    // ApplyPendingSceneChange.
    Ticker* t = nullptr;
    w.RegisterScene("A", [&](eng::World& world) {
        auto* o = world.CreateObject("ticker");
        t = o->AddComponent<Ticker>();
        world.DontDestroyOnLoad(o);
    });
    w.RegisterScene("B", [](eng::World&) {});
    w.LoadScene("A");
    w.ApplyPendingSceneChange();
    for (int i = 0; i < 30; ++i) w.Step(1.f / 60);
    const int before = t->ticks;
    w.LoadScene("B");
    for (int i = 0; i < 30; ++i) w.Step(1.f / 60);
    // 30 frames are 0.5 s, room for about five ticks at 0.1 s. Asking for more than three leaves
    // slack for frame rounding.
    EXPECT_GT(t->ticks, before + 3);
}

}  // namespace
