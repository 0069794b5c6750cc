#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {
const std::string kNoState;

// The value at `t`: before the first key its value, then linear between the
// key before `t` and the first key after it, past the last key its value.
// `cursor` is where the previous call found that first key after: animation
// time mostly moves a little forwards, so the search starts there and steps
// back or on (keys in time order make the answer the same as a search from
// the start); a negative cursor searches from the start.
float Evaluate(const AnimKey* keys, size_t n, float t, const Sprite** sprite, int& cursor) {
    if (n == 0) return 0.f;
    if (t <= keys[0].time) {
        *sprite = keys[0].sprite;
        return keys[0].value;
    }
    size_t i = 1;
    if (cursor >= 0) {
        i = std::clamp<size_t>(static_cast<size_t>(cursor), 1, n);
        // Mostly still between the same two keys.
        if (!(i < n && t < keys[i].time && !(t < keys[i - 1].time))) {
            while (i > 1 && t < keys[i - 1].time) --i;
            while (i < n && !(t < keys[i].time)) ++i;
            cursor = static_cast<int>(i);
        }
    } else {
        while (i < n && !(t < keys[i].time)) ++i;
    }
    if (i < n) {
        const AnimKey& a = keys[i - 1];
        const AnimKey& b = keys[i];
        *sprite = a.sprite;  // sprite frames hold until the next key
        const float span = b.time - a.time;
        const float f = span > 0.f ? (t - a.time) / span : 0.f;
        return a.value + (b.value - a.value) * f;
    }
    *sprite = keys[n - 1].sprite;
    return keys[n - 1].value;
}

bool InTimeOrder(const std::vector<AnimKey>& keys) {
    for (size_t i = 1; i < keys.size(); ++i)
        if (!(keys[i - 1].time <= keys[i].time)) return false;
    return true;
}

// One value and one sprite throughout; the interpolation then gives that value
// exactly (a finite value minus itself is 0), except that it turns -0 into +0.
bool Constant(const std::vector<AnimKey>& keys) {
    if (keys.empty() || !std::isfinite(keys.front().value) ||
        (keys.front().value == 0.f && std::signbit(keys.front().value)))
        return false;
    for (const AnimKey& k : keys)
        if (std::memcmp(&k.value, &keys.front().value, sizeof(float)) != 0 ||  // the same bits
            k.sprite != keys.front().sprite || !std::isfinite(k.time))
            return false;
    return true;
}
}  // namespace

const AnimClip* AnimatorController::Find(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::Awake() {
    Bind();
    if (controller && clip_ == nullptr && !controller->defaultState.empty()) Play(controller->defaultState);
}

void Animator::Bind() {
    bound_ = true;
    targets_.clear();
    boundController_ = controller;
    if (!controller) return;
    for (const auto& clip : controller->clips) {
        std::vector<Target> ts;
        for (const auto& tr : clip.tracks) {
            GameObject* o = tr.path.empty() ? &gameObject() : gameObject().FindChild(tr.path);
            Target t;
            if (o) {
                t.transform = &o->transform();
                t.renderer = o->GetComponent<SpriteRenderer>();
            }
            t.keys = tr.keys.data();
            t.count = static_cast<uint32_t>(tr.keys.size());
            t.property = tr.property;
            t.cursor = InTimeOrder(tr.keys) ? 1 : -1;
            t.constant = Constant(tr.keys);
            ts.push_back(t);
        }
        targets_.push_back(std::move(ts));
    }
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!bound_) Bind();
    clip_ = nullptr;
    clipIndex_ = -1;
    if (!controller) return;
    for (size_t i = 0; i < controller->clips.size(); ++i)
        if (controller->clips[i].name == state) {
            clip_ = &controller->clips[i];
            clipIndex_ = static_cast<int>(i);
            break;
        }
    if (!clip_) return;
    time_ = clip_->length * normalizedTime;
    Sample();
}

void Animator::SetInteger(const std::string& name, int v) {
    for (auto& p : params_)
        if (p.first == name) {
            if (p.second == v) return;
            p.second = v;
            CheckTransitions();
            return;
        }
    params_.emplace_back(name, v);
    CheckTransitions();
}

int Animator::GetInteger(const std::string& name) const {
    for (const auto& p : params_)
        if (p.first == name) return p.second;
    return 0;
}

