#include "engine/core/transform.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace eng {

Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.z = z + o.z;
    return r;
}

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    Affine2 r;
    if (std::fabs(det) < 1e-12f) {
        r.tx = -tx;
        r.ty = -ty;
        r.z = -z;
        return r;
    }
    const float inv = 1.f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.z = -z;
    return r;
}

void Transform::RebuildBasis() const {
    const float rad = localEuler_.z * mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    local_.a = cs * localScale_.x;
    local_.b = sn * localScale_.x;
    local_.c = -sn * localScale_.y;
    local_.d = cs * localScale_.y;
    basisStale_ = false;
}

Affine2 Transform::ChainMatrix() const {
    if (worldAt_ != 0) {
        bool fresh = version_ <= worldAt_;
        // A pending pose lands before its transform's version is read (only
        // its own source can pose a transform, so one settled below stays
        // so); those above a stale one land as the chain is composed.
        for (const Transform* p = parent_; fresh && p; p = p->parent_) {
            p->Settle();
            fresh = p->version_ <= worldAt_;
        }
        if (fresh) return world_;
    }
    // Composed from this transform outwards, as it always was, so the
    // numbers are the same to the last bit.
    Affine2 m = LocalMatrix();
    for (Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    world_ = m;
    worldAt_ = clock_;
    return m;
}

float Transform::rotation() const {
    float r = localRotation();
    for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation();
    return r;
}

void Transform::SetRotation(float degrees) {
    Settle();
    Transform* p = parent();
    localEuler_.z = p ? degrees - p->rotation() : degrees;
    Turned();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale();
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale());
    return s;
}

bool Transform::Watch(TransformWatcher* watcher, uint32_t tag) {
    if (watcher_ && (watcher_ != watcher || watchTag_ != tag)) return false;
    if (!watcher_ && poser_) {
        // Watched from now on: the pose is written as it changes.
        Settle();
        ++poser_->watchedTargets_;
    }
    watcher_ = watcher;
    watchTag_ = tag;
    return true;
}

void Transform::Unwatch(const TransformWatcher* watcher, uint32_t tag) {
    if (watcher_ != watcher || watchTag_ != tag) return;
    if (poser_) --poser_->watchedTargets_;
    watcher_ = nullptr;
    watchTag_ = 0;
}

bool Transform::ClaimPose(PoseSource* source) {
    if (poser_) return poser_ == source;
    poser_ = source;
    if (watcher_) ++source->watchedTargets_;
    return true;
}

void Transform::ReleasePose(const PoseSource* source) {
    if (!poser_ || poser_ != source) return;
    Settle();
    if (watcher_) --poser_->watchedTargets_;
    poser_ = nullptr;
}

Vector2 Transform::right() const {
    const float rad = rotation() * mathf::Deg2Rad;
    return {std::cos(rad), std::sin(rad)};
}

}  // namespace eng
