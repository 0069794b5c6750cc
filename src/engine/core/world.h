#pragma once
// The running game: owns the objects of the current scene (and the ones that
// survive scene changes), drives the lifecycle, advances the clocks and runs
// one frame per Step().
//
// One frame: input -> trigger contacts -> pending Starts -> Update ->
// routines and timed calls due -> LateUpdate -> draw -> end-of-frame routines
// -> deferred destroys -> pending scene change.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/time/scheduler.h"

namespace eng {

/// A template: builds a fresh copy of an object tree under a given root.
/// Each clone is a new tree; the lifecycle runs when the build is complete.
class Template {
public:
    using Build = std::function<void(GameObject& root)>;
    Template() = default;
    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    void BuildInto(GameObject& root) const { build_(root); }

private:
    std::string name_;
    Build build_;
};

namespace detail {
size_t NextTypeIndex();
}
/// A small dense number per type, handed out on first use; the per-world
/// tables below are indexed by it (cheaper than any lookup by type name).
template <class T>
size_t TypeIndex() {
    static const size_t index = detail::NextTypeIndex();
    return index;
}

/// Called once per frame between LateUpdate and the end-of-frame routines.
class IFrameDrawer {
public:
    virtual ~IFrameDrawer() = default;
    virtual void DrawFrame(World& world) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world whose frame is running; between frames, the most recently
    /// created one still alive. A world is current while it builds, changes
    /// scene or tears down, so the hooks it runs see their own world.
    static World* Current() { return current_; }

    // ---- objects -------------------------------------------------------
    /// New object; active. Inside a construction (scene or template build)
    /// its lifecycle runs when the construction ends.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Clones a template under `parent` (or as a root) at a local position.
    /// An active clone has had Awake and OnEnable when this returns.
    GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr, Vector3 localPosition = {},
                            float rotation = 0.f);
    /// Marks an object (and its tree) for destruction at the end of the frame.
    void Destroy(GameObject* obj);
    /// Keeps a root object (and its tree) across scene changes.
    void DontDestroyOnLoad(GameObject* obj);
    /// First object with that name, searched depth-first through active roots.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t i) const { return roots_[i].get(); }

    /// Groups object creation: lifecycle calls wait until the outermost
    /// construction ends, then Awake runs for all, then OnEnable for all.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    // ---- scenes --------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    /// Requests a scene change; it happens at the end of the current frame
    /// (or on ApplyPendingSceneChange). An unknown name logs and is ignored.
    void LoadScene(const std::string& name);
    /// Applies a requested scene change now (frontends call it before frame 1).
    void ApplyPendingSceneChange();
    const std::string& sceneName() const { return sceneName_; }
    /// Called after each scene change with the new scene's name.
    std::function<void(const std::string&)> onSceneLoaded;

    // ---- time ------------------------------------------------------------
    /// Runs one frame of `realDelta` seconds of real time.
    void Step(float realDelta);
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double realtime() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
    long frameCount() const { return frameCount_; }
    /// Largest game step of one frame, so a stall does not tunnel objects.
    float maximumDeltaTime = 1.f / 3.f;
    /// Above 0: every frame advances both clocks by exactly this, whatever
    /// real time passed (recorded and replayed sessions repeat frame by frame).
    float fixedDeltaTime = 0.f;
    int targetFrameRate = 60;

    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    Physics2D& physics() { return physics_; }
    void SetDrawer(IFrameDrawer* drawer) { drawer_ = drawer; }
    /// Runs first in each frame, before trigger contacts (the UI routes touches here).
    void (*inputPhase)(World&) = nullptr;

    /// Live components in update order (renderers walk these lists).
    const std::vector<Component*>& updateList() const { return updateList_; }

    /// Grows whenever objects are re-parented, re-ordered among their siblings
    /// or freed, or get a component; systems that keep a flat copy of part of
    /// the tree (the UI's list of touchable controls) rebuild it when it moves.
    uint64_t structureVersion() const { return structureVersion_; }
    void NoteStructureChange() { ++structureVersion_; }

