/*
 * Checks the level list as an overlay above the recording level scene: its opening page, swipes,
 * button states, and what starting a level or going back does. The fixture enters the level scene,
 * opens the list and clears the logs, so a test sees only what its own touches cause. Results are
 * read from the list's page and offsets, the shared variables, the call log and the sound trace.
 * The first test stands apart from the fixture, since it needs a host for each screen shape, and
 * covers the settings panel too.
 */
#include <gtest/gtest.h>

#include "scene/menus_fixture.h"

using namespace wok;
using namespace wok::menus_test;

namespace {

struct LevelList : ::testing::Test {
    MenuHost m;
    // Achievement reports as name and value, in order. open() does not clear them, so reports made
    // while the list opens can be checked.
    std::vector<std::pair<std::string, int64_t>> sets;
    void SetUp() override {
        // Replaced before the list is first opened, so its reports land in sets and not in the
        // achievement manager.
        m.ctx.achieveSet = [this](const std::string& n, int64_t v) { sets.emplace_back(n, v); };
        m.scenes().gotoScene(MenuContext::kGame);
        m.host.advance(50);
    }
    // Dereferences without a check, so it is valid only while the level list is the overlay.
    LevelSelection& list() { return *m.overlay<LevelSelection>(); }
    void open() {
        m.show(LevelSelection::kName);
        // Cleared after the list is up, so that sounds or calls from opening it do not count in
        // the test.
        m.calls.clear();
        m.clearSounds();
    }
    Point face(int level) {
        const Bounds b = m.host.find("level_" + std::to_string(level) + "_face")->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
};

// The panels are taller than a 320-unit screen: their title ribbons stand whole on the visible
// screen at every shape (the ribbon pictures keep their drawing off their own edges), and on the
// panel.
TEST(OverlayTitles, StandWholeOnTheScreen) {
    for (const auto& [w, h] : {std::pair{1024, 768}, {1136, 640}, {2340, 1080}, {2520, 1080}}) {
        for (const char* overlay : {LevelSelection::kName, SettingMenu::kName}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + overlay);
            MenuHost m(w, h);
            m.scenes().gotoScene(MenuContext::kGame);
            m.host.advance(50);
            m.show(overlay);
            // Compares addresses, not characters; this works because the loop takes its pointers
            // from these same constants.
            Node* title = m.host.find(overlay == LevelSelection::kName ? "level_title" : "option_title");
            ASSERT_NE(title, nullptr);
            const auto& g = m.host.engine.geometry();
            const Bounds b = title->contentBounds();
            // Y grows downwards, so a top edge at or below the screen's origin means that nothing
            // is cut off above. The 1e-9 allows for rounding.
            EXPECT_GE(b.yMin, g.screenOriginY() - 1e-9);
            EXPECT_NEAR(b.height(), 32, 1e-9);
            const char* panelName = overlay == LevelSelection::kName ? "level_panel" : "option_panel";
            const Bounds panel = m.host.find(panelName)->contentBounds();
            EXPECT_GE(b.yMin, panel.yMin);
        }
    }
}

TEST_F(LevelList, OpeningPageFollowsTheLastChosenLevel) {
    struct Case {
        int level, page;
        double y, thumb;
    };
    // The cases fit level / 12 rounded down and held at page 2: 11 gives 0, 12 gives 1, 24 gives
    // 2, and 36 would give 3 but stays at 2. A page moves the list by -216 and the thumb by 75.
    for (const Case& c :
         {Case{11, 0, 0, 0}, Case{12, 1, -216, 75}, Case{24, 2, -432, 150}, Case{36, 2, -432, 150}}) {
        SCOPED_TRACE(c.level);
        m.vars.level = c.level;
        open();
        EXPECT_EQ(list().page(), c.page);
        EXPECT_EQ(list().listY(), c.y);
        EXPECT_DOUBLE_EQ(list().thumbOffset(), c.thumb);
    }
}

TEST_F(LevelList, SwipesAndShortMoves) {
    struct Case {
        const char* name;
        int openLevel;  // the shared level when the list opens (sets its page)
        int pressOn;    // the level button the finger starts on
        double dy;      // the finger's vertical move (negative: up)
        int page;       // -1: the level starts instead
    };
    // The limit for a swipe is 48 units: at 47 the touch still counts as a tap, which starts an
    // open level and does nothing on a locked one. A move of 300 ends on page 2 (432), although
    // page 1 (216) is nearer.
    const Case cases[] = {
        {"48 up from page 0 turns to page 1", 1, 9, -48, 1},
        {"47 up on an open level starts it", 1, 1, -47, -1},
        {"47 up on a locked level settles back", 1, 9, -47, 0},
        {"a swipe up on page 2 stays there", 24, 25, -60, 2},
        {"a swipe down on page 0 stays there", 1, 9, 60, 0},
        {"a swipe down from page 1 goes back to page 0", 12, 17, 60, 0},
        {"300 up from page 0 settles on page 2", 1, 9, -300, 2},
        {"sideways moves do not count", 1, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.vars.level = c.openLevel;
        // A case that starts a level leaves this true, which would let a later start case pass
        // without a start.
        m.vars.in_game = false;
        open();
        const Point from = face(c.pressOn);
        // Only the case without a vertical move goes sideways, by 40 units; the others move
        // straight up or down.
        m.host.drag(from, {from.x + (c.dy == 0 ? 40 : 0), from.y + c.dy});
        m.host.advance(300);
        if (c.page < 0) {
            EXPECT_EQ(m.vars.level, c.pressOn);
            EXPECT_TRUE(m.vars.in_game);
            // Comparing the whole list also proves that the level was started once and that
            // nothing else was called.
            EXPECT_EQ(m.calls, std::vector<std::string>{"Game.init"});
            EXPECT_EQ(m.sounds(), std::vector<std::string>{"tap"});
            continue;
        }
        EXPECT_TRUE(m.calls.empty());
        EXPECT_EQ(list().page(), c.page);
        EXPECT_EQ(list().listY(), -216.0 * c.page);
        EXPECT_DOUBLE_EQ(list().thumbOffset(), 75.0 * c.page);
    }
}

TEST_F(LevelList, ButtonsShowTheLevelStates) {
    // The second number is the state: 2 is completed, 1 is open, and a level without an entry,
    // such as 4, is locked. Star lists hold one flag per star, so {1, 1, 0} lights the first two.
    m.data.updateLocation({{1, 2}, {2, 2}, {3, 1}});
    m.data.updateStar(1, {1, 1, 0});
    m.data.updateStar(2, {1, 0, 0});
    open();
    auto layer = [&](int k, const char* l) { return m.host.find("level_" + std::to_string(k) + "_" + l); };
    EXPECT_FALSE(layer(1, "level_bg")->greyscale);
    EXPECT_FALSE(layer(1, "level_star_2")->greyscale);
    EXPECT_TRUE(layer(1, "level_star_3")->greyscale);
    EXPECT_TRUE(layer(3, "level_bg")->greyscale) << "open, not completed";
    // The coloured bar is what sets an open level apart here, as its background is grey until it
    // is completed.
    EXPECT_FALSE(layer(3, "level_bar")->greyscale);
    EXPECT_TRUE(layer(4, "level_lock")->visible);
    EXPECT_FALSE(layer(4, "number")->visible);
    EXPECT_EQ(list().currentLevel(), 3);
    EXPECT_EQ(list().highestCompleted(), 2);
    // Opening the list reports the highest completed level, 2, and not the current level, 3.
    EXPECT_EQ(sets.back(), (std::pair<std::string, int64_t>{"level", 2}));
}

TEST_F(LevelList, ANewStageStillReportsLevelZero) {
    m.vars.stage = 2;
    m.data.openLocation(2);
    open();
    // The whole list is compared, so opening must report exactly once, even though no level of the
    // stage is completed.
    EXPECT_EQ(sets, (std::vector<std::pair<std::string, int64_t>>{{"level", 0}}));
    EXPECT_EQ(dynamic_cast<Text*>(m.host.find("level_header"))->text(), "STAGE 2");
}

TEST_F(LevelList, ALevelThatNeedsTheShopOpensItFirst) {
    m.data.updateLocation({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}});
    // Starts from another level, so that the shared level can become 5 only by a choice made in
    // the list.
    m.vars.level = 1;
    open();
    const Point p = face(5);
    m.host.tap(p);
    m.host.advance(600);
    ASSERT_EQ(m.scenes().overlayName(), "Shop");
    EXPECT_TRUE(m.calls.empty()) << "the level waits for the shop";
    EXPECT_TRUE(m.overlay<Shop>()->arrowShown());
    EXPECT_TRUE(m.host.find("shop_money")->visible);
    // Closing the shop is what lets the waiting level go on to its init.
    ASSERT_TRUE(m.tapOverlay("close"));
    m.host.advance(500);
    EXPECT_EQ(m.calls, std::vector<std::string>{"Game.init"});

    // The same level by "play": the shop without its pointer.
    m.vars.level = 1;
    open();
    ASSERT_TRUE(m.tapOverlay("play"));
    m.host.advance(600);
    ASSERT_EQ(m.scenes().overlayName(), "Shop");
    EXPECT_FALSE(m.overlay<Shop>()->arrowShown());
    EXPECT_EQ(m.vars.level, 5);
}

TEST_F(LevelList, PlayWithEveryLevelCompletedReplaysTheHighest) {
    // With all 36 completed there is no open level left for "play" to pick, so it falls back to
    // the highest completed one.
    for (int k = 1; k <= 36; ++k) m.data.updateLocation({{k, 2}});
    open();
    ASSERT_TRUE(m.tapOverlay("play"));
    m.host.advance(500);
    EXPECT_EQ(m.vars.level, 36);
    EXPECT_EQ(m.calls, std::vector<std::string>{"Game.init"});
}

TEST_F(LevelList, BackAbandonsARunningLevelAndGoesToTheMap) {
    // Set by hand to stand for a running level, so the log holds only the cancel and no init
    // before it.
    m.vars.in_game = true;
    open();
    ASSERT_TRUE(m.tapOverlay("back"));
    m.host.advance(500);
    EXPECT_EQ(m.calls, std::vector<std::string>{"Game.cancel"});
    EXPECT_EQ(m.scenes().currentName(), StageSelection::kName);
    EXPECT_EQ(m.scenes().overlayName(), "");
    EXPECT_FALSE(m.vars.in_game);
    EXPECT_EQ(m.sounds(), std::vector<std::string>{"tap"});
}

}  // namespace
