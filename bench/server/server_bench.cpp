// Record updates (the game's save: 5 records of 200 bytes) against the real wokaroo-server at
// 16 / 64 / 256 / 1,024 connections, on SQLite and on PostgreSQL with fsync on (as deployed),
// one instance and two, each as a share of what the storage itself does in the same run: the
// same statements straight on SQLite (one update per transaction, and in groups), pgbench with
// the same statement and as many clients, and the HTTP layer's own ceiling (the front with a
// handler that does nothing). Not part of the tests.
//   server_bench [--seconds S] [--warm-up S] [--connections 16,64,...] [--client-threads N]
//                [--before BINARY]   also the given server build, in the same run
//                [--only noop,sqlite,postgres]   some of the parts (their ceilings with them)
//                [--pin yes]   PostgreSQL, each server instance and the bench itself on cores of their
//                              own, as on machines of their own (for the two-instance rows)

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sched.h>
#include <sstream>
#include <thread>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include "Crypto.h"
#include "HttpFront.h"
#include "LoadClient.h"
#include "PgCluster.h"
#include "ServerProcess.h"
#include "StorageCeiling.h"

using namespace wokaroo;
using namespace wokaroo::bench;
using nlohmann::json;
using server::testing::PgCluster;
using server::testing::ServerProcess;

namespace {

struct Options {
    double seconds = 3;
    double warmUp = 2;  // answers before it are not counted (new connections settle)
    std::vector<int> connections{16, 64, 256, 1024};
    int clientThreads = 4;
    std::optional<std::string> before;
    std::string only = "noop,sqlite,postgres";
    bool pin = false;
    bool runs(const char* part) const { return only.find(part) != std::string::npos; }
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--seconds") o.seconds = std::max(0.5, std::stod(value));
        if (flag == "--warm-up") o.warmUp = std::max(0.0, std::stod(value));
        if (flag == "--client-threads") o.clientThreads = std::max(1, std::stoi(value));
        if (flag == "--before") o.before = value;
        if (flag == "--only") o.only = value;
        if (flag == "--pin") o.pin = value == "yes";
        if (flag == "--connections") {
            o.connections.clear();
            std::stringstream list(value);
            for (std::string n; std::getline(list, n, ',');) o.connections.push_back(std::stoi(n));
        }
    }
    return o;
}

// The front with a handler that does nothing: what the HTTP layer alone can answer.
class NoopHandler final : public server::RequestHandler {
public:
    server::HttpResponse handle(const server::HttpRequest&) override { return {.body = "{}"}; }
    bool usesStore(const server::HttpRequest&) const override { return false; }
};

int runNoopFront() {
    NoopHandler handler;
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    server::HttpFront front({.port = 0, .threads = threads}, handler);
    if (auto err = front.bind()) return std::fprintf(stderr, "%s\n", err->c_str()), 1;
    std::printf("listening on 127.0.0.1:%d\n", front.port());
    std::fflush(stdout);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::thread([&front, stop] {
        int sig = 0;
        sigwait(&stop, &sig);
        front.stop();
    }).detach();
    front.run();
    return 0;
}

// The cores this process may use, split: a fifth each for the bench (load client, ceilings,
// pgbench) and for each of two server instances, the rest for PostgreSQL. A process started by a
// thread runs on that thread's cores, its own threads included.
enum CorePart { kDbCores, kBenchCores, kInstanceCores };  // instance i: kInstanceCores + i
using Cores = std::array<cpu_set_t, kInstanceCores + 2>;

std::optional<Cores> splitCores() {
    cpu_set_t all;
    if (sched_getaffinity(0, sizeof all, &all) != 0) return std::nullopt;
    std::vector<int> ids;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) ids.push_back(c);
    const int n = static_cast<int>(ids.size()), fifth = n / 5;
    if (fifth < 1) return std::nullopt;
    Cores cores;
    const int ends[] = {n - 3 * fifth, n - 2 * fifth, n - fifth, n};
    for (std::size_t part = 0, i = 0; part < cores.size(); ++part) {
        CPU_ZERO(&cores[part]);
        for (; i < static_cast<std::size_t>(ends[part]); ++i) CPU_SET(ids[i], &cores[part]);
    }
    return cores;
}

void pinTo(const Cores& cores, int part) { sched_setaffinity(0, sizeof(cpu_set_t), &cores[part]); }

// Runs make() on the given part's cores (when pinning), then returns to the bench's own.
template <class F>
auto onCores(const std::optional<Cores>& cores, int part, F&& make) {
    if (!cores) return make();
    pinTo(*cores, part);
    auto made = make();
    pinTo(*cores, kBenchCores);
    return made;
}

