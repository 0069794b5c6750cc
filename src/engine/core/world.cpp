/*
 * Runs the life of game objects and components, from construction to destruction, and the frame
 * that drives it. A component gets Awake, then OnEnable, then waits in the start list; RunStarts
 * calls Start and moves it to the update lists. It holds its own index in those lists, so leaving
 * one writes a hole and shifts nothing. Destroy and LoadScene leave a request that Step carries
 * out after its walks. Hooks can call back into the world, so state flags are set before a hook
 * runs and tested again after it.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/diag/log.h"

namespace eng {

// Counts up from 0 in the order of the calls, so an index holds for this run of the program and
// must not be saved.
size_t detail::NextTypeIndex() {
    static size_t next = 0;
    return next++;
}

void World::MakeCurrent(World* w) {
    current_ = w;
    Scheduler::SetCurrent(w ? &w->scheduler_ : nullptr);
    Random::SetCurrent(w ? &w->random_ : nullptr);
}

World::CurrentScope::CurrentScope(World& w) : previous_(current_) { MakeCurrent(&w); }

// Between frames the world that just ran stays current when there was none.
World::CurrentScope::~CurrentScope() {
    if (previous_) MakeCurrent(previous_);
}

World::World() : random_(Random::ForNewWorld()) {
    // The living worlds form a linked list with `newest_` at its head; the destructor unlinks this
    // world and may fall back on that head.
    older_ = newest_;
    if (older_) older_->newer_ = this;
    newest_ = this;
    MakeCurrent(this);
    updateList_.reserve(1024);
    lateList_.reserve(1024);
    startList_.reserve(256);
    destroyQueue_.reserve(64);
}

World::~World() {
    // Everything goes, survivors included, with the usual OnDisable/OnDestroy;
    // the hooks run with this world current, whichever world was before.
    World* const before = current_;
    MakeCurrent(this);
    pendingScene_.clear();
    FlushDestroys();
    // Repeats because a hook may create new root objects while the others go; it ends once a pass
    // leaves none behind.
    while (!roots_.empty()) {
        std::vector<GameObject*> all;
        all.reserve(roots_.size());
        for (size_t i = roots_.size(); i-- > 0;) all.push_back(roots_[i].get());
        DestroyTrees(all);
        FlushDestroys();  // whatever a hook marked on its way out
    }
    if (older_) older_->newer_ = newer_;
    if (newer_)
        newer_->older_ = older_;
    else
        newest_ = older_;
    // Back to the world that was current, or else the newest one still alive.
    MakeCurrent(before != this ? before : newest_);
}

// The pointer loses its type here, so the caller converts it to the slot's own type first, as
// ClaimInstance does; an interface base can have another address than the object. Index 5 on an
// empty table makes six entries, the first five null. A null `obj` empties the slot.
void World::SetInstance(size_t index, void* obj) {
    if (index >= instances_.size()) instances_.resize(index + 1, nullptr);
    instances_[index] = obj;
}

bool World::noInstances() const {
    return std::all_of(instances_.begin(), instances_.end(), [](void* p) { return p == nullptr; });
}

// Lends a cleared list that keeps its capacity. Hooks can start another walk while an outer one
// still reads its list, so the depth picks a separate list for each level; pair each call with
// ReleaseScratch, in reverse order.
std::vector<Component*>& World::Scratch() {
    if (scratchDepth_ >= static_cast<int>(scratch_.size())) scratch_.emplace_back().reserve(64);
    auto& v = scratch_[static_cast<size_t>(scratchDepth_++)];
    v.clear();
    return v;
}

// ---- objects -------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->parent_ = parent;
    if (parent) raw->transform_.ParentChanged(&parent->transform_);
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    raw->constructing_ = constructionDepth_ > 0;
    // Lists just the top object of a tree under construction, as EndConstruction reaches the rest
    // through the children. A root built with three children gives one entry; a child built under
    // a finished parent gets its own.
    if (raw->constructing_ && !(parent && parent->constructing_)) constructionRoots_.push_back(raw);
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    return raw;
}

// Position and rotation are set before the template is built and before any Awake, so hooks find
// the object in place. Inside an outer construction the returned object is not awake yet: that
// waits for the outermost EndConstruction. An invalid template gives an empty object.
GameObject* World::Instantiate(const Template& tpl, GameObject* parent, Vector3 localPosition, float rotation) {
    BeginConstruction();
    GameObject* root = CreateObject(tpl.name(), parent);
    root->transform().SetLocalPosition(localPosition);
    root->transform().SetLocalRotation(rotation);
    if (tpl.valid()) tpl.BuildInto(*root);
    EndConstruction();
    return root;
}

void World::EndConstruction() {
    if (constructionDepth_ <= 0) return;
    if (--constructionDepth_ > 0) return;
    CurrentScope current(*this);
    std::vector<GameObject*> roots;
    // Taken out first, so that a hook that instantiates something starts a fresh list and
    // completes its own construction.
    roots.swap(constructionRoots_);

    auto& list = Scratch();
    // Pre-order over every built tree: parents before children, components in order.
    auto walk = [&](auto&& self, GameObject& o) -> void {
        // Cleared over the built trees before the first hook runs, so a component that a hook adds
        // to one of them takes the direct path in ComponentAdded.
        o.constructing_ = false;
        for (auto& c : o.components_) {
            if (!c->pending_) continue;
            c->pending_ = false;
            // A component on an inactive object loses its pending mark without being listed;
            // Activate wakes it later, as `awake_` is still false.
            if (o.activeInHierarchy_ && !o.destroyPending_) list.push_back(c.get());
        }
        for (auto& ch : o.children_) self(self, *ch);
    };
    // A listed root that was moved under another one has been walked with it by then; its cleared
    // flag stops a second visit.
    for (GameObject* r : roots)
        if (r->constructing_) walk(walk, *r);

    // Awake does not depend on `enabled_`. The tests are made at each turn because an earlier
    // Awake may have woken this component or switched its object off.
    for (Component* c : list)
        if (!c->awake_ && c->owner_->activeInHierarchy_) {
            c->awake_ = true;
            c->Awake();
        }
    // A second pass, so the listed components have had their turn at Awake before OnEnable runs
    // from this loop.
    for (Component* c : list)
        if (c->enabled_ && c->awake_ && !c->live_ && c->owner_->activeInHierarchy_ && !c->owner_->destroyPending_)
            MakeLive(*c);
    ReleaseScratch();
}

void World::ComponentAdded(Component& c) {
    GameObject& o = *c.owner_;
    if (o.constructing_) {
        c.pending_ = true;
        return;
    }
    if (!o.activeInHierarchy_ || o.destroyPending_) return;
    c.awake_ = true;
    c.Awake();
    // Awake may have disabled the component, made it live already, or deactivated or destroyed its
    // object, so everything is tested again.
    if (c.enabled_ && !c.live_ && o.activeInHierarchy_ && !o.destroyPending_) MakeLive(c);
}

// Expects `enabled_` to hold the new value already. Enabling on an inactive object does nothing
// here; Activate picks the component up later.
void World::ComponentEnabledChanged(Component& c) {
    GameObject& o = *c.owner_;
    if (c.enabled_) {
        if (o.constructing_ || !o.activeInHierarchy_ || o.destroyPending_) return;
        if (!c.awake_) {
            c.awake_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.live_ && o.activeInHierarchy_) MakeLive(c);
    } else if (c.live_) {
        MakeUnlive(c);
    }
}

void World::SetHierarchyFlags(GameObject& obj, bool parentActive) {
    const bool active = parentActive && obj.activeSelf_;
    const bool changed = obj.activeInHierarchy_ != active;
    obj.activeInHierarchy_ = active;
    // Told on a real change of the effective state, and before the children are updated, so a
    // watcher may still find old flags below this object.
    if (changed && obj.activityWatcher_) obj.activityWatcher_->ActivityChanged(obj.activityTag_, active);
    for (auto& ch : obj.children_) SetHierarchyFlags(*ch, obj.activeInHierarchy_);
}

void World::CollectTree(GameObject& obj, std::vector<Component*>& out, bool onlyActive) {
    if (onlyActive && !obj.activeInHierarchy_) return;
    for (auto& c : obj.components_) out.push_back(c.get());
    for (auto& ch : obj.children_) CollectTree(*ch, out, onlyActive);
}

// Passes true for the parent's state, so the caller must make sure that the parent is active or
// that there is none.
void World::Activate(GameObject& obj) {
    SetHierarchyFlags(obj, true);
    if (obj.constructing_) return;  // the construction runs the lifecycle
    auto& list = Scratch();
    CollectTree(obj, list, true);
    // Pending components belong to a construction still open in this tree and are left to
    // EndConstruction.
    for (Component* c : list)
        if (!c->awake_ && !c->pending_ && c->owner_->activeInHierarchy_) {
            c->awake_ = true;
            c->Awake();
        }
    for (Component* c : list)
        if (c->enabled_ && c->awake_ && !c->live_ && c->owner_->activeInHierarchy_ && !c->owner_->destroyPending_)
            MakeLive(*c);
    ReleaseScratch();
}

void World::Deactivate(GameObject& obj) {
    if (obj.constructing_) {
        SetHierarchyFlags(obj, false);
        return;
    }
    auto& list = Scratch();
    // Collected before the flags change: afterwards the tree counts as inactive and the walk would
    // find nothing. The OnDisable hooks then see the object as inactive.
    CollectTree(obj, list, true);
    SetHierarchyFlags(obj, false);
    for (Component* c : list)
        if (c->live_) MakeUnlive(*c);
    ReleaseScratch();
}

void World::MakeLive(Component& c) {
    c.live_ = true;
    c.OnEnable();
    if (!c.live_) return;  // switched itself off again
    // A component not yet started goes through the start list and joins the update lists after
    // Start; one that is switched on again joins them directly.
    if (!c.started_) {
        if (c.startIndex_ < 0) {
            c.startIndex_ = static_cast<int>(startList_.size());
            startList_.push_back(&c);
        }
    } else if (c.updateIndex_ < 0 && (c.wantsUpdate_ || c.wantsLateUpdate_)) {
        AddUpdate(c);
    }
}

void World::MakeUnlive(Component& c) {
    // Cleared before the hook, so disabling the component again inside OnDisable does not come
    // back here. The scheduler is stopped after the hook, which also ends what OnDisable itself
    // started.
    c.live_ = false;
    c.OnDisable();
    scheduler_.StopAll(&c);
    Leave(updateList_, &Component::updateIndex_, updateHoles_, c);
    Leave(lateList_, &Component::lateIndex_, lateHoles_, c);
    Leave(startList_, &Component::startIndex_, startHoles_, c);
}

// Marks the tree and queues its top; nothing is disabled or freed yet, so its live components may
// still be updated until FlushDestroys. A null or already marked object is ignored.
void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    auto mark = [](auto&& self, GameObject& o) -> void {
        o.destroyPending_ = true;
        for (auto& ch : o.children_) self(self, *ch);
    };
    mark(mark, *obj);
    destroyQueue_.push_back(obj);
}

void World::DontDestroyOnLoad(GameObject* obj) {
    // The mark goes on the root, since UnloadScene looks at roots alone; the whole tree above and
    // around `obj` survives with it.
    if (!obj) return;
    while (obj->parent_) obj = obj->parent_;
    obj->survivesScene_ = true;
}

void World::FlushDestroys() {
    // Hooks may destroy further objects; those land in the emptied queue and go in another round.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(destroyQueue_);
        // Drop entries inside a tree that goes anyway (their ancestor is queued too).
        std::vector<GameObject*> tops;
        tops.reserve(batch.size());
        for (GameObject* o : batch) {
            bool covered = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (p->destroyPending_) covered = true;
            if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        DestroyTrees(tops);
        destroyQueue_.reserve(64);
    }
}

// Hooks run for the whole batch before anything is freed, so a hook in one tree can still reach
// objects in another.
void World::DestroyTrees(const std::vector<GameObject*>& trees) {
    for (GameObject* o : trees) RunDestroyHooks(*o);
    for (GameObject* o : trees) Free(*o);
}

void World::RunDestroyHooks(GameObject& obj) {
    // Marked first, so a hook that destroys another object of the batch is a no-op.
    auto mark = [](auto&& self, GameObject& o) -> void {
        o.destroyPending_ = true;
        for (auto& ch : o.children_) self(self, *ch);
    };
    mark(mark, obj);
    auto& list = Scratch();
    // Inactive objects are included. They have nothing live to disable, but a component that was
    // awake once still gets OnDestroy; one that never woke does not.
    CollectTree(obj, list, false);
    for (Component* c : list)
        if (c->live_) MakeUnlive(*c);
    for (Component* c : list) {
        if (c->awake_) c->OnDestroy();
        // Catches what OnDestroy itself started or switched on again, so neither the scheduler nor
        // the lists keep a pointer to freed memory.
        scheduler_.StopAll(c);
        if (c->live_) MakeUnlive(*c);
    }
    ReleaseScratch();
}

void World::Free(GameObject& obj) {
    auto& owner = obj.parent_ ? obj.parent_->children_ : roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &obj; });
    if (it != owner.end()) owner.erase(it);  // frees the tree
    ++structureVersion_;
}

namespace {
// First active object, depth-first through the active roots, that `match` accepts.
template <class Match>
GameObject* FindActive(const std::vector<std::unique_ptr<GameObject>>& roots, const Match& match) {
    auto search = [&](auto&& self, GameObject& o) -> GameObject* {
        // An inactive object hides its whole subtree from the search, even children that would
        // match.
        if (!o.activeInHierarchy()) return nullptr;
        if (match(o)) return &o;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (auto* f = self(self, *o.child(i))) return f;
        return nullptr;
    };
    for (auto& r : roots)
        if (auto* f = search(search, *r)) return f;
    return nullptr;
}
}  // namespace

GameObject* World::Find(const std::string& name) const {
    return FindActive(roots_, [&](const GameObject& o) { return o.name() == name; });
}

GameObject* World::FindWithTag(const std::string& tag) const {
    return FindActive(roots_, [&](const GameObject& o) { return o.tag() == tag; });
}

// ---- scenes ----------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::Logf("scene: no scene named '%s'", name.c_str());
        return;
    }
    // Just noted here: the running frame finishes in the old scene. With several calls before the
    // change, the last known name wins.
    pendingScene_ = name;
}

void World::UnloadScene() {
    std::vector<GameObject*> going;
    for (size_t i = roots_.size(); i-- > 0;)
        if (!roots_[i]->survivesScene_) going.push_back(roots_[i].get());
    DestroyTrees(going);
}

void World::ApplyPendingSceneChange() {
    if (pendingScene_.empty()) return;
    CurrentScope current(*this);
    // Taken out before any hook or builder runs, so a LoadScene made by one of them stays pending
    // for the next change instead of being lost.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    // Queued objects go first; otherwise UnloadScene could free one whose pointer still waits in
    // the queue.
    FlushDestroys();
    UnloadScene();
    sceneName_ = name;
    BeginConstruction();
    scenes_[name](*this);
    // Awake and OnEnable run here, with the scene fully built; `onSceneLoaded` follows, and Start
    // waits for the next RunStarts.
    EndConstruction();
    if (onSceneLoaded) onSceneLoaded(name);
}

// ---- frame -------------------------------------------------------------------

// A component joins both walks; the late one keeps only those that still want
// LateUpdate, in the same order, so it passes over no other.
void World::AddUpdate(Component& c) {
    c.updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
    if (c.wantsLateUpdate_) {
        c.lateIndex_ = static_cast<int>(lateList_.size());
        lateList_.push_back(&c);
    }
}

// Takes `c` out of a list, leaving a hole that Compact closes later.
void World::Leave(std::vector<Component*>& list, int Component::*index, size_t& holes, Component& c) {
    // An index of -1 means not in the list, so leaving twice is harmless and counts one hole.
    if (c.*index < 0) return;
    list[static_cast<size_t>(c.*index)] = nullptr;
    c.*index = -1;
    ++holes;
}

void World::Compact(std::vector<Component*>& list, int Component::*index, size_t& holes) {
    if (holes == 0) return;
    size_t w = 0;
    // Moves the entries down in order and rewrites their indices: A, null, B becomes A, B, and B's
    // index goes from 2 to 1. Must not run during a walk over the list, which would skip entries.
    for (size_t r = 0; r < list.size(); ++r) {
        Component* c = list[r];
        if (!c) continue;
        c->*index = static_cast<int>(w);
        list[w++] = c;
    }
    list.resize(w);
    holes = 0;
}

void World::RunStarts() {
    if (startList_.empty()) return;
    auto& batch = Scratch();
    batch.swap(startList_);
    startHoles_ = 0;
    // The batch is no longer the start list, so the old indices must go before a hook runs;
    // otherwise Leave would write into the wrong list.
    for (Component* c : batch)
        if (c) c->startIndex_ = -1;
    for (Component* c : batch) {
        // Covers a component switched off by an earlier Start, and one switched off and on again,
        // which sits in the new start list as well.
        if (!c || !c->live_ || c->started_) continue;
        c->started_ = true;
        c->Start();
        if (c->live_ && c->updateIndex_ < 0) AddUpdate(*c);
    }
    batch.clear();
    ReleaseScratch();
}

void World::RunUpdates() {
    // The length is fixed up front: a component switched on again during the walk is appended and
    // gets its Update next frame. Access by index stays valid when the list grows.
    const size_t n = updateList_.size();
    // A crowd's components and transforms lie all over the heap, and an
    // update mostly waits for them to arrive: ask for them a few updates
    // ahead (the component's first two lines, then, once they are in, its
    // transform).
    constexpr size_t kAhead = 8, kTransformAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n)
            if (const auto* next = reinterpret_cast<const char*>(updateList_[i + kAhead])) {  // (a hole is null)
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
            }
        if (i + kTransformAhead < n)
            if (const Component* next = updateList_[i + kTransformAhead]) __builtin_prefetch(next->transform_);
        Component* c = updateList_[i];
        if (!c || !c->wantsUpdate_) continue;
        c->Update();
        // Its LateUpdate, not overridden either, has already run once:
        // neither hook is, so the walks stop visiting it.
        if (!c->wantsUpdate_ && !c->wantsLateUpdate_) Leave(updateList_, &Component::updateIndex_, updateHoles_, *c);
    }
}

void World::RunLateUpdates() {
    const size_t n = lateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateList_[i];
        if (!c) continue;
        c->LateUpdate();
        // A negative index means the component left the lists during its own LateUpdate, so there
        // is nothing to take out.
        if (c->wantsLateUpdate_ || c->lateIndex_ < 0) continue;
        Leave(lateList_, &Component::lateIndex_, lateHoles_, *c);
        if (!c->wantsUpdate_) Leave(updateList_, &Component::updateIndex_, updateHoles_, *c);
    }
    // Holes cost the walks one test each; closing them walks the whole list,
    // so it waits until they are a quarter of it (the order of the live
    // entries is the same either way).
    if (updateHoles_ * 4 > updateList_.size()) Compact(updateList_, &Component::updateIndex_, updateHoles_);
    if (lateHoles_ * 4 > lateList_.size()) Compact(lateList_, &Component::lateIndex_, lateHoles_);
}

void World::Step(float realDelta) {
    CurrentScope current(*this);

    if (fixedDeltaTime > 0.f) realDelta = fixedDeltaTime;
    // The game delta is clamped, but `realtime_` takes the full step. With a maximum of 0.1 and a
    // time scale of 0.5, a step of 0.5 s adds 0.05 to `time_` and 0.5 to `realtime_`.
    unscaledDeltaTime_ = std::min(std::max(realDelta, 0.f), maximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    realtime_ += std::max(realDelta, 0.f);
    ++frameCount_;
    scheduler_.SetClocks(time_, realtime_);

    if (inputPhase) inputPhase(*this);
    physics_.RunContacts();
    // Start comes before the updates, so a component made live by now gets its first Update this
    // frame; one created during Update starts next frame.
    RunStarts();
    RunUpdates();
    scheduler_.RunDue();
    RunLateUpdates();
    if (drawer_) drawer_->DrawFrame(*this);
    scheduler_.RunEndOfFrame();
    // Freed after the walks, the drawing and the end-of-frame work, so an object destroyed during
    // them stays valid memory until here.
    FlushDestroys();
    ApplyPendingSceneChange();
    input_.BeginFrame();  // "this frame" input flags end with the frame
}

}  // namespace eng
