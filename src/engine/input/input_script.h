#pragma once
// Timed touches and keys read from a text file, one event per line:
//   2.0 tap 640 360      2.5 down 900 300    2.6 move 910 320
//   4.0 up 910 320       3.5 key space       # comments and blank lines
//   1.0 pad connect      1.2 pad a press     1.3 pad right_trigger down
//   1.4 axis left_x 0.8  5.0 pad disconnect  (a press lets go on the next frame)
// Times are seconds of real time since start (finite, 0 to 86400); positions are pixels of a
// 1280x720 screen (scaled to the real screen when played back).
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
        PadConnect,
        PadDisconnect,
        PadPress,
        PadDown,
        PadUp,
        PadAxis
    } type = Type::Tap;
    double time = 0.0;
    Vector2 pos{};
    Key key = Key::None;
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
    double endTime() const { return events_.empty() ? 0.0 : events_.back().time; }

    /// Feeds every event due by `realTime` into `input`. A tap presses now and
    /// releases on the next call, so the game sees one frame of touch.
    void Feed(Input& input, double realTime);
    bool finished() const { return next_ >= events_.size() && !tapPending_ && pressPending_ == PadButton::Count; }
    void Rewind() {
        next_ = 0;
        tapPending_ = false;
        pressPending_ = PadButton::Count;
    }

private:
    Vector2 Scale(Vector2 p, const Input& input) const;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    bool tapPending_ = false;
    PadButton pressPending_ = PadButton::Count;
    Vector2 tapPos_{};
};

}  // namespace eng
