#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {
const std::string kNoState;

float Evaluate(const std::vector<AnimKey>& keys, float t, const Sprite** sprite) {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().time) {
        *sprite = keys.front().sprite;
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const AnimKey& a = keys[i - 1];
            const AnimKey& b = keys[i];
            *sprite = a.sprite;  // sprite frames hold until the next key
            const float span = b.time - a.time;
            const float f = span > 0.f ? (t - a.time) / span : 0.f;
            return a.value + (b.value - a.value) * f;
        }
    }
    *sprite = keys.back().sprite;
    return keys.back().value;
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
    if (clip_->loop && clip_->length > 0.f) time_ = std::fmod(time_, clip_->length);
    else if (time_ > clip_->length) time_ = clip_->length;
    Sample();
}

void Animator::Sample() {
    if (!clip_ || clipIndex_ < 0 || static_cast<size_t>(clipIndex_) >= targets_.size()) return;
    const auto& ts = targets_[static_cast<size_t>(clipIndex_)];
    for (size_t i = 0; i < clip_->tracks.size() && i < ts.size(); ++i) {
        const AnimTrack& tr = clip_->tracks[i];
        const Target& tg = ts[i];
        if (!tg.transform) continue;
        const Sprite* spr = nullptr;
        const float v = Evaluate(tr.keys, time_, &spr);
        Transform& t = *tg.transform;
        switch (tr.property) {
            case AnimProperty::PosX: { auto p = t.localPosition(); p.x = v; t.SetLocalPosition(p); break; }
            case AnimProperty::PosY: { auto p = t.localPosition(); p.y = v; t.SetLocalPosition(p); break; }
            case AnimProperty::Rotation: t.SetLocalRotation(v); break;
            case AnimProperty::ScaleX: { auto s = t.localScale(); s.x = v; t.SetLocalScale(s); break; }
            case AnimProperty::ScaleY: { auto s = t.localScale(); s.y = v; t.SetLocalScale(s); break; }
            case AnimProperty::Alpha:
                if (tg.renderer) tg.renderer->color.a = v;
                break;
            case AnimProperty::SpriteFrame:
                if (tg.renderer && spr) tg.renderer->sprite = spr;
                break;
        }
    }
}

}  // namespace eng
