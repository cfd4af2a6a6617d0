// The desktop entry: parses the command line, builds the desktop services
// and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/StartPoints.h"
#include "platform/native/ProcessStats.h"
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

// Exit statuses: a bad command line (EX_USAGE), a start-up stopped by broken
// shipped data (EX_DATAERR).
constexpr int kExitUsage = 64;
constexpr int kExitBrokenData = 65;

}  // namespace

int main(int argc, char** argv) {
    const long long mainAtNs = wok::monotonicNs();
    const long rssAtMain = wok::residentKb();
    wok::CommandLine defaults;
    defaults.resDir = WOKAROO_DEFAULT_RES;
    defaults.backendUrl = wok::kDefaultBackendUrl;
    const wok::CommandLineParse parsed =
        wok::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::move(defaults));
    if (parsed.outcome == wok::CommandLineParse::Outcome::help) {
        std::fputs(wok::commandLineUsage(), stderr);
        return 0;
    }
    if (parsed.outcome == wok::CommandLineParse::Outcome::refused) {
        std::fprintf(stderr, "wokaroo: %s\n", parsed.error.c_str());
        if (parsed.showUsage) std::fputs(wok::commandLineUsage(), stderr);
        return kExitUsage;
    }
    const wok::CommandLine& cl = parsed.options;
    const std::string& popupKind = cl.popupKind;
    const int cookStage = cl.cook.stage, cookAtLevel = cl.cook.level;
    const int playStage = cl.level.stage, playLevel = cl.level.level, challengeSlot = cl.challengeSlot;
    const bool startupReport = cl.startupReport;
    wok::sdl::DesktopOptions opt{.resDir = cl.resDir,
                                 .dataDir = cl.dataDir,
                                 .quitAfterMs = static_cast<double>(cl.quitAfterMs),
                                 .screenshot = cl.screenshot,
                                 .width = cl.width,
                                 .height = cl.height,
                                 .software = cl.software};
    if (cl.textureBudgetMb > 0) opt.textureBudget = size_t(cl.textureBudgetMb) << 20;

    wok::sdl::DesktopHost host(opt);
    if (!host.ok()) {
        std::fprintf(stderr, "wokaroo: cannot start: %s\n", host.error().c_str());
        return 1;
    }
    const long rssAtHost = wok::residentKb();
    wok::sdl::SdlAudio audio;
    wok::sdl::CurlHttp http(host.tempDir());
    wok::sdl::FileKeyValueStore store(host.documentsDir());
    wok::sdl::FileCredentials credentials(host.documentsDir());
    wok::sdl::SdlNative native;
    wok::sdl::SdlTextInput keyboard;
    auto ads = wok::sdl::makeDesktopAds(host);
    auto social = wok::sdl::makeDesktopSocial(host, native);
    wok::sdl::SdlScreenshot screenshot(host.renderer(), host.documentsDir(), host.engine().geometry().scale);
#ifdef WOKAROO_DEBUG_OVERLAY
    const bool debugOverlay = true;
#else
    const bool debugOverlay = false;
#endif
    wok::App app(host.engine(), wok::Services{audio, http, store, credentials, native, keyboard, *ads,
                                              *social, screenshot, host.documentsDir(), host.tempDir(),
                                              cl.backendUrl, static_cast<uint64_t>(mainAtNs), debugOverlay});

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
            host.engine().timers().after(
                700, [&app, cookStage, cookAtLevel] { wok::cookLevel(app, cookStage, cookAtLevel); });
        }
        if (playStage > 0) {
            // After the title's fade, as the level list will start it.
            host.engine().timers().after(
                700, [&app, playStage, playLevel] { wok::startLevel(app, playStage, playLevel); });
        }
        if (challengeSlot > 0) {
            // After the title's fade, as the challenge card will start it.
            host.engine().timers().after(700,
                                         [&app, challengeSlot] { wok::startChallenge(app, challengeSlot); });
        }
        if (!popupKind.empty()) {
            // After the title's fade, so the screenshot shows the popup over it.
            host.engine().timers().after(700, [&app, &popupKind] {
                if (!wok::openSamplePopup(app, popupKind))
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
            const long long titleAtNs = wok::monotonicNs();
            std::printf(
                "startup_ms=%.1f main_ms=%.3f main_at_ns=%lld title_at_ns=%lld rss_kb=%ld rss_main_kb=%ld "
                "rss_host_kb=%ld\n",
                wok::msSinceProcessStart(), (titleAtNs - mainAtNs) / 1e6, mainAtNs, titleAtNs,
                wok::residentKb(), rssAtMain, rssAtHost);
            std::fflush(stdout);
            host.requestQuit();
        });
    }
    if (cl.frameReport) {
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
    if (cl.frameReport) {
        // For the window benchmark: how many frames ran and how many reached the screen.
        const char* pacing[] = {"measuring", "vsync", "timed"};
        std::printf("frames=%llu presents=%llu ms=%.0f pacing=%s\n",
                    static_cast<unsigned long long>(host.engine().frameCount()),
                    static_cast<unsigned long long>(host.presents()), host.elapsedMs(),
                    pacing[int(host.pacer().mode())]);
        std::fflush(stdout);
    }
    // Scripts and CI must see a start-up that stopped, also once its screen is closed.
    if (status == 0 && !app.startupErrors().empty()) return kExitBrokenData;
    return status;
}
