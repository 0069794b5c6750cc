// World matrices and animation poses are kept between queries; whatever
// changes, a query must read what a computation from scratch gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics2d/tracked_points.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"

namespace {

// The placement of `t` composed from its values alone, from it outwards.
eng::Affine2 FromScratch(const eng::Transform& t) {
    auto local = [](const eng::Transform& x) {
        const float rad = x.localRotation() * eng::mathf::Deg2Rad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        eng::Affine2 m;
        m.a = cs * x.localScale().x;
        m.b = sn * x.localScale().x;
        m.c = -sn * x.localScale().y;
        m.d = cs * x.localScale().y;
        m.tx = x.localPosition().x;
        m.ty = x.localPosition().y;
        m.z = x.localPosition().z;
        return m;
    };
    eng::Affine2 m = local(t);
    for (const eng::Transform* p = t.parent(); p; p = p->parent()) m = local(*p) * m;
    return m;
}

void ExpectSame(const eng::Affine2& a, const eng::Affine2& b, int step) {
    EXPECT_EQ(a.a, b.a) << "step " << step;
    EXPECT_EQ(a.b, b.b) << "step " << step;
    EXPECT_EQ(a.c, b.c) << "step " << step;
    EXPECT_EQ(a.d, b.d) << "step " << step;
    EXPECT_EQ(a.tx, b.tx) << "step " << step;
    EXPECT_EQ(a.ty, b.ty) << "step " << step;
    EXPECT_EQ(a.z, b.z) << "step " << step;
}

TEST(TransformCache, WorldMatricesFollowEveryChangeOnTheChainAndAReparenting) {
    eng::World w;
    auto* root = w.CreateObject("root");
    auto* mid = w.CreateObject("mid", root);
    auto* leaf = w.CreateObject("leaf", mid);
    auto* other = w.CreateObject("other");
    other->transform().SetLocalPosition({5.f, -2.f, 1.f});
    other->transform().SetLocalRotation(-33.f);
    root->transform().SetLocalPosition({1.f, 2.f, 0.f});
    mid->transform().SetLocalRotation(30.f);
    mid->transform().SetLocalScale({2.f, 0.5f, 1.f});
    leaf->transform().SetLocalPosition({0.25f, -1.f, 0.1f});
    eng::Transform& t = leaf->transform();
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { root->transform().SetLocalRotation(45.f); },
        [&] {
            root->transform().SetLocalPosition({-3.f, 0.5f, 0.f});
        },
        [&] {
            mid->transform().SetLocalScale({1.f, 3.f, 1.f});
        },
        [&] {
            mid->transform().SetLocalEulerAngles({0.f, 0.f, -80.f});
        },
        [&] {
            t.SetPosition({2.f, 2.f, 0.f});
        },
        [&] { t.SetRotation(10.f); },
        [&] {
            mid->transform().Translate({0.5f, 0.5f, 0.f});
        },
        [&] { leaf->SetParent(other, false); },
        [&] {
            other->transform().SetLocalScale({-1.f, 1.f, 1.f});
        },
        [&] { leaf->SetParent(root, true); },
        [&] { root->transform().SetRotation(200.f); },
        [&] { leaf->SetParent(nullptr, false); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        (void)t.WorldMatrix();  // read before the change, so the change must invalidate it
        (void)t.position();
        changes[i]();
        ExpectSame(t.WorldMatrix(), FromScratch(t), static_cast<int>(i));
        ExpectSame(t.WorldMatrix(), FromScratch(t), static_cast<int>(i));  // and the kept copy
        const eng::Vector3 p = t.position();
        const eng::Affine2 pm = t.parent() ? FromScratch(*t.parent()) : eng::Affine2{};
        EXPECT_EQ(p, t.parent() ? pm.Apply(t.localPosition()) : t.localPosition()) << "step " << i;
    }
}

// A reference for a track: a search from the first key, every time.
float Reference(const std::vector<eng::AnimKey>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time) {
            const eng::AnimKey& a = keys[i - 1];
            const eng::AnimKey& b = keys[i];
            const float span = b.time - a.time;
            return a.value + (b.value - a.value) * (span > 0.f ? (t - a.time) / span : 0.f);
        }
    return keys.back().value;
}

