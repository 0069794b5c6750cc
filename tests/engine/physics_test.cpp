/*
 * Checks which colliders a point hits and when trigger contacts are reported. Point queries answer
 * from the current transforms and active state without a step, whereas trigger contacts are raised
 * by World::Step and collected by a Probe on each side.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"
#include "probe.h"

using testing_probe::Journal;
using testing_probe::Probe;

namespace {

TEST(Physics2D, PointQueryFindsTaggedColliderAndMissesOutside) {
    eng::World w;
    auto* target = w.CreateObject("target");
    target->SetTag("isTutorial");
    target->transform().SetPosition({2.f, 1.f, 0.f});
    auto* box = target->AddComponent<eng::BoxCollider2D>();
    // Centred on (2, 1), the box covers x 1 to 3 and y 0.5 to 1.5, so (2.9, 1.4) hits and (3.1, 1)
    // misses.
    box->size = {2.f, 1.f};
    auto* disc = w.CreateObject("disc");
    disc->transform().SetPosition({-3.f, 0.f, 0.f});
    // The point (-3.4, 0.4) is about 0.57 from the centre: inside the disc's bounding square but
    // outside its radius of 0.5.
    disc->AddComponent<eng::CircleCollider2D>()->radius = 0.5f;

    struct Case {
        eng::Vector2 p;
        const char* hit;
    };
    for (const Case& c : {Case{{2.9f, 1.4f}, "target"}, Case{{3.1f, 1.f}, nullptr}, Case{{-3.f, 0.49f}, "disc"},
                          Case{{-3.4f, 0.4f}, nullptr}}) {
        // With no direction and no length, the ray becomes a query at a single point.
        auto hit = w.physics().Raycast(c.p, {0.f, 0.f}, 0.f);
        if (c.hit) {
            ASSERT_TRUE(hit) << c.hit;
            EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        } else {
            EXPECT_FALSE(hit) << c.p.x << "," << c.p.y;
        }
    }
    EXPECT_TRUE(w.physics().OverlapPoint({2.f, 1.f})->gameObject().CompareTag("isTutorial"));
    target->SetActive(false);
    EXPECT_EQ(w.physics().OverlapPoint({2.f, 1.f}), nullptr);
}

TEST(Physics2D, RotatedBoxIsTestedInItsOwnFrame) {
    eng::World w;
    auto* o = w.CreateObject("bar");
    o->transform().SetLocalRotation(90.f);
    o->AddComponent<eng::BoxCollider2D>()->size = {4.f, 0.5f};
    // Turned by 90 degrees, the bar reaches 2 up and down but just 0.25 sideways. A test that
    // ignored rotation would give the opposite answers.
    EXPECT_NE(w.physics().OverlapPoint({0.f, 1.8f}), nullptr);
    EXPECT_EQ(w.physics().OverlapPoint({1.8f, 0.f}), nullptr);
}

TEST(Physics2D, TriggerEnterFiresOnceWhenABodyEntersOnBothSides) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::World w;
    auto* zone = w.CreateObject("zone");
    zone->transform().SetPosition({-5.f, 0.f, 0.f});
    auto* zc = zone->AddComponent<eng::BoxCollider2D>();
    zc->isTrigger = true;
    zc->size = {2.f, 10.f};
    auto* zp = zone->AddComponent<Probe>(j, "zone");

    auto* walker = w.CreateObject("walker");
    walker->AddComponent<eng::Rigidbody2D>();
    walker->AddComponent<eng::CircleCollider2D>()->radius = 0.3f;
    auto* wp = walker->AddComponent<Probe>(j, "walker");
    auto* bystander = w.CreateObject("plain");  // no body: never raises contacts
    bystander->AddComponent<eng::BoxCollider2D>();
    bystander->transform().SetPosition({-5.f, 0.f, 0.f});

    walker->transform().SetPosition({0.f, 0.f, 0.f});
    // 120 steps of 0.05 take the walker from x = 0 to about -6. It touches the zone, whose near
    // edge is at -4, once x passes -3.7, and then stays in contact for dozens of frames that must
    // not report again.
    for (int i = 0; i < 120; ++i) {
        walker->transform().Translate({-0.05f, 0.f, 0.f});
        w.Step(1.f / 60);
    }
    // The plain box lies in the zone as well, but neither of them has a body, so its name is
    // absent.
    EXPECT_EQ(zp->triggers, (std::vector<std::string>{"walker"}));
    EXPECT_EQ(wp->triggers, (std::vector<std::string>{"zone"}));

    // Leaving and coming back is a new contact; a pooled walker re-shown inside counts too.
    walker->SetActive(false);
    // A frame passes with the walker hidden, so showing it again counts as a second entry.
    w.Step(1.f / 60);
    walker->SetActive(true);
    w.Step(1.f / 60);
    EXPECT_EQ(zp->triggers.size(), 2u);
}

}  // namespace
