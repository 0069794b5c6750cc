/*
 * Funnels each message through Write, which flattens it to one line, counts it and sends it to
 * standard error and to the log file if one is open. Log, Warn and Error differ only in whether
 * they get past the quiet setting. The printf-style calls format into a fixed buffer first and
 * then use those three.
 */
#include "engine/diag/log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/resources/file_util.h"

namespace eng {
namespace {
bool g_quiet = false;
bool g_errorsOnly = false;
FilePtr g_file(nullptr, &std::fclose);
std::string g_last;
long g_count = 0;
}  // namespace

namespace {
void Write(std::string_view line, bool always) {
    // Keep every message on a single line so the log stays greppable.
    g_last.assign(line);
    for (char& c : g_last)
        if (c == '\n' || c == '\r') c = ' ';
    ++g_count;
    if (!g_quiet || always) std::fprintf(stderr, "%s\n", g_last.c_str());
    if (g_file) {
        std::fprintf(g_file.get(), "%s\n", g_last.c_str());
        std::fflush(g_file.get());
    }
}
}  // namespace

void Debug::Log(std::string_view line) { Write(line, false); }

void Debug::Error(std::string_view line) { Write(line, true); }

// While quiet is on, a warning still reaches standard error until errors-only is set; with quiet
// off the flag changes nothing.
void Debug::Warn(std::string_view line) { Write(line, !g_errorsOnly); }

void Debug::Warnf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    // Bounded by the buffer: text past 1023 characters is cut off.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Warn(buf);
}

void Debug::SetErrorsOnly(bool errorsOnly) { g_errorsOnly = errorsOnly; }

void Debug::Logf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Log(buf);
}

void Debug::Errorf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Error(buf);
}

void Debug::SetQuiet(bool quiet) { g_quiet = quiet; }
bool Debug::Quiet() { return g_quiet; }

void Debug::SetLogFile(const std::string& path) {
    // Closing comes first, so an empty path simply ends file logging.
    g_file.reset();
    // Appended to, never through a link planted at its name.
    if (!path.empty()) g_file = OpenForAppend(path);
}

const std::string& Debug::LastLine() { return g_last; }
long Debug::LineCount() { return g_count; }

}  // namespace eng
