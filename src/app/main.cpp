// The desktop entry: parses the command line, opens the window and runs the game.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/App.h"
#include "platform/sdl/loop/DesktopHost.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: wokaroo [--data-dir DIR] [--res DIR] [--quit-after-ms N] [--screenshot FILE]\n"
                 "               [--size WxH] [--software]\n");
}

}  // namespace

int main(int argc, char** argv) {
    wok::sdl::DesktopOptions opt;
    opt.resDir = WOKAROO_DEFAULT_RES;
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
    wok::App app(host.engine());
    app.start();
    return host.run();
}