TEST(AnimatorCache, PosesAtTimesInAnyOrderMatchASearchFromTheStart) {
    eng::World w;
    auto* obj = w.CreateObject("rig");
    auto* arm = w.CreateObject("arm", obj);
    auto* leg = w.CreateObject("leg", obj);
    auto controller = std::make_shared<eng::AnimatorController>();
    eng::AnimClip clip;
    clip.name = "walk";
    clip.length = 2.f;
    using P = eng::AnimProperty;
    auto track = [](const char* path, P prop, std::vector<eng::AnimKey> keys) {
        eng::AnimTrack tr;
        tr.path = path;
        tr.property = prop;
        tr.keys = std::move(keys);
        return tr;
    };
    // In time order with a repeated time; out of order; one value throughout.
    clip.tracks.push_back(track("rig", P::PosX, {{0.f, 1.f}, {0.5f, 3.f}, {0.5f, -2.f}, {1.2f, 4.f}, {1.9f, 0.f}}));
    clip.tracks.push_back(track("rig/arm", P::Rotation, {{0.3f, 10.f}, {1.5f, -40.f}, {0.9f, 25.f}, {1.8f, 5.f}}));
    clip.tracks.push_back(track("rig/leg", P::ScaleY, {{0.f, 1.5f}, {1.f, 1.5f}, {2.f, 1.5f}}));
    controller->clips.push_back(clip);
    // Wired inside a construction, as a builder does, so it wakes with its controller.
    w.BeginConstruction();
    auto* anim = w.CreateObject("holder")->AddComponent<eng::Animator>();
    anim->controller = controller;
    obj->SetParent(&anim->gameObject(), false);
    w.EndConstruction();
    eng::Random::InitState(3);
    std::vector<float> times = {0.f, 0.1f, 0.5f, 0.51f, 1.f, 1.99f, 0.2f, 1.9f, 1.95f, 0.49f, 0.5f};
    for (int i = 0; i < 60; ++i) times.push_back(eng::Random::Range(0.f, 1.f));
    for (float n : times) {
        leg->transform().SetLocalScale({1.f, 9.f, 1.f});  // someone else moved it: the pose puts it back
        anim->Play("walk", n);
        const float t = clip.length * n;
        EXPECT_EQ(obj->transform().localPosition().x, Reference(clip.tracks[0].keys, t)) << "at " << t;
        EXPECT_EQ(arm->transform().localRotation(), Reference(clip.tracks[1].keys, t)) << "at " << t;
        EXPECT_EQ(leg->transform().localScale().y, 1.5f) << "at " << t;
    }
}

// The sprite a track shows at `t`: the key's at or before it, the first before the first key.
const eng::Sprite* ReferenceSprite(const std::vector<eng::AnimKey>& keys, float t) {
    const eng::Sprite* shown = keys.front().sprite;
    for (size_t i = 1; i < keys.size() && !(t < keys[i].time); ++i) shown = keys[i].sprite;
    return shown;
}

