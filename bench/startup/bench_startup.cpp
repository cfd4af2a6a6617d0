// Start-up of the real binary with an empty data folder: time from process
// start to the first frame of the title scene, and the resident set then.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Report {
    double startupMs = -1, mainMs = -1;
    long rssKb = 0;
};

Report runOnce(int n) {
    const auto dir = std::filesystem::temp_directory_path() / ("wokaroo-bench-" + std::to_string(n));
    std::filesystem::remove_all(dir);
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(WOKAROO_BIN) +
                            " --data-dir " + dir.string() + " --startup-report --quit-after-ms 10000";
    Report r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 256> line{};
        while (fgets(line.data(), line.size(), p))
            std::sscanf(line.data(), "startup_ms=%lf main_ms=%lf rss_kb=%ld", &r.startupMs, &r.mainMs, &r.rssKb);
        pclose(p);
    }
    std::filesystem::remove_all(dir);
    return r;
}

void BM_StartupToTitle(benchmark::State& state) {
    int n = 0;
    double rss = 0, main = 0;
    for (auto _ : state) {
        const Report r = runOnce(n++);
        if (r.startupMs < 0) {
            state.SkipWithError("no startup report from the binary");
            return;
        }
        state.SetIterationTime(r.startupMs / 1000.0);
        rss = std::max(rss, r.rssKb / 1024.0);
        main += r.mainMs;
    }
    state.counters["rss_MB"] = rss;
    state.counters["from_main_ms"] = main / std::max(1, n);
}
BENCHMARK(BM_StartupToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
