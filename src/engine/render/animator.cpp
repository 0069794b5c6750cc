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

// Stands for the keys of a track that has none: its value is 0 and it shows no sprite.
const AnimKey kNoKey{};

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

// Two tracks whose keys fall at the same times, bit for bit, find the same
// keys for any time, so they can share one search.
bool SameTimes(const std::vector<AnimKey>& a, const std::vector<AnimKey>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i].time, &b[i].time, sizeof(float)) != 0) return false;
    return true;
}
}  // namespace

const AnimClip* AnimatorController::Find(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

Animator::~Animator() {
    // The parts that stay (an animator removed from a living figure) keep
    // the last pose, as they would have had it written at once.
    if (posePending_) ApplyPose();
    ReleaseTargets();
}

void Animator::ReleaseTargets() {
    for (const Target& tg : targets_)
        if (tg.transform) tg.transform->ReleasePose(this);
}

void Animator::PoseTargetGone(const Transform& t) {
    for (Target& tg : targets_)
        if (tg.transform == &t) tg.transform = nullptr;
}

void Animator::Awake() {
    Bind();
    if (controller && clip_ == nullptr && !controller->defaultState.empty()) Play(controller->defaultState);
}

void Animator::Bind() {
    if (posePending_) ApplyPose();
    ReleaseTargets();
    bound_ = true;
    claimed_ = true;
    clipRanges_.clear();
    runs_.clear();
    targets_.clear();
    lines_.clear();
    boundController_ = controller;
    if (!controller) return;
    struct Bound {
        Target target;
        AnimProperty property;
        bool constant;
        uint16_t line;
    };
    std::vector<Bound> bound;
    std::vector<const std::vector<AnimKey>*> lineKeys;  // the keys each line of the clip was made for
    for (const auto& clip : controller->clips) {
        ClipRange range;
        range.firstRun = static_cast<uint32_t>(runs_.size());
        range.firstLine = static_cast<uint32_t>(lines_.size());
        bound.clear();
        lineKeys.clear();
        for (const auto& tr : clip.tracks) {
            GameObject* o = tr.path.empty() ? &gameObject() : gameObject().FindChild(tr.path);
            if (!o) continue;  // nothing to move
            Bound b{};
            b.target.transform = &o->transform();
            // Another animator's part is written at once, after that one's pending pose.
            if (!o->transform().ClaimPose(this)) claimed_ = false;
            b.target.renderer = o->GetComponent<SpriteRenderer>();
            if (tr.property == AnimProperty::Alpha || tr.property == AnimProperty::SpriteFrame) range.renderers = true;
            b.target.keys = tr.keys.empty() ? &kNoKey : tr.keys.data();
            b.property = tr.property;
            b.constant = Constant(tr.keys);
            if (!b.constant) {
                size_t k = 0;
                while (k < lineKeys.size() && !SameTimes(*lineKeys[k], tr.keys)) ++k;
                if (k == lineKeys.size()) {
                    Line ln;
                    ln.keys = b.target.keys;
                    ln.count = static_cast<uint32_t>(tr.keys.size());
                    ln.cursor = InTimeOrder(tr.keys) ? 1 : -1;
                    lines_.push_back(ln);
                    lineKeys.push_back(&tr.keys);
                }
                b.line = static_cast<uint16_t>(range.firstLine + k);
            }
            bound.push_back(b);
        }
        // Gathered into runs, unless two tracks move the same property of one
        // part: then the later must still be written last, so they stay in order.
        bool shared = false;
        for (size_t i = 0; i < bound.size() && !shared; ++i)
            for (size_t j = i + 1; j < bound.size() && !shared; ++j)
                shared =
                    bound[i].target.transform == bound[j].target.transform && bound[i].property == bound[j].property;
        if (!shared)
            std::stable_sort(bound.begin(), bound.end(), [](const Bound& x, const Bound& y) {
                if (x.constant != y.constant) return x.constant;
                if (!x.constant && x.line != y.line) return x.line < y.line;
                return x.property < y.property;
            });
        for (const Bound& b : bound) {
            if (runs_.size() > range.firstRun) {
                Run& last = runs_.back();
                if (last.constant == b.constant && last.property == b.property && (b.constant || last.line == b.line)) {
                    ++last.count;
                    targets_.push_back(b.target);
                    continue;
                }
            }
            Run run;
            run.first = static_cast<uint32_t>(targets_.size());
            run.count = 1;
            run.line = b.line;
            run.property = b.property;
            run.constant = b.constant;
            runs_.push_back(run);
            targets_.push_back(b.target);
        }
        range.runs = static_cast<uint32_t>(runs_.size()) - range.firstRun;
        range.lines = static_cast<uint32_t>(lines_.size()) - range.firstLine;
        clipRanges_.push_back(range);
    }
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!bound_) Bind();
    // The pose of the state that ends lands first: parts the next one does
    // not move keep it.
    if (posePending_) ApplyPose();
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
    length_ = clip_->length;
    loop_ = clip_->loop;
    clipRenderers_ =
        static_cast<size_t>(clipIndex_) < clipRanges_.size() && clipRanges_[static_cast<size_t>(clipIndex_)].renderers;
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
    if (loop_ && length_ > 0.f && !(std::fabs(time_) < length_))
        time_ = std::fmod(time_, length_);
    else if (time_ > length_)
        time_ = length_;
    if (claimed_ && watchedTargets_ == 0 && !clipRenderers_)
        posePending_ = true;  // written when a part is next read or written
    else
        Sample();
}

