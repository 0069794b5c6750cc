// Points that follow transforms: whatever moves, a circle must find what a
// look at every point's current position finds, in the order added.
#include "engine/physics2d/tracked_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

std::vector<void*> Near(eng::TrackedPoints& points, Vector2 at, float radius) {
    std::vector<void*> out;
    points.Query(at, radius, out);
    return out;
}

TEST(TrackedPoints, CircleFindsItsPointsInAddOrderAcrossCellsAndWraps) {
    eng::World w;
    eng::TrackedPoints points(1.f);
    // Added in an order unlike their places; 64 cells on, x = 64.5 shares a
    // cell with x = 0.5.
    const Vector2 at[] = {{3.f, 0.5f}, {1.f, 0.5f}, {0.5f, 0.5f}, {64.5f, 0.5f}, {-0.25f, -0.25f}, {2.f, 2.f}};
    std::vector<int> tags(std::size(at));
    for (size_t i = 0; i < std::size(at); ++i) {
        GameObject* o = w.CreateObject("p");
        o->transform().SetPosition({at[i].x, at[i].y, 0.f});
        tags[i] = static_cast<int>(i);
        points.Add(o->transform(), &tags[i]);
    }
    struct Case {
        Vector2 centre;
        float radius;
        std::vector<int> found;  // indices into `at`, in add order
    };
    const Case cases[] = {
        {{0.9f, 0.5f}, 0.1f, {1}},        // on the border of two cells, at the rim
        {{0.5f, 0.5f}, 0.2f, {2}},        // not its namesake 64 cells on
        {{64.5f, 0.5f}, 0.f, {3}},        // radius 0: the point itself
        {{0.f, 0.f}, 0.36f, {4}},         // below zero on both axes
        {{1.5f, 0.5f}, 1.5f, {0, 1, 2}},  // several cells; add order, not distance
        {{2.f, 0.5f}, 1.f, {0, 1}},       // exactly one away on both sides
        {{2.f, 1.f}, 1.f, {5}},          {{30.f, 0.f}, 1000.f, {0, 1, 2, 3, 4, 5}}, {{0.5f, 0.5f}, -1.f, {}},
    };
    for (const Case& c : cases) {
        std::vector<void*> want;
        for (int i : c.found) want.push_back(&tags[static_cast<size_t>(i)]);
        EXPECT_EQ(Near(points, c.centre, c.radius), want) << c.centre.x << "," << c.centre.y << " r " << c.radius;
    }
}

