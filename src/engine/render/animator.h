#pragma once
// Named animation states. A clip moves properties of the animated object or
// of its children (found by path once, when the animator wakes): position,
// rotation, scale, colour alpha, or the sprite shown. Parameters (bool/int)
// drive transitions from any state, as the game's animator graphs do.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer;
class Transform;

enum class AnimProperty { PosX, PosY, Rotation, ScaleX, ScaleY, Alpha, SpriteFrame };

struct AnimKey {
    float time = 0.f;
    float value = 0.f;
    const Sprite* sprite = nullptr;  // SpriteFrame tracks
};

struct AnimTrack {
    std::string path;  // child path below the animator's object; empty = itself
    AnimProperty property = AnimProperty::Rotation;
    std::vector<AnimKey> keys;  // sorted by time; values interpolate linearly
};

struct AnimClip {
    std::string name;
    float length = 1.f;
    bool loop = true;
    std::vector<AnimTrack> tracks;
};

/// A condition on a parameter that sends the animator to a state.
struct AnimTransition {
    std::string parameter;
    int value = 0;  // bools compare as 0/1
    std::string toState;
};

struct AnimatorController {
    std::vector<AnimClip> clips;
    std::string defaultState;
    std::vector<AnimTransition> transitions;
    const AnimClip* Find(const std::string& name) const;
};

class Animator final : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.f;

    /// Starts a state at a normalised time (0 = its beginning). An unknown
    /// name stops animating (the pose stays as it is).
    void Play(const std::string& state, float normalizedTime = 0.f);
    void SetBool(const std::string& name, bool v) { SetInteger(name, v ? 1 : 0); }
    void SetInteger(const std::string& name, int v);
    bool GetBool(const std::string& name) const { return GetInteger(name) != 0; }
    int GetInteger(const std::string& name) const;
    const std::string& currentState() const;
    float normalizedTime() const;
    /// Applies the current pose now (builders and tests).
    void Sample();

protected:
    void Awake() override;
    void Update() override;

private:
    // One per track of a clip, with what sampling it needs side by side.
    struct Target {
        Transform* transform = nullptr;
        SpriteRenderer* renderer = nullptr;
        const AnimKey* keys = nullptr;  // the track's, in the bound controller
        uint32_t count = 0;
        AnimProperty property = AnimProperty::Rotation;
        // Where the last sample fell (the key after it), so the next one
        // starts there; -1 for keys out of time order (searched from the start).
        int cursor = 1;
        // Every key holds the same value and sprite: no search at all.
        bool constant = false;
        // The two keys the last sample fell between (when it fell between
        // two): their times, span, first value and rise; the copy answers
        // for times from `lo` (the first key's time, or just after it for the
        // first two keys) up to t1.
        bool inSegment = false;
        float lo = 0.f, t0 = 0.f, t1 = 0.f, span = 0.f, v0 = 0.f, dv = 0.f;
        const Sprite* sprite0 = nullptr;
    };
    static bool Holds(const Target& tg, float v);
    void Bind();
    void CheckTransitions();
    const AnimClip* clip_ = nullptr;
    int clipIndex_ = -1;
    float time_ = 0.f;
    std::vector<std::vector<Target>> targets_;                   // per clip, per track
    std::shared_ptr<const AnimatorController> boundController_;  // keeps the keys above alive
    std::vector<std::pair<std::string, int>> params_;
    bool bound_ = false;
};

}  // namespace eng
