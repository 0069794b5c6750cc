#include "engine/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/resources/file_util.h"

namespace eng {

bool InputScript::Parse(const std::string& text, std::string& error) {
    events_.clear();
    Rewind();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::string timeText;
        if (!(ls >> timeText)) continue;  // blank
        ScriptEvent ev;
        try {
            size_t used = 0;
            ev.time = std::stod(timeText, &used);
            // stod also takes "nan" and "inf": such an event never comes due, and the run
            // that waits for the script's end would never stop.
            if (used != timeText.size() || !std::isfinite(ev.time) || ev.time < 0) throw std::invalid_argument("time");
        } catch (const std::exception&) {
            error = "line " + std::to_string(lineNo) + ": '" + timeText + "' is not a time in seconds";
            return false;
        }
        std::string verb;
        if (!(ls >> verb)) {
            error = "line " + std::to_string(lineNo) + ": missing event (tap, down, move, up or key)";
            return false;
        }
        if (verb == "key") {
            std::string name;
            if (!(ls >> name) || (ev.key = KeyFromName(name.c_str())) == Key::None) {
                error = "line " + std::to_string(lineNo) + ": unknown key '" + name + "'";
                return false;
            }
            ev.type = ScriptEvent::Type::Key;
        } else {
            if (verb == "tap") ev.type = ScriptEvent::Type::Tap;
            else if (verb == "down") ev.type = ScriptEvent::Type::Down;
            else if (verb == "move") ev.type = ScriptEvent::Type::Move;
            else if (verb == "up") ev.type = ScriptEvent::Type::Up;
            else {
                error = "line " + std::to_string(lineNo) + ": unknown event '" + verb + "'";
                return false;
            }
            if (!(ls >> ev.pos.x >> ev.pos.y)) {
                error = "line " + std::to_string(lineNo) + ": '" + verb + "' needs x and y pixels";
                return false;
            }
        }
        std::string extra;
        if (ls >> extra) {
            error = "line " + std::to_string(lineNo) + ": unexpected '" + extra + "'";
            return false;
        }
        events_.push_back(ev);
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        error = "cannot read '" + path + "'";
        return false;
    }
    return Parse(text, error);
}

Vector2 InputScript::Scale(Vector2 p, const Input& input) const {
    const Vector2 s = input.screenSize();
    return {p.x * s.x / 1280.f, p.y * s.y / 720.f};
}

void InputScript::Feed(Input& input, double realTime) {
    if (tapPending_) {
        input.TouchUp(tapPos_);
        tapPending_ = false;
        return;  // the next event waits a frame so the release is seen alone
    }
    while (next_ < events_.size() && events_[next_].time <= realTime + 1e-9) {
        const ScriptEvent& ev = events_[next_++];
        const Vector2 p = Scale(ev.pos, input);
        switch (ev.type) {
            case ScriptEvent::Type::Tap:
                input.TouchDown(p);
                tapPending_ = true;
                tapPos_ = p;
                return;
            case ScriptEvent::Type::Down: input.TouchDown(p); break;
            case ScriptEvent::Type::Move: input.TouchMove(p); break;
            case ScriptEvent::Type::Up: input.TouchUp(p); break;
            case ScriptEvent::Type::Key: input.KeyDown(ev.key); input.KeyUp(ev.key); break;
        }
    }
}

}  // namespace eng
