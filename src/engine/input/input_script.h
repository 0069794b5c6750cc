#pragma once
// Timed touches and keys read from a text file, one event per line:
//   2.0 tap 640 360      2.5 down 900 300    2.6 move 910 320
//   4.0 up 910 320       3.5 key space       # comments and blank lines
//   wait scene Weapon    (holds the lines after it until that scene is shown)
// Times are seconds of real time (finite, 0 to 86400) since the start, or since the last
// `wait scene` was met, so a script does not depend on how long loading takes; positions
// are pixels of a 1280x720 screen (scaled to the real screen when played back).
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace eng {

struct ScriptEvent {
    enum class Type { Tap, Down, Move, Up, Key, WaitScene } type = Type::Tap;
    double time = 0.0;  // since the start of its part of the script
    Vector2 pos{};
    Key key = Key::None;
    std::string scene;  // WaitScene: the scene to wait for
};

class InputScript {
public:
    /// Parses script text; on a bad line returns false with "line N: why" in `error`.
    bool Parse(const std::string& text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    const std::vector<ScriptEvent>& events() const { return events_; }
    /// Real time of the last event; final once every wait has been met.
    double endTime() const { return events_.empty() ? 0.0 : base_ + events_.back().time; }

    /// Feeds every event due by `realTime` into `input`. A tap presses now and
    /// releases on the next call, so the game sees one frame of touch. A wait
    /// holds everything after it until `scene` is the one asked for.
    void Feed(Input& input, double realTime, const std::string& scene = {});
    bool finished() const { return next_ >= events_.size() && !tapPending_; }
    void Rewind() {
        next_ = 0;
        tapPending_ = false;
        base_ = 0.0;
    }

private:
    Vector2 Scale(Vector2 p, const Input& input) const;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    bool tapPending_ = false;
    Vector2 tapPos_{};
    double base_ = 0.0;  // real time at which the current part began
};

}  // namespace eng
