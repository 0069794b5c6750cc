#pragma once
// Placement of a game object relative to its parent: local position (z is
// the drawing depth), rotation about the axis out of the screen in degrees,
// and scale. World values are composed through the parents on request; the
// local matrix is kept until rotation or scale change, and the world matrix
// until this transform or one above it changes (each change takes a new
// number from one clock, so a chain is checked without any arithmetic).
//
// A transform may have a pose source (an animator) that writes it lazily:
// the source marks its pose pending, and any read or write of the transform,
// or a world value of something below it, writes the pose first. A frame
// in which nobody looks at a figure's parts then never touches them, and
// whoever looks sees exactly what an eager write would have left.
#include <cstdint>

#include "engine/math/vec.h"

namespace eng {

class GameObject;
class Transform;

/// Told when a transform it watches changes itself (its local placement, or
/// its parent: then as reparented), with the tag it gave; not when a parent
/// above changes, so a watcher of a world position watches the whole chain.
/// Also told when a watched transform goes, so it never keeps a dangling
/// pointer.
class TransformWatcher {
public:
    virtual void TransformChanged(uint32_t tag) = 0;
    virtual void TransformReparented(uint32_t tag) = 0;
    virtual void TransformGone(const Transform& t, uint32_t tag) = 0;

protected:
    ~TransformWatcher() = default;
};

/// Writes poses into transforms when they are next used. A source claims
/// the transforms it poses (one source a transform); while its pose is
/// pending, each of them calls ApplyPose before it is read or written. A
/// claimed transform that a watcher follows must be posed as it changes, so
/// the source counts those and poses eagerly while any is watched.
class PoseSource {
public:
    bool posePending() const { return posePending_; }

protected:
    ~PoseSource() = default;
    /// Writes the pending pose and clears posePending_ first, so its own
    /// writes do not come back here.
    virtual void ApplyPose() = 0;
    /// A claimed transform is going: forget it.
    virtual void PoseTargetGone(const Transform& t) = 0;
    bool posePending_ = false;
    int watchedTargets_ = 0;  // claimed transforms with a watcher

private:
    friend class Transform;
};

/// 2D affine placement (rotation/scale in a,b,c,d; translation tx,ty) plus depth.
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f, z = 0.f;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + p.z}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
};

