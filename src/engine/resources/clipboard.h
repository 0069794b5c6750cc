#pragma once
// The system clipboard, for text the player pastes elsewhere (a gift link).
// The window frontend installs the desktop's clipboard; without one (headless
// runs, tests) the text is kept in memory, so a copy still reads back.
#include <string>

namespace eng {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    /// False when the text could not be placed.
    virtual bool SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

/// What a frontend without a system clipboard uses.
class MemoryClipboard final : public IClipboard {
public:
    bool SetText(const std::string& text) override {
        text_ = text;
        return true;
    }
    std::string GetText() const override { return text_; }

private:
    std::string text_;
};

class Clipboard {
public:
    static bool SetText(const std::string& text);
    static std::string GetText();
    /// Installs a clipboard (nullptr: back to the in-memory one); the caller keeps it alive.
    static void Set(IClipboard* clipboard);
};

}  // namespace eng
