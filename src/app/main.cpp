// The desktop entry: parses the command line, builds the desktop services
// and runs the game.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "app/App.h"
#include "restaurant/OrderData.h"
#include "platform/sdl/audio/SdlAudio.h"
#include "platform/sdl/loop/DesktopHost.h"
#include "platform/sdl/native/DesktopStandIns.h"
#include "platform/sdl/native/SdlNative.h"
#include "platform/sdl/native/SdlScreenshot.h"
#include "platform/sdl/native/SdlTextInput.h"
#include "platform/sdl/net/CurlHttp.h"
#include "platform/sdl/store/FileCredentials.h"
#include "platform/sdl/store/FileKeyValueStore.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: wokaroo [--data-dir DIR] [--res DIR] [--quit-after-ms N] [--screenshot FILE]\n"
                 "               [--size WxH] [--software] [--backend URL] [--popup KIND] [--cook S-L]\n"
                 "               [--level S-L] [--challenge N] [--startup-report] [--frame-report]\n"
                 "               [--texture-budget MB]\n");
}

// Resident set size of this process in kB (0 where /proc is missing).
long rssKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Exit status of a start-up stopped by broken shipped data (EX_DATAERR).
constexpr int kExitBrokenData = 65;

// CLOCK_MONOTONIC in ns: one clock for every process on the machine, so a
// launcher can set these against the moment it spawned the game.
long long monotonicNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Milliseconds since the kernel started the process, in its 10 ms clock ticks.
double msSinceProcessStart() {
    std::ifstream f("/proc/self/stat");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto close = s.rfind(')');
    if (close == std::string::npos) return -1;
    std::string rest = s.substr(close + 2);
    // Field 22 (starttime) is the 20th after the command name.
    size_t pos = 0;
    for (int i = 0; i < 19 && pos != std::string::npos; ++i) pos = rest.find(' ', pos) + 1;
    const double startTicks = std::atof(rest.c_str() + pos);
    std::ifstream up("/proc/uptime");
    double uptime = 0;
    up >> uptime;
    const double hz = static_cast<double>(::sysconf(_SC_CLK_TCK));
    return (uptime - startTicks / hz) * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    const long long mainAtNs = monotonicNs();
    const long rssAtMain = rssKb();
    wok::sdl::DesktopOptions opt;
    opt.resDir = WOKAROO_DEFAULT_RES;
    std::string popupKind;
    int cookStage = 0, cookLevel = 0;
    int playStage = 0, playLevel = 0, challengeSlot = 0;
    std::string backendUrl = wok::kDefaultBackendUrl;
    bool startupReport = false, frameReport = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) { usage(); std::exit(64); }
            return argv[++i];
        };
        if (a == "--data-dir") opt.dataDir = value();
        else if (a == "--res") opt.resDir = value();
        else if (a == "--quit-after-ms") opt.quitAfterMs = std::atof(value().c_str());
        else if (a == "--screenshot") opt.screenshot = value();
        else if (a == "--software") opt.software = true;
        else if (a == "--popup") {
            popupKind = value();
            if (std::find(std::begin(wok::App::kPopupKinds), std::end(wok::App::kPopupKinds), popupKind) ==
                std::end(wok::App::kPopupKinds)) {
                std::fprintf(stderr, "wokaroo: unknown popup kind \"%s\"\n", popupKind.c_str());
                return 64;
            }
        }
        else if (a == "--cook") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%d-%d", &cookStage, &cookLevel) != 2 || cookStage < 1 || cookStage > 3 ||
                cookLevel < 1 || cookLevel > 99) {
                std::fprintf(stderr, "wokaroo: --cook wants a stage 1-3 and a level, as in 1-4\n");
                return 64;
            }
        }
        else if (a == "--level") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%d-%d", &playStage, &playLevel) != 2 || playStage < 1 || playStage > 3 ||
                playLevel < 1 || playLevel > 36) {
                std::fprintf(stderr, "wokaroo: --level wants a stage 1-3 and a level 1-36, as in 1-12\n");
                return 64;
            }
        }
        else if (a == "--challenge") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%d", &challengeSlot) != 1 || challengeSlot < 1 || challengeSlot > 9) {
                std::fprintf(stderr, "wokaroo: --challenge wants an entry 1-9\n");
                return 64;
            }
        }
        else if (a == "--backend") {
            backendUrl = value();
            if (!wok::isHttpUrl(backendUrl)) {
                std::fprintf(stderr, "wokaroo: --backend wants an http:// or https:// address\n");
                return 64;
            }
        }
        else if (a == "--startup-report") startupReport = true;
        else if (a == "--frame-report") frameReport = true;
        else if (a == "--texture-budget") {
            const std::string v = value();
            int mb = 0;
            char extra = 0;
            if (std::sscanf(v.c_str(), "%d%c", &mb, &extra) != 1 || mb < 8 || mb > 4096) {
                std::fprintf(stderr, "wokaroo: --texture-budget wants megabytes, 8 to 4096\n");
                return 64;
            }
            opt.textureBudget = size_t(mb) << 20;
        }
        else if (a == "--size") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &opt.width, &opt.height) != 2 || opt.width < 64 || opt.height < 64) {
                usage();
                return 64;
            }
        } else if (a == "--help" || a == "-h") { usage(); return 0; }
        else { usage(); return 64; }
    }

    wok::sdl::DesktopHost host(opt);
    if (!host.ok()) {
        std::fprintf(stderr, "wokaroo: cannot start: %s\n", host.error().c_str());
        return 1;
    }
    const long rssAtHost = rssKb();
    wok::SdlAudio audio;
    wok::CurlHttp http(host.tempDir());
    wok::FileKeyValueStore store(host.documentsDir());
    wok::FileCredentials credentials(host.documentsDir());
    wok::SdlNative native;
    wok::sdl::SdlTextInput keyboard;
    auto ads = wok::sdl::makeDesktopAds(host);
    auto social = wok::sdl::makeDesktopSocial(host, native);
    wok::sdl::SdlScreenshot screenshot(host.renderer(), host.documentsDir(), host.engine().geometry().scale);
