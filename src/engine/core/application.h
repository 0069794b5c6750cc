#pragma once
// Process-level requests the game can make of whichever frontend runs it,
// and the app-state notifications a frontend passes to the game.
#include <functional>

namespace eng {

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
    /// Called by the window frontend when the window gains (true) or loses
    /// (false) the input focus; the game sets it (pause on focus loss).
    static std::function<void(bool focused)>& onFocusChanged() {
        static std::function<void(bool)> fn;
        return fn;
    }
};

}  // namespace eng
