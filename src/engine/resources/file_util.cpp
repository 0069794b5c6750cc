#include "engine/resources/file_util.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace {

// Closes on scope exit unless released.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// O_NONBLOCK keeps open() from waiting for a writer when the name is a FIFO;
// only a regular file is kept, and it is switched back to blocking reads.
int OpenRegular(const std::string& path, bool followLinks) {
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    Fd fd(::open(path.c_str(), flags));
    if (fd.fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fl = ::fcntl(fd.fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd.fd, F_SETFL, fl & ~O_NONBLOCK) != 0) return -1;
    return fd.release();
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // EFBIG under a file-size limit lands here too
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// A file written for good. In the browser the files live in memory; the page
// copies them to its IndexedDB store once the current frame is over.
void Persist() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.persistFiles) Module.persistFiles();
    });
#endif
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out, bool followLinks) {
    // One sized read: the atlas cache is tens of megabytes and sits on the start-up path.
    Fd fd(OpenRegular(path, followLinks));
    if (fd.fd < 0) return false;
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) return false;
    std::string data;
    try {
        data.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd.fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        data.resize(got);  // shorter than its size said (it shrank meanwhile)
        // A file that grew while read is read to its new end.
        char extra[4096];
        for (;;) {
            const ssize_t n = ::read(fd.fd, extra, sizeof extra);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            data.append(extra, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    out = std::move(data);
    return true;
}

FilePtr OpenRegularFile(const std::string& path) {
    const int fd = OpenRegular(path, true);
    if (fd < 0) return FilePtr(nullptr, &std::fclose);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return FilePtr(f, &std::fclose);
}

bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool PathTaken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsRegularFileNoFollow(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool WriteNewFileDurably(const std::string& path, std::string_view contents) {
    // A stale temporary file from an interrupted run, or a link planted in its
    // place, goes first; unlink() removes the link itself, never its target.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.fd < 0) return false;
    const bool ok = WriteAll(fd.fd, contents) && ::fsync(fd.fd) == 0;
    const int f = fd.release();
    const bool closed = ::close(f) == 0;
    if (!ok || !closed) {
        const int why = errno;
        ::unlink(path.c_str());
        errno = why;
        return false;
    }
    Persist();
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(path + (S_ISLNK(st.st_mode) ? " is a symbolic link; not replacing it" : " is not a regular file"));
    const std::string tmp = path + ".tmp";
    if (!WriteNewFileDurably(tmp, contents)) {
        return fail(Reason("cannot write", tmp));
    }
    // Checked again right before the rename: a link made meanwhile is not
    // followed by rename() either, but it is not the game's to replace.
    if (IsLink(path)) {
        ::unlink(tmp.c_str());
        return fail(path + " is a symbolic link; not replacing it");
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string why = Reason("cannot rename over", path);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    return true;
}

FilePtr OpenForAppend(const std::string& path) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600));
    if (fd.fd < 0) return FilePtr(nullptr, &std::fclose);
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) return FilePtr(nullptr, &std::fclose);
    std::FILE* f = ::fdopen(fd.fd, "a");
    if (f) fd.release();
    return FilePtr(f, &std::fclose);
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock& FileLock::operator=(FileLock&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

FileLock::Result FileLock::TryAcquire(const std::string& path, std::string& error) {
    // The lock file stays in place: removing it would let a third process lock
    // a fresh file while the second still holds the old one.
    Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600));
    if (fd.fd < 0) {
        error = Reason("cannot open", path);
        return Result::Failed;
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        return Result::Failed;
    }
    if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        error = busy ? path + " is locked" : Reason("cannot lock", path);
        return busy ? Result::Busy : Result::Failed;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd.release();
    return Result::Acquired;
}

}  // namespace eng
