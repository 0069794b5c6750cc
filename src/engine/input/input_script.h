#pragma once
// Timed touches and keys read from a text file, one event per line:
//   2.0 tap 640 360      2.5 down 900 300    2.6 move 910 320
//   4.0 up 910 320       3.5 key space       # comments and blank lines
//   wait scene Weapon    (holds the lines after it until that scene is shown)
//   1.0 pad connect      1.2 pad a press     1.3 pad right_trigger down
//   1.4 axis left_x 0.8  5.0 pad disconnect  (a press lets go on the next frame)
// Times are seconds of real time (finite, 0 to 86400) since the start, or since the last
// `wait scene` was met, so a script does not depend on how long loading takes; positions
// are pixels of a 1280x720 screen (scaled to the real screen when played back).
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace eng {

struct ScriptEvent {
    enum class Type {
        Tap,
        Down,
        Move,
        Up,
        Key,
        WaitScene,
        PadConnect,
        PadDisconnect,
        PadPress,
        PadDown,
        PadUp,
        PadAxis
    } type = Type::Tap;
    double time = 0.0;  // since the start of its part of the script
    Vector2 pos{};
    Key key = Key::None;
    std::string scene;  // WaitScene: the scene to wait for
    PadButton button = PadButton::A;
    eng::PadAxis axis = eng::PadAxis::LeftX;
    float value = 0.f;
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
    bool finished() const { return next_ >= events_.size() && !tapPending_ && pressPending_ == PadButton::Count; }
    void Rewind() {
        next_ = 0;
        tapPending_ = false;
        pressPending_ = PadButton::Count;
        base_ = 0.0;
    }

private:
    Vector2 Scale(Vector2 p, const Input& input) const;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    bool tapPending_ = false;
    PadButton pressPending_ = PadButton::Count;
    Vector2 tapPos_{};
    double base_ = 0.0;  // real time at which the current part began
};

}  // namespace eng
