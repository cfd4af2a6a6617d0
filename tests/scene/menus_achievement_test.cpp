/*
 * Opens the achievement list as an overlay on a test host and checks its cards, its scrolling and
 * what a collect or a close passes on. Badge states drive the cards: 0 is still to be earned, 1
 * can be collected, and other values show as collected. Tests set the states in GameData before
 * open() where the cards depend on them, then tap or drag by node name and read back the data, the
 * record writes and the calls recorded for the map and the game. The list moves in rows of 72
 * units, which the scroll and thumb checks are built on.
 */
#include <gtest/gtest.h>

#include "menus/AchievementMenu.h"
#include "overlays_fixture.h"

using namespace wok;
using namespace wok::overlays_test;

namespace {

// Registers the list as a scene, so the tests open it through the scene manager with the fixture's
// services behind it.
struct ListHost : OverlayHost {
    ListHost() {
        host.engine.scenes().registerScene(AchievementMenu::kName,
                                           [this] { return std::make_unique<AchievementMenu>(deps()); });
    }
    // Advances 500 ms after showing the overlay, so that it is ready for touches. The cast gives
    // null if another overlay or none is up, which is why the tests assert on the result.
    AchievementMenu* open() {
        host.engine.scenes().showOverlay(AchievementMenu::kName, SceneOptions{.fadeMs = kOverlayFadeMs});
        host.advance(500);
        return dynamic_cast<AchievementMenu*>(host.engine.scenes().overlay());
    }
    // The name has to belong to a node that exists, as the lookup is used without a check.
    Point centre(const std::string& name) {
        const Bounds b = host.find(name)->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
};

}  // namespace

TEST(AchievementMenu, CardsFollowTheBadgeStates) {
    ListHost f;
    f.data.updateBadge("a1", 0);
    f.data.updateBadge("a2", 1);
    f.data.updateBadge("a3", 2);
    f.data.updateBadge("a4", 7);  // any other value reads as collected
    ASSERT_TRUE(f.open());
    const struct {
        const char* id;
        bool cardGrey, button, buttonGrey, mark;
    } rows[] = {
        {"a1", true, true, true, false},
        {"a2", false, true, false, false},
        {"a3", false, false, false, true},
        {"a4", false, false, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        Node* card = f.host.find(std::string("card_") + r.id);
        ASSERT_TRUE(card);
        // Child 0 carries the grey of an unearned card; the collect button has a grey of its own,
        // checked further down.
        EXPECT_EQ(card->child(0).greyscale, r.cardGrey);
        EXPECT_EQ(f.host.find(std::string("collect_") + r.id)->visible, r.button);
        // The button's grey matters only while it is shown. The nodes for the button and the mark
        // exist in each state and are switched by visibility.
        if (r.button) {
            EXPECT_EQ(f.host.find(std::string("collect_") + r.id)->greyscale, r.buttonGrey);
        }
        EXPECT_EQ(f.host.find(std::string("collected_") + r.id)->visible, r.mark);
    }
}

TEST(AchievementMenu, ACardsPicturesAndTheirSizes) {
    ListHost f;
    ASSERT_TRUE(f.open());
    const struct {
        const char* card;
        const char* file;
        double w, h;
    } rows[] = {
        {"card_a1", "img/menu/achievement_card.png", 256, 72},
        {"card_a1", "img/menu/achievement_collect.png", 64, 72},
        {"card_a1", "img/menu/achievement_collected.png", 64, 72},
        {"card_a1", "img/menu/reward_coin.png", 24, 16},
        {"card_a3", "img/menu/reward_gem.png", 24, 16},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.card) + " " + r.file);
        const Image* found = nullptr;
        // Matches by file among the card's direct children; with no match the pointer stays null
        // and the assert below stops the test.
        for (const auto& c : f.host.find(r.card)->children())
            if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->file() == r.file) found = img;
        ASSERT_TRUE(found);
        EXPECT_EQ(found->width(), r.w);
        EXPECT_EQ(found->height(), r.h);
    }
}

TEST(AchievementMenu, AnIdTheMapLacksShowsCollected) {
    const BadgeMap map{{"a1", 0}, {"a2", 1}, {"a3", 2}, {"a4", 7}};
    const struct {
        const char* id;
        int state;
    } rows[] = {{"a1", 0}, {"a2", 1}, {"a3", 2}, {"a4", 7}, {"a5", 2}};
    // A missing id such as a5 gives 2, so it cannot be collected. A stored 7 comes back as 7: the
    // function does not fold it into 2.
    for (const auto& r : rows) EXPECT_EQ(AchievementMenu::cardState(map, r.id), r.state) << r.id;
}