// Tracks whose keys fall at the same times share one search per frame; played
// frame by frame (forwards, wrapping, held, backwards), every part must show
// what a search of its own track from the start gives, including a part that
// two tracks move (the later one wins) and tracks with the same number of keys
// at other times.
TEST(AnimatorCache, TracksSharingKeyTimesPoseAsEachAloneWouldFrameByFrame) {
    using P = eng::AnimProperty;
    eng::Sprite a, b, c;
    auto wave = [](float length, int n, float amp, float phase) {
        std::vector<eng::AnimKey> keys;
        for (int i = 0; i <= n; ++i) {
            const float p = static_cast<float>(i) / static_cast<float>(n);
            keys.push_back({p * length, amp * std::sin((p + phase) * 6.2831853f), nullptr});
        }
        return keys;
    };
    struct Case {
        const char* path;
        P property;
        std::vector<eng::AnimKey> keys;
    };
    const std::vector<Case> cases = {
        {"body", P::PosY, wave(1.f, 12, 0.03f, 0.25f)},
        // Keys of its own; the track at 5 moves the same, so it must be written after this one.
        {"body", P::Rotation, {{0.f, 3.f}, {0.35f, 8.f}, {0.8f, -4.f}}},
        {"body/arm", P::Rotation, wave(1.f, 12, 10.f, 0.5f)},
        {"leg", P::ScaleX, wave(1.f, 12, 0.2f, 0.1f)},
        // The same count of keys at other times.
        {"leg", P::Rotation, wave(0.9f, 12, 24.f, 0.f)},
        {"body", P::Rotation, wave(1.f, 12, 6.f, 0.f)},
        // Sprite frames and a fade on the walk's times, then frames of their own.
        {"body/arm", P::SpriteFrame, {{0.f, 0.f, &a}, {0.25f, 0.f, &b}, {0.5f, 0.f, &c}, {1.f, 0.f, &c}}},
        {"leg", P::Alpha, wave(1.f, 12, 0.5f, 0.3f)},
        {"leg", P::SpriteFrame, {{0.1f, 0.f, &c}, {0.6f, 0.f, &a}}},
        // Starts late and ends early: held at either end.
        {"body/arm", P::PosX, {{0.2f, -1.f}, {0.7f, 2.f}}},
    };
    eng::World w;
    w.BeginConstruction();
    auto* anim = w.CreateObject("zombie")->AddComponent<eng::Animator>();
    eng::GameObject* body = w.CreateObject("body", &anim->gameObject());
    eng::GameObject* arm = w.CreateObject("arm", body);
    eng::GameObject* leg = w.CreateObject("leg", &anim->gameObject());
    auto* armSprite = arm->AddComponent<eng::SpriteRenderer>();
    auto* legSprite = leg->AddComponent<eng::SpriteRenderer>();
    auto controller = std::make_shared<eng::AnimatorController>();
    eng::AnimClip clip;
    clip.name = "walk";
    clip.length = 1.f;
    for (const Case& k : cases) clip.tracks.push_back({k.path, k.property, k.keys});
    controller->clips.push_back(clip);
    controller->defaultState = "walk";
    anim->controller = controller;
    w.EndConstruction();

    float t = 0.f;  // the clip's time, followed the way the animator keeps it
    auto step = [&](float dt, float speed) {
        anim->speed = speed;
        w.Step(dt);
        t += dt * speed;
        if (!(std::fabs(t) < clip.length)) t = std::fmod(t, clip.length);
    };
    auto check = [&](int frame) {
        auto value = [&](size_t i) { return Reference(cases[i].keys, t); };
        EXPECT_EQ(body->transform().localRotation(), value(5)) << "frame " << frame;
        EXPECT_EQ(body->transform().localPosition().y, value(0)) << "frame " << frame;
        EXPECT_EQ(arm->transform().localRotation(), value(2)) << "frame " << frame;
        EXPECT_EQ(arm->transform().localPosition().x, value(9)) << "frame " << frame;
        EXPECT_EQ(leg->transform().localScale().x, value(3)) << "frame " << frame;
        EXPECT_EQ(leg->transform().localRotation(), value(4)) << "frame " << frame;
        EXPECT_EQ(legSprite->color.a, value(7)) << "frame " << frame;
        EXPECT_EQ(armSprite->sprite, ReferenceSprite(cases[6].keys, t)) << "frame " << frame;
        EXPECT_EQ(legSprite->sprite, ReferenceSprite(cases[8].keys, t)) << "frame " << frame;
    };
    int frame = 0;
    for (; frame < 150; ++frame) {  // a little over two cycles at 60 frames a second
        step(1.f / 60.f, 1.f);
        check(frame);
    }
    for (; frame < 170; ++frame) {  // held still, then run backwards past the start
        step(1.f / 60.f, frame < 160 ? 0.f : -2.5f);
        check(frame);
    }
    eng::Random::InitState(11);
    for (; frame < 400; ++frame) {  // uneven steps and speeds
        step(eng::Random::Range(0.f, 0.05f), eng::Random::Range(0.f, 2.5f));
        check(frame);
    }
}

// A figure whose animator poses its parts: "walk" moves the body, the arm and
// the leg; "hold" only the body (the others keep the walk's last pose); a hat
// sits unanimated on the arm.
struct Figure {
    eng::World world;
    eng::Animator* anim = nullptr;
    std::vector<eng::GameObject*> parts;  // root, body, arm, leg, hat

    Figure() {
        using P = eng::AnimProperty;
        world.BeginConstruction();
        eng::GameObject* root = world.CreateObject("zombie");
        anim = root->AddComponent<eng::Animator>();
        eng::GameObject* body = world.CreateObject("body", root);
        eng::GameObject* arm = world.CreateObject("arm", body);
        eng::GameObject* leg = world.CreateObject("leg", root);
        eng::GameObject* hat = world.CreateObject("hat", arm);
        hat->transform().SetLocalPosition({0.2f, 0.4f, 0.f});
        parts = {root, body, arm, leg, hat};
        auto controller = std::make_shared<eng::AnimatorController>();
        eng::AnimClip walk;
        walk.name = "walk";
        walk.length = 1.f;
        walk.tracks = {{"body", P::Rotation, {{0.f, 3.f}, {0.5f, 9.f}, {1.f, 3.f}}},
                       {"body", P::PosY, {{0.f, 0.5f}, {0.5f, 0.55f}, {1.f, 0.5f}}},
                       {"body/arm", P::Rotation, {{0.f, -70.f}, {0.5f, -85.f}, {1.f, -70.f}}},
                       {"leg", P::Rotation, {{0.f, 20.f}, {0.5f, -20.f}, {1.f, 20.f}}},
                       {"leg", P::ScaleX, {{0.f, 1.f}, {1.f, 1.f}}}};
        eng::AnimClip hold;
        hold.name = "hold";
        hold.length = 0.6f;
        hold.loop = false;
        hold.tracks = {{"body", P::Rotation, {{0.f, 0.f}, {0.6f, -40.f}}}};
        controller->clips = {walk, hold};
        controller->defaultState = "walk";
        anim->controller = controller;
        world.EndConstruction();
    }
};

