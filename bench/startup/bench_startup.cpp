// Start-up of the real binary up to the first frame of the title scene, with
// the backend refusing every connection (an empty data folder), and with the
// real server on loopback (a first launch, and a second one on its data):
//   iteration time  from just before this program spawns the game (no shell in
//                   between) to the title's frame, both read on CLOCK_MONOTONIC
//   before_main_ms  spawn to the game's main (exec, loader, static set-up)
//   from_main_ms    main to the title's frame
//   rss_MB          the largest resident set at the title's frame
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include "ServerProcess.h"

extern char** environ;

namespace {

long long monotonicNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct Report {
    long long spawnAtNs = 0, mainAtNs = 0, titleAtNs = 0;
    long rssKb = 0;
    bool ok() const { return titleAtNs > 0; }
};

// A loopback address where nothing listens.
std::string refusingBackend() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
}

// `firstLaunch`: the data folder starts empty; otherwise it keeps what the
// launch before left.
Report runOnce(int n, const std::string& backend, bool firstLaunch = true) {
    const auto dir = std::filesystem::temp_directory_path() / ("wokaroo-bench-" + std::to_string(n));
    if (firstLaunch) std::filesystem::remove_all(dir);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string bin = WOKAROO_BIN, dataDir = dir.string(), url = backend;
    std::array<char*, 9> args{bin.data(),
                              const_cast<char*>("--data-dir"),
                              dataDir.data(),
                              const_cast<char*>("--startup-report"),
                              const_cast<char*>("--quit-after-ms"),
                              const_cast<char*>("10000"),
                              const_cast<char*>("--backend"),
                              url.data(),
                              nullptr};
    Report r;
    int out[2];
    if (::pipe(out) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    pid_t pid = 0;
    r.spawnAtNs = monotonicNs();
    const int spawned = posix_spawn(&pid, bin.c_str(), &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    if (spawned == 0) {
        if (FILE* p = ::fdopen(out[0], "r")) {
            std::array<char, 512> line{};
            while (fgets(line.data(), line.size(), p))
                std::sscanf(line.data(),
                            "startup_ms=%*f main_ms=%*f main_at_ns=%lld title_at_ns=%lld rss_kb=%ld",
                            &r.mainAtNs, &r.titleAtNs, &r.rssKb);
            std::fclose(p);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    } else {
        ::close(out[0]);
    }
    if (!firstLaunch) std::filesystem::remove_all(dir);
    return r;
}

// The real server on a free loopback port, for the whole run.
const std::string& loopbackServer() {
    static const auto dir = wokaroo::server::testing::makeTempDir("bench-server");
    static wokaroo::server::testing::ServerProcess server(WOKAROO_SERVER_BIN, dir / "db.sqlite",
                                                          WOKAROO_SERVER_CONTENT, dir / "server.log");
    static const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    return url;
}

enum class Road { refusing, firstLaunch, secondLaunch };

void BM_StartupToTitle(benchmark::State& state) {
    const auto road = static_cast<Road>(state.range(0));
    const std::string backend = road == Road::refusing ? refusingBackend() : loopbackServer();
    int n = 0;
    double rss = 0, beforeMain = 0, fromMain = 0;
    for (auto _ : state) {
        if (road == Road::secondLaunch) {
            state.PauseTiming();
            runOnce(n, backend);
            state.ResumeTiming();
        }
        const Report r = runOnce(n++, backend, road != Road::secondLaunch);
        if (!r.ok()) {
            state.SkipWithError("no startup report from the binary");
            return;
        }
        state.SetIterationTime((r.titleAtNs - r.spawnAtNs) / 1e9);
        rss = std::max(rss, r.rssKb / 1024.0);
        beforeMain += (r.mainAtNs - r.spawnAtNs) / 1e6;
        fromMain += (r.titleAtNs - r.mainAtNs) / 1e6;
    }
    state.counters["rss_MB"] = rss;
    state.counters["before_main_ms"] = beforeMain / std::max(1, n);
    state.counters["from_main_ms"] = fromMain / std::max(1, n);
}
// Goals: refusing <= 300 ms, loopback server <= 350 ms.
BENCHMARK(BM_StartupToTitle)
    ->ArgName("road")  // 0 refusing, 1 server first launch, 2 server second launch
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