// Finds where `t` falls on the line's keys when it left the segment it was
// in (Sample keeps to that segment while it can): at or before the first key its
// value, then between the key before `t` and the first key after it, past
// the last key its value. Animation time mostly moves a little forwards, so
// the search starts where the previous one ended and steps back or on (keys
// in time order make the answer the same as a search from the start).
void Animator::Locate(Line& ln, float t) {
    const AnimKey* keys = ln.keys;
    const size_t n = ln.count;
    if (n == 0 || t <= keys[0].time) {
        ln.at = 0;
        ln.between = false;
        return;
    }
    size_t i = 1;
    if (ln.cursor >= 0) {
        i = std::clamp<size_t>(static_cast<size_t>(ln.cursor), 1, n);
        while (i > 1 && t < keys[i - 1].time) --i;
        while (i < n && !(t < keys[i].time)) ++i;
        ln.cursor = static_cast<int>(i);
    } else {
        while (i < n && !(t < keys[i].time)) ++i;
    }
    if (i == n) {
        ln.at = static_cast<uint32_t>(n - 1);
        ln.between = false;
        ln.inSegment = false;
        return;
    }
    const AnimKey& a = keys[i - 1];
    const AnimKey& b = keys[i];
    const float span = b.time - a.time;
    ln.at = static_cast<uint32_t>(i);
    ln.between = true;
    ln.f = span > 0.f ? (t - a.time) / span : 0.f;
    ln.inSegment = ln.cursor >= 0;
    ln.segment = ln.at;
    ln.t0 = a.time;
    ln.t1 = b.time;
    ln.span = span;
    // At the first key's time and before, the first key's value answers, so
    // the copy takes over only after it.
    ln.lo = a.time > keys[0].time ? a.time : std::nextafter(a.time, INFINITY);
}

void Animator::Sample() {
    posePending_ = false;
    Pose();
}

void Animator::ApplyPose() { Sample(); }

void Animator::Pose() {
    if (!clip_ || clipIndex_ < 0 || static_cast<size_t>(clipIndex_) >= clipRanges_.size()) return;
    const ClipRange& range = clipRanges_[static_cast<size_t>(clipIndex_)];
    const float now = time_;
    Line* lines = lines_.data() + range.firstLine;
    for (uint32_t k = 0; k < range.lines; ++k) {
        Line& ln = lines[k];
        if (ln.inSegment && now >= ln.lo && now < ln.t1) {
            // Still between the same two keys (their span is above zero
            // there); a sample held at either end since then left them in place.
            ln.at = ln.segment;
            ln.between = true;
            ln.f = (now - ln.t0) / ln.span;
        } else {
            Locate(ln, now);
        }
    }
    uint64_t tick = Transform::PoseTick();
    const Run* runs = runs_.data() + range.firstRun;
    for (uint32_t r = 0; r < range.runs; ++r) {
        const Run& run = runs[r];
        const Target* tg = targets_.data() + run.first;
        const Target* const end = tg + run.count;
        if (run.constant) {
            for (; tg != end; ++tg) {
                if (!tg->transform) continue;  // its part went
                const float v = tg->keys[0].value;
                // Written once: a part that already holds the value is left as
                // it is, so the world placements below it stay valid.
                if (!Holds(*tg, run.property, v)) Write(*tg, run.property, v, tg->keys[0].sprite, tick);
            }
            continue;
        }
        const Line& ln = lines_[run.line];
        const uint32_t at = ln.at;
        if (!ln.between) {
            for (; tg != end; ++tg)
                if (tg->transform) Write(*tg, run.property, tg->keys[at].value, tg->keys[at].sprite, tick);
            continue;
        }
        // Between keys at-1 and at: the part's value from the line's fraction.
        const float f = ln.f;
        auto value = [at, f](const Target& t) {
            const AnimKey& a = t.keys[at - 1];
            const AnimKey& b = t.keys[at];
            return a.value + (b.value - a.value) * f;
        };
        switch (run.property) {
            case AnimProperty::Rotation:
                for (; tg != end; ++tg)
                    if (tg->transform) tg->transform->PoseLocalRotation(value(*tg), tick);
                break;
            case AnimProperty::PosY:
                for (; tg != end; ++tg)
                    if (tg->transform) tg->transform->PoseLocalY(value(*tg), tick);
                break;
            default:
                // sprite frames hold until the next key
                for (; tg != end; ++tg)
                    if (tg->transform) Write(*tg, run.property, value(*tg), tg->keys[at - 1].sprite, tick);
                break;
        }
    }
}

void Animator::Write(const Target& tg, AnimProperty property, float v, const Sprite* spr, uint64_t& tick) {
    Transform& t = *tg.transform;
    switch (property) {
        case AnimProperty::PosX:
            t.PoseLocalX(v, tick);
            break;
        case AnimProperty::PosY:
            t.PoseLocalY(v, tick);
            break;
        case AnimProperty::Rotation:
            t.PoseLocalRotation(v, tick);
            break;
        case AnimProperty::ScaleX:
            t.PoseLocalScaleX(v, tick);
            break;
        case AnimProperty::ScaleY:
            t.PoseLocalScaleY(v, tick);
            break;
        case AnimProperty::Alpha:
            if (tg.renderer) tg.renderer->color.a = v;
            break;
        case AnimProperty::SpriteFrame:
            if (tg.renderer && spr) tg.renderer->sprite = spr;
            break;
    }
}

// True when the target's property already has exactly `v` (bit for bit, so
// -0 and NaN are written again); sprites and alpha are always written.
bool Animator::Holds(const Target& tg, AnimProperty property, float v) {
    const Transform& t = *tg.transform;
    float now;
    switch (property) {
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