TEST(AchievementMenu, CollectingAGemRewardFromTheMap) {
    ListHost f;
    f.loggedIn();
    f.data.updateBadge("a3", 1);
    ASSERT_TRUE(f.open());
    // Counted after opening, so the check near the end sees requests made from the collect
    // onwards.
    const auto before = f.http.requests().size();
    // Touches on the window pass through the overlay's black layer to the list; the card is on the first
    // page.
    f.host.drag(f.centre("card_a1"), {f.centre("card_a1").x, f.centre("card_a1").y - 60});
    // Gives the list time to settle on a row, so that the tap finds the button at rest.
    f.host.advance(300);
    ASSERT_TRUE(f.host.tap("collect_a3"));
    f.host.advance(50);
    EXPECT_EQ(f.data.getGold(), 4);
    // A gem reward leaves the coins alone, yet the write below still carries both counters next to
    // the badges.
    EXPECT_EQ(f.data.getCoin(), 100);
    EXPECT_EQ(f.data.getBadge("a3"), 2);
    // One collect makes one write with three fields. Splitting it would let the badge and its
    // reward be stored apart.
    ASSERT_EQ(f.recordWrites().size(), 1u);
    const auto w = f.recordWrites()[0];
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].substr(0, 6), "badge=");
    EXPECT_NE(w[0].find("\"a3\":2"), std::string::npos);
    EXPECT_EQ(w[1], "coin=100");
    EXPECT_EQ(w[2], "gem=4");
    EXPECT_EQ(f.app.debugLines().back(), "server data updated");
    {
        // A second GameData on the same store sees only what was really saved, not what the first
        // one holds in memory.
        GameData again{f.store, f.creds, f.host.assets, f.vars};
        again.init();
        EXPECT_EQ(again.getBadge("a3"), 2);  // saved at the collect
        EXPECT_EQ(again.getGold(), 4);
    }
    // The HUD gets nil for the counter that did not change, here the coins.
    EXPECT_EQ(f.map->calls, (std::vector<std::string>{"updateHud(nil,4)"}));
    EXPECT_TRUE(f.host.find("collected_a3")->visible);
    EXPECT_FALSE(f.host.find("collect_a3")->visible);
    EXPECT_EQ(f.played("tap"), 1);
    // A second tap on the same card does nothing.
    f.host.tap(f.centre("collected_a3"));
    // The mark now lies where the button was. A second reward would raise the gems above 4 or add
    // another write.
    f.host.advance(50);
    EXPECT_EQ(f.data.getGold(), 4);
    EXPECT_EQ(f.recordWrites().size(), 1u);
    EXPECT_GT(f.http.requests().size(), before);

    // Closing on the map with nothing left to collect hides the map's alert.
    const BadgeMap badges = f.data.getBadges();
    // Loops over a copy of the map, since updateBadge() changes the data's own. Turning each 1
    // into 2 leaves nothing to collect, so the close reports false.
    for (const auto& [id, state] : badges)
        if (state == 1) f.data.updateBadge(id, 2);
    ASSERT_TRUE(f.host.tap("back"));
    EXPECT_EQ(f.map->calls.back(), "updateAchievement(false)");
    f.host.advance(450);
    EXPECT_EQ(f.host.engine.scenes().overlayName(), "");
}

