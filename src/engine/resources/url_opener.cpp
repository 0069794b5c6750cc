#include "engine/resources/url_opener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <thread>
#include <vector>

#include "engine/diag/log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace eng {
namespace {
UrlOpener::Fn g_opener;
}

bool UrlOpener::Open(const std::string& url) { return g_opener ? g_opener(url) : OpenWithSystem(url); }

void UrlOpener::Set(Fn fn) { g_opener = std::move(fn); }

bool UrlOpener::OpenWithSystem(const std::string& url) {
    // Only web addresses go out; anything else could be read as an option or a file.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("mailto:", 0) != 0) {
        Debug::Logf("url: not opening '%s' (not a web or mail address)", url.c_str());
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a new tab; the page's own stays with the game.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#else
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Debug::Logf("url: no opener found; the address is %s", url.c_str());
        return false;
    }
    // Reap it in the background so no finished child lingers.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

}  // namespace eng
