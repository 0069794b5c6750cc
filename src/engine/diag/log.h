#pragma once
// The debug log: one plain line per message, on standard error (unless
// quieted) and appended to a log file in the data directory.
#include <string>
#include <string_view>

namespace eng {

class Debug {
public:
    static void Log(std::string_view line);
    /// A line the user must see: on standard error even when quiet, and in the log file.
    static void Error(std::string_view line);
    static void Errorf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    /// Something the player should know but that does not stop the game: on
    /// standard error unless quiet with nothing but errors, and in the log file.
    static void Warn(std::string_view line);
    static void Warnf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    /// printf-style convenience; the result is still one line.
    static void Logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void SetQuiet(bool quiet);
    /// With quiet on, also hides warnings (only errors reach standard error).
    static void SetErrorsOnly(bool errorsOnly);
    static bool Quiet();
    /// Opens (appends to) the log file; an empty path closes it.
    static void SetLogFile(const std::string& path);
    /// Test hook: the last line logged (empty when none).
    static const std::string& LastLine();
    static long LineCount();
};

}  // namespace eng