std::string saveBody() {
    const SaveShape save;
    json records = json::array();
    for (const auto& key : save.keys) records.push_back({{"Key", key}, {"Value", save.value}});
    return json{{"Records", records}}.dump();
}

// A new player per connection, logged in over the first port; its token.
std::vector<std::string> loginPlayers(int port, int count) {
    std::vector<std::string> tokens(static_cast<size_t>(count));
    std::vector<std::thread> pool;
    for (int t = 0; t < 8; ++t)
        pool.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);
            for (int i = t; i < count; i += 8) {
                const json login{{"type", "device"}, {"device_id", "bench-" + server::randomHex(12)}};
                auto r = c.Post("/v1/login", login.dump(), "application/json");
                if (!r || r->status != 200) throw std::runtime_error("login failed");
                tokens[static_cast<size_t>(i)] = json::parse(r->body)["SessionToken"];
            }
        });
    for (auto& t : pool) t.join();
    return tokens;
}

// CPU seconds the processes have used so far (user and system).
double cpuSeconds(const std::vector<pid_t>& pids) {
    double total = 0;
    for (pid_t pid : pids) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::stringstream fields(text.substr(text.rfind(')') + 2));
        std::string f;
        double utime = 0, stime = 0;
        for (int i = 3; fields >> f; ++i) {
            if (i == 14) utime = std::stod(f);
            if (i == 15) {
                stime = std::stod(f);
                break;
            }
        }
        total += (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return total;
}

struct Measured {
    LoadResult load;
    double cpuMicrosPerAnswer = 0;  // the servers' CPU time per answer, warm-up included
};

Measured updates(const std::vector<int>& ports, const std::vector<pid_t>& pids,
                 const std::vector<std::string>& tokens, int connections, const Options& o) {
    LoadSettings s{.threads = o.clientThreads,
                   .warmUp = std::chrono::milliseconds(static_cast<int>(o.warmUp * 1000)),
                   .run = std::chrono::milliseconds(static_cast<int>(o.seconds * 1000))};
    const std::string body = saveBody();
    for (int i = 0; i < connections; ++i)
        s.targets.push_back({ports[static_cast<size_t>(i) % ports.size()],
                             httpRequest("POST", "/v1/records", body, tokens[static_cast<size_t>(i)])});
    const double cpuBefore = cpuSeconds(pids);
    Measured m{.load = runLoad(s)};
    const double answers = static_cast<double>(m.load.ok + m.load.refused + m.load.failed);
    const double warmUp = std::chrono::duration<double>(s.warmUp).count();
    const double window = m.load.seconds / (m.load.seconds + warmUp);
    // The CPU of the warm-up is in the total too: scaled to the counted window.
    if (answers > 0) m.cpuMicrosPerAnswer = (cpuSeconds(pids) - cpuBefore) * window / answers * 1e6;
    return m;
}

void header() {
    std::printf("%-17s %4s %5s %8s %7s %7s %7s %7s %7s %5s %6s %7s  %s\n", "run", "inst", "conns", "ok/s",
                "503/s", "p50 ms", "p99 ms", "max ms", "ok max", "> 1s", "failed", "cpu us", "ratios");
}

void row(const std::string& name, int instances, int conns, const Measured& m, const std::string& ratios) {
    const LoadResult& r = m.load;
    std::printf("%-17s %4d %5d %8.0f %7.0f %7.2f %7.2f %7.1f %7.1f %5lld %6lld %7.0f  %s\n", name.c_str(),
                instances, conns, r.okPerSecond(), r.refusedPerSecond(), r.p50Ms, r.p99Ms, r.maxMs, r.okMaxMs,
                static_cast<long long>(r.overOneSecond), static_cast<long long>(r.failed),
                m.cpuMicrosPerAnswer, ratios.c_str());
    std::fflush(stdout);
}

std::string ratio(const char* name, double value, double of) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.2f  ", name, of > 0 ? value / of : 0);
    return buf;
}

