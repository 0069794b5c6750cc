// Single instances and engine registries are kept per world: what one world
// registers, another never sees, and a new world starts empty.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

/// Registers with the rule chosen before it wakes; notes what `Instance` was as it went.
class Unique : public eng::Component {
public:
    // One static object, but what it holds depends on the world: get() answers for the current
    // world and in() for the one given.
    static inline eng::InstanceSlot<Unique> Instance;
    // Static, because Awake has already run when AddComponent returns; a field set on the new
    // component would come too late for the claim.
    static inline eng::OnDuplicate rule = eng::OnDuplicate::DestroyItself;
    static inline bool survive = false;
    // Gets one entry for each Unique destroyed, in whichever world, so its length also tells how
    // many hooks have run.
    static inline std::vector<bool> heldWhenDestroyed;
    bool claimed = false;

protected:
    void Awake() override { claimed = eng::ClaimInstance(Instance, this, survive, rule); }
    void OnDestroy() override {
        // Has to come before the release, which empties the slot and would make this false every
        // time.
        heldWhenDestroyed.push_back(Instance == this);
        eng::ReleaseInstance(Instance, this);
    }
};

/// An interface slot filled by a component that implements it.
class Controller {
public:
    virtual ~Controller() = default;
    virtual int Id() const = 0;
    // The slot is typed on the interface, so users reach Id() without knowing the component class.
    static inline eng::InstanceSlot<Controller> Instance;
};

// Claims a slot of its second base class, so `this` is converted to Controller* on the way in and
// out.
class ControllerImpl final : public eng::Component, public Controller {
public:
    int id = 0;
    int Id() const override { return id; }

protected:
    void Awake() override { eng::ClaimInstance(Controller::Instance, this, false, eng::OnDuplicate::StayUnlisted); }
    void OnDestroy() override { eng::ReleaseInstance(Controller::Instance, this); }
};

// The settings of Unique are static and would carry over from one test to the next, so SetUp puts
// them back and empties the record.
class InstanceSlots : public ::testing::Test {
protected:
    void SetUp() override {
        Unique::rule = eng::OnDuplicate::DestroyItself;
        Unique::survive = false;
        Unique::heldWhenDestroyed.clear();
    }
    // Disabling comes after AddComponent, so the component has made its claim while enabled.
    static Unique* Make(eng::World& w, const char* name, bool enabled = true) {
        eng::GameObject* o = w.CreateObject(name);
        auto* u = o->AddComponent<Unique>();
        if (!enabled) u->SetEnabled(false);
        return u;
    }
};

TEST_F(InstanceSlots, WhatALaterInstanceDoesFollowsItsRule) {
    struct Case {
        eng::OnDuplicate rule;
        bool firstEnabled;
        bool secondHolds;
        bool secondRemoved;
    };
    // Read each row as rule, first enabled, second holds the slot, second removed. Only
    // TakeOverInactive with a disabled first instance hands the slot over, and only DestroyItself
    // removes the newcomer, even when the holder is disabled.
    const Case cases[] = {
        {eng::OnDuplicate::DestroyItself, true, false, true},
        {eng::OnDuplicate::DestroyItself, false, false, true},
        {eng::OnDuplicate::StayUnlisted, true, false, false},
        {eng::OnDuplicate::StayUnlisted, false, false, false},
        {eng::OnDuplicate::TakeOverInactive, true, false, false},
        {eng::OnDuplicate::TakeOverInactive, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "rule " << static_cast<int>(c.rule) << " first enabled " << c.firstEnabled);
        eng::World w;
        Unique::rule = c.rule;
        Unique* first = Make(w, "first");
        if (!c.firstEnabled) first->SetEnabled(false);
        // The second claim is decided inside this call, so the rule and the first one's enabled
        // state must be settled before it.
        Unique* second = Make(w, "second");
        EXPECT_TRUE(first->claimed);
        EXPECT_EQ(second->claimed, c.secondHolds);
        EXPECT_EQ(Unique::Instance.get(), c.secondHolds ? second : first);
        // The mark is set at once, but the object leaves the world only in the Step below, which
        // is why the roots are counted after it.
        EXPECT_EQ(second->gameObject().destroyed(), c.secondRemoved);
        w.Step(kFrame);
        EXPECT_EQ(w.rootCount(), c.secondRemoved ? 1u : 2u);
    }
}

TEST_F(InstanceSlots, ReleasedWhenItsObjectIsDestroyedAndAgainFreeToClaim) {
    eng::World w;
    Unique* first = Make(w, "first");
    ASSERT_EQ(Unique::Instance.get(), first);
    eng::Destroy(&first->gameObject());
    EXPECT_EQ(Unique::Instance.get(), first) << "destruction waits for the end of the frame";
    w.Step(kFrame);
    EXPECT_EQ(Unique::Instance.get(), nullptr);
    EXPECT_TRUE(w.noInstances());
    // The hook ran exactly once, and the instance was still in its slot at that moment.
    EXPECT_EQ(Unique::heldWhenDestroyed, std::vector<bool>{true});

    Unique* next = Make(w, "next");
    EXPECT_TRUE(next->claimed);
    EXPECT_EQ(Unique::Instance.get(), next);
}

