#include "platform/sdl/store/AtomicFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <unistd.h>
#include <vector>

#include <sys/stat.h>

namespace wok::sdl {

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

constexpr int kMaxAside = 10000;
std::string asideName(const std::string& path, int n) { return path + ".corrupt-" + std::to_string(n); }

// Temp files are "<target>.tmp-<pid>-<stamp>", both in lowercase hex.
constexpr std::string_view kTempMark = ".tmp-";
// A write takes milliseconds: a temp file this old has no writer left.
constexpr time_t kStaleTempSeconds = 60;

bool isLowerHex(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The writer's pid of a temp name's tail "<pid>-<stamp>", or nothing when
// the tail is not of that shape.
std::optional<pid_t> tempWriter(std::string_view tail) {
    const auto dash = tail.find('-');
    if (dash == std::string_view::npos || dash > 8 || !isLowerHex(tail.substr(0, dash)) ||
        tail.size() - dash - 1 > 32 || !isLowerHex(tail.substr(dash + 1)))
        return std::nullopt;
    unsigned long pid = 0;
    std::from_chars(tail.data(), tail.data() + dash, pid, 16);
    if (pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return pid_t{0};
    return static_cast<pid_t>(pid);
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
                      static_cast<unsigned long>(ts.tv_sec),
                      static_cast<unsigned long>(ts.tv_nsec) + attempt);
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
    int kind = ::fstat(fd, &st) != 0 ? errno
               : S_ISREG(st.st_mode) ? 0
               : S_ISDIR(st.st_mode) ? EISDIR
                                     : EINVAL;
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

std::string moveAside(const std::string& path) {
    for (int n = 1; n < kMaxAside; ++n) {
        std::string target = asideName(path, n);
        struct stat st;
        if (::lstat(target.c_str(), &st) == 0) continue;
        if (std::rename(path.c_str(), target.c_str()) == 0) return target;
        return {};
    }
    return {};
}

std::string keepAside(const std::string& path) {
    // A second link: the old content stays whole under the new name whatever
    // replaces `path` afterwards, and link() never takes a name already there.
    for (int n = 1; n < kMaxAside; ++n) {
        std::string target = asideName(path, n);
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::chmod(target.c_str(), 0600) == 0) return target;
            ::unlink(target.c_str());
            return {};
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

void removeStaleTemps(const std::string& dir,
                      const std::function<bool(std::string_view target)>& ownsTarget) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const time_t now = ::time(nullptr);
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        const auto at = name.rfind(kTempMark);
        if (at == std::string_view::npos || !ownsTarget(name.substr(0, at))) continue;
        const auto pid = tempWriter(name.substr(at + kTempMark.size()));
        if (!pid) continue;
        const std::string full = dir + "/" + std::string(name);
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const bool writerAlive = *pid > 0 && (::kill(*pid, 0) == 0 || errno == EPERM);
        if (!writerAlive || now - st.st_mtime > kStaleTempSeconds) stale.push_back(full);
    }
    ::closedir(d);
    for (const auto& f : stale) ::unlink(f.c_str());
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
                if (std::string kept = keepAside(path); !kept.empty())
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

}  // namespace wok::sdl
