#pragma once
// 2D physics queries: box and circle colliders with a trigger flag (the tag is
// the object's), the collider at a point, a zero-length ray from a point,
// and trigger-enter contacts between bodies and trigger areas.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset{};
    /// True when a world point lies inside.
    virtual bool OverlapPoint(Vector2 p) const = 0;
    /// World-space bounding box (min, max).
    virtual void Bounds(Vector2& mn, Vector2& mx) const = 0;
    uint32_t id() const { return id_; }
    /// A body (the object carries a Rigidbody2D) raises trigger contacts.
    bool isBody() const { return body_; }

protected:
    Collider2D() = default;
    /// Circles overlap circles by distance, not by their bounds.
    explicit Collider2D(bool circle) : circle_(circle) {}
    void OnEnable() override;
    void OnDisable() override;
    Vector2 Centre() const;

private:
    friend class Physics2D;
    uint32_t id_ = 0;
    int index_ = -1;
    bool body_ = false;
    bool circle_ = false;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1.f, 1.f};
    bool OverlapPoint(Vector2 p) const override;
    void Bounds(Vector2& mn, Vector2& mx) const override;
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(true) {}
    float radius = 0.5f;
    bool OverlapPoint(Vector2 p) const override;
    void Bounds(Vector2& mn, Vector2& mx) const override;
};

/// Marks its object as a moving body for trigger contacts (kinematic: no forces).
class Rigidbody2D final : public Component {};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    Physics2D() { colliders_.reserve(256); }
    /// The collider containing `p`; with several, the one enabled last (drawn on top).
    Collider2D* OverlapPoint(Vector2 p) const;
    /// A ray of length `distance` from `origin`; distance 0 tests the point alone.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 0.f) const;
    /// Finds new body/trigger overlaps and calls OnTriggerEnter2D on both sides.
    void RunContacts();
    size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Collider2D;
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    // A collider as the scan sees it, read once: the pair tests then walk
    // this array, not the colliders scattered over the heap.
    struct Extent {
        Vector2 mn, mx;
        bool circle;
        bool trigger;
        bool body;
    };
    static bool Overlaps(const Extent& a, const Extent& b);

    std::vector<Collider2D*> colliders_;
    // Per scan, kept for their capacity: every collider's bounds, and the bodies in order.
    std::vector<Extent> extents_;
    std::vector<uint32_t> bodies_;
    std::vector<uint64_t> contacts_, nextContacts_;
    std::vector<std::pair<Collider2D*, Collider2D*>> entered_;
    uint32_t nextId_ = 1;
};

}  // namespace eng
