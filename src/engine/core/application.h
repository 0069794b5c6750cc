#pragma once
// Process-level requests the game can make of whichever frontend runs it,
// and the app-state notifications a frontend passes to the game.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

/// An ordered list of focus listeners. A notification reaches the listeners
/// as they were when it began, in the order added; one removed meanwhile is
/// skipped.
class FocusListeners {
public:
    using Fn = std::function<void(bool focused)>;
    using Token = uint64_t;

    /// Adds a listener; the token removes it.
    Token Add(Fn fn) {
        listeners_.push_back({++last_, std::move(fn)});
        return last_;
    }
    /// Removes the listener of `token`; nothing when it is gone already.
    void Remove(Token token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->token == token) {
                listeners_.erase(it);
                return;
            }
    }
    void Notify(bool focused) {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (Has(e.token)) e.fn(focused);
    }
    size_t Count() const { return listeners_.size(); }
    bool Has(Token token) const {
        for (const Entry& e : listeners_)
            if (e.token == token) return true;
        return false;
    }
    void Clear() { listeners_.clear(); }

private:
    struct Entry {
        Token token;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    Token last_ = 0;
};

struct Application {
    static void Quit() { quitRequested() = true; }
    /// Quits with a failure status (bad content found at start-up and the like).
    static void Fail(int code = 1) {
        exitCode() = code;
        Quit();
    }
    static int& exitCode() {
        static int c = 0;
        return c;
    }
    static bool& quitRequested() {
        static bool q = false;
        return q;
    }
    /// True when a window shows the game (false headless).
    static bool& hasWindow() {
        static bool w = false;
        return w;
    }
    /// The listeners of the window's input focus: the window frontend (and a
    /// replay) tells them when it gains (true) or loses (false) the focus.
    /// Several parts of the game listen at once (the battle pauses on a loss,
    /// the app-open advertisement greets the return).
    static FocusListeners& focusListeners() {
        static FocusListeners list;
        return list;
    }
};

}  // namespace eng