#ifdef WOKAROO_DEBUG_OVERLAY
    const bool debugOverlay = true;
#else
    const bool debugOverlay = false;
#endif
    wok::App app(host.engine(),
                 wok::Services{audio, http, store, credentials, native, keyboard, *ads, *social, screenshot,
                               host.documentsDir(), host.tempDir(), backendUrl,
                               static_cast<uint64_t>(mainAtNs), debugOverlay});

    // Saved-data problems and a failed start reach a release build's user too.
    app.onMessage = [](const std::string& text) { std::fprintf(stderr, "wokaroo: %s\n", text.c_str()); };
    // Keyboard text goes to the focused text field.
    host.onEvent = [&keyboard](const SDL_Event& e) { keyboard.handleEvent(e); };
    // The window's minimise and restore stand in for the phone's suspend and resume.
    host.onSuspend = [&native](bool suspended) {
        native.raiseSystemEvent(suspended ? wok::SystemEvent::suspend : wok::SystemEvent::resume);
    };
    host.engine().addFrameListener([&host, &native](double) {
        if (native.quitRequested()) host.requestQuit();
    });

    bool menuShown = false;
    app.onMainMenuShown = [&] {
        menuShown = true;
        if (cookStage > 0) {
            // The level's guided dish from its stage file, entered from the cart.
            host.engine().timers().after(700, [&app, cookStage, cookLevel] {
                const wok::LevelLoad level = wok::OrderData(app.engine().assets(), app.random()).load(cookStage, cookLevel);
                if (!level.ok()) std::fprintf(stderr, "wokaroo: %s\n", level.error->text().c_str());
                app.cookForTest(level.record.guide, cookStage, cookLevel);
                app.restaurant().enterKitchen(false);
            });
        }
        if (playStage > 0) {
            // After the title's fade, as the level list will start it.
            host.engine().timers().after(700, [&app, playStage, playLevel] { app.startLevelForTest(playStage, playLevel); });
        }
        if (challengeSlot > 0) {
            // After the title's fade, as the challenge card will start it.
            host.engine().timers().after(700, [&app, challengeSlot] { app.startChallengeForTest(challengeSlot); });
        }
        if (!popupKind.empty()) {
            // After the title's fade, so the screenshot shows the popup over it.
            host.engine().timers().after(700, [&app, &popupKind] {
                if (!app.openPopupForTest(popupKind))
                    std::fprintf(stderr, "wokaroo: popup \"%s\" could not be opened\n", popupKind.c_str());
            });
        }
    };
    if (startupReport) {
        // Reported on the frame after the title scene entered, once it has been drawn.
        host.engine().addFrameListener([&, reported = false](double) mutable {
            if (!menuShown || reported) return;
            reported = true;
            // startup_ms: from the kernel's start of the process (10 ms ticks); main_ms: from
            // main's entry (monotonic, ns). The two *_at_ns are CLOCK_MONOTONIC readings for
            // a launcher that knows when it spawned the process.
            const long long titleAtNs = monotonicNs();
            std::printf("startup_ms=%.1f main_ms=%.3f main_at_ns=%lld title_at_ns=%lld rss_kb=%ld rss_main_kb=%ld "
                        "rss_host_kb=%ld\n",
                        msSinceProcessStart(), (titleAtNs - mainAtNs) / 1e6, mainAtNs, titleAtNs, rssKb(), rssAtMain,
                        rssAtHost);
            std::fflush(stdout);
            host.requestQuit();
        });
    }
    if (frameReport) {
        // Each second: the frames so far, so a benchmark can take the rate over any stretch.
        host.engine().addFrameListener([&host, next = 1000.0](double) mutable {
            if (host.elapsedMs() < next) return;
            next += 1000;
            std::printf("at ms=%.0f frames=%llu presents=%llu\n", host.elapsedMs(),
                        static_cast<unsigned long long>(host.engine().frameCount()),
                        static_cast<unsigned long long>(host.presents()));
            std::fflush(stdout);
        });
    }
    app.start();
    const int status = host.run();
    if (frameReport) {
        // For the window benchmark: how many frames ran and how many reached the screen.
        const char* pacing[] = {"measuring", "vsync", "timed"};
        std::printf("frames=%llu presents=%llu ms=%.0f pacing=%s\n",
                    static_cast<unsigned long long>(host.engine().frameCount()),
                    static_cast<unsigned long long>(host.presents()), host.elapsedMs(), pacing[int(host.pacer().mode())]);
        std::fflush(stdout);
    }
    // Scripts and CI must see a start-up that stopped, also once its screen is closed.
    if (status == 0 && !app.startupErrors().empty()) return kExitBrokenData;
    return status;
}
