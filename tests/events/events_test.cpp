/*
 * Drives event lists and the static event hub through real subscriptions and compares what arrives
 * with a written-out expectation. Many tests give small listener structs a pointer to the
 * fixture's journal, so that order and arguments can be checked as one vector of strings; others
 * only count hits. The hub's events are static and outlive a test, so the fixture empties them
 * afterwards, while local lists go away with their test. Global new and delete are replaced for
 * the whole program, which lets one test measure the allocations of a stretch of posts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "events/the_event_manager.h"
#include "screens/the_ui_manager.h"

// GCC flags malloc/free inside replaced global new/delete as mismatched; they are not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations of this test program, to show that posting does not allocate.
namespace {
// Constant-initialised, so it is ready for allocations made by static initialisers before main,
// and atomic because several threads may allocate.
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t n) {
    ++g_allocations;
    // malloc(0) may return null, which would be mistaken here for a lack of memory, so a request
    // for 0 bytes asks for 1.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using barricade::EventList;
using barricade::TheEventManager;
using E = barricade::TheEnumManager;

// Writes its id and the called function into a shared journal, so one vector shows who was called
// and in what order. The journal is borrowed and has to outlive the posts.
struct Recorder {
    std::string id;
    std::vector<std::string>* journal;
    void A() { journal->push_back(id + ".A"); }
    void B() { journal->push_back(id + ".B"); }
    // The casts to int keep the text short: id b with bazoka at {4, -2}, range 2 and damage 150
    // gives b:bazoka@4,-2 r2 d150. Fractions are cut off, so the tests pass whole numbers.
    void Hit(E::WEAPON w, eng::Vector2 p, float range, int damage) {
        journal->push_back(id + ":" + std::string(NameOf(w)) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                           std::to_string(static_cast<int>(p.y)) + " r" + std::to_string(static_cast<int>(range)) +
                           " d" + std::to_string(damage));
    }
};

class Events : public ::testing::Test {
protected:
    // Listeners live on the stack of the test body; without this the static lists would keep their
    // addresses and a post in a later test would call dead objects.
    void TearDown() override { TheEventManager::ClearAll(); }
    std::vector<std::string> j;
};

TEST_F(Events, PostingWithoutListenersDoesNothing) {
    EventList<> e;
    e.Post();
    TheEventManager::PostEvent_OnGameWin();
    TheEventManager::PostEvent_OnBulletCompleted(E::WEAPON::ak47, {1, 2}, 1.f, 3);
    EXPECT_EQ(e.Count(), 0u);
}

TEST_F(Events, DeliversInSubscriptionOrderWithTheArguments) {
    Recorder a{"a", &j}, b{"b", &j};
    auto& e = TheEventManager::OnBulletCompleted;
    // b subscribes before a, so the expected order can come only from subscribing, not from the
    // ids or the order of declaration.
    e.Subscribe<&Recorder::Hit>(&b);
    e.Subscribe<&Recorder::Hit>(&a);
    e.Subscribe<&Recorder::Hit>(&b);  // twice is twice
    TheEventManager::PostEvent_OnBulletCompleted(E::WEAPON::bazoka, {4, -2}, 2.f, 150);
    EXPECT_EQ(j, (std::vector<std::string>{"b:bazoka@4,-2 r2 d150", "a:bazoka@4,-2 r2 d150", "b:bazoka@4,-2 r2 d150"}));
}

TEST_F(Events, UnsubscribeRemovesTheMostRecentEqualListener) {
    Recorder a{"a", &j}, b{"b", &j};
    EventList<> e;
    e.Subscribe<&Recorder::A>(&a);
    e.Subscribe<&Recorder::B>(&a);
    e.Subscribe<&Recorder::A>(&b);
    e.Subscribe<&Recorder::A>(&a);
    e.Unsubscribe<&Recorder::A>(&a);  // the last one, not the first
    e.Post();
    // The list was a.A, a.B, b.A, a.A. Had the first a.A been removed instead of the last, this
    // would read a.B, b.A, a.A.
    EXPECT_EQ(j, (std::vector<std::string>{"a.A", "a.B", "b.A"}));

    // Same object with another function, or another object: not equal, nothing removed.
    j.clear();
    e.Unsubscribe<&Recorder::B>(&b);
    Recorder c{"c", &j};
    e.Unsubscribe<&Recorder::A>(&c);
    e.Post();
    EXPECT_EQ(j, (std::vector<std::string>{"a.A", "a.B", "b.A"}));
    // Counts by object, whatever the function: of a's three subscriptions one A was removed, which
    // leaves A and B.
    EXPECT_EQ(e.CountOf(&a), 2u);
}

struct Base {
    int calls = 0;
    virtual ~Base() = default;
    void Handle() { ++calls; }
};
// Stands first among Derived's bases and has a size of its own, so the Base part of a Derived lies
// at another address than the whole object.
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
struct Derived : Other, Base {
    // Subscribes with a Derived pointer although the handler belongs to Base; the entry has to
    // equal one made from the Base address.
    void Enable() { TheEventManager::OnGameWin.Subscribe<&Base::Handle>(this); }
};

TEST_F(Events, AListenerIsTheSameSeenFromADerivedClass) {
    Derived d;
    d.Enable();
    TheEventManager::PostEvent_OnGameWin();
    EXPECT_EQ(d.calls, 1);
    Base* asBase = &d;  // a different address than the Derived object
    // If the two pointers were compared as raw addresses, nothing would match here: the second
    // post would raise calls to 2 and the count would stay 1.
    TheEventManager::OnGameWin.Unsubscribe<&Base::Handle>(asBase);
    TheEventManager::PostEvent_OnGameWin();
    EXPECT_EQ(d.calls, 1);
    EXPECT_EQ(TheEventManager::OnGameWin.Count(), 0u);
}

// The listeners of a post are those at its start; changes count from the next post.
struct Mutator {
    EventList<>* e;
    Recorder* victim;
    Recorder* newcomer;
    std::vector<std::string>* journal;
    // Makes three changes in the middle of a post: it removes a listener whose turn is still to
    // come, adds a new one, and removes itself while it is being called.
    void RemoveVictim() {
        journal->push_back("mutator");
        e->Unsubscribe<&Recorder::A>(victim);
        e->Subscribe<&Recorder::A>(newcomer);
        e->Unsubscribe<&Mutator::RemoveVictim>(this);
    }
};

TEST_F(Events, ChangesDuringAPostTakeEffectAtTheNextPost) {
    EventList<> e;
    Recorder first{"first", &j}, victim{"victim", &j}, newcomer{"new", &j};
    Mutator m{&e, &victim, &newcomer, &j};
    e.Subscribe<&Recorder::A>(&first);
    e.Subscribe<&Mutator::RemoveVictim>(&m);
    e.Subscribe<&Recorder::A>(&victim);
    e.Post();
    // The list already holds only first and newcomer, yet this post still reaches the victim. A
    // removed listener can therefore be called once more, so it has to stay alive until the
    // running post ends.
    EXPECT_EQ(j, (std::vector<std::string>{"first.A", "mutator", "victim.A"}));
    j.clear();
    e.Post();
    EXPECT_EQ(j, (std::vector<std::string>{"first.A", "new.A"}));
}

// Posts to the very list it is being called from, up to depth 2, so that three deliveries are
// under way at once.
struct Reposter {
    EventList<int>* e;
    std::vector<std::string>* journal;
    void On(int depth) {
        journal->push_back("depth " + std::to_string(depth));
        if (depth < 2) e->Post(depth + 1);
    }
    void After(int depth) { journal->push_back("after " + std::to_string(depth)); }
};

TEST_F(Events, APostInsideAPostKeepsBothDeliveries) {
    EventList<int> e;
    Reposter r{&e, &j};
    e.Subscribe<&Reposter::On>(&r);
    e.Subscribe<&Reposter::After>(&r);
    e.Post(0);
    // On(0) posts 1 before After(0) has had its turn, and On(1) posts 2 in the same way. Each
    // inner post runs both listeners to the end, so the afters unwind from 2 to 0. An inner post
    // that overwrote the outer listener snapshot would lose them.
    EXPECT_EQ(j, (std::vector<std::string>{"depth 0", "depth 1", "depth 2", "after 2", "after 1", "after 0"}));
}

// Only counts and builds no strings, unlike Recorder, whose journal entries would show up in the
// allocation measurement.
struct Counter {
    EventList<int>* nested = nullptr;
    long hits = 0;
    void Hit(E::WEAPON, eng::Vector2, float, int) { ++hits; }
    // Stops at depth 3, so one Post(0) from outside makes four hits, at depths 0, 1, 2 and 3.
    void Nest(int depth) {
        ++hits;
        if (depth < 3) nested->Post(depth + 1);
    }
};

TEST_F(Events, SteadyStatePostsDoNotAllocate) {
    // Gets its full size at once, because subscriptions refer to the elements by address and
    // growing the vector would move them.
    std::vector<Counter> zombies(150);
    for (auto& z : zombies) TheEventManager::OnBulletCompleted.Subscribe<&Counter::Hit>(&z);
    EventList<int> nested;
    Counter nester;
    nester.nested = &nested;
    nested.Subscribe<&Counter::Nest>(&nester);
    // The first posts grow the snapshot buffers.
    TheEventManager::PostEvent_OnBulletCompleted(E::WEAPON::m16, {1, 1}, 1.f, 5);
    // This one post already goes as deep as the measured loop will, so the buffers of each nesting
    // level are warmed up.
    nested.Post(0);

    // Keep strings, containers and gtest messages out of the stretch from here to the second
    // reading, since they would be counted too. The unsubscribe is inside it on purpose.
    const long before = g_allocations.load();
    TheEventManager::OnBulletCompleted.Unsubscribe<&Counter::Hit>(&zombies[3]);
    for (int i = 0; i < 100; ++i) TheEventManager::PostEvent_OnBulletCompleted(E::WEAPON::m16, {1, 1}, 1.f, 5);
    for (int i = 0; i < 100; ++i) nested.Post(0);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // One warm-up post and 100 measured ones make 101. zombies[3] left after the warm-up and stays
    // at 1, and the nested list makes 101 outer posts of 4 hits each, 404.
    EXPECT_EQ(zombies[0].hits, 101);
    EXPECT_EQ(zombies[3].hits, 1);
    EXPECT_EQ(nester.hits, 404);
}

// A component that follows the subscription rule: subscribe when enabled, unsubscribe when disabled.
class Listener : public eng::Component {
public:
    int calls = 0;
    void HandleUpdatedBoard() { ++calls; }

protected:
    void OnEnable() override { TheEventManager::OnUpdatedBoard.Subscribe<&Listener::HandleUpdatedBoard>(this); }
    void OnDisable() override { TheEventManager::OnUpdatedBoard.Unsubscribe<&Listener::HandleUpdatedBoard>(this); }
};

TEST_F(Events, AComponentDisabledAndEnabledAgainIsSubscribedOnce) {
    eng::World w;
    eng::GameObject* obj = w.CreateObject("board");
    auto* l = obj->AddComponent<Listener>();
    obj->SetActive(false);
    obj->SetActive(true);
    obj->SetActive(false);
    obj->SetActive(true);
    // Each enable needs its matching disable; a switch-off that failed to unsubscribe would leave
    // more than one entry here, and the single post below would be counted more than once.
    EXPECT_EQ(TheEventManager::SubscriptionsOf(l), 1u);
    TheEventManager::PostEvent_OnUpdatedBoard();
    EXPECT_EQ(l->calls, 1);
    w.Destroy(obj);
    // The check waits for one step after Destroy, which leaves the world free to take the object
    // down during the frame instead of at once.
    w.Step(1.f / 60);
    // The component may be gone by now, so l serves only as an address to look up and must not be
    // dereferenced.
    EXPECT_EQ(TheEventManager::SubscriptionsOf(l), 0u);
}

// Every post operation reaches its own event and no other.
struct AllEvents {
    // Each handler notes its own number, but the test looks only at how many entries arrived.
    std::vector<int> got;
    void Zombie(barricade::Zombie*) { got.push_back(0); }
    void Float(float) { got.push_back(1); }
    void Game() { got.push_back(2); }
    void Bullet(E::WEAPON, eng::Vector2, float, int) { got.push_back(3); }
    void ZombieBullet(E::ZOMBIE, eng::Vector2) { got.push_back(4); }
    void Weapon(barricade::GunData*) { got.push_back(5); }
    void Defense(barricade::DefenseData*) { got.push_back(6); }
    void Reward(E::REWARD) { got.push_back(7); }
    void Popup(barricade::TheUiManager::POP_UP) { got.push_back(8); }
    void Support(E::SUPPORT, eng::Vector2) { got.push_back(9); }
};

TEST_F(Events, EachPostOperationReachesItsOwnEvent) {
    using M = TheEventManager;
    using P = barricade::TheUiManager::POP_UP;
    // Wraps both sides in function objects without event-specific types, so that events with
    // different signatures fit into one table.
    struct Row {
        std::function<void(AllEvents&)> subscribe;
        std::function<void()> post;
    };
    // The handlers ignore their arguments, so null pointers and zero vectors are enough to post
    // with.
    const Row rows[] = {
        {[](AllEvents& a) { M::OnZombieDie.Subscribe<&AllEvents::Zombie>(&a); }, [] { M::ZombieEvent_Die(nullptr); }},
        {[](AllEvents& a) { M::OnZombieBorn.Subscribe<&AllEvents::Zombie>(&a); }, [] { M::ZombieEvent_Born(nullptr); }},
        {[](AllEvents& a) { M::OnZombieAttack.Subscribe<&AllEvents::Float>(&a); },
         [] { M::ZombieEvent_OnZombieAttack(2.f); }},
        {[](AllEvents& a) { M::OnGameWin.Subscribe<&AllEvents::Game>(&a); }, [] { M::PostEvent_OnGameWin(); }},
        {[](AllEvents& a) { M::OnGameover.Subscribe<&AllEvents::Game>(&a); }, [] { M::PostEvent_OnGameover(); }},
        {[](AllEvents& a) { M::OnStartLevel.Subscribe<&AllEvents::Game>(&a); }, [] { M::PostEvent_OnStartLevel(); }},
        {[](AllEvents& a) { M::OnStartNewWave.Subscribe<&AllEvents::Game>(&a); },
         [] { M::PostEvent_OnStartNewWave(); }},
        {[](AllEvents& a) { M::OnStartNewScene.Subscribe<&AllEvents::Game>(&a); },
         [] { M::PostEvent_OnStartNewScene(); }},
        {[](AllEvents& a) { M::OnUpdatedBoard.Subscribe<&AllEvents::Game>(&a); },
         [] { M::PostEvent_OnUpdatedBoard(); }},
        {[](AllEvents& a) { M::OnResetMagazinBullet.Subscribe<&AllEvents::Game>(&a); },
         [] { M::PostEvent_OnResetMagazinBullet(); }},
        {[](AllEvents& a) { M::OnAdsOpening.Subscribe<&AllEvents::Game>(&a); }, [] { M::PostEvent_OnAdsOpening(); }},
        {[](AllEvents& a) { M::OnAdsClosed.Subscribe<&AllEvents::Game>(&a); }, [] { M::PostEvent_OnAdsClosed(); }},
        {[](AllEvents& a) { M::OnBulletCompleted.Subscribe<&AllEvents::Bullet>(&a); },
         [] { M::PostEvent_OnBulletCompleted(E::WEAPON::ak47, {}, 1.f, 1); }},
        {[](AllEvents& a) { M::OnZombieBulletCompleted.Subscribe<&AllEvents::ZombieBullet>(&a); },
         [] { M::PostEvent_OnZombieBulletCompleted(E::ZOMBIE::boss_frog, {}); }},
        {[](AllEvents& a) { M::OnWeaponNoBullet.Subscribe<&AllEvents::Weapon>(&a); },
         [] { M::Weapon_OnWeaponNoBullet(nullptr); }},
        {[](AllEvents& a) { M::OnWeaponShot.Subscribe<&AllEvents::Weapon>(&a); },
         [] { M::Weapon_OnWeaponShot(nullptr); }},
        {[](AllEvents& a) { M::OnAddToEquipedWeaponList.Subscribe<&AllEvents::Weapon>(&a); },
         [] { M::Weapon_OnAddToEquipedWeaponList(nullptr); }},
        {[](AllEvents& a) { M::OnRemoveFromEquipedWeaponList.Subscribe<&AllEvents::Weapon>(&a); },
         [] { M::Weapon_OnRemoveFromEquipedWeaponList(nullptr); }},
        {[](AllEvents& a) { M::OnChangedWeapon.Subscribe<&AllEvents::Weapon>(&a); },
         [] { M::Weapon_OnChangedWeapon(nullptr); }},
        {[](AllEvents& a) { M::OnAddToEquipedDefenseList.Subscribe<&AllEvents::Defense>(&a); },
         [] { M::Defense_OnAddToEquipedDefenseList(nullptr); }},
        {[](AllEvents& a) { M::OnRemoveToEquipedDefenseList.Subscribe<&AllEvents::Defense>(&a); },
         [] { M::Defense_OnRemoveToEquipedDefenseList(nullptr); }},
        {[](AllEvents& a) { M::OnGetReward.Subscribe<&AllEvents::Reward>(&a); },
         [] { M::PostEvent_OnGetReward(E::REWARD::ads_free_gem); }},
        {[](AllEvents& a) { M::OnShowPopup.Subscribe<&AllEvents::Popup>(&a); },
         [] { M::PostEvent_OnShowPopup(P::reward); }},
        {[](AllEvents& a) { M::OnHidePopup.Subscribe<&AllEvents::Popup>(&a); },
         [] { M::PostEvent_OnHidePopup(P::reward); }},
        {[](AllEvents& a) { M::OnSupportCompleted.Subscribe<&AllEvents::Support>(&a); },
         [] { M::PostEvent_OnSupportCompleted(E::SUPPORT::freeze, {}); }},
    };
    // Notices a row lost by mistake; whoever adds a row has to raise this number as well.
    ASSERT_EQ(std::size(rows), 25u);
    std::vector<AllEvents> listeners(std::size(rows));
    // Listener i hears row i's event and nothing else, which lets the loop below tell the events
    // apart by index.
    for (size_t i = 0; i < std::size(rows); ++i) rows[i].subscribe(listeners[i]);
    for (size_t i = 0; i < std::size(rows); ++i) {
        rows[i].post();
        // Posts go in row order, so after post i exactly the listeners 0 to i hold one entry.
        // After post 2, for example, listeners 0, 1 and 2 have 1 and the other 22 have 0. A post
        // that reached a wrong or a second event would break this.
        for (size_t k = 0; k < listeners.size(); ++k)
            EXPECT_EQ(listeners[k].got.size(), k <= i ? 1u : 0u) << "post " << i << " reached listener " << k;
    }
    for (auto& l : listeners) EXPECT_EQ(TheEventManager::SubscriptionsOf(&l), 1u);
    // An event left out of ClearAll would keep its listener and fail the loop below.
    TheEventManager::ClearAll();
    for (auto& l : listeners) EXPECT_EQ(TheEventManager::SubscriptionsOf(&l), 0u);
}

}  // namespace
