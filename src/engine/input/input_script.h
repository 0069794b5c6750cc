#pragma once
// Timed touches and keys read from a text file, one event per line:
//   2.0 tap 640 360      2.5 down 900 300    2.6 move 910 320
//   4.0 up 910 320       3.5 key space       # comments and blank lines
// Times are seconds of real time since start (finite, 0 to 86400); positions are pixels of a
// 1280x720 screen (scaled to the real screen when played back).
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace eng {

struct ScriptEvent {
    enum class Type { Tap, Down, Move, Up, Key } type = Type::Tap;
    double time = 0.0;
    Vector2 pos{};
    Key key = Key::None;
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
    bool finished() const { return next_ >= events_.size() && !tapPending_; }
    void Rewind() {
        next_ = 0;
        tapPending_ = false;
    }

private:
    Vector2 Scale(Vector2 p, const Input& input) const;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    bool tapPending_ = false;
    Vector2 tapPos_{};
};

}  // namespace eng
