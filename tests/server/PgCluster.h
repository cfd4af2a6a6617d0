#pragma once
// A PostgreSQL server of the test's own in a temporary folder (initdb, postgres), listening on a
// socket in that folder and, when asked, on a loopback port with password logins. Run as the
// "postgres" user when the test runs as root, since PostgreSQL refuses root. Stopped and removed
// when it goes out of scope.

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "Crypto.h"
#include "ServerProcess.h"

namespace wokaroo::server::testing {

// Which store the server suites run on: WOKAROO_TEST_STORE=postgres, else SQLite.
inline bool onPostgres() {
    const char* s = std::getenv("WOKAROO_TEST_STORE");
    return s && std::string(s) == "postgres";
}

inline int freeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

class PgCluster {
public:
    static inline const std::string kPassword = "cluster-test-password";

    // settings: further "name=value" server settings, after (so over) the test defaults.
    explicit PgCluster(bool tcp = false, std::vector<std::string> settings = {})
        : dir_(makeTempDir("pg")), tcp_(tcp), settings_(std::move(settings)) {
        if (getuid() == 0) {
            const passwd* pw = getpwnam("postgres");
            if (!pw) throw std::runtime_error("no postgres user to run PostgreSQL as");
            uid_ = pw->pw_uid;
            gid_ = pw->pw_gid;
            if (chown(dir_.c_str(), uid_, gid_) != 0) throw std::runtime_error("chown failed");
        }
        port_ = tcp ? freeLoopbackPort() : 5432;
        std::ofstream(dir_ / "pw") << kPassword << "\n";
        if (getuid() == 0 && chown((dir_ / "pw").c_str(), uid_, gid_) != 0)
            throw std::runtime_error("chown failed");
        run({bin("initdb"), "-D", data(), "-U", "postgres", "--pwfile=" + (dir_ / "pw").string(),
             "--auth-local=trust", "--auth-host=scram-sha-256", "-E", "UTF8", "--no-locale", "--no-sync"});
        start();
    }
    ~PgCluster() {
        if (pid_ > 0) {
            kill(pid_, SIGQUIT);  // immediate shutdown
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // The server runs as a child of the test, so a test that dies takes it along.
    void start() {
        const std::string listen = tcp_ ? "127.0.0.1" : "";
        std::vector<std::string> args = {bin("postgres"),
                                         "-D",
                                         data(),
                                         "-k",
                                         dir_.string(),
                                         "-p",
                                         std::to_string(port_),
                                         "-c",
                                         "listen_addresses=" + listen,
                                         "-c",
                                         "fsync=off",
                                         "-c",
                                         "max_connections=300",
                                         "-c",
                                         "shared_buffers=32MB"};
        for (const auto& setting : settings_) {
            args.push_back("-c");
            args.push_back(setting);
        }
        pid_ = spawn(args, (dir_ / "log").string(), true);
        for (int i = 0; i < 3000; ++i) {
            if (PQping(uri().c_str()) == PQPING_OK) return;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
            usleep(10000);
        }
        std::ifstream in(dir_ / "log");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        stopNow();
        throw std::runtime_error("postgres did not start: " + text);
    }
    // Closes every connection and stops (a fast shutdown).
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGINT);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Over the folder's socket, no password.
    std::string uri(const std::string& database = "postgres") const {
        return "postgresql:///" + database + "?host=" + dir_.string() + "&port=" + std::to_string(port_) +
               "&user=postgres";
    }
    // Over loopback, with the password from PGPASSWORD.
    std::string tcpUri(const std::string& database = "postgres") const {
        return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }
    int port() const { return port_; }

    // A new empty database; its name.
    std::string createDatabase() {
        const std::string name = "w" + randomHex(8);
        exec("CREATE DATABASE " + name);
        return name;
    }
    // Runs SQL as the superuser on the given database; the first value of the result.
    std::string exec(const std::string& sql, const std::string& database = "postgres") const {
        PGconn* c = PQconnectdb(uri(database).c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::string msg = PQerrorMessage(c);
            PQfinish(c);
            throw std::runtime_error("cannot connect: " + msg);
        }
        PGresult* r = PQexec(c, sql.c_str());
        const auto st = PQresultStatus(r);
        std::string out;
        if (st == PGRES_TUPLES_OK && PQntuples(r) > 0) out = PQgetvalue(r, 0, 0);
        std::string err = PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(c);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(err);
        return out;
    }

private:
    std::string data() const { return (dir_ / "data").string(); }
    static std::string bin(const std::string& name) { return std::string(WOKAROO_PG_BINDIR) + "/" + name; }
    void stopNow() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Starts a PostgreSQL program (as postgres when root), its output to log; with dieWithUs it
    // gets SIGQUIT (immediate shutdown) when this process ends.
    pid_t spawn(std::vector<std::string> args, const std::string& log, bool dieWithUs) const {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("fork failed");
        if (pid == 0) {
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd >= 0) {
                dup2(fd, STDOUT_FILENO);
                dup2(fd, STDERR_FILENO);
            }
            if (uid_ != 0 && (setgid(gid_) != 0 || setuid(uid_) != 0)) _exit(126);
            if (dieWithUs) prctl(PR_SET_PDEATHSIG, SIGQUIT);  // after setuid, which clears it
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
    // Runs a PostgreSQL tool to its end.
    void run(std::vector<std::string> args) const {
        const std::string log = (dir_ / "tools.log").string();
        const pid_t pid = spawn(args, log, false);
        int st = 0;
        while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
            std::ifstream in(log);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            throw std::runtime_error(args[0] + " failed: " + text);
        }
    }

    std::filesystem::path dir_;
    bool tcp_;
    std::vector<std::string> settings_;
    int port_ = 0;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    pid_t pid_ = -1;
};

}  // namespace wokaroo::server::testing
