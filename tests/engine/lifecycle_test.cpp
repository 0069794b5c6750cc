/*
 * Pins down the order of lifecycle calls by letting Probe components write into a Journal and
 * comparing it with the expected sequence. Each test builds its own world, drives it by hand with
 * Step, and checks what has changed at once and what waits for the end of the frame. Objects made
 * directly with CreateObject awake as components are added, while those built by a Template awake
 * after the builder has finished. The later tests leave the journal aside and cover object links,
 * the single-instance slot, sibling order and transform composition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "probe.h"

using testing_probe::Journal;
using testing_probe::Probe;

namespace {

// Tree: root(A1, A2) -> child(B) -> grandchild(C)
eng::Template ThreeLevelTemplate(Journal& j) {
    // The builder holds the journal by reference, so the journal must outlive the template and the
    // objects made from it. Components are added here without waking; the calls follow once the
    // whole tree stands.
    return eng::Template("root", [&j](eng::GameObject& root) {
        root.AddComponent<Probe>(j, "A1");
        root.AddComponent<Probe>(j, "A2");
        auto* child = root.world().CreateObject("child", &root);
        child->AddComponent<Probe>(j, "B");
        auto* grand = child->world().CreateObject("grand", child);
        grand->AddComponent<Probe>(j, "C");
    });
}

TEST(Lifecycle, ActiveCloneAwakesAllThenEnablesAllParentFirst) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    w.Instantiate(ThreeLevelTemplate(j));
    // The walk is depth first, with components in the order they were added, and the last Awake
    // comes before the first OnEnable. An OnEnable may therefore rely on the whole tree being
    // awake.
    EXPECT_EQ(j, (Journal{"A1.Awake", "A2.Awake", "B.Awake", "C.Awake", "A1.OnEnable", "A2.OnEnable", "B.OnEnable",
                          "C.OnEnable"}));
}

TEST(Lifecycle, CloneCanBeDeactivatedOnlyAfterAwakeAndOnEnable) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    auto* obj = w.Instantiate(ThreeLevelTemplate(j));
    obj->SetActive(false);
    // Four probes give 4 Awake (0-3), 4 OnEnable (4-7) and 4 OnDisable (8-11). This is an ASSERT
    // because the indexing below would run past a shorter journal.
    ASSERT_EQ(j.size(), 12u);
    EXPECT_EQ(j[7], "C.OnEnable");
    EXPECT_EQ(j[8], "A1.OnDisable");
    EXPECT_EQ(j[11], "C.OnDisable");
}

TEST(Lifecycle, StartRunsOnceBeforeFirstUpdateThenLateUpdate) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    auto* obj = w.CreateObject("o");
    auto* p = obj->AddComponent<Probe>(j, "P");
    // AddComponent on an active object has already written Awake and OnEnable, so they are dropped
    // to leave just what the steps add.
    j.clear();
    w.Step(1.f / 60);
    w.Step(1.f / 60);
    // Probe journals its first Update and first LateUpdate alone, so two steps leave three
    // entries; the counters below prove that both frames ran.
    EXPECT_EQ(j, (Journal{"P.Start", "P.Update", "P.LateUpdate"}));
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(p->lateUpdates, 2);
}

TEST(Lifecycle, InactiveTreeAwakesOnFirstActivationOnly) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    eng::Template tpl("popup", [&j](eng::GameObject& root) {
        root.AddComponent<Probe>(j, "P");
        // Switching the root off inside the builder comes before the wake-up pass, which is why
        // Instantiate leaves the journal empty.
        root.SetActive(false);
    });
    auto* obj = w.Instantiate(tpl);
    EXPECT_TRUE(j.empty());
    obj->SetActive(true);
    obj->SetActive(false);
    obj->SetActive(true);
    // Awake belongs to the first activation; the second one adds OnEnable alone.
    EXPECT_EQ(j, (Journal{"P.Awake", "P.OnEnable", "P.OnDisable", "P.OnEnable"}));
}

TEST(Lifecycle, ChildOfInactiveParentStaysAsleepUntilParentActivates) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    auto* parent = w.CreateObject("parent");
    parent->SetActive(false);
    auto* child = w.CreateObject("child", parent);
    child->AddComponent<Probe>(j, "C");
    EXPECT_TRUE(j.empty());
    // activeSelf is the object's own switch, still on, while activeInHierarchy also needs the
    // parent to be on.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"C.Awake", "C.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndNoStartUntilEnabled) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    auto* obj = w.CreateObject("o");
    auto* p = obj->AddComponent<Probe>(j, "P");
    // Awake and OnEnable ran when the component was added, but Start was still waiting for a
    // frame, so disabling now holds it back.
    p->SetEnabled(false);
    w.Step(1.f / 60);
    EXPECT_EQ(p->updates, 0);
    EXPECT_EQ(j, (Journal{"P.Awake", "P.OnEnable", "P.OnDisable"}));
    p->SetEnabled(true);
    w.Step(1.f / 60);
    EXPECT_EQ(p->updates, 1);
    // The full journal is Awake, OnEnable, OnDisable, OnEnable, Start, Update, LateUpdate, which
    // puts the second OnEnable at 3 and the delayed Start at 4.
    EXPECT_EQ(j.back(), "P.LateUpdate");
    EXPECT_EQ(j[3], "P.OnEnable");
    EXPECT_EQ(j[4], "P.Start");
}

TEST(Lifecycle, DestroyIsDeferredToEndOfFrameAndDisablesFirst) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    auto* obj = w.Instantiate(ThreeLevelTemplate(j));
    w.Step(1.f / 60);
    j.clear();
    w.Destroy(obj);
    EXPECT_TRUE(j.empty());  // nothing until the frame ends
    EXPECT_EQ(w.rootCount(), 1u);
    w.Step(1.f / 60);
    // Marked between frames: it still lives through the next frame and goes at its end.
    ASSERT_GE(j.size(), 8u);
    EXPECT_EQ(w.rootCount(), 0u);
    // The size check above keeps end() - 8 inside the vector. The whole tree is disabled before
    // the first OnDestroy, and both passes go parent first.
    const Journal tail(j.end() - 8, j.end());
    EXPECT_EQ(tail, (Journal{"A1.OnDisable", "A2.OnDisable", "B.OnDisable", "C.OnDisable", "A1.OnDestroy",
                             "A2.OnDestroy", "B.OnDestroy", "C.OnDestroy"}));
}

TEST(Lifecycle, DestroyingParentAndChildInOneFrameDestroysEachOnce) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    auto* obj = w.Instantiate(ThreeLevelTemplate(j));
    // The child is marked by itself and again through its parent, so B could be reached twice at
    // the end of the frame.
    w.Destroy(obj->child(0));
    w.Destroy(obj);
    w.Step(1.f / 60);
    EXPECT_EQ(std::count(j.begin(), j.end(), "B.OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "A1.OnDestroy"), 1);
    EXPECT_EQ(w.rootCount(), 0u);
}

TEST(Lifecycle, NeverAwakeObjectGetsNoOnDestroy) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    auto* obj = w.CreateObject("o");
    obj->SetActive(false);
    // Adding to an inactive object does not wake the component, so its destruction must not send
    // OnDisable or OnDestroy either.
    obj->AddComponent<Probe>(j, "P");
    w.Destroy(obj);
    w.Step(1.f / 60);
    EXPECT_TRUE(j.empty());
}

// Holds a plain link to another root made after it (so that root goes first
// when roots are destroyed back to front) and looks at it when destroyed.
class Owner : public eng::Component {
public:
    explicit Owner(std::string& seen) : seen_(seen) {}
    eng::GameObject* other = nullptr;

protected:
    // Reads the other object with no null check, so the link must be set before the world ends,
    // and the other object's memory must still exist while OnDestroy runs.
    void OnDestroy() override { seen_ = other->name() + (other->destroyed() ? " going" : " staying"); }

private:
    std::string& seen_;
};

TEST(Lifecycle, ObjectsGoingTogetherCanStillSeeEachOtherWhenDestroyed) {
    // Each case supplies a different way to end both objects. The empty one leaves the work to the
    // world's destructor.
    struct Case {
        const char* name;
        std::function<void(eng::World&)> end;
    };
    const Case cases[] = {
        {"world teardown", [](eng::World&) {}},
        {"scene change",
         [](eng::World& w) {
             w.LoadScene("empty");
             w.Step(1.f / 60);
         }},
        {"both destroyed in one frame, later one first",
         [](eng::World& w) {
             // Root 1 is the bolt and root 0 the owner, so the object that gets looked at is
             // marked before the one that looks.
             w.Destroy(w.root(1));
             w.Destroy(w.root(0));
             w.Step(1.f / 60);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string seen;  // outlives the world
        {
            // The inner block destroys the world before seen is checked, which the teardown case
            // needs because its OnDestroy runs in that destructor.
            eng::World w;
            w.RegisterScene("empty", [](eng::World&) {});
            auto* owner = w.CreateObject("owner")->AddComponent<Owner>(seen);
            owner->other = w.CreateObject("bolt");
            w.Step(1.f / 60);
            c.end(w);
        }
        EXPECT_EQ(seen, "bolt going");
    }
}

TEST(Lifecycle, AnObjectRefReadsNothingOnceItsObjectIsFreed) {
    eng::World w;
    auto* obj = w.CreateObject("o");
    eng::ObjectRef ref = obj;
    // A copy must go null by itself when the object is freed, not just the ref it was made from.
    eng::ObjectRef copy = ref;
    EXPECT_EQ(ref.get(), obj);
    w.Destroy(obj);
    EXPECT_EQ(ref.get(), obj) << "marked objects live until the end of the frame";
    w.Step(1.f / 60);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(eng::ObjectRef().get());
}

class Manager : public eng::Component {
public:
    // The slot is static and so outlives any one world. Without the release in OnDestroy, the next
    // world would find a pointer to a freed component.
    static inline eng::InstanceSlot<Manager> Instance;
    bool claimed = false;

protected:
    void Awake() override { claimed = eng::ClaimInstance(Instance, this, true); }
    // The losing duplicate gets here too, and the slot must keep the winner then; the test checks
    // that after the step.
    void OnDestroy() override { eng::ReleaseInstance(Instance, this); }
};

TEST(Lifecycle, FirstInstanceWinsAndDuplicateRemovesItsOwnObject) {
    {
        eng::World w;
        auto* first = w.CreateObject("m1")->AddComponent<Manager>();
        auto* secondObj = w.CreateObject("m2");
        auto* second = secondObj->AddComponent<Manager>();
        // Awake runs inside AddComponent, so both claims are already settled here, with the
        // loser's object marked but not yet freed.
        EXPECT_EQ(Manager::Instance, first);
        EXPECT_TRUE(first->claimed);
        EXPECT_FALSE(second->claimed);
        EXPECT_TRUE(secondObj->destroyed());
        w.Step(1.f / 60);
        EXPECT_EQ(w.rootCount(), 1u);
        EXPECT_EQ(Manager::Instance, first);
    }
    EXPECT_EQ(Manager::Instance, nullptr);  // a new world starts clean
}

TEST(Lifecycle, SiblingOrderFollowsSetSiblingIndex) {
    eng::World w;
    auto* p = w.CreateObject("p");
    for (const char* n : {"a", "b", "c"}) w.CreateObject(n, p);
    // a, b, c becomes b, c, a; moving a to index 1 below then gives b, a, c, which leaves c at 2.
    p->child(0)->SetAsLastSibling();
    EXPECT_EQ(p->child(0)->name(), "b");
    EXPECT_EQ(p->child(2)->name(), "a");
    p->child(2)->SetSiblingIndex(1);
    EXPECT_EQ(p->child(1)->name(), "a");
    EXPECT_EQ(p->FindChild("c")->siblingIndex(), 2);
}

TEST(Transform, WorldPlacementComposesThroughParents) {
    eng::World w;
    auto* p = w.CreateObject("p");
    p->transform().SetLocalPosition({2.f, 1.f, 0.f});
    p->transform().SetLocalRotation(90.f);
    p->transform().SetLocalScale({2.f, 2.f, 1.f});
    auto* c = w.CreateObject("c", p);
    c->transform().SetLocalPosition({1.f, 0.f, 0.5f});
    // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2), and
    // adding (2, 1) gives (2, 3).
    const eng::Vector3 pos = c->transform().position();
    EXPECT_NEAR(pos.x, 2.f, 1e-5f);
    EXPECT_NEAR(pos.y, 3.f, 1e-5f);
    EXPECT_NEAR(pos.z, 0.5f, 1e-5f);
    EXPECT_NEAR(c->transform().rotation(), 90.f, 1e-5f);
    // The same steps undone: (0, 1) minus (2, 1) is (-2, 0), turned back it is (0, 2), and halved
    // it is the local (0, 1).
    c->transform().SetPosition({0.f, 1.f, 0.f});
    EXPECT_NEAR(c->transform().localPosition().x, 0.f, 1e-5f);
    EXPECT_NEAR(c->transform().localPosition().y, 1.f, 1e-5f);
    // Re-parenting keeps the world placement by default.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, 0.f, 1e-5f);
    EXPECT_NEAR(c->transform().position().y, 1.f, 1e-5f);
}

}  // namespace