// Random moves of points, of their parents, turns, scales and new parents,
// with two indexes over one tree (so some chains share a parent the other
// index watches); after each step every query matches a full look.
TEST(TrackedPoints, FollowsEveryKindOfChangeAsAFullLookWould) {
    eng::World w;
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<GameObject*> parents, points;
    for (int i = 0; i < 6; ++i) {
        parents.push_back(w.CreateObject("parent", i >= 3 ? parents[static_cast<size_t>(i - 3)] : nullptr));
        parents.back()->transform().SetLocalPosition({uniform(-4.f, 4.f), uniform(-4.f, 4.f), 0.f});
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* p = w.CreateObject("point", i % 4 == 0 ? nullptr : parents[static_cast<size_t>(i % 6)]);
        p->transform().SetLocalPosition({uniform(-3.f, 3.f), uniform(-3.f, 3.f), 0.f});
        points.push_back(p);
    }
    eng::TrackedPoints a(0.7f), b(1.3f);
    std::vector<uint32_t> handles(points.size());
    std::vector<bool> tracked(points.size(), true);
    std::vector<int> addedAt(points.size());
    int adds = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        handles[i] = (i % 2 ? b : a).Add(points[i]->transform(), points[i]);
        addedAt[i] = adds++;
    }

    for (int step = 0; step < 400; ++step) {
        const size_t k = static_cast<size_t>(rng() % points.size());
        GameObject* parent = parents[rng() % parents.size()];
        switch (rng() % 7) {
            case 0:
                points[k]->transform().SetPosition({uniform(-8.f, 8.f), uniform(-8.f, 8.f), 0.f});
                break;
            case 1:
                parent->transform().SetLocalPosition({uniform(-5.f, 5.f), uniform(-5.f, 5.f), 0.f});
                break;
            case 2:
                parent->transform().SetLocalRotation(uniform(-180.f, 180.f));
                break;
            case 3:
                parent->transform().SetLocalScale({uniform(0.5f, 2.f), uniform(0.5f, 2.f), 1.f});
                break;
            case 4:
                points[k]->SetParent(rng() % 3 ? parent : nullptr, rng() % 2 == 0);
                break;
            case 5: {  // leave and come back
                eng::TrackedPoints& index = k % 2 ? b : a;
                if (tracked[k]) {
                    index.Remove(handles[k]);
                } else {
                    handles[k] = index.Add(points[k]->transform(), points[k]);
                    addedAt[k] = adds++;
                }
                tracked[k] = !tracked[k];
                break;
            }
            default:
                points[k]->transform().SetLocalRotation(uniform(-90.f, 90.f));  // turns nothing that is tracked
                break;
        }
        const Vector2 centre{uniform(-8.f, 8.f), uniform(-8.f, 8.f)};
        const float radius = uniform(0.f, 4.f);
        for (int which = 0; which < 2; ++which) {
            std::vector<size_t> inside;
            for (size_t i = 0; i < points.size(); ++i)
                if (tracked[i] && static_cast<int>(i % 2) == which &&
                    Vector2::Distance(points[i]->transform().position().xy(), centre) <= radius)
                    inside.push_back(i);
            // In add order: a point that came back is last in its index.
            std::sort(inside.begin(), inside.end(), [&](size_t x, size_t y) { return addedAt[x] < addedAt[y]; });
            std::vector<void*> want;
            for (size_t i : inside) want.push_back(points[i]);
            ASSERT_EQ(Near(which ? b : a, centre, radius), want) << "step " << step << " index " << which;
        }
    }
}

TEST(TrackedPoints, KeepsAddOrderWhenEntriesLeaveAndComeBack) {
    eng::World w;
    eng::TrackedPoints points(1.f);
    GameObject* o[3];
    uint32_t h[3];
    for (int i = 0; i < 3; ++i) {
        o[i] = w.CreateObject("p");
        o[i]->transform().SetPosition({static_cast<float>(i) * 0.1f, 0.f, 0.f});
        h[i] = points.Add(o[i]->transform(), o[i]);
    }
    points.Remove(h[0]);
    EXPECT_EQ(points.size(), 2u);
    h[0] = points.Add(o[0]->transform(), o[0]);  // takes the freed slot, but comes last
    EXPECT_EQ(Near(points, {0.f, 0.f}, 1.f), (std::vector<void*>{o[1], o[2], o[0]}));
    o[1]->transform().SetPosition({5.f, 5.f, 0.f});
    EXPECT_EQ(Near(points, {0.f, 0.f}, 1.f), (std::vector<void*>{o[2], o[0]}));
    EXPECT_EQ(Near(points, {5.f, 5.f}, 0.f), (std::vector<void*>{o[1]}));
}

TEST(TrackedPoints, APointWhoseObjectGoesIsNeverFoundAndCanStillBeRemoved) {
    auto w = std::make_unique<eng::World>();
    eng::TrackedPoints points(1.f);
    GameObject* parent = w->CreateObject("parent");
    GameObject* child = w->CreateObject("child", parent);
    GameObject* other = w->CreateObject("other");
    const uint32_t gone = points.Add(child->transform(), child);
    points.Add(other->transform(), other);
    w->Destroy(parent);
    w->Step(1.f / 60.f);
    EXPECT_EQ(Near(points, {0.f, 0.f}, 1.f), (std::vector<void*>{other}));
    points.Remove(gone);
    EXPECT_EQ(points.size(), 1u);
    other->transform().SetPosition({3.f, 0.f, 0.f});
    EXPECT_EQ(Near(points, {3.f, 0.f}, 0.f), (std::vector<void*>{other}));
    w.reset();  // the index outlives the world's transforms
    EXPECT_TRUE(Near(points, {3.f, 0.f}, 1.f).empty());
}

}  // namespace
