#include <functional>

#include <gtest/gtest.h>

#include "PlatformDesktopFixture.h"

namespace wok {
namespace {

// An idle screen costs no drawing: a frame whose draw list is what the window
// shows presents nothing; a change, or a window that lost its pixels, draws again.
TEST(DesktopLoop, AFrameThatWouldDrawWhatIsShownPresentsNothing) {
    testing::OffscreenDesktop desktop;
    sdl::DesktopHost& host = desktop.host;
    ASSERT_TRUE(host.ok()) << host.error();
    auto& box = host.engine().sceneLayer().add<Rect>(40, 40, Color{1, 0, 0, 1});
    box.x = box.y = 100;
    const auto exposed = [] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        e.window.windowID = 0;
        SDL_PushEvent(&e);
    };
    const struct {
        const char* name;
        std::function<void()> change;
        uint64_t presents;
    } frames[] = {
        {"the first frame", [] {}, 1},
        {"nothing moved", [] {}, 1},
        {"still nothing", [] {}, 1},
        {"the box moved", [&] { box.x += 5; }, 2},
        {"the same again", [] {}, 2},
        {"the window was uncovered", exposed, 3},
        {"its colour changed",
         [&] {
             box.fill = Color{0, 1, 0, 1};
         },
         4},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        f.change();
        ASSERT_TRUE(host.step());
        EXPECT_EQ(host.presents(), f.presents);
    }
}

}  // namespace
}  // namespace wok
