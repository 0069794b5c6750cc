#include "engine/diag/log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {
bool g_quiet = false;
std::FILE* g_file = nullptr;
std::string g_last;
long g_count = 0;
}  // namespace

void Debug::Log(std::string_view line) {
    // Keep every message on a single line so the log stays greppable.
    g_last.assign(line);
    for (char& c : g_last)
        if (c == '\n' || c == '\r') c = ' ';
    ++g_count;
    if (!g_quiet) std::fprintf(stderr, "%s\n", g_last.c_str());
    if (g_file) {
        std::fprintf(g_file, "%s\n", g_last.c_str());
        std::fflush(g_file);
    }
}

void Debug::Logf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Log(buf);
}

void Debug::SetQuiet(bool quiet) { g_quiet = quiet; }
bool Debug::Quiet() { return g_quiet; }

void Debug::SetLogFile(const std::string& path) {
    if (g_file) std::fclose(g_file);
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

const std::string& Debug::LastLine() { return g_last; }
long Debug::LineCount() { return g_count; }

}  // namespace eng
