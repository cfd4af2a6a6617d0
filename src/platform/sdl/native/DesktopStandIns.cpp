#include "platform/sdl/native/DesktopStandIns.h"

#include <SDL.h>

namespace wok::sdl {

std::unique_ptr<AdsStandIn> makeDesktopAds(DesktopHost& host) {
    Engine& e = host.engine();
    return std::make_unique<AdsStandIn>(e.appLayer(), e.geometry(), AdsStandInOptions::fromEnvironment(),
                                        e.textMeasurer());
}

std::unique_ptr<SocialStandIn> makeDesktopSocial(const DesktopHost& host, const Native& native) {
    auto opt = SocialStandInOptions::fromEnvironment(host.documentsDir(), host.dataDir() + "/social-outbox");
    opt.wallSeconds = [&native] { return native.nowEpochSeconds(); };
    return std::make_unique<SocialStandIn>(std::move(opt),
                                           [](const std::string& line) { SDL_Log("%s", line.c_str()); });
}

}  // namespace wok::sdl