// A server on the database (a file or a URI); pinned, it runs on the instance's cores with a front
// thread per core, as on a machine of that size.
std::unique_ptr<ServerProcess> startServer(const std::optional<Cores>& cores, int instance,
                                           const std::string& binary, const std::string& db,
                                           const std::filesystem::path& dir) {
    std::vector<std::string> args = {"--signups-per-hour", "1000000000"};
    if (cores)
        args.insert(args.end(),
                    {"--threads", std::to_string(CPU_COUNT(&(*cores)[kInstanceCores + instance]))});
    return onCores(cores, kInstanceCores + instance, [&] {
        return std::make_unique<ServerProcess>(binary, db, (dir / "content").string(), "/dev/null",
                                               std::vector<std::pair<std::string, std::string>>{}, args);
    });
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--noop-front") == 0) return runNoopFront();
    const Options o = parse(argc, argv);
    if (!server::cryptoInit()) return 1;
    const std::optional<Cores> cores = o.pin ? splitCores() : std::nullopt;
    if (o.pin && !cores) return std::fprintf(stderr, "--pin needs at least 5 cores\n"), 1;
    if (cores) pinTo(*cores, kBenchCores);
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    const int most = *std::max_element(o.connections.begin(), o.connections.end());
    const auto dir = server::testing::makeTempDir("server-bench");
    std::filesystem::create_directories(dir / "content");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::pair<std::string, std::string>> builds{{"after", WOKAROO_SERVER_BIN}};
    if (o.before) builds.emplace_back("before", *o.before);

    std::printf("storage ceilings (updates/s), %.1f s each\n", o.seconds);
    double sqlitePerTx = 0, sqliteGrouped = 0;
    if (o.runs("sqlite")) {
        for (int threads : {1, 2, 4}) {
            const double rate = sqliteCeiling(dir, threads, 1, o.seconds);
            sqlitePerTx = std::max(sqlitePerTx, rate);
            std::printf("  SQLite, one update per transaction, %d thread(s): %9.0f\n", threads, rate);
        }
        sqliteGrouped = sqliteCeiling(dir, 1, 128, o.seconds);
        std::printf("  SQLite, 128 updates per transaction, 1 thread:  %9.0f\n", sqliteGrouped);
    }
    std::optional<PgCluster> cluster;
    std::map<int, double> pgbench;
    if (o.runs("postgres")) {
        onCores(cores, kDbCores, [&] {
            return &cluster.emplace(
                false, std::vector<std::string>{"fsync=on", "synchronous_commit=on", "max_connections=1200",
                                                "shared_buffers=256MB"});
        });
        const std::string ceilingDb = cluster->uri(cluster->createDatabase());
        preparePgbenchPlayers(ceilingDb, most);
        for (int conns : o.connections) {
            pgbench[conns] =
                pgbenchCeiling(std::string(WOKAROO_PG_BINDIR) + "/pgbench", ceilingDb, conns, o.seconds);
            std::printf("  PostgreSQL (fsync on), pgbench, %4d clients:    %9.0f\n", conns, pgbench[conns]);
        }
    }
    std::printf("\n");

    header();
    std::map<int, double> noop;
    if (o.runs("noop")) {
        const auto front = onCores(cores, kInstanceCores, [&] {
            return std::make_unique<ServerProcess>(self, "-", (dir / "content").string(), "/dev/null",
                                                   std::vector<std::pair<std::string, std::string>>{},
                                                   std::vector<std::string>{"--noop-front"});
        });
        const std::vector<std::string> none(static_cast<size_t>(most));
        for (int conns : o.connections) {
            Measured m = updates({front->port()}, {front->pid()}, none, conns, o);
            noop[conns] = m.load.okPerSecond();
            row("no-op front", 1, conns, m, "");
        }
    }
    for (const auto& [build, binary] : builds) {
        if (!o.runs("sqlite")) break;
        const auto s = startServer(cores, 0, binary, (dir / (build + ".sqlite")).string(), dir);
        const auto tokens = loginPlayers(s->port(), most);
        for (int conns : o.connections) {
            Measured m = updates({s->port()}, {s->pid()}, tokens, conns, o);
            const double ok = m.load.okPerSecond();
            row("SQLite " + build, 1, conns, m,
                ratio("/ceiling", ok, sqlitePerTx) + ratio("/grouped", ok, sqliteGrouped) +
                    ratio("/no-op", ok, noop[conns]));
        }
    }
    for (const auto& [build, binary] : builds) {
        if (!cluster) break;
        const std::string uri = cluster->uri(cluster->createDatabase());
        std::map<int, double> one;
        for (int instances : {1, 2}) {
            std::vector<std::unique_ptr<ServerProcess>> servers;
            std::vector<int> ports;
            std::vector<pid_t> pids;
            for (int i = 0; i < instances; ++i) {
                servers.push_back(startServer(cores, i, binary, uri, dir));
                ports.push_back(servers.back()->port());
                pids.push_back(servers.back()->pid());
            }
            const auto tokens = loginPlayers(ports[0], most);
            for (int conns : o.connections) {
                Measured m = updates(ports, pids, tokens, conns, o);
                const double ok = m.load.okPerSecond();
                std::string ratios = ratio("/pgbench", ok, pgbench[conns]) + ratio("/no-op", ok, noop[conns]);
                if (instances == 1) one[conns] = ok;
                else ratios += ratio("/one", ok, one[conns]);
                row("PostgreSQL " + build, instances, conns, m, ratios);
            }
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
