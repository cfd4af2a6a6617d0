// Start-up of the real binary with an empty data folder, up to the first
// frame of the title scene:
//   iteration time  from just before this program spawns the game (no shell in
//                   between) to the title's frame, both read on CLOCK_MONOTONIC
//   before_main_ms  spawn to the game's main (exec, loader, static set-up)
//   from_main_ms    main to the title's frame
//   rss_MB          the largest resident set at the title's frame
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

Report runOnce(int n) {
    const auto dir = std::filesystem::temp_directory_path() / ("wokaroo-bench-" + std::to_string(n));
    std::filesystem::remove_all(dir);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string bin = WOKAROO_BIN, dataDir = dir.string();
    std::array<char*, 7> args{bin.data(), const_cast<char*>("--data-dir"), dataDir.data(),
                              const_cast<char*>("--startup-report"), const_cast<char*>("--quit-after-ms"),
                              const_cast<char*>("10000"), nullptr};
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
                std::sscanf(line.data(), "startup_ms=%*f main_ms=%*f main_at_ns=%lld title_at_ns=%lld rss_kb=%ld",
                            &r.mainAtNs, &r.titleAtNs, &r.rssKb);
            std::fclose(p);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    } else {
        ::close(out[0]);
    }
    std::filesystem::remove_all(dir);
    return r;
}

void BM_StartupToTitle(benchmark::State& state) {
    int n = 0;
    double rss = 0, beforeMain = 0, fromMain = 0;
    for (auto _ : state) {
        const Report r = runOnce(n++);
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
BENCHMARK(BM_StartupToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
