#pragma once
// Process-level requests the game can make of whichever frontend runs it.
namespace eng {

struct Application {
    static void Quit() { quitRequested() = true; }
    static bool& quitRequested() {
        static bool q = false;
        return q;
    }
    /// True when a window shows the game (false headless).
    static bool& hasWindow() {
        static bool w = false;
        return w;
    }
};

}  // namespace eng