    // ---- per-world single instances and engine state ----------------------
    /// The object registered under a slot index (see InstanceSlot), or nullptr.
    void* instance(size_t index) const { return index < instances_.size() ? instances_[index] : nullptr; }
    void SetInstance(size_t index, void* obj);
    /// True while no slot holds an instance.
    bool noInstances() const;
    /// This world's T, made on first use and gone with the world (the engine
    /// keeps its registries of live cameras, renderers and canvases here).
    template <class T>
    T& Local() {
        const size_t i = TypeIndex<T>();
        if (i < locals_.size() && locals_[i]) return static_cast<LocalOf<T>&>(*locals_[i]).value;
        auto made = std::make_unique<LocalOf<T>>();
        T& value = made->value;
        if (i >= locals_.size()) locals_.resize(i + 1);
        locals_[i] = std::move(made);
        return value;
    }

private:
    struct LocalBase {
        virtual ~LocalBase() = default;
    };
    template <class T>
    struct LocalOf final : LocalBase {
        T value{};
    };
    /// Makes `w` current (and its scheduler) until the scope ends.
    class CurrentScope {
    public:
        explicit CurrentScope(World& w);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        World* previous_;
    };
    static void MakeCurrent(World* w);

    friend class GameObject;
    friend class Component;

    void Activate(GameObject& obj);    // obj just became active in hierarchy
    void Deactivate(GameObject& obj);  // obj just stopped being active
    void CollectTree(GameObject& obj, std::vector<Component*>& out, bool onlyActive);
    void SetHierarchyFlags(GameObject& obj, bool parentActive);
    void MakeLive(Component& c);
    void MakeUnlive(Component& c);
    void ComponentAdded(Component& c);
    void ComponentEnabledChanged(Component& c);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    /// Destroys whole trees in two passes: every OnDisable/OnDestroy of the
    /// batch runs before any of its memory is freed, so a component may still
    /// look at another object that goes with it (teardown, scene change).
    void DestroyTrees(const std::vector<GameObject*>& trees);
    void RunDestroyHooks(GameObject& obj);
    void Free(GameObject& obj);
    void UnloadScene();
    std::vector<Component*>& Scratch();
    void ReleaseScratch() { --scratchDepth_; }
    void AddUpdate(Component& c);
    static void Leave(std::vector<Component*>& list, int Component::*index, size_t& holes, Component& c);
    void Compact(std::vector<Component*>& list, int Component::*index, size_t& holes);

    // Declared first so they outlive the objects' last hooks.
    std::vector<void*> instances_;
    std::vector<std::unique_ptr<LocalBase>> locals_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> constructionRoots_;
    int constructionDepth_ = 0;

    std::vector<Component*> updateList_;
    std::vector<Component*> lateList_;  // the entries above that still want LateUpdate
    size_t lateHoles_ = 0;
    size_t updateHoles_ = 0;
    std::vector<Component*> startList_;
    size_t startHoles_ = 0;
    std::deque<std::vector<Component*>> scratch_;
    int scratchDepth_ = 0;

    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;

    Scheduler scheduler_;
    Input input_;
    Physics2D physics_;
    IFrameDrawer* drawer_ = nullptr;

    float deltaTime_ = 0.f, unscaledDeltaTime_ = 0.f, timeScale_ = 1.f;
    double time_ = 0.0, realtime_ = 0.0;
    long frameCount_ = 0;
    uint64_t structureVersion_ = 0;
    bool updating_ = false;

    static inline World* current_ = nullptr;
    RandomStreams random_;
    // Live worlds, oldest to newest (the fallback current world when one goes).
    static inline World* newest_ = nullptr;
    World* older_ = nullptr;
    World* newer_ = nullptr;
};

/// Free helpers in the engine's usual spelling.
inline void Destroy(GameObject* obj) {
    if (obj) obj->world().Destroy(obj);
}
inline void DontDestroyOnLoad(GameObject* obj) {
    if (obj) obj->world().DontDestroyOnLoad(obj);
}

}  // namespace eng