// Aligned to a cache line, so that what a pose writes and a chain's check
// reads (the members up to basisStale_) share one line.
class alignas(64) Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    // (owner_ is declared last, away from the members a pose touches.)
    ~Transform() {
        if (poser_) {
            if (watcher_) --poser_->watchedTargets_;
            poser_->PoseTargetGone(*this);
        }
        if (watcher_) watcher_->TransformGone(*this, watchTag_);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }

    Vector3 localPosition() const {
        Settle();
        return localPosition_;
    }
    void SetLocalPosition(Vector3 p) {
        Settle();
        localPosition_ = p;
        Moved();
    }
    Vector3 localEulerAngles() const {
        Settle();
        return localEuler_;
    }
    void SetLocalEulerAngles(Vector3 e) {
        Settle();
        localEuler_ = e;
        Turned();
    }
    /// Local rotation about z in degrees.
    float localRotation() const {
        Settle();
        return localEuler_.z;
    }
    void SetLocalRotation(float degrees) {
        Settle();
        localEuler_.z = degrees;
        Turned();
    }
    Vector3 localScale() const {
        Settle();
        return localScale_;
    }
    void SetLocalScale(Vector3 s) {
        Settle();
        localScale_ = s;
        Turned();
    }
    // An animator's pose: the writes of one sample share one tick of the
    // clock (from PoseTick()); a tick is used up when a watcher is told, as
    // it may read placements, so the writes after it are newer still. A
    // pose from another source than the claiming one lands after its pending one.
    static uint64_t PoseTick() { return ++clock_; }
    void PoseLocalX(float x, uint64_t& tick) { Pose(localPosition_.x, x, tick, false); }
    void PoseLocalY(float y, uint64_t& tick) { Pose(localPosition_.y, y, tick, false); }
    void PoseLocalRotation(float degrees, uint64_t& tick) { Pose(localEuler_.z, degrees, tick, true); }
    void PoseLocalScaleX(float x, uint64_t& tick) { Pose(localScale_.x, x, tick, true); }
    void PoseLocalScaleY(float y, uint64_t& tick) { Pose(localScale_.y, y, tick, true); }

    /// The object moved to another parent (nullptr: it is a root now): world
    /// values change with it.
    void ParentChanged(Transform* parent) {
        Settle();
        parent_ = parent;
        version_ = ++clock_;
        if (watcher_) watcher_->TransformReparented(watchTag_);
    }

    Vector3 position() const {
        Settle();
        return parent_ ? parent_->WorldMatrix().Apply(localPosition_) : localPosition_;
    }
    void SetPosition(Vector3 p) {
        Settle();
        if (parent_) p = parent_->WorldMatrix().Inverse().Apply(p);
        localPosition_ = p;
        Moved();
    }
    /// World rotation about z in degrees (sum of the chain).
    float rotation() const;
    void SetRotation(float degrees);
    Vector3 eulerAngles() const { return {0.f, 0.f, rotation()}; }
    void SetEulerAngles(Vector3 e) { SetRotation(e.z); }
    /// Product of the scales along the chain.
    Vector3 lossyScale() const;

    Affine2 LocalMatrix() const {
        Settle();
        if (basisStale_) RebuildBasis();
        Affine2 m = local_;
        m.tx = localPosition_.x;
        m.ty = localPosition_.y;
        m.z = localPosition_.z;
        return m;
    }
    /// A root's is its local matrix; below, it is composed up the chain.
    Affine2 WorldMatrix() const {
        Settle();
        return parent_ ? ChainMatrix() : LocalMatrix();
    }
    Vector3 TransformPoint(Vector3 local) const { return WorldMatrix().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldMatrix().Inverse().Apply(world); }
    /// Direction of the local x axis in world space.
    Vector2 right() const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    /// One watcher and tag at a time: false (and nothing changes) when
    /// another, or the same with another tag, already watches this transform.
    bool Watch(TransformWatcher* watcher, uint32_t tag);
    /// Stops the watch of `watcher` with `tag`; nothing when it is not that one.
    void Unwatch(const TransformWatcher* watcher, uint32_t tag);
    const TransformWatcher* watcher() const { return watcher_; }

    /// Makes `source` the one that poses this transform: false (and nothing
    /// changes) when another already does.
    bool ClaimPose(PoseSource* source);
    /// Ends the claim of `source`; nothing when it is not the claiming one.
    void ReleasePose(const PoseSource* source);
    const PoseSource* poseSource() const { return poser_; }

    /// Starts fetching what a placement query reads (the local values and
    /// the cached matrices) into the cache, for loops over many transforms.
    void Prefetch() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&local_);
    }

private:
    // Writes a pending pose of the claiming source.
    void Settle() const {
        if (poser_ && poser_->posePending_) poser_->ApplyPose();
    }
    void Moved() {
        version_ = ++clock_;
        if (watcher_) watcher_->TransformChanged(watchTag_);
    }
    // One value of a pose; `turned` when it is a rotation or a scale.
    void Pose(float& field, float v, uint64_t& tick, bool turned) {
        Settle();
        field = v;
        version_ = tick;
        if (turned) basisStale_ = true;
        if (watcher_) {
            watcher_->TransformChanged(watchTag_);
            tick = ++clock_;
        }
    }
    void Turned() {
        version_ = ++clock_;
        basisStale_ = true;
        if (watcher_) watcher_->TransformChanged(watchTag_);
    }

    Affine2 ChainMatrix() const;
    void RebuildBasis() const;

    // What a pose writes and a chain's check reads comes first, together.
    Transform* parent_ = nullptr;
    uint64_t version_ = 1;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    TransformWatcher* watcher_ = nullptr;
    PoseSource* poser_ = nullptr;
    uint32_t watchTag_ = 0;
    mutable bool basisStale_ = true;
    Vector3 localScale_{1.f, 1.f, 1.f};
    GameObject& owner_;
    mutable uint64_t worldAt_ = 0;
    mutable Affine2 local_;  // rotation and scale part valid unless basisStale_
    mutable Affine2 world_;  // valid while no transform of the chain is newer than worldAt_
    static inline uint64_t clock_ = 1;
};

}  // namespace eng
