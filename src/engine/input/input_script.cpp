/*
 * Reads a text of timed input events and replays them into an Input as time passes. Parse checks
 * each line, then sorts the events into parts divided by scene waits; LoadFile only supplies it
 * with a file's text. Feed expects one call per frame: it walks the sorted list and measures times
 * from a base that each met wait resets. A tap or a pad press spans two calls, the press in one
 * and its release alone in the next.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/resources/file_util.h"

namespace eng {
namespace {
// A script is a session of play: a day is far more than any needs.
constexpr double kMaxTime = 86400.0;
}  // namespace

// After a false return the events read so far remain, unsorted, so the script should not be fed;
// `error` names the line at fault.
bool InputScript::Parse(const std::string& text, std::string& error) {
    events_.clear();
    Rewind();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Events sort by time within each part; a wait starts the next part.
    std::vector<int> part;
    // Number of the current part, equal to the waits seen so far; `part` runs parallel to events_
    // and holds the number for each event.
    int parts = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::string timeText;
        if (!(ls >> timeText)) continue;  // blank
        ScriptEvent ev;
        if (timeText == "wait") {
            std::string what, extra;
            // The last test succeeds only when a surplus word follows the scene name, which makes
            // the line an error.
            if (!(ls >> what) || what != "scene" || !(ls >> ev.scene) || (ls >> extra)) {
                error = "line " + std::to_string(lineNo) + ": a wait reads 'wait scene NAME'";
                return false;
            }
            ev.type = ScriptEvent::Type::WaitScene;
            events_.push_back(ev);
            part.push_back(++parts);  // the first of the part it opens
            continue;
        }
        // stod accepts a numeric prefix, so "1.5s" would pass as 1.5 if `used` (3) were not
        // compared with the length (4). The throw shares one handler with stod's own exceptions
        // for text that is no number or is out of range.
        try {
            size_t used = 0;
            ev.time = std::stod(timeText, &used);
            // nan and inf parse as numbers but would never come (or never sort).
            if (used != timeText.size() || !std::isfinite(ev.time) || ev.time < 0 || ev.time > kMaxTime)
                throw std::invalid_argument("time");
        } catch (const std::exception&) {
            error = "line " + std::to_string(lineNo) + ": '" + timeText + "' is not a time from 0 to " +
                    std::to_string(static_cast<long>(kMaxTime)) + " seconds";
            return false;
        }
        std::string verb;
        if (!(ls >> verb)) {
            error = "line " + std::to_string(lineNo) + ": missing event (tap, down, move, up or key)";
            return false;
        }
        if (verb == "pad") {
            std::string what, state;
            ls >> what;
            // These two words take no state; any other must name a button and be followed by
            // press, down or up.
            if (what == "connect" || what == "disconnect") {
                ev.type = what == "connect" ? ScriptEvent::Type::PadConnect : ScriptEvent::Type::PadDisconnect;
            } else if ((ev.button = PadButtonFromName(what.c_str())) == PadButton::Count) {
                error = "line " + std::to_string(lineNo) + ": unknown controller button '" + what + "'";
                return false;
            } else if (!(ls >> state) || (state != "press" && state != "down" && state != "up")) {
                error = "line " + std::to_string(lineNo) + ": '" + what + "' needs press, down or up";
                return false;
            } else {
                ev.type = state == "press"  ? ScriptEvent::Type::PadPress
                          : state == "down" ? ScriptEvent::Type::PadDown
                                            : ScriptEvent::Type::PadUp;
            }
        } else if (verb == "axis") {
            std::string name;
            ls >> name;
            ev.axis = PadAxisFromName(name.c_str());
            if (ev.axis == PadAxis::Count || !(ls >> ev.value) || !std::isfinite(ev.value) || ev.value < -1.f ||
                ev.value > 1.f) {
                error = "line " + std::to_string(lineNo) + ": 'axis' needs a stick or trigger and a value from -1 to 1";
                return false;
            }
            ev.type = ScriptEvent::Type::PadAxis;
        } else if (verb == "key") {
            std::string name;
            // The word "none" is refused along with unknown names, since KeyFromName gives
            // Key::None for both.
            if (!(ls >> name) || (ev.key = KeyFromName(name.c_str())) == Key::None) {
                error = "line " + std::to_string(lineNo) + ": unknown key '" + name + "'";
                return false;
            }
            ev.type = ScriptEvent::Type::Key;
        } else {
            if (verb == "tap")
                ev.type = ScriptEvent::Type::Tap;
            else if (verb == "down")
                ev.type = ScriptEvent::Type::Down;
            else if (verb == "move")
                ev.type = ScriptEvent::Type::Move;
            else if (verb == "up")
                ev.type = ScriptEvent::Type::Up;
            else {
                error = "line " + std::to_string(lineNo) + ": unknown event '" + verb + "'";
                return false;
            }
            if (!(ls >> ev.pos.x >> ev.pos.y) || !std::isfinite(ev.pos.x) || !std::isfinite(ev.pos.y)) {
                error = "line " + std::to_string(lineNo) + ": '" + verb + "' needs x and y pixels";
                return false;
            }
        }
        // Reached by every event kind but wait: "tap 10 20 30" reads its x and y above, then fails
        // here on "30".
        std::string extra;
        if (ls >> extra) {
            error = "line " + std::to_string(lineNo) + ": unexpected '" + extra + "'";
            return false;
        }
        events_.push_back(ev);
        part.push_back(parts);
    }
    // Indices are sorted rather than the events, because `part` is looked up by an event's
    // original position.
    std::vector<size_t> order(events_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto isWait = [&](size_t i) { return events_[i].type == ScriptEvent::Type::WaitScene; };
    // Lines timed 3, 1, wait, 2, 0.5 come out as 1, 3, wait, 0.5, 2. The sort is stable, so events
    // with equal times keep their order in the text, which matters for a down and up at the same
    // moment.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (part[a] != part[b]) return part[a] < part[b];
        // A wait line carries no time, so it is put first in its part by type.
        if (isWait(a) != isWait(b)) return isWait(a);
        return events_[a].time < events_[b].time;
    });
    std::vector<ScriptEvent> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(std::move(events_[i]));
    events_ = std::move(sorted);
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

// Script positions assume a 1280 by 720 screen: (640, 360) becomes (960, 540) at 1920 by 1080.
Vector2 InputScript::Scale(Vector2 p, const Input& input) const {
    const Vector2 s = input.screenSize();
    return {p.x * s.x / 1280.f, p.y * s.y / 720.f};
}

void InputScript::Feed(Input& input, double realTime, const std::string& scene) {
    if (tapPending_) {
        input.TouchUp(tapPos_);
        tapPending_ = false;
        return;  // the next event waits a frame so the release is seen alone
    }
    // PadButton::Count stands for no release pending.
    if (pressPending_ != PadButton::Count) {
        input.pad().ButtonUp(pressPending_);
        pressPending_ = PadButton::Count;
        return;
    }
    // Sends every event already due in one call, stopping early at a wait for another scene or
    // after a press that needs its own frame.
    while (next_ < events_.size()) {
        if (events_[next_].type == ScriptEvent::Type::WaitScene) {
            // An unmet wait holds back everything behind it, however long ago those times passed.
            if (scene != events_[next_].scene) return;
            // Later times count from here: a wait met at 12 s makes an event at 0.5 due at 12.5.
            // The loop goes on, so an event at 0 goes out in this same call.
            base_ = realTime;
            ++next_;
            continue;
        }
        // The small tolerance keeps an event from slipping a frame when summed frame times fall
        // just short: ten steps of 0.1 add up to slightly under 1.
        if (base_ + events_[next_].time > realTime + 1e-9) return;
        const ScriptEvent& ev = events_[next_++];
        const Vector2 p = Scale(ev.pos, input);
        switch (ev.type) {
            case ScriptEvent::Type::Tap:
                input.TouchDown(p);
                // The release is left to the next call so the touch reads as held for a frame. The
                // scaled position is kept, so both ends land on the same pixel even if the screen
                // size changes in between.
                tapPending_ = true;
                tapPos_ = p;
                return;
            case ScriptEvent::Type::Down:
                input.TouchDown(p);
                break;
            case ScriptEvent::Type::Move:
                input.TouchMove(p);
                break;
            case ScriptEvent::Type::Up:
                input.TouchUp(p);
                break;
            case ScriptEvent::Type::Key:
                // Both can go in one call because KeyUp leaves the pressed flag alone: the game
                // sees the press this frame and the key does not stay held.
                input.KeyDown(ev.key);
                input.KeyUp(ev.key);
                break;
            case ScriptEvent::Type::PadConnect:
                input.pad().SetConnected(true);
                break;
            case ScriptEvent::Type::PadDisconnect:
                input.pad().SetConnected(false);
                break;
            case ScriptEvent::Type::PadPress:
                input.pad().ButtonDown(ev.button);
                // Released by the next call, before any further event is looked at.
                pressPending_ = ev.button;
                return;
            case ScriptEvent::Type::PadDown:
                input.pad().ButtonDown(ev.button);
                break;
            case ScriptEvent::Type::PadUp:
                input.pad().ButtonUp(ev.button);
                break;
            case ScriptEvent::Type::PadAxis:
                input.pad().SetAxis(ev.axis, ev.value);
                break;
            // Waits are consumed at the top of the loop; this case only completes the switch.
            case ScriptEvent::Type::WaitScene:
                break;
        }
    }
}

}  // namespace eng
