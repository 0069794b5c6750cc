#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

Vector2 Collider2D::Centre() const {
    const Transform& t = transform();
    return t.TransformPoint(Vector3(offset.x, offset.y, 0.f)).xy();
}

void Collider2D::OnEnable() {
    body_ = gameObject().GetComponent<Rigidbody2D>() != nullptr;
    world().physics().Add(this);
}

void Collider2D::OnDisable() { world().physics().Remove(this); }

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    // Test in the collider's own frame so rotated and scaled boxes work.
    const Affine2 inv = transform().WorldMatrix().Inverse();
    const Vector3 local = inv.Apply(Vector3(p.x, p.y, 0.f));
    return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

void BoxCollider2D::Bounds(Vector2& mn, Vector2& mx) const {
    const Affine2 m = transform().WorldMatrix();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    if (m.b == 0.f && m.c == 0.f) {
        // Not turned: two corners give both extremes. The same products and
        // sums as below (the zero terms add nothing), so the same bounds.
        const float x0 = m.a * (-hx + offset.x) + m.tx, x1 = m.a * (hx + offset.x) + m.tx;
        const float y0 = m.d * (-hy + offset.y) + m.ty, y1 = m.d * (hy + offset.y) + m.ty;
        mn = {std::min(x0, x1), std::min(y0, y1)};
        mx = {std::max(x0, x1), std::max(y0, y1)};
        return;
    }
    const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    mn = {1e30f, 1e30f};
    mx = {-1e30f, -1e30f};
    for (const Vector2& c : corners) {
        const Vector3 w = m.Apply(Vector3(c.x + offset.x, c.y + offset.y, 0.f));
        mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
        mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
    }
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
    const Vector3 s = transform().lossyScale();
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return (p - Centre()).sqrMagnitude() <= r * r;
}

void CircleCollider2D::Bounds(Vector2& mn, Vector2& mx) const {
    const Vector3 s = transform().lossyScale();
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vector2 c = Centre();
    mn = {c.x - r, c.y - r};
    mx = {c.x + r, c.y + r};
}

void Physics2D::Add(Collider2D* c) {
    if (c->index_ >= 0) return;
    if (c->id_ == 0) c->id_ = nextId_++;
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
}

void Physics2D::Remove(Collider2D* c) {
    if (c->index_ < 0) return;
    // Keep order (the last enabled is on top for point queries).
    colliders_.erase(colliders_.begin() + c->index_);
    for (size_t i = static_cast<size_t>(c->index_); i < colliders_.size(); ++i)
        colliders_[i]->index_ = static_cast<int>(i);
    c->index_ = -1;
}

Collider2D* Physics2D::OverlapPoint(Vector2 p) const {
    for (size_t i = colliders_.size(); i-- > 0;)
        if (colliders_[i]->OverlapPoint(p)) return colliders_[i];
    return nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) const {
    if (distance <= 0.f || direction.sqrMagnitude() == 0.f) {
        RaycastHit2D hit;
        hit.collider = OverlapPoint(origin);
        hit.point = origin;
        return hit;
    }
    // March along the ray in small steps: enough for the game's short queries.
    const Vector2 dir = direction.normalized();
    const int steps = std::max(1, static_cast<int>(distance / 0.02f));
    for (int i = 0; i <= steps; ++i) {
        const Vector2 p = origin + dir * (distance * static_cast<float>(i) / static_cast<float>(steps));
        if (Collider2D* c = OverlapPoint(p)) return RaycastHit2D{c, p};
    }
    return {};
}

bool Physics2D::Overlaps(const Extent& a, const Extent& b) {
    if (a.mx.x < b.mn.x || b.mx.x < a.mn.x || a.mx.y < b.mn.y || b.mx.y < a.mn.y) return false;
    if (a.circle && b.circle) {
        const float ra = (a.mx.x - a.mn.x) * 0.5f, rb = (b.mx.x - b.mn.x) * 0.5f;
        const Vector2 d = (a.mn + a.mx) * 0.5f - (b.mn + b.mx) * 0.5f;
        return d.sqrMagnitude() <= (ra + rb) * (ra + rb);
    }
    return true;
}

void Physics2D::RunContacts() {
    nextContacts_.clear();
    entered_.clear();
    const size_t n = colliders_.size();
    // Nothing moves during the scan: each collider's bounds once, not once per pair.
    extents_.resize(n);
    bodies_.clear();
    // Colliders and their transforms are scattered over the heap: ask for
    // them some colliders ahead, so the bounds do not wait for each in turn.
    constexpr size_t kAhead = 8, kTransformAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            const auto* next = reinterpret_cast<const char*>(colliders_[i + kAhead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);  // the collider's own fields, past the component's
        }
        if (i + kTransformAhead < n) colliders_[i + kTransformAhead]->transform().Prefetch();
        const Collider2D* c = colliders_[i];
        Extent& e = extents_[i];
        c->Bounds(e.mn, e.mx);
        e.circle = c->circle_;
        e.trigger = c->isTrigger;
        e.body = c->isBody();
        if (e.body) bodies_.push_back(static_cast<uint32_t>(i));
    }
    // A pair needs a trigger and a body, so a trigger that is not a body
    // only looks at the bodies; in index order, as a look at all would.
    // The tests have no effects, so the cheap ones on the array go first.
    for (size_t i = 0; i < n; ++i) {
        const Extent& te = extents_[i];
        if (!te.trigger) continue;
        Collider2D* t = colliders_[i];
        const bool all = te.body;
        const size_t count = all ? n : bodies_.size();
        for (size_t k = 0; k < count; ++k) {
            const size_t j = all ? k : bodies_[k];
            const Extent& oe = extents_[j];
            if (j == i || (!oe.body && !te.body)) continue;
            if (oe.trigger && j < i) continue;  // trigger pairs once
            if (!Overlaps(te, oe)) continue;
            Collider2D* o = colliders_[j];
            if (&o->gameObject() == &t->gameObject()) continue;
            const uint32_t lo = std::min(t->id_, o->id_), hi = std::max(t->id_, o->id_);
            const uint64_t key = (static_cast<uint64_t>(lo) << 32) | hi;
            nextContacts_.push_back(key);
            if (!std::binary_search(contacts_.begin(), contacts_.end(), key)) entered_.emplace_back(t, o);
        }
    }
    std::sort(nextContacts_.begin(), nextContacts_.end());
    contacts_.swap(nextContacts_);
    // Callbacks after the scan: a handler may enable or disable colliders.
    for (size_t k = 0; k < entered_.size(); ++k) {
        auto [t, o] = entered_[k];
        if (t->index_ < 0 || o->index_ < 0) continue;
        GameObject& to = t->gameObject();
        GameObject& oo = o->gameObject();
        for (size_t c = 0; c < to.componentCount(); ++c)
            if (to.component(c)->isActiveAndEnabled()) to.component(c)->OnTriggerEnter2D(*o);
        if (o->index_ < 0 || t->index_ < 0) continue;
        for (size_t c = 0; c < oo.componentCount(); ++c)
            if (oo.component(c)->isActiveAndEnabled()) oo.component(c)->OnTriggerEnter2D(*t);
    }
}

}  // namespace eng
