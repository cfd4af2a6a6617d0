#pragma once
// Starts the real wokaroo-server on a free loopback port and stops it again.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>

namespace wokaroo::server::testing {

inline std::filesystem::path makeTempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("wokaroo-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Runs the binary with the given arguments, waits for its exit, and hands back the exit status
// and what it printed on stdout. The arguments go to the program as they are, without a shell.
// env is set for the child; withStderr hands back its stderr after its stdout.
inline std::pair<int, std::string> runCommand(
    const std::string& binary, const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& env = {}, bool withStderr = false) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (withStderr) {
            dup2(STDOUT_FILENO, STDERR_FILENO);
        } else {
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        }
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[512];
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n > 0) {
            text.append(buf, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// The switch that lets a server accept the development key's social tokens.
inline const std::string kDevelopmentSocialSwitch = "--development-social";

class ServerProcess {
public:
    // stderr (the request log) goes to logPath. db is a file (created when missing) or a
    // postgresql:// URI; extraArgs follow the address arguments.
    ServerProcess(const std::string& binary, const std::string& db, const std::filesystem::path& content,
                  const std::filesystem::path& logPath,
                  std::vector<std::pair<std::string, std::string>> env = {},
                  std::vector<std::string> extraArgs = {kDevelopmentSocialSwitch}) {
        std::vector<std::string> args = {binary,      "--db",           db,       "--create", "--port", "0",
                                         "--content", content.string(), "--bind", "127.0.0.1"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            // A test that dies takes its server with it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            FILE* log = std::fopen(logPath.c_str(), "w");
            if (log) dup2(fileno(log), STDERR_FILENO);
            for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const std::string prefix = "listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) {
            stop();
            throw std::runtime_error("server did not start: '" + line + "'");
        }
        port_ = std::stoi(line.substr(prefix.size()));
    }

    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

    // Ends it at once (SIGKILL), as a crash would.
    void kill9() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Sends SIGTERM and waits; the exit status, or -1 when it did not exit normally.
    int stop() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        int st = 0;
        waitpid(pid_, &st, 0);
        pid_ = -1;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    int status_ = -1;
};

}  // namespace wokaroo::server::testing