const std::string& Animator::currentState() const { return clip_ ? clip_->name : kNoState; }

float Animator::normalizedTime() const { return clip_ && clip_->length > 0.f ? time_ / clip_->length : 0.f; }

void Animator::CheckTransitions() {
    if (!controller) return;
    for (const auto& t : controller->transitions)
        if (GetInteger(t.parameter) == t.value && currentState() != t.toState) {
            Play(t.toState);
            return;
        }
}

void Animator::Update() {
    if (!clip_) return;
    time_ += world().deltaTime() * speed;
    // fmod gives back any time shorter than the clip unchanged.
    if (clip_->loop && clip_->length > 0.f && !(std::fabs(time_) < clip_->length))
        time_ = std::fmod(time_, clip_->length);
    else if (time_ > clip_->length)
        time_ = clip_->length;
    Sample();
}

void Animator::Sample() {
    if (!clip_ || clipIndex_ < 0 || static_cast<size_t>(clipIndex_) >= targets_.size()) return;
    const float now = time_;
    for (Target& tg : targets_[static_cast<size_t>(clipIndex_)]) {
        if (!tg.transform) continue;
        const Sprite* spr = nullptr;
        float v;
        if (tg.constant) {
            v = tg.keys[0].value;
            spr = tg.keys[0].sprite;
            // Written once: a part that already holds the value is left as it
            // is, so the world placements below it stay valid.
            if (Holds(tg, v)) continue;
        } else if (tg.inSegment && now >= tg.lo && now < tg.t1) {
            // Still between the same two keys: what Evaluate does there, from a
            // copy of them (the span is above zero there).
            spr = tg.sprite0;
            v = tg.v0 + tg.dv * ((now - tg.t0) / tg.span);
        } else {
            v = Evaluate(tg.keys, tg.count, now, &spr, tg.cursor);
            const size_t i = static_cast<size_t>(tg.cursor);
            tg.inSegment = tg.cursor >= 1 && i < tg.count;
            if (tg.inSegment) {
                const AnimKey& a = tg.keys[i - 1];
                const AnimKey& b = tg.keys[i];
                tg.t0 = a.time;
                tg.t1 = b.time;
                tg.span = b.time - a.time;
                tg.v0 = a.value;
                tg.dv = b.value - a.value;
                tg.sprite0 = a.sprite;
                // Evaluate answers the first key's value at its time and
                // before, so the copy takes over only after it.
                tg.lo = a.time > tg.keys[0].time ? a.time : std::nextafter(a.time, INFINITY);
            }
        }
        Transform& t = *tg.transform;
        switch (tg.property) {
            case AnimProperty::PosX: {
                auto p = t.localPosition();
                p.x = v;
                t.SetLocalPosition(p);
                break;
            }
            case AnimProperty::PosY: {
                auto p = t.localPosition();
                p.y = v;
                t.SetLocalPosition(p);
                break;
            }
            case AnimProperty::Rotation:
                t.SetLocalRotation(v);
                break;
            case AnimProperty::ScaleX: {
                auto s = t.localScale();
                s.x = v;
                t.SetLocalScale(s);
                break;
            }
            case AnimProperty::ScaleY: {
                auto s = t.localScale();
                s.y = v;
                t.SetLocalScale(s);
                break;
            }
            case AnimProperty::Alpha:
                if (tg.renderer) tg.renderer->color.a = v;
                break;
            case AnimProperty::SpriteFrame:
                if (tg.renderer && spr) tg.renderer->sprite = spr;
                break;
        }
    }
}

// True when the target's property already has exactly `v` (bit for bit, so
// -0 and NaN are written again); sprites and alpha are always written.
bool Animator::Holds(const Target& tg, float v) {
    const Transform& t = *tg.transform;
    float now;
    switch (tg.property) {
        case AnimProperty::PosX:
            now = t.localPosition().x;
            break;
        case AnimProperty::PosY:
            now = t.localPosition().y;
            break;
        case AnimProperty::Rotation:
            now = t.localRotation();
            break;
        case AnimProperty::ScaleX:
            now = t.localScale().x;
            break;
        case AnimProperty::ScaleY:
            now = t.localScale().y;
            break;
        default:
            return false;
    }
    return std::memcmp(&now, &v, sizeof(float)) == 0;  // the same bits: -0 and NaN as they are
}

}  // namespace eng
