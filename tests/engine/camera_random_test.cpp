/*
 * Pins down four engine pieces: camera mapping between screen and world, the seeded random
 * streams, the vector and angle helpers, and the input script. The random functions are static and
 * work on shared state, so a test seeds before it compares sequences, and a living world brings
 * streams of its own. A script goes through Parse, which sorts its lines into events, and then
 * Feed, which plays the events due by the given time into an Input. BeginFrame has to come between
 * two feeds that stand for two frames, since it clears the down and up marks of the frame before.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"

namespace {

TEST(Camera, ScreenToWorldWithFullAndLetterboxedViewports) {
    eng::World w;
    w.input().SetScreenSize({1280.f, 720.f});
    auto* o = w.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({1.f, 0.f, -10.f});
    auto* cam = o->AddComponent<eng::Camera>();
    // Half the visible height in world units, so 5 shows the 10 units the cases below count on.
    cam->orthographicSize = 5.f;
    EXPECT_EQ(eng::Camera::main(), cam);

    struct Case {
        eng::Vector2 screen;
        // Screen y grows downwards and world y upwards, so pixel (0, 0) is the top left corner at
        // y = +5. Its x is 1 - 640 / 72, about -7.89: half the screen width in units, left of the
        // camera at x = 1.
        float wx, wy;
    };
    // 720 px for 10 units: 72 px per unit, centre of the screen at the camera.
    for (const Case& c : {Case{{640.f, 360.f}, 1.f, 0.f}, Case{{0.f, 0.f}, 1.f - 640.f / 72.f, 5.f},
                          Case{{1280.f, 720.f}, 1.f + 640.f / 72.f, -5.f}}) {
        const eng::Vector3 p = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(p.x, c.wx, 1e-4f);
        EXPECT_NEAR(p.y, c.wy, 1e-4f);
        // The way back is compared in pixels, so its tolerance is wider: an error of 1e-4 units is
        // already 0.0072 px at 72 px per unit.
        const eng::Vector2 back = cam->WorldToScreenPoint(p);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    // A 2400x1080 screen with the 16:9 picture centred (width fraction 0.8).
    w.input().SetScreenSize({2400.f, 1080.f});
    // The rect is in fractions of the screen: 0.1 * 2400 = 240 px of bar on the left, then 0.8 *
    // 2400 = 1920 px of picture, which is 16:9 at 1080 px high.
    cam->rect = {0.1f, 0.f, 0.8f, 1.f};
    const eng::Vector3 centre = cam->ScreenToWorldPoint({1200.f, 540.f});
    EXPECT_NEAR(centre.x, 1.f, 1e-4f);
    // Pixel 240 is where the picture starts, so it maps half a picture width left of the camera: 5
    // * 16 / 9, about 8.89 units, giving x of about -7.89.
    const eng::Vector3 leftEdge = cam->ScreenToWorldPoint({240.f, 540.f});
    EXPECT_NEAR(leftEdge.x, 1.f - 5.f * 16.f / 9.f, 1e-3f);
}

TEST(Random, IntegerDrawsExcludeUpperBoundFloatsIncludeBoth) {
    eng::Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        // Two int arguments pick the integer overload, whose range is half open: 0 to 3 here.
        const int v = eng::Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // Each value is expected about 5000 times in 20000 draws, so a missing one means it cannot be
    // drawn. With the bounds checked above, the set is exactly 0, 1, 2 and 3.
    EXPECT_EQ(seen.size(), 4u);
    // An empty range gives back its lower bound, and a range one wide, from -3 up to but not
    // including -2, can only give -3.
    EXPECT_EQ(eng::Random::Range(5, 5), 5);
    EXPECT_EQ(eng::Random::Range(-3, -2), -3);
    for (int i = 0; i < 20000; ++i) {
        // Float arguments pick the other overload, where the upper bound 4 is itself an allowed
        // result.
        const float f = eng::Random::Range(2.f, 4.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 4.f);
    }
    // The squared length against 1 tells the same as the length against 1, without a square root;
    // a point on the rim is allowed.
    for (int i = 0; i < 1000; ++i) ASSERT_LE(eng::Random::insideUnitCircle().sqrMagnitude(), 1.f);
}

TEST(Random, SameSeedSameSequence) {
    eng::Random::InitState(7);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(eng::Random::Range(0, 1000));
    // Seeding again must rewind the stream; without it b would hold draws 51 to 100 instead of
    // repeating the first 50.
    eng::Random::InitState(7);
    std::vector<int> b;
    for (int i = 0; i < 50; ++i) b.push_back(eng::Random::Range(0, 1000));
    EXPECT_EQ(a, b);
    eng::Random::InitState(8);
    std::vector<int> c;
    for (int i = 0; i < 50; ++i) c.push_back(eng::Random::Range(0, 1000));
    // Single draws may agree between two seeds, so the whole sequences are compared.
    EXPECT_NE(a, c);
}

TEST(Random, PresentationDrawsLeaveTheGameplayStreamAlone) {
    // Makes the same 50 gameplay draws from seed 7, with or without presentation draws in between,
    // so that the two runs can be compared.
    auto gameplay = [](bool withPresentation) {
        eng::Random::InitState(7);
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) {
            if (withPresentation) {
                eng::Random::Presentation().Range(0, 3);
                eng::Random::Presentation().insideUnitCircle();
            }
            out.push_back(eng::Random::Range(0, 1000));
        }
        // The end state is returned with the numbers, so a stream moved without a visible change
        // in the draws would still be noticed.
        return std::make_pair(out, eng::Random::State());
    };
    EXPECT_EQ(gameplay(false), gameplay(true));

    // Each stream is seeded on its own, and repeats from its seed.
    eng::Random::InitPresentationState(3);
    // The range is about a billion wide, so an equal number further down is no accident.
    const int a = eng::Random::Presentation().Range(0, 1 << 30);
    const uint64_t before = eng::Random::State();
    // The gameplay stream is seeded anew between the two presentation seedings: the presentation
    // draw must still repeat, while the gameplay state must differ from the one saved before.
    eng::Random::InitState(99);
    eng::Random::InitPresentationState(3);
    EXPECT_EQ(eng::Random::Presentation().Range(0, 1 << 30), a);
    EXPECT_NE(eng::Random::State(), before);
    EXPECT_FALSE(eng::Random::PresentationShared());
}

TEST(Random, OldRecordingsCanShareOneStream) {
    eng::Random::InitState(5);
    // The first two draws from seed 5 serve as the reference for the shared run.
    const int first = eng::Random::Range(0, 1 << 30);
    const int second = eng::Random::Range(0, 1 << 30);
    eng::Random::InitState(5);
    eng::Random::SharePresentationWithGameplay(true);
    // With sharing on, the presentation draw takes the first number and the gameplay draw after it
    // gets the second, so both advance one stream.
    EXPECT_EQ(eng::Random::Presentation().Range(0, 1 << 30), first);
    EXPECT_EQ(eng::Random::Range(0, 1 << 30), second);
    eng::Random::SharePresentationWithGameplay(false);
    EXPECT_FALSE(eng::Random::PresentationShared());
}

// Each world draws from its own pair of streams: a world made after another
// starts from the seed, whatever the first one drew, and drawing in one world
// never moves another's sequence.
TEST(Random, EachWorldStartsFromTheSeedAndDrawsOnItsOwn) {
    eng::Random::InitState(99);
    std::vector<int> fresh;
    {
        // These eight draws from a new world are the reference for the world made later.
        eng::World w;
        for (int i = 0; i < 8; ++i) fresh.push_back(eng::Random::Range(0, 1000000));
    }
    {
        eng::World first;
        for (int i = 0; i < 50; ++i) eng::Random::Range(0, 1000000);  // used up by an earlier battle
    }
    eng::World a;
    std::vector<int> again;
    // Four draws come before b exists and four after it is gone. Joined, they must equal the eight
    // in fresh, which fails if b's 20 draws moved a's stream or if a did not become current again.
    for (int i = 0; i < 4; ++i) again.push_back(eng::Random::Range(0, 1000000));
    {
        eng::World b;  // current while it lives; draws from its own pair
        for (int i = 0; i < 20; ++i) eng::Random::Range(0, 1000000);
    }
    for (int i = 0; i < 4; ++i) again.push_back(eng::Random::Range(0, 1000000));
    EXPECT_EQ(again, fresh);
}

TEST(MathHelpers, MoveTowardsAndAngles) {
    // The target is 5 away and the step may be 10, so the result stops exactly on the target
    // instead of passing it.
    EXPECT_EQ(eng::Vector2::MoveTowards({0, 0}, {3, 4}, 10.f), (eng::Vector2{3, 4}));
    // A step of 1 over a distance of 5 covers a fifth of (3, 4), which is (0.6, 0.8).
    const eng::Vector2 step = eng::Vector2::MoveTowards({0, 0}, {3, 4}, 1.f);
    EXPECT_NEAR(step.x, 0.6f, 1e-6f);
    EXPECT_NEAR(step.y, 0.8f, 1e-6f);
    EXPECT_NEAR(eng::mathf::AngleBetween({0, 1}, {1, 0}), 90.f, 1e-4f);
    EXPECT_NEAR(eng::mathf::AngleBetween({0, 1}, {0, -1}), 180.f, 1e-3f);
    // The short way from 350 to 10 is +20, within the limit of 30. The result runs on to 370 and
    // is not wrapped back to 10.
    EXPECT_NEAR(eng::mathf::RotateTowards(350.f, 10.f, 30.f), 370.f, 1e-4f);
    EXPECT_NEAR(eng::mathf::RotateTowards(0.f, 90.f, 30.f), 30.f, 1e-4f);
}

TEST(InputScript, ParsesEventsAndRejectsBadLinesWithLineNumbers) {
    eng::InputScript s;
    std::string err;
    ASSERT_TRUE(
        s.Parse("# demo\n2.0 tap 640 360\n\n2.5 down 900 300\n2.6 move 910 320\n4.0 up 910 320\n3.5 key space\n", err))
        << err;
    // The comment and the blank line make no events, which leaves five. By time they are 2.0, 2.5,
    // 2.6, 3.5 and 4.0, so the key written last stands at index 3.
    ASSERT_EQ(s.events().size(), 5u);
    EXPECT_EQ(s.events()[3].type, eng::ScriptEvent::Type::Key);  // sorted by time
    EXPECT_EQ(s.events()[3].key, eng::Key::Space);
    struct Bad {
        const char* text;
        const char* why;
    };
    // Each `why` is only a part of the expected message. Where two lines are bad, as in the third
    // case, the first one is reported. Not-a-number needs its own refusal because it compares
    // false with every time and would upset the sorting.
    for (const Bad& b :
         {Bad{"x tap 1 2", "line 1"}, Bad{"1.0 jump 1 2", "unknown event"}, Bad{"1.0\n2.0 tap 5", "line 1"},
          Bad{"1.0 key hyperspace", "unknown key"}, Bad{"1.0 tap 1 2 3", "unexpected"},
          Bad{"1.0 tap 1 2\nnan tap 1 2", "line 2: 'nan'"}, Bad{"inf key space", "not a time"},
          Bad{"-1 tap 1 2", "not a time"}, Bad{"wait scene", "wait scene NAME"},
          Bad{"wait level Menu", "wait scene NAME"}, Bad{"1.0 tap 1 2\nwait scene Menu now", "line 2"}}) {
        EXPECT_FALSE(s.Parse(b.text, err)) << b.text;
        EXPECT_NE(err.find(b.why), std::string::npos) << err;
    }
}

TEST(InputScript, TapIsOneFrameOfTouchThenRelease) {
    eng::InputScript s;
    std::string err;
    ASSERT_TRUE(s.Parse("0.5 tap 640 360\n", err));
    eng::Input in;
    in.SetScreenSize({2560.f, 1440.f});
    s.Feed(in, 0.4);
    EXPECT_FALSE(in.GetTouchDown());
    // An event is due at exactly its own time, not only after it.
    s.Feed(in, 0.5);
    EXPECT_TRUE(in.GetTouchDown());
    EXPECT_EQ(in.touchPosition(), (eng::Vector2{1280.f, 720.f}));  // scaled to the real screen
    // Clears the touch-down mark of the last frame. The next feed then brings the release,
    // although the script has no line for it.
    in.BeginFrame();
    s.Feed(in, 0.52);
    EXPECT_TRUE(in.GetTouchUp());
    EXPECT_FALSE(in.GetTouch());
    EXPECT_TRUE(s.finished());
}

TEST(InputScript, AWaitHoldsTheLinesAfterItUntilItsSceneShowsAndTimesCountFromThere) {
    eng::InputScript s;
    std::string err;
    // The second part is written out of order: it sorts within its own part only.
    ASSERT_TRUE(s.Parse("1.0 key r\nwait scene Weapon\n0.5 key 2\n0.2 key 1\n", err)) << err;
    ASSERT_EQ(s.events().size(), 4u);
    // The wait stays at index 1 as a border between the parts; behind it the key at 0.2 is sorted
    // before the key at 0.5.
    EXPECT_EQ(s.events()[1].type, eng::ScriptEvent::Type::WaitScene);
    EXPECT_EQ(s.events()[1].scene, "Weapon");
    EXPECT_EQ(s.events()[2].key, eng::Key::Num1);
    eng::Input in;
    in.SetScreenSize({1280.f, 720.f});
    // One call is one frame: old marks are cleared, then the script is fed the time and the name
    // of the scene now showing.
    const auto feed = [&](double t, const char* scene) {
        in.BeginFrame();
        s.Feed(in, t, scene);
    };
    feed(1.0, "Menu");
    EXPECT_TRUE(in.GetKeyDown(eng::Key::R));
    // Long after the times written, nothing comes while another scene shows.
    feed(9.0, "LevelSelection");
    EXPECT_FALSE(in.GetKeyDown(eng::Key::Num1));
    EXPECT_FALSE(s.finished());
    feed(10.0, "Weapon");  // the wait is met now: the part's clock starts
    EXPECT_FALSE(in.GetKeyDown(eng::Key::Num1));
    // The wait was met at 10.0, so the key written at 0.2 is due at 10.2 and the one at 0.5 at
    // 10.5, which is also the end time checked below.
    feed(10.2, "Weapon");
    EXPECT_TRUE(in.GetKeyDown(eng::Key::Num1));
    EXPECT_FALSE(in.GetKeyDown(eng::Key::Num2));
    feed(10.5, "Weapon");
    EXPECT_TRUE(in.GetKeyDown(eng::Key::Num2));
    EXPECT_TRUE(s.finished());
    EXPECT_NEAR(s.endTime(), 10.5, 1e-9);
}

TEST(InputScript, ControllerLinesFillTheControllerModel) {
    eng::InputScript s;
    std::string err;
    ASSERT_TRUE(
        s.Parse("1.0 pad connect\n1.1 axis left_x 0.75\n1.1 axis right_trigger 0.9\n1.2 pad a press\n"
                "1.3 pad start down\n1.4 pad start up\n2.0 pad disconnect\n",
                err))
        << err;
    eng::Input in;
    // Refers to the Input's own pad, so it shows what each later feed changes.
    const eng::Pad& pad = in.pad();
    // One feed plays everything due by then: the connection at 1.0 and both axis lines at 1.1.
    s.Feed(in, 1.1);
    EXPECT_TRUE(pad.connected());
    EXPECT_FLOAT_EQ(pad.axis(eng::PadAxis::LeftX), 0.75f);
    EXPECT_TRUE(pad.GetButtonDown(eng::PadButton::RightTrigger)) << "a trigger past half way is a button";
    in.BeginFrame();
    s.Feed(in, 1.2);
    EXPECT_TRUE(pad.GetButtonDown(eng::PadButton::A));
    in.BeginFrame();
    // No script line falls between 1.2 and 1.25; the release belongs to the `press` already
    // played.
    s.Feed(in, 1.25);
    EXPECT_TRUE(pad.GetButtonUp(eng::PadButton::A)) << "a press lets go on the next frame";
    s.Feed(in, 1.3);
    EXPECT_TRUE(pad.GetButton(eng::PadButton::Start));
    in.BeginFrame();
    s.Feed(in, 1.4);
    EXPECT_FALSE(pad.GetButton(eng::PadButton::Start));
    s.Feed(in, 2.0);
    EXPECT_FALSE(pad.connected());
    EXPECT_EQ(pad.axis(eng::PadAxis::LeftX), 0.f) << "a controller that goes away leaves nothing held";
    // No line ever brought the trigger back from 0.9, so only the disconnection can have released
    // it.
    EXPECT_FALSE(pad.GetButton(eng::PadButton::RightTrigger));
    EXPECT_TRUE(s.finished());

    struct Bad {
        const char* text;
        const char* why;
    };
    // A nan compares false with both -1 and 1, so it can slip past a check that only asks whether
    // a value is below or above the range.
    for (const Bad& b : {Bad{"1.0 pad z press", "unknown controller button"},
                         Bad{"1.0 pad a hold", "press, down or up"}, Bad{"1.0 axis left_x 2", "from -1 to 1"},
                         Bad{"1.0 axis wheel 0.5", "stick or trigger"}, Bad{"1.0 axis left_x nan", "line 1"}}) {
        EXPECT_FALSE(s.Parse(b.text, err)) << b.text;
        EXPECT_NE(err.find(b.why), std::string::npos) << err;
    }
}

}  // namespace
