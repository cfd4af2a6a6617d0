// One level played by the level bot, its touches written on stdout as a
// tools/window_run.sh script: the same level played by mouse in a real window.
//   level_touches S-L [--pace casual|skilled] [--seed N] [--lag MS] [--slack MS]
//                     [--shot-every MS]
// The script starts with `mark` and times every touch from it (`at`): the line
// before it is the touch that starts the level in the window (a level button of
// the list, or the shop's close). The script cannot see the game, so it keeps a
// margin: --lag (1000 ms) plays every touch that much later than the bot did (the
// list's or the shop's fade takes no touches for its 0.4-0.5 s), and --slack
// (300 ms) adds that much before each press after the first. The bot's
// 0.8 s between actions is about as long as some of the kitchen's moves (the oil's
// pour before its stir, say), and a window's frames are longer and more uneven
// than the bot's: a press in the frame the move ends in is read before the move
// ends and is lost. --shot-every takes a screenshot about that often, in the
// pauses of the bot's hand. The bot owns what a player has by the level (its
// stages, the side dishes of the shop up to it), as the window's save must. What
// the bot made of the level goes to stderr.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/AppOnTestHost.h"
#include "support/LevelBot.h"

using namespace wok;

namespace {

struct Touch {
    TouchPhase phase;
    Point at;  // window pixels
    double ms;
};

int usage() {
    std::fprintf(stderr,
                 "usage: level_touches S-L [--pace casual|skilled] [--seed N] [--lag MS] [--slack MS] "
                 "[--shot-every MS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int stage = 0, level = 0;
    if (argc < 2 || std::sscanf(argv[1], "%d-%d", &stage, &level) != 2 || stage < 1 || stage > 3 ||
        level < 1 || level > 36)
        return usage();
    wok::testing::BotPace pace = wok::testing::kCasualPace;
    const char* paceName = "casual";
    uint64_t seed = 1;
    double lag = 1000, shotEvery = 0, slack = 300;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--pace" && (v == "casual" || v == "skilled")) {
            pace = v == "casual" ? wok::testing::kCasualPace : wok::testing::kSkilledPace;
            paceName = argv[i + 1];
        } else if (a == "--seed") seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--lag") lag = std::atof(v.c_str());
        else if (a == "--shot-every") shotEvery = std::atof(v.c_str());
        else if (a == "--slack") slack = std::atof(v.c_str());
        else return usage();
    }
    if (argc % 2 != 0) return usage();

    wok::testing::AppOnTestHost a(WOKAROO_RES_DIR);
    a.makeApp("http://backend.test", "/tmp", seed);
    a.app->start();
    a.host.advance(800);
    if (!a.app->gameStarted()) {
        std::fprintf(stderr, "level_touches: the game did not start\n");
        return 1;
    }
    const ScreenGeometry& geo = a.host.engine.geometry();
    const double start = a.host.engine.now();
    std::vector<Touch> touches;
    a.host.onTouch = [&](TouchPhase phase, Point p, double now) {
        touches.push_back(
            {phase, {p.x * geo.scale + geo.offsetX, p.y * geo.scale + geo.offsetY}, now - start});
    };
    wok::testing::LevelBot bot(a, pace);
    const wok::testing::BotRun r = bot.play(stage, level);
    a.host.onTouch = nullptr;
    const double end = r.playedMs + 2500;  // the result shows a second after the level end

    std::printf(
        "# level %d-%d played by the level bot at the %s pace (seed %llu): %d stars, %d served, "
        "%d lost, %.0f s\n",
        stage, level, paceName, static_cast<unsigned long long>(seed), r.stars, r.served, r.lost,
        r.playedMs / 1000);
    std::printf("mark\n");
    // A screenshot stalls the game's frames for a moment, which would bring the next
    // touch too soon: shots go only into pauses of the bot's hand.
    constexpr double kShotPause = 2500, kShotAfter = 300;
    double lastShot = -1e300, free = 0, late = lag;
    int shot = 0, presses = 0;
    for (const Touch& t : touches) {
        if (shotEvery > 0 && t.phase == TouchPhase::Began && t.ms - free >= kShotPause &&
            free - lastShot >= shotEvery) {
            lastShot = free;
            std::printf("at %.0f\nshot level_%02d\n", free + kShotAfter + late, ++shot);
        }
        if (t.phase == TouchPhase::Began && presses++ > 0) late += slack;
        if (t.phase == TouchPhase::Ended) free = t.ms;
        const char* what = t.phase == TouchPhase::Began   ? "down"
                           : t.phase == TouchPhase::Moved ? "move"
                                                          : "up";
        std::printf("at %.0f\n%s %.0f %.0f\n", t.ms + late, what, std::round(t.at.x), std::round(t.at.y));
    }
    std::printf("at %.0f\nshot result\n", end + late);
    std::fprintf(stderr, "level %d-%d at the %s pace: %s, %d stars, %d served, %d lost, %.1f s%s%s\n", stage,
                 level, paceName, r.ended ? "ended" : "did not end", r.stars, r.served, r.lost,
                 r.playedMs / 1000, r.stuck.empty() ? "" : ", stuck on ", r.stuck.c_str());
    return r.ended ? 0 : 1;
}
