/*
 * Drives the restaurant's HUD through direct calls and simulated touches, and checks its stars and
 * fill bar, its images, its two buttons, its fit to the screen and its slide. A host builds the
 * HUD on the fixture's engine beside a recording game, and the tests advance a test clock so that
 * tweens and presses can finish before they are read. The game and the kitchen write to one log,
 * so a test can compare the order of calls made to both. Tests with screen sizes or button cases
 * build a new host for each case, because pauses, overlays and flags would otherwise carry over.
 */
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "core/RestaurantPort.h"
#include "platform/scene/Scene.h"
#include "restaurant/Hud2.h"
#include "restaurant_fixture.h"

using namespace wok;
using namespace wok::restaurant_test;

namespace {

// Stands in for the level scene; its calls go into the kitchen stand-in's log, so the order across both
// shows.
struct RecordingGame final : RestaurantPort {
    std::vector<std::string>& log;
    explicit RecordingGame(std::vector<std::string>& l) : log(l) {}
    void newCook() override { log.push_back("Game.newCook"); }
    void serving(bool) override { log.push_back("Game.serving"); }
    void servingView() override { log.push_back("Game.servingView"); }
    void resetServe() override { log.push_back("Game.resetServe"); }
    void pause() override { log.push_back("Game.pause"); }
    void resume() override { log.push_back("Game.resume"); }
    void updateChallenge() override { log.push_back("Game.updateChallenge"); }
    void resetChallenge() override { log.push_back("Game.resetChallenge"); }
};

struct HudHost : RestaurantHost {
    // The order of members matters: the kitchen and engine sit in the base and are built first,
    // then the game on the kitchen's log, then the HUD that is handed the game.
    RecordingGame game{kitchen.calls};
    Hud2 hud{host.engine, vars, am, game, kitchen};
    explicit HudHost(int w = 1136, int h = 640) {
        // The geometry is set before create, so the bar is laid out for w by h from the start.
        host.engine.setGeometry(ScreenGeometry::forScreen(w, h));
        hud.create(host.engine.stage());
    }
    // The name must belong to a node that exists, since the result is dereferenced at once. A test
    // for an absent node calls host.find itself and compares with nullptr.
    Node& node(const char* name) { return *host.find(name); }
    Point centre(const char* name) {
        const Bounds b = node(name).contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
};

// GoogleTest builds a new fixture for each test, so each one starts with a new HUD on the default
// 1136 by 640 screen.
struct HudFixture : ::testing::Test, HudHost {};

}  // namespace

// The rows sit on and just below each threshold: 30 of 100, 3 of 10 and 21 of 70 all reach exactly
// 30 percent and earn the first star, while 29 of 100 does not. At 150 of 100 the fill stops at 1.
TEST_F(HudFixture, StarsAtThirtySixtyAndAHundredPercent) {
    struct Case {
        double coins, max;
        std::array<int, 3> stars;
        double fill;
    } cases[] = {
        {0, 100, {0, 0, 0}, 0.001}, {0.05, 100, {0, 0, 0}, 0.001}, {29, 100, {0, 0, 0}, 0.29},
        {30, 100, {1, 0, 0}, 0.3},  {3, 10, {1, 0, 0}, 0.3},       {59, 100, {1, 0, 0}, 0.59},
        {60, 100, {1, 1, 0}, 0.6},  {6, 10, {1, 1, 0}, 0.6},       {99, 100, {1, 1, 0}, 0.99},
        {100, 100, {1, 1, 1}, 1},   {150, 100, {1, 1, 1}, 1},      {21, 70, {1, 0, 0}, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " of " + std::to_string(c.max));
        // Empties the bar before each case. Without this, 3 of 10 would follow 30 of 100 with the
        // fill already at 0.3, and the check that the tween is still under way at 500 ms would
        // fail.
        hud.setObjective(0, 100);
        hud.setObjective(c.coins, c.max);
        EXPECT_EQ(hud.getStar(), c.stars);
        EXPECT_EQ(hud.getNStar(), c.stars[0] + c.stars[1] + c.stars[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(host.find(("hud_star_" + std::to_string(i + 1)).c_str())->greyscale, c.stars[i] == 0)
                << i;
        // The fill has a floor of 0.001: 0 of 100 gives 0 and 0.05 of 100 gives 0.0005, and both
        // are raised to it. These cases are read without advancing the clock.
        if (c.fill == 0.001) {
            EXPECT_EQ(hud.fillLength(), 0.001) << "set at once, without a tween";
        } else {
            host.advance(500);
            EXPECT_NE(hud.fillLength(), c.fill) << "tweened";
            // The second half of the tween, plus one frame so that the step that lands on the
            // final value has run.
            host.advance(500 + TestHost::kFrameMs);
            EXPECT_DOUBLE_EQ(hud.fillLength(), c.fill);
        }
    }
    // The last case left one star and a fill of 0.3, so init has something to clear, and it must
    // do so without any time passing.
    hud.init({.coin = 0, .max_coin = 40, .customer = 7});
    EXPECT_EQ(hud.getNStar(), 0);
    EXPECT_EQ(hud.fillLength(), 0.001);
    EXPECT_EQ(static_cast<Text&>(node("hud_customer_text")).text(), "7");
    hud.setLevel(12);
    EXPECT_EQ(static_cast<Text&>(node("hud_level_text")).text(), "LVL 12");
    for (const char* t : {"hud_level_text", "hud_customer_text"}) {
        EXPECT_EQ(static_cast<Text&>(node(t)).style().font, "SRF2.ttf") << t;
        EXPECT_EQ(static_cast<Text&>(node(t)).style().size, 16) << t;
    }
}

TEST_F(HudFixture, ThePiecesAndTheirPictures) {
    std::multiset<std::string> files;
    std::vector<std::string> masks;
    // A std::function rather than auto, because the lambda calls itself by name to go down through
    // the children.
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (auto* img = dynamic_cast<const Image*>(&n)) files.insert(img->file());
        if (n.mask) masks.push_back(n.mask->image);
        for (auto& c : n.children()) walk(*c);
    };
    walk(*hud.group());
    // A multiset ignores the order of the tree but still counts repeats, so a missing or extra
    // star.png would show.
    EXPECT_EQ(files,
              (std::multiset<std::string>{"img/hud/achievement.png", "img/hud/achievement_alert.png",
                                          "img/hud/menu.png", "img/hud/objective_1.png",
                                          "img/hud/objective_2.png", "img/hud/star.png", "img/hud/star.png",
                                          "img/hud/star.png", "img/hud/customer.png", "img/hud/level.png"}));
    EXPECT_EQ(masks, std::vector<std::string>{"img/hud/mask_2.png"});
    EXPECT_EQ(node("hud_star_1").width(), 24);
    // The three stars side by side, centred on the objective bar.
    const std::pair<const char*, double> starX[] = {
        {"hud_star_1", -24}, {"hud_star_2", 0}, {"hud_star_3", 24}};
    // The positions are relative to the objective bar. The step of 24 equals a star's width, so
    // neighbours touch without overlapping.
    for (const auto& [name, x] : starX) {
        EXPECT_EQ(node(name).parent(), &node("hud_objective")) << name;
        EXPECT_DOUBLE_EQ(node(name).x, x) << name;
        EXPECT_DOUBLE_EQ(node(name).y, 0) << name;
    }
    // Content bounds include the bar's scale: at this screen size 216 units shrink by 560 / 648 to
    // about 186.7.
    EXPECT_DOUBLE_EQ(node("hud_objective").contentBounds().width(), 216 * hud.barScale());
}

TEST(RestaurantHud, ButtonRulesInTheirOrder) {
    struct Case {
        const char* name;
        const char* button;
        // The defaults describe a plain tap with both overlays available, so a row names only what
        // differs. Empty calls and an empty overlay mean that nothing was paused and nothing
        // opened.
        bool guideActive = false, inResult = false, menuOff = false, registered = true, drag = false;
        std::vector<std::string> calls;
        const char* overlay = "";
        bool sound = true, grows = true;
    } cases[] = {
        {.name = "achievement: pause, then the kitchen's timer",
         .button = "hud_achievement",
         .calls = {"Game.pause", "pauseTimer"},
         .overlay = "AchievementMenu"},
        {.name = "achievement under the result: nothing paused",
         .button = "hud_achievement",
         .inResult = true,
         .overlay = "AchievementMenu"},
        {.name = "menu: the kitchen's timer, then pause",
         .button = "hud_menu",
         .calls = {"pauseTimer", "Game.pause"},
         .overlay = "PauseMenu"},
        {.name = "a tutorial step swallows the achievement button",
         .button = "hud_achievement",
         .guideActive = true,
         .sound = false,
         .grows = false},
        {.name = "a tutorial step swallows the menu button",
         .button = "hud_menu",
         .guideActive = true,
         .sound = false,
         .grows = false},
        {.name = "a disabled menu ignores touches",
         .button = "hud_menu",
         .menuOff = true,
         .sound = false,
         .grows = false},
        {.name = "the achievement button is never disabled",
         .button = "hud_achievement",
         .menuOff = true,
         .calls = {"Game.pause", "pauseTimer"},
         .overlay = "AchievementMenu"},
        {.name = "a release 32 units away is no tap", .button = "hud_menu", .drag = true, .sound = false},
        {.name = "no pause menu yet: only the tap sounds", .button = "hud_menu", .registered = false},
        {.name = "no achievement list yet: only the tap sounds",
         .button = "hud_achievement",
         .registered = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HudHost h(480 * 3, 320 * 3);
        // Plain scenes stand in for the two overlays. When they are left unregistered the tap must
        // not pause anything either, or the game would stay paused with no overlay to resume it.
        if (c.registered)
            for (const char* s : {Hud2::kAchievementMenu, Hud2::kPauseMenu})
                h.host.engine.scenes().registerScene(s, [] { return std::make_unique<Scene>(); });
        // The slide has to finish before the button's centre is read, or the touch would land
        // where the button no longer is.
        h.hud.show(true);
        h.host.advance(400 + TestHost::kFrameMs);
        h.vars.guide_active = c.guideActive;
        h.vars.in_result = c.inResult;
        // Set after show, which reads this flag again for the alert. Both flag and alert start on,
        // so that their clearing can be seen.
        h.vars.new_achieve = true;
        h.hud.updateAchievement(true);
        h.hud.enableMenu(!c.menuOff);
        // Drops whatever the set-up logged, leaving only the calls made by the touch.
        h.kitchen.calls.clear();
        const Point at = h.centre(c.button);
        h.host.touch(TouchPhase::Began, at);
        h.host.advance(100 + TestHost::kFrameMs);
        // Read while the finger is still down: a button that accepts the press has grown to 1.1 by
        // now, and one that ignores it stays at 1.
        EXPECT_DOUBLE_EQ(h.node(c.button).xScale, c.grows ? 1.1 : 1);
        h.host.touch(TouchPhase::Ended, c.drag ? Point{at.x + 32, at.y} : at);
        h.host.advance(100 + TestHost::kFrameMs);
        EXPECT_EQ(h.kitchen.calls, c.calls);
        EXPECT_EQ(h.host.engine.scenes().overlayName(), c.overlay);
        EXPECT_EQ(h.am.lastSfx(), c.sound ? "tap" : "");
        EXPECT_DOUBLE_EQ(h.node(c.button).xScale, 1) << "back to its size";
        // The alert and its flag clear only when the achievement list really opens. A tap with no
        // list registered, or one swallowed by a tutorial step, leaves both on. The std::string
        // makes this a comparison of text, not of pointers.
        const bool opened = std::string(c.overlay) == Hud2::kAchievementMenu;
        EXPECT_EQ(h.hud.alertShown(), !opened);
        EXPECT_EQ(h.vars.new_achieve, !opened);
    }
}

// The bar shrinks to fit the narrower screens, but on the widest one it stays at its full 648
// units.
TEST(RestaurantHud, TheBarFitsTheScreenAndTheCoinTargetFollows) {
    struct Case {
        const char* name;
        int w, h;
        double scale;  // pieces 64 + 64 + 216 + 80 + 96 and four gaps of 32: 648 units
    } cases[] = {
        {"4:3", 1024, 768, 472.0 / 648},
        {"16:9", 1136, 640, 560.0 / 648},
        {"19.5:9", 2532, 1170, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HudHost h(c.w, c.h);
        h.hud.show(true);
        h.host.advance(400 + TestHost::kFrameMs);
        const auto& geo = h.host.engine.geometry();
        EXPECT_DOUBLE_EQ(h.hud.barScale(), c.scale);
        const Bounds b = h.hud.group()->contentBounds();
        EXPECT_GE(b.xMin, geo.leftEdge());
        EXPECT_LE(b.xMax, geo.rightEdge());
        EXPECT_NEAR((b.xMin + b.xMax) / 2, geo.visibleCenterX(), 1e-6);
        EXPECT_GE(b.yMin, geo.screenOriginY());
        const Point t = h.hud.coinTarget();
        // The target lies 55 percent along the bar as drawn, so at full scale it is 356.4 units
        // from the left end. Reading it from the bounds makes it follow both scale and position.
        EXPECT_NEAR(t.x, b.xMin + 0.55 * b.width(), 1e-6);
        EXPECT_NEAR(t.y, (b.yMin + b.yMax) / 2, 1e-6);
        // The pieces keep their 32-unit gaps, scaled with the bar.
        const Bounds ach = h.node("hud_achievement").contentBounds(),
                     menu = h.node("hud_menu").contentBounds();
        // At 16:9 the gap comes to 32 * 560 / 648, about 27.7 units.
        EXPECT_NEAR(menu.xMin - ach.xMax, 32 * c.scale, 1e-6);
    }
}

TEST_F(HudFixture, SlidesInAndOutAndTheAlertFollowsNewAchieve) {
    const auto& geo = host.engine.geometry();
    // Time passes without a call to show, which proves that the bar does not slide in by itself.
    host.advance(400 + TestHost::kFrameMs);
    EXPECT_DOUBLE_EQ(hud.group()->y, geo.screenOriginY() - 48) << "built hidden";
    // The alert is switched on while the flag is off, so the next show has to take its answer from
    // new_achieve and not from the alert's earlier state.
    hud.updateAchievement(true);
    vars.new_achieve = false;
    hud.show(true);
    EXPECT_FALSE(hud.alertShown());
    // Half of the 400 ms slide: the bar must still be below its resting place.
    host.advance(200);
    EXPECT_LT(hud.group()->y, hud.shownY());
    host.advance(200 + TestHost::kFrameMs);
    EXPECT_DOUBLE_EQ(hud.group()->y, hud.shownY());
    vars.new_achieve = true;
    // A second show on a bar that is already in place still refreshes the alert.
    hud.show(true);
    EXPECT_TRUE(hud.alertShown());
    hud.show(false);
    host.advance(400 + TestHost::kFrameMs);
    EXPECT_DOUBLE_EQ(hud.group()->y, hud.hiddenY());
    hud.free();
    EXPECT_EQ(host.find("hud2"), nullptr);
}
