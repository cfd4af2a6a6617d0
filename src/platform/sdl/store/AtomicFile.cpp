#include "platform/sdl/store/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wok {

namespace {

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a temp file beside `path` under a name no other writer uses: the
// name is new to this write and O_EXCL|O_NOFOLLOW refuses anything already
// there, a stale symlink included. Returns the descriptor or -1.
int createTemp(const std::string& path, mode_t mode, std::string& tmp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        timespec ts{};
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".tmp-%lx-%lx%09lx", static_cast<unsigned long>(::getpid()),
                      static_cast<unsigned long>(ts.tv_sec), static_cast<unsigned long>(ts.tv_nsec) + attempt);
        tmp = path + suffix;
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool atomicWriteFile(const std::string& path, std::string_view data, mode_t mode, bool failBeforeRename) {
    std::string tmp;
    int fd = createTemp(path, mode, tmp);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (failBeforeRename) return false;
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is durable only once the folder entry is.
    int dfd = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

int readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    // Without O_NONBLOCK a FIFO would block here until some writer opens it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int kind = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (kind != 0) {
        ::close(fd);
        return kind;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return e;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return EFBIG;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

namespace {

// "<path>.corrupt-<n>" with the first n that names nothing yet; "" when none is left.
std::string freeAsideName(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0) return target;
    }
    return {};
}

}  // namespace

std::string moveAside(const std::string& path) {
    std::string target = freeAsideName(path);
    if (target.empty() || std::rename(path.c_str(), target.c_str()) != 0) return {};
    return target;
}

std::string keepCopyAside(const std::string& path, std::string_view data) {
    std::string target = freeAsideName(path);
    if (target.empty() || !atomicWriteFile(target, data, 0600)) return {};
    return target;
}

JsonFileRead readJsonObjectFile(const std::string& path, std::size_t maxBytes, bool mendValues) {
    using Status = JsonFileRead::Status;
    std::string text;
    int err = readWholeFile(path, text, maxBytes);
    if (err == ENOENT) return {Status::missing, {}, {}};
    if (err != 0 && err != EFBIG) return {Status::ioError, {}, {}};
    if (err == 0) {
        auto data = parseJsonCapped(text);
        if (data.is_object()) return {Status::ok, std::move(data), {}};
        // The file stays where it is until the mended box is saved over it; the copy keeps it as it was.
        if (auto mended = mendValues ? mendJsonValues(text) : std::nullopt) {
            data = parseJsonCapped(*mended);
            if (data.is_object())
                if (std::string kept = keepCopyAside(path, text); !kept.empty())
                    return {Status::mended, std::move(data), std::move(kept)};
        }
    }
    std::string moved = moveAside(path);
    if (moved.empty()) return {Status::ioError, {}, {}};
    return {Status::movedAside, {}, std::move(moved)};
}

bool ensureDir(const std::string& dir) {
    if (dir.empty()) return false;
    std::string cur;
    std::size_t i = 0;
    while (i <= dir.size()) {
        std::size_t next = dir.find('/', i);
        if (next == std::string::npos) next = dir.size();
        cur = dir.substr(0, next);
        if (!cur.empty() && ::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return false;
        i = next + 1;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace wok