TEST(AchievementMenu, ClosingReturnsToWhereTheListCameFrom) {
    const struct {
        const char* name;
        bool in_game, in_result;
        std::vector<std::string> game;
        std::vector<std::string> map;
    } cases[] = {
        {"stage map", false, false, {}, {"updateAchievement(true)"}},
        {"running level", true, false, {"resume", "resumeTimer", "Game.updateAchievement(true)"}, {}},
        {"result overlay", true, true, {"showResult(true)", "Game.updateAchievement(true)"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListHost f;
        f.vars.in_game = c.in_game;
        f.vars.in_result = c.in_result;
        f.data.updateBadge("a1", 1);
        // This badge stays uncollected, so the alert passed on at closing is true in the three
        // cases.
        f.data.updateBadge("a2", 1);
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(f.host.tap("collect_a1"));
        // In a level the map's counters are left alone.
        ASSERT_TRUE(f.host.tap("back"));
        EXPECT_EQ(f.sceneCalls, c.game);
        std::vector<std::string> map = c.map;
        // On the stage map the collect comes before the close, so its HUD call goes first: 200
        // coins and nil for the gems. In a level no such call is expected.
        if (!c.in_game) map.insert(map.begin(), "updateHud(200,nil)");
        EXPECT_EQ(f.map->calls, map);
    }
}

TEST(AchievementMenu, DraggingSettlesOnRows) {
    ListHost f;
    AchievementMenu* m = f.open();
    ASSERT_TRUE(m);
    // Every card waits to be earned: the touches land on greyed collect buttons and go on to the list.
    const Point p = f.centre("achievement_list_area");
    // The cases run on one list, each starting at the row where the one before it ended, so their
    // order matters.
    const struct {
        const char* name;
        double dy;  // finger move in content units
        int row;
    } cases[] = {
        {"a short move returns", -40, 0},
        {"48 up goes one row on", -48, 1},
        {"one more page up", -100, 3},
        {"48 down goes back a row", 48, 2},
        {"down past the top stays at the top", 400, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.host.drag(p, {p.x, p.y + c.dy});
        f.host.advance(300);
        EXPECT_EQ(m->currentRow(), c.row);
        // At rest the list lies on a whole row. From row 1, at -72, a move of 100 up reaches -172
        // and settles on row 3, at -216; a move of 40 from the top falls back to 0.
        EXPECT_NEAR(m->listY(), -72.0 * c.row, 0.01);
        // The thumb travels 150 units over the 21 steps between 22 cards, so row 3 gives 150 * 3 /
        // 21, about 21.4.
        EXPECT_NEAR(m->thumbOffset(), 150.0 * 72 * c.row / (72.0 * 21), 0.01);
    }
    // The list follows the finger while it moves, within its range.
    f.host.drag(p, {p.x, p.y - 30}, 4, 80, false);
    // The finger is still down after this drag, so the list is caught off its rows. The move of 30
    // is too short for a new row, and after the lift it returns to 0.
    EXPECT_LT(m->listY(), -10);
    f.host.touch(TouchPhase::Ended, {p.x, p.y - 30});
    f.host.advance(100);
    EXPECT_NEAR(m->listY(), 0, 0.01);
}

TEST(AchievementMenu, APressOnAGreyedCollectButtonDragsTheList) {
    ListHost f;
    f.data.updateBadge("a2", 1);
    AchievementMenu* m = f.open();
    ASSERT_TRUE(m);
    const Point p = f.centre("collect_a1");
    // A greyed button must not swallow the touch, or the list could not be dragged from there.
    f.host.drag(p, {p.x, p.y - 48});
    f.host.advance(300);
    EXPECT_EQ(m->currentRow(), 1);
    // An enabled one takes the touch: no scroll, and a drag off it is no tap.
    const Point q = f.centre("collect_a2");
    // The same 48 units that moved a row from the grey button do nothing here, and since the
    // finger leaves the button the badge stays at 1.
    f.host.drag(q, {q.x, q.y - 48});
    f.host.advance(300);
    EXPECT_EQ(m->currentRow(), 1);
    EXPECT_EQ(f.data.getBadge("a2"), 1);
}

TEST(AchievementMenu, ThumbTravelsOverTheListAndStaysUpWithOneCard) {
    const struct {
        double y;
        size_t n;
        double offset;
    } cases[] = {{0, 22, 0}, {-72 * 21, 22, 150}, {-72, 3, 75}, {0, 1, 0}, {0, 0, 0}};
    // With three cards the range is two rows, so one row down is half of 150, that is 75. One card
    // or none leaves no range to divide by, and the offset is 0.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(AchievementMenu::thumbFor(c.y, c.n), c.offset);
}

TEST(AchievementMenu, ThePanelFitsTheScreen) {
    ListHost f;
    ASSERT_TRUE(f.open());
    const Bounds b = f.host.find("panel")->contentBounds();
    const auto& g = f.host.engine.geometry();
    // The 0.01 allows for rounding in the scaled bounds.
    EXPECT_LE(b.height(), g.visibleHeight() + 0.01);
    EXPECT_GE(b.yMin, g.screenOriginY() - 0.01);
}
