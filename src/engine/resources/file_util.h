#pragma once
// Whole-file helpers: the one place where the game reads and writes files.
//
// The data directory may hold things the game did not put there (a link
// planted in place of a temporary file, a directory where a cache goes, a
// FIFO as the configuration). So every read opens only regular files and
// never blocks in open(), and every write goes through a file that this call
// created itself (O_EXCL | O_NOFOLLOW after removing a stale name, which
// does not follow a link) and is renamed over a destination that is absent
// or a regular file, never a link.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// Reads a regular file into `out`; false (and `out` unchanged) when it cannot
/// be opened or read, is not a regular file, or is too big to hold. With
/// `followLinks` false, a link at `path` is refused too.
bool ReadWholeFile(const std::string& path, std::string& out, bool followLinks = true);

/// An open regular file for reading (nothing when absent, not a regular file, or unreadable).
using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
FilePtr OpenRegularFile(const std::string& path);

/// Writes through `path.tmp` (created afresh, never through a link), flushes
/// it and renames it over `path`, so readers never see a half-written file.
/// Refused when `path` is a link or not a regular file. The temporary file is
/// removed on any failure; `error` (when given) says what failed.
bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string* error = nullptr);

/// Creates `path` anew and writes every byte, flushed to disk. A stale file
/// or link of that name is removed first (not followed); false when another
/// one appears meanwhile or any write fails (a file-size limit included).
bool WriteNewFileDurably(const std::string& path, std::string_view contents);

/// True when `path` is a symbolic link (whether or not it points anywhere).
bool IsLink(const std::string& path);
/// True when `path` exists as anything, a dangling link included.
bool PathTaken(const std::string& path);
/// True when `path` is a regular file itself (a link to one does not count).
bool IsRegularFileNoFollow(const std::string& path);

/// Opens `path` for appending without following a link; only a regular file
/// (created when missing) is accepted. Nothing on failure.
FilePtr OpenForAppend(const std::string& path);

/// An exclusive advisory lock on a file, held until destroyed or the process
/// ends in any way (the kernel drops it, SIGKILL included).
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    FileLock& operator=(FileLock&& o) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Result { Acquired, Busy, Failed };
    /// Tries once, without waiting. `error` says why on Busy or Failed.
    Result TryAcquire(const std::string& path, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng
