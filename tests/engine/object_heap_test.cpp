// Game objects and components come from the object heap: every block on a
// line of its own, no two live blocks overlapping, and blocks that one
// thread frees are safe for another to take (a battle built on a worker and
// torn down elsewhere).
#include "engine/core/object_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"

namespace {

struct Block {
    unsigned char* p;
    size_t size;
    unsigned char fill;
};

// Checks that every live block still holds its own fill (an overlap or a
// block handed out twice writes over another's).
void ExpectIntact(const std::vector<Block>& live) {
    for (const Block& b : live)
        for (size_t i = 0; i < b.size; ++i)
            ASSERT_EQ(b.p[i], b.fill) << "a block of " << b.size << " bytes was overwritten";
}

TEST(ObjectHeap, BlocksAreOnLinesNeverShareAndComeBackAcrossThreads) {
    eng::Random::InitState(3);
    std::vector<Block> live;
    unsigned char fill = 1;
    auto take = [&](std::vector<Block>& into, size_t size) {
        auto* p = static_cast<unsigned char*>(eng::object_heap::Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u) << size;
        std::memset(p, fill, size);
        into.push_back({p, size, fill});
        fill = static_cast<unsigned char>(fill % 250 + 1);
    };
    // Sizes across the classes, the largest class and past it.
    for (int i = 0; i < 3000; ++i) {
        const size_t size = i % 97 == 0 ? 4000 : static_cast<size_t>(eng::Random::Range(1, 2049));
        if (!live.empty() && eng::Random::Range(0, 3) == 0) {
            const auto k = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(live.size())));
            eng::object_heap::Release(live[k].p, live[k].size);
            live[k] = live.back();
            live.pop_back();
        }
        take(live, size);
    }
    ExpectIntact(live);

    // Half of them freed on another thread, which then takes blocks of its own
    // and ends; the blocks it leaves are taken again here.
    std::vector<Block> theirs;
    std::thread worker([&] {
        for (size_t i = 0; i < live.size(); i += 2) eng::object_heap::Release(live[i].p, live[i].size);
        for (int i = 0; i < 500; ++i) {
            auto* p = static_cast<unsigned char*>(eng::object_heap::Allocate(256));
            std::memset(p, 0xEE, 256);
            theirs.push_back({p, 256, 0xEE});
        }
        for (size_t i = 0; i < theirs.size(); i += 2) eng::object_heap::Release(theirs[i].p, theirs[i].size);
    });
    worker.join();
    std::vector<Block> kept;
    for (size_t i = 1; i < live.size(); i += 2) kept.push_back(live[i]);
    for (size_t i = 1; i < theirs.size(); i += 2) kept.push_back(theirs[i]);
    for (int i = 0; i < 2000; ++i) take(kept, static_cast<size_t>(eng::Random::Range(1, 2049)));
    ExpectIntact(kept);
    std::vector<const unsigned char*> starts;
    for (const Block& b : kept) starts.push_back(b.p);
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(std::adjacent_find(starts.begin(), starts.end()), starts.end()) << "one block handed out twice";
    for (const Block& b : kept) eng::object_heap::Release(b.p, b.size);
}

// Objects and components made through a world sit on lines of their own,
// and a tree made and freed many times over takes no new memory.
TEST(ObjectHeap, AWorldsObjectsComeFromItAndAreReused) {
    auto build = [](eng::World& w) {
        eng::GameObject* root = w.CreateObject("root");
        for (int i = 0; i < 200; ++i) w.CreateObject("part", root)->AddComponent<eng::Component>();
        return root;
    };
    eng::World w;
    eng::GameObject* root = build(w);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(root) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(root->child(0)->component(0)) % 64, 0u);
    eng::Destroy(root);
    w.Step(0.016f);
    const size_t reserved = eng::object_heap::Reserved();
    for (int round = 0; round < 20; ++round) {
        eng::Destroy(build(w));
        w.Step(0.016f);
    }
    EXPECT_EQ(eng::object_heap::Reserved(), reserved);
}

}  // namespace
