/*
 * Forwards the static calls to the installed clipboard, held as an unowned pointer, or to a
 * function-local in-memory one while that pointer is null.
 */
#include "engine/resources/clipboard.h"

namespace eng {

namespace {
MemoryClipboard& Memory() {
    static MemoryClipboard m;
    return m;
}
IClipboard*& Current() {
    static IClipboard* c = nullptr;
    return c;
}
IClipboard& Active() { return Current() ? *Current() : Memory(); }
}  // namespace

bool Clipboard::SetText(const std::string& text) { return Active().SetText(text); }

std::string Clipboard::GetText() { return Active().GetText(); }

void Clipboard::Set(IClipboard* clipboard) { Current() = clipboard; }

}  // namespace eng
