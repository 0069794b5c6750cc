#pragma once
// Opening a web address in the player's browser. The default opener starts
// `xdg-open` with the address as its one argument (never through a shell)
// and logs the address when no opener exists. Tests install a recorder.
#include <functional>
#include <string>

namespace eng {

class UrlOpener {
public:
    using Fn = std::function<bool(const std::string& url)>;
    /// Returns false when the address could not be handed to an opener.
    static bool Open(const std::string& url);
    /// Replaces the opener (nullptr restores the default).
    static void Set(Fn fn);
    /// The default: xdg-open by argument vector.
    static bool OpenWithSystem(const std::string& url);
};

}  // namespace eng