TEST_F(InstanceSlots, ASurvivorKeepsItsSlotAcrossSceneChangesAndASceneObjectLosesIt) {
    for (bool survive : {true, false}) {
        SCOPED_TRACE(survive ? "survives scenes" : "belongs to the scene");
        eng::World w;
        Unique::survive = survive;
        Unique* made = nullptr;
        // Runs only when the scene is loaded; `made` is captured by reference so that the test
        // gets the object built then.
        w.RegisterScene("a", [&](eng::World& world) { made = Make(world, "manager"); });
        w.RegisterScene("b", [](eng::World&) {});
        w.LoadScene("a");
        // LoadScene only asks for the change. This call carries it out without running a frame;
        // for scene b the Step does it.
        w.ApplyPendingSceneChange();
        ASSERT_EQ(Unique::Instance.get(), made);
        w.LoadScene("b");
        w.Step(kFrame);
        EXPECT_EQ(w.sceneName(), "b");
        EXPECT_EQ(Unique::Instance.get(), survive ? made : nullptr);
        // Scene b builds nothing, so a root that is left can only be the survivor.
        EXPECT_EQ(w.rootCount(), survive ? 1u : 0u);
    }
}

TEST_F(InstanceSlots, ASecondWorldStartsEmptyAndNeverSeesTheFirstsInstances) {
    eng::World a;
    Unique* inA = Make(a, "a");
    {
        eng::World b;
        EXPECT_TRUE(b.noInstances());
        EXPECT_EQ(Unique::Instance.get(), nullptr);
        EXPECT_FALSE(Unique::Instance);
        Unique* inB = Make(b, "b");
        EXPECT_TRUE(inB->claimed) << "a's instance is no duplicate in b";
        EXPECT_FALSE(inB->gameObject().destroyed());
        EXPECT_EQ(Unique::Instance.get(), inB);
        // Naming the world reaches a's instance although b is current.
        EXPECT_EQ(Unique::Instance.in(a), inA);
        EXPECT_EQ(Unique::Instance.in(b), inB);
    }
    EXPECT_EQ(Unique::Instance.get(), inA) << "the first world is current again";
    // Only b's instance is gone by now, and its hook found itself in b's slot; a's instance is
    // alive and has added no entry.
    EXPECT_EQ(Unique::heldWhenDestroyed, std::vector<bool>{true});
}

TEST_F(InstanceSlots, AWorldGoingOutOfTurnTearsDownAsCurrentAndLeavesTheOtherCurrent) {
    // Held by a pointer so that it can be destroyed before b, against the usual order of scopes.
    auto a = std::make_unique<eng::World>();
    Make(*a, "a");
    eng::World b;
    Unique* inB = Make(b, "b");
    a.reset();
    // Instance reads the current world's slot, so true here means a was made current for its own
    // teardown. Had b stayed current, the hook would have seen b's instance and noted false.
    EXPECT_EQ(Unique::heldWhenDestroyed, std::vector<bool>{true}) << "a's hooks saw a's own instance";
    EXPECT_EQ(eng::World::Current(), &b);
    EXPECT_EQ(Unique::Instance.get(), inB);
}

TEST_F(InstanceSlots, AnInterfaceSlotHoldsTheComponentThatImplementsIt) {
    eng::World w;
    EXPECT_EQ(Controller::Instance.get(), nullptr);
    auto* first = w.CreateObject("c1")->AddComponent<ControllerImpl>();
    first->id = 1;
    // This claim finds the slot taken and StayUnlisted leaves the component alive without it, so
    // there is a candidate that could wrongly inherit the slot later.
    auto* second = w.CreateObject("c2")->AddComponent<ControllerImpl>();
    second->id = 2;
    ASSERT_TRUE(Controller::Instance);
    EXPECT_EQ(Controller::Instance->Id(), 1);
    // The cast gives the address of the Controller part, which need not be the address of the
    // whole component.
    EXPECT_EQ(Controller::Instance.get(), static_cast<Controller*>(first));
    eng::Destroy(&first->gameObject());
    w.Step(kFrame);
    EXPECT_EQ(Controller::Instance.get(), nullptr) << "the slot is released, not handed on";
}

TEST(WorldRegistries, CamerasRenderersAndCanvasesAreTheirOwnWorlds) {
    eng::World a;
    eng::GameObject* camObj = a.CreateObject("cam");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<eng::Camera>();
    auto* sprite = a.CreateObject("sprite")->AddComponent<eng::SpriteRenderer>();
    auto* canvas = a.CreateObject("canvas")->AddComponent<eng::ui::Canvas>();
    ASSERT_EQ(eng::Camera::main(), cam);
    {
        // While b is current the calls without a world answer for b, so a's camera, sprite and
        // canvas must not show up although they are still alive.
        eng::World b;
        EXPECT_EQ(eng::Camera::main(), nullptr);
        EXPECT_TRUE(eng::Camera::all().empty());
        EXPECT_FALSE(eng::Camera::IsLive(cam));
        EXPECT_TRUE(eng::Renderer::all().empty());
        EXPECT_TRUE(eng::ui::Canvas::all().empty());
        EXPECT_TRUE(eng::CanvasLayer::all(b).empty());
        auto* other = b.CreateObject("sprite")->AddComponent<eng::SpriteRenderer>();
        EXPECT_EQ(eng::Renderer::all(), std::vector<eng::Renderer*>{other});
        EXPECT_EQ(other->sequence(), 1u) << "draw order counts from one in each world";
    }
    EXPECT_EQ(eng::Camera::main(), cam);
    EXPECT_EQ(eng::Renderer::all(a), std::vector<eng::Renderer*>{sprite});
    EXPECT_EQ(eng::ui::Canvas::all(a), std::vector<eng::ui::Canvas*>{canvas});
    camObj->SetActive(false);
    // A camera on an inactive object no longer counts as the main one, and the canvas that would
    // be drawn through it finds none either.
    EXPECT_EQ(eng::Camera::main(a), nullptr);
    EXPECT_TRUE(canvas->layerCamera() == nullptr);
}

}  // namespace
