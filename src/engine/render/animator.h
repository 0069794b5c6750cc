#pragma once
// Named animation states. A clip moves properties of the animated object or
// of its children (found by path once, when the animator wakes): position,
// rotation, scale, colour alpha, or the sprite shown. Parameters (bool/int)
// drive transitions from any state, as the game's animator graphs do.
//
// A pose that moves only transforms is written when somebody next looks at
// one of them (see PoseSource), so a frame that draws nothing and asks
// nothing of a figure's parts leaves them untouched.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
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

class Animator final : public Component, private PoseSource {
public:
    Animator() = default;
    ~Animator() override;
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    float speed = 1.f;

private:
    // What an update reads, on one line after the component's own.
    const AnimClip* clip_ = nullptr;
    int clipIndex_ = -1;
    float time_ = 0.f;
    float length_ = 0.f;  // the clip's, copied when it starts
    bool loop_ = false;
    bool clipRenderers_ = false;  // the clip's, copied when it starts
    bool claimed_ = false;        // every target's pose is this animator's to write, so it may wait

public:
    std::shared_ptr<const AnimatorController> controller;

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
    /// True while the pose of the last update waits for a reader (tests).
    bool pending() const { return posePending(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // Tracks whose keys fall at the same times (every part of a walk cycle)
    // share one line: one key search and one interpolation fraction per
    // sample, whatever the number of tracks on it.
    struct Line {
        const AnimKey* keys = nullptr;  // the first track's (the others' times are the same)
        uint32_t count = 0;
        // Where the last search ended (the key after the sample), so the next
        // one starts there; -1 for keys out of time order (searched from the start).
        int cursor = 1;
        // The sample: between keys at-1 and at with fraction f, or key `at` held.
        uint32_t at = 0;
        bool between = false;
        float f = 0.f;
        // The segment the last search found: it answers for times from `lo`
        // (its first key's time, or just after it for the clip's first key)
        // up to t1 without a search.
        bool inSegment = false;
        uint32_t segment = 0;  // its second key
        float lo = 0.f, t0 = 0.f, t1 = 0.f, span = 0.f;
    };
    // One per track that found its object.
    struct Target {
        Transform* transform = nullptr;
        SpriteRenderer* renderer = nullptr;
        const AnimKey* keys = nullptr;  // the track's, in the bound controller
    };
    // Targets next to each other that move one property along one line (or
    // hold one value each: constant), written in one loop.
    struct Run {
        uint32_t first = 0, count = 0;  // into targets_
        uint16_t line = 0;              // into lines_
        AnimProperty property = AnimProperty::Rotation;
        // Every key of each of its tracks holds the same value and sprite: no line.
        bool constant = false;
    };
    // A clip's runs and lines, as ranges of the lists.
    struct ClipRange {
        uint32_t firstRun = 0, runs = 0, firstLine = 0, lines = 0;
        bool renderers = false;  // it moves alpha or sprites, which are read without asking
    };
    void ApplyPose() override;
    void PoseTargetGone(const Transform& t) override;
    void Pose();
    void ReleaseTargets();
    static bool Holds(const Target& tg, AnimProperty property, float v);
    static void Write(const Target& tg, AnimProperty property, float v, const Sprite* spr, uint64_t& tick);
    static void Locate(Line& ln, float t);
    void Bind();
    void CheckTransitions();
    std::vector<ClipRange> clipRanges_;
    std::vector<Run> runs_;
    std::vector<Target> targets_;
    std::vector<Line> lines_;
    std::shared_ptr<const AnimatorController> boundController_;  // keeps the keys above alive
    std::vector<std::pair<std::string, int>> params_;
    bool bound_ = false;
};

}  // namespace eng