// Counts nothing; watching a transform makes its animator write each pose at once.
struct Watcher final : eng::TransformWatcher {
    void TransformChanged(uint32_t) override {}
    void TransformReparented(uint32_t) override {}
    void TransformGone(const eng::Transform&, uint32_t) override {}
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

// An animator whose parts nobody looks at leaves its pose pending; whatever is
// then read or written, in any order (the game's own writes, a part read
// from below, a state change, a part destroyed), must come out bit for bit
// as from an animator that writes every pose at once.
TEST(AnimatorLazyPose, AnyMixOfReadsAndWritesSeesWhatEagerPosesGive) {
    Watcher watcher;  // outlives the figures it watches
    Figure lazy, eager;
    for (size_t i = 1; i < 4; ++i) ASSERT_TRUE(eager.parts[i]->transform().Watch(&watcher, 0));
    eng::Random::InitState(5);
    int pendingSeen = 0, gone = 0;
    for (int step = 0; step < 3000; ++step) {
        const int op = eng::Random::Range(0, 10);
        const auto part = static_cast<size_t>(eng::Random::Range(0, 5));
        const float v = eng::Random::Range(-50.f, 50.f);
        if (step == 2000) {  // the arm goes, and the hat with it
            for (Figure* f : {&lazy, &eager}) {
                eng::Destroy(f->parts[2]);
                f->parts[2] = f->parts[4] = nullptr;
            }
            ++gone;
        }
        for (Figure* f : {&lazy, &eager}) {
            if (f->parts[part] == nullptr) continue;
            eng::Transform& t = f->parts[part]->transform();
            switch (op) {
                case 0:
                    t.SetLocalRotation(v);
                    break;
                case 1:
                    t.SetPosition({v * 0.1f, 1.f, 0.f});
                    break;
                case 2:
                    t.SetLocalScale({1.f + v * 0.01f, 1.f, 1.f});
                    break;
                case 3:
                    f->anim->Play(v < 0.f ? "walk" : "hold", 0.3f);
                    break;
                default:
                    f->world.Step(1.f / 60.f);
                    break;
            }
        }
        if (eng::Random::Range(0, 3) != 0) continue;  // most steps look at nothing
        pendingSeen += lazy.anim->pending();
        const auto look = static_cast<size_t>(eng::Random::Range(0, 5));
        if (!lazy.parts[look]) continue;
        const eng::Transform& a = lazy.parts[look]->transform();
        const eng::Transform& b = eager.parts[look]->transform();
        switch (eng::Random::Range(0, 4)) {
            case 0:
                ExpectSame(a.WorldMatrix(), b.WorldMatrix(), step);
                break;
            case 1:
                EXPECT_TRUE(SameBits(a.rotation(), b.rotation())) << "step " << step;
                break;
            case 2:
                EXPECT_TRUE(SameBits(a.lossyScale().x, b.lossyScale().x)) << "step " << step;
                break;
            default:
                EXPECT_TRUE(SameBits(a.position().y, b.position().y)) << "step " << step;
                EXPECT_TRUE(SameBits(a.localRotation(), b.localRotation())) << "step " << step;
                break;
        }
    }
    EXPECT_GT(pendingSeen, 100);  // the lazy figure did wait
    EXPECT_FALSE(eager.anim->pending());
    EXPECT_EQ(gone, 1);
    for (size_t i = 0; i < 5; ++i)
        if (lazy.parts[i])
            ExpectSame(lazy.parts[i]->transform().WorldMatrix(), eager.parts[i]->transform().WorldMatrix(), -1);
}

// A point that follows the hat is told of every pose: the arm's animator
// writes at once while its chain is watched, and waits again when it is not.
TEST(AnimatorLazyPose, APointOnAnAnimatedPartFollowsEveryPose) {
    Figure f;
    eng::Transform& hat = f.parts[4]->transform();
    f.world.Step(1.f / 60.f);
    EXPECT_TRUE(f.anim->pending());
    auto points = std::make_unique<eng::TrackedPoints>(0.5f);
    const uint32_t h = points->Add(hat, &f);
    std::vector<void*> found;
    for (int frame = 0; frame < 90; ++frame) {
        f.world.Step(1.f / 60.f);
        EXPECT_FALSE(f.anim->pending()) << "frame " << frame;
        found.clear();
        points->Query(hat.position().xy(), 0.01f, found);
        EXPECT_EQ(points->storedPosition(h).x, hat.position().x) << "frame " << frame;
        EXPECT_EQ(points->storedPosition(h).y, hat.position().y) << "frame " << frame;
        EXPECT_EQ(found.size(), 1u) << "frame " << frame;
    }
    points.reset();  // stops watching
    f.world.Step(1.f / 60.f);
    EXPECT_TRUE(f.anim->pending());
}

}  // namespace
