/*
 * Exercises the stage map in two ways: its rules (what a marker's panel offers, what an unlock
 * costs and stores, which calls starting a stage makes) and its layout (where markers and panels
 * stand on screens of different shapes, also while the map is moved up). The usual path is a tap
 * on a marker, which opens the stage panel, then a tap on its unlock or play button, then a popup
 * or a scene change. Tests that need certain data on entry, or another screen size, build their
 * own MenuHost, since the fixture has already entered the map.
 */
#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scene/menus_fixture.h"
#include "support/NextLaunch.h"

using namespace wok;
using namespace wok::menus_test;

namespace {

struct StageMap : ::testing::Test {
    MenuHost m;
    void SetUp() override { m.enterMap(); }
    StageSelection& map() { return m.map(); }
    // A tap inside marker n's touch square, clear of its neighbours'.
    void tapMarker(int n) {
        const Point a = map().anchorOnScreen(n);
        // y grows downwards, so the tap lands 30 units above the marker's anchor.
        m.host.tap(Point{a.x, a.y - 30});
        m.host.advance(50);
    }
    // A missing node and one that is no Text both give the fallback string, because dynamic_cast
    // of a null pointer is null. The fallback differs from the empty string of a blank label.
    std::string text(const std::string& name) {
        auto* t = dynamic_cast<Text*>(m.host.find(name));
        return t ? t->text() : "<none>";
    }
    // Reads the node's own flag, not its parents'; a missing node counts as hidden.
    bool shown(const std::string& name) {
        Node* n = m.host.find(name);
        return n && n->visible;
    }
    // The panel's play or go button (both carry the name "play").
    bool playShown() {
        // Looking up the name could give the hidden one of the two buttons, so the children are
        // walked and one visible match is enough.
        for (const auto& c : m.host.find("stage_panel")->children())
            if (c->name == "play" && c->visible) return true;
        return false;
    }
    void login() {
        m.http.route(
            {.url = "http://backend.test/v1/login", .body = R"({"PlayerId":"p1","SessionToken":"t1"})"});
        m.http.route(
            {.url = "http://backend.test/v1/records", .method = "POST", .body = R"({"DataVersion":7})"});
        m.backend.login({.type = "device"}, {}, {});
        m.host.advance(100);
    }
    // Keys of the last upload, in the order sent: each request to /v1/records starts the list
    // again, others are passed over. Empty when nothing was uploaded.
    std::vector<std::string> recordKeys() {
        std::vector<std::string> keys;
        for (const auto& req : m.http.requests()) {
            if (req.url.find("/v1/records") == std::string::npos) continue;
            keys.clear();
            const nlohmann::json body = nlohmann::json::parse(req.body);
            for (const auto& r : body["Records"]) keys.push_back(r["Key"].get<std::string>());
        }
        return keys;
    }
};

TEST_F(StageMap, UnlockTable) {
    struct Case {
        const char* name;
        int64_t coin, gem;
        bool stage2Unlocked;
        int stage;
        bool unlocks;
    };
    // Prices: stage 2 1500 coins and 5 gems, stage 3 2500 and 8.
    const Case cases[] = {
        {"stage 3 with stage 2 still locked, exact balances", 2500, 8, false, 3, true},
        {"stage 2, more than enough", 4000, 20, false, 2, true},
        {"coins but too few gems", 2500, 7, true, 3, false},
        {"gems but too few coins", 2499, 8, true, 3, false},
    };
    // A fresh host for each row, prepared before the map is entered, so that locks, balances and
    // top bar come from the row's values and no unlock carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuHost h;
        h.data.updateCoin(c.coin);
        h.data.updateGold(c.gem);
        if (c.stage2Unlocked) h.data.updateStage(2);
        h.enterMap();
        StageSelection& map = h.map();
        const Point a = map.anchorOnScreen(c.stage);
        h.host.tap(Point{a.x, a.y - 30});
        h.host.advance(50);
        EXPECT_EQ(dynamic_cast<Text*>(h.host.find("cost_coin"))->text(), c.stage == 2 ? "1500" : "2500");
        h.clearSounds();
        ASSERT_TRUE(h.host.tap("unlock"));
        h.host.advance(50);
        // Checked before the branch: the sound plays and the panel closes for a refused unlock as
        // well.
        EXPECT_EQ(h.sounds(), std::vector<std::string>{"chaching"});
        EXPECT_FALSE(map.panelOpen());
        // The two prices are judged separately: in the last two rows one balance falls short by 1
        // (7 of 8 gems, 2499 of 2500 coins) and that alone refuses the unlock. The refusal comes
        // at once, without the question.
        if (!c.unlocks) {
            EXPECT_EQ(h.popupMessage(), "No enough Coins or Gems to open Stage " + std::to_string(c.stage));
            EXPECT_EQ(h.data.getCoin(), c.coin);
            EXPECT_EQ(h.data.getStage()[c.stage - 1], 0);
            continue;
        }
        EXPECT_EQ(h.popupMessage(), "Confirm to unlock Stage " + std::to_string(c.stage) + " for " +
                                        (c.stage == 2 ? "1500 coins and 5 gems?" : "2500 coins and 8 gems?"));
        ASSERT_TRUE(h.tapPopup("popup_yes"));
        h.host.advance(50);
        // An unlock sets the stage to 1 and opens its first level. The second row pays 1500 of
        // 4000 coins and 5 of 20 gems, leaving 2500 and 15.
        EXPECT_EQ(h.data.getStage()[c.stage - 1], 1);
        EXPECT_EQ(h.data.getLocations()[c.stage - 1][0], 1);
        EXPECT_EQ(h.data.getCoin(), c.coin - (c.stage == 2 ? 1500 : 2500));
        EXPECT_EQ(h.data.getGold(), c.gem - (c.stage == 2 ? 5 : 8));
        EXPECT_EQ(h.data.getIngredient("sawi"), 1);
        EXPECT_FALSE(map.lockShown(c.stage));
        if (c.stage == 3) {
            EXPECT_TRUE(map.lockShown(2)) << "stage 2 stays locked";
        }
        EXPECT_EQ(dynamic_cast<Text*>(h.host.find("hud1_coin_text"))->text(),
                  std::to_string(h.data.getCoin()));
        EXPECT_FALSE(map.panelOpen()) << "the new stage's panel is not opened";
    }
}

TEST_F(StageMap, UnlockWritesFiveRecordsInOrderAndLogsTheAnswer) {
    login();
    m.data.updateCoin(2500);
    m.data.updateGold(8);
    tapMarker(3);
    m.host.tap("unlock");
    m.host.advance(50);
    m.tapPopup("popup_yes");
    {
        // Saved at the yes, before any answer: the next launch finds the stage open and paid.
        wok::testing::NextLaunch next{m.store, m.creds, m.host.assets};
        EXPECT_EQ(next.data.getStage()[2], 1);
        EXPECT_EQ(next.data.getLocations()[2][0], 1);
        EXPECT_EQ(next.data.getCoin(), 0);
        EXPECT_EQ(next.data.getGold(), 0);
        EXPECT_EQ(next.data.getIngredient("sawi"), 1);
    }
    m.host.advance(100);
    EXPECT_EQ(recordKeys(), (std::vector<std::string>{"stagelog", "stage", "coin", "gem", "ingredient"}));
    EXPECT_EQ(m.data.getCoin(), 0);
    EXPECT_EQ(m.data.getGold(), 0);
    EXPECT_EQ(m.services.debugLines().back(), "server data update");
}

TEST_F(StageMap, ABalanceLoweredWhileTheQuestionIsUpIsRefusedAtYes) {
    m.data.updateCoin(1500);
    m.data.updateGold(5);
    tapMarker(2);
    m.host.tap("unlock");
    m.host.advance(50);
    // The price was met when the question was asked; now one coin is missing, so the yes must
    // compare again and take neither coins nor gems.
    m.data.updateCoin(1499);  // spent elsewhere meanwhile
    m.tapPopup("popup_yes");
    m.host.advance(150);
    EXPECT_FALSE(m.popup.shown()) << "the alert waits 200 ms";
    m.host.advance(100);
    EXPECT_EQ(m.popupMessage(), "No enough Coins or Gems to open Stage 2");
    EXPECT_EQ(m.data.getCoin(), 1499);
    EXPECT_EQ(m.data.getGold(), 5);
    EXPECT_EQ(m.data.getStage()[1], 0);
}

TEST_F(StageMap, PanelTexts) {
    struct Case {
        const char* name;
        int stars;
        int marker;  // 4 Free Cook, 5 the challenge
        const char* title;
        const char* message;
        bool play;
    };
    const Case cases[] = {
        {"Free Cook with 9 stars", 9, 4, "Free Cook", "Require 10 Stars collected\nto play this mode", false},
        {"Free Cook with 10 stars", 10, 4, "Free Cook", "", true},
        {"challenge with 4 stars", 4, 5, "Challenge", "Require 5 Stars collected\nto play challenge", false},
        {"challenge with 5 stars", 5, 5, "Challenge", "", true},
    };
    // The rows stand on either side of each limit: 9 and 10 stars for free cook, 4 and 5 for the
    // challenge. Below the limit the panel shows the message instead of the play button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.data.updateAchievement("n_star_completed", c.stars, true);
        tapMarker(c.marker);
        EXPECT_EQ(text("panel_title"), c.title);
        EXPECT_EQ(text("panel_message"), c.message);
        if (*c.message) {
            // Both lines inside the panel, above its bottom rim and tail.
            const Bounds mb = m.host.find("panel_message")->contentBounds();
            const Bounds pb = m.host.find("stage_panel_bg")->contentBounds();
            EXPECT_GE(mb.xMin, pb.xMin);
            EXPECT_LE(mb.xMax, pb.xMax);
            // The lower 12% of the panel has to stay free of text: in a panel 200 high the message
            // may end no lower than 176 from its top.
            EXPECT_LE(mb.yMax, pb.yMax - 0.12 * pb.height());
        }
        EXPECT_EQ(playShown(), c.play);
        EXPECT_FALSE(shown("cost_row"));
        m.tapOutside();
        m.host.advance(50);
    }
    // From here the markers are tapped one after the other without closing the panel: it moves on
    // to the new marker, which is disabled while its panel is open.
    tapMarker(2);
    EXPECT_EQ(text("panel_title"), "STAGE 2");
    EXPECT_TRUE(shown("cost_row"));
    EXPECT_TRUE(shown("unlock"));
    tapMarker(1);
    EXPECT_EQ(text("panel_title"), "STAGE 1");
    EXPECT_TRUE(map().markerEnabled(2)) << "the previous marker is enabled again";
    EXPECT_FALSE(map().markerEnabled(1));
    const Point a = map().anchorOnScreen(6);
    // The gem's panel has a message and no title, so the title of stage 1 shown just before has to
    // be emptied.
    map().showAdsPanel(a.x, a.y);
    EXPECT_EQ(text("panel_message"), "Earn 1 Gem\nfor watching\na video!");
    EXPECT_EQ(text("panel_title"), "");
}

TEST_F(StageMap, MarkerTapsSoundAndPlaceThePanel) {
    m.clearSounds();
    tapMarker(2);
    EXPECT_EQ(m.sounds(), std::vector<std::string>{"tap"});
    const Point two = map().anchorOnScreen(2);
    EXPECT_EQ(m.host.find("stage_panel")->x, two.x);
    // Stage panels stand 24 above the anchor; the challenge's sits on the anchor itself, and its
    // marker is hidden while the panel is open.
    EXPECT_EQ(m.host.find("stage_panel")->y, two.y - 24);
    m.tapOutside();
    m.clearSounds();
    m.host.tap("challenge");
    m.host.advance(50);
    EXPECT_EQ(m.sounds(), std::vector<std::string>{"tap"});
    const Point c = map().anchorOnScreen(5);
    EXPECT_EQ(m.host.find("stage_panel")->x, c.x);
    EXPECT_EQ(m.host.find("stage_panel")->y, c.y) << "its bottom centre on the marker's anchor";
    EXPECT_FALSE(m.host.find("challenge")->visible);
}

// The challenge card opened by go has its play button at the bottom, where the
// banner that the challenge panel asked for lies.
TEST_F(StageMap, TheChallengesGoHidesTheBanner) {
    m.scenes().registerScene("Challenge", [] { return std::make_unique<Scene>(); });
    m.data.updateAchievement("n_star_completed", 5, true);
    m.ads.setLoaded(Ads::bannerPlacement(), true);
    m.host.tap("challenge");
    m.host.advance(50);
    ASSERT_TRUE(playShown());
    m.services.clearRequests();
    for (const auto& c : m.host.find("stage_panel")->children())
        if (c->name == "play" && c->visible) {
            const Bounds b = c->contentBounds();
            m.host.tap(Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
            break;
        }
    m.host.advance(500);
    ASSERT_EQ(m.scenes().overlayName(), "Challenge");
    EXPECT_EQ(m.services.requests(), std::vector<std::string>{"hideBanner"});
    EXPECT_TRUE(m.ads.shown.empty());
}

TEST(StageMapGem, TheGemTurnsThroughItsFramesWithoutEnd) {
    // Today's video watched: the map's daily check offers none, so the gem starts here.
    MenuHost m;
    m.data.setPlayVidToday(true);
    m.enterMap();
    m.map().showVideoAds();
    auto* gem = static_cast<Sprite*>(m.host.find("ads"));
    struct Row {
        double at;
        int frame;
    };
    double t = 0;
    // 25 frames of 40 ms make one pass of 1000 ms. At 60 the second frame is up and at 980 the
    // last; at 2530 two passes are over, and 530 / 40 = 13.25 gives frame 14. The times keep clear
    // of the frame edges.
    for (const Row& r : {Row{20, 1}, Row{60, 2}, Row{980, 25}, Row{1020, 1}, Row{2530, 14}}) {
        m.host.advance(r.at - t);
        t = r.at;
        EXPECT_EQ(gem->sheetFrame(), r.frame) << r.at;
    }
    EXPECT_TRUE(gem->isPlaying());
}

TEST_F(StageMap, ARestoredRecordWithStage2ButItsFirstLevelLockedOpensIt) {
    m.data.updateStage(2);
    // updateLocation writes to the stage named by vars.stage, so it is switched to 2 for the write
    // and back to 1 before the map is updated.
    m.vars.stage = 2;
    m.data.updateLocation({{1, 0}});
    m.vars.stage = 1;
    // update() finds stage 2 open with its first level at 0 and raises that level to 1; without
    // this the stage would be open but its first level still locked.
    map().update();
    EXPECT_FALSE(map().lockShown(2));
    EXPECT_TRUE(map().lockShown(3));
    EXPECT_EQ(m.data.getLocations()[1][0], 1);
}

TEST_F(StageMap, BannerOncePerVisitAndHiddenByATouchOutside) {
    // Two markers are tapped in one visit but showBanner appears once: marker 3 gets its panel
    // without a second request. The touch outside adds one hideBanner.
    m.services.clearRequests();
    tapMarker(1);
    m.tapOutside();
    m.host.advance(50);
    tapMarker(3);
    EXPECT_EQ(m.services.requests(),
              (std::vector<std::string>{"showBanner", "hideBanner", "fixAndroidScreen", "fixAndroidScreen"}))
        << "the dark layer acts on the press and on the release";
    EXPECT_FALSE(map().panelOpen() && !map().markerEnabled(1));
    // The next visit allows one banner again.
    m.scenes().gotoScene(MenuContext::kGame);
    m.host.advance(50);
    m.enterMap();
    m.services.clearRequests();
    tapMarker(2);
    EXPECT_EQ(m.services.requests(), std::vector<std::string>{"showBanner"});
}

TEST_F(StageMap, WillShowOrderAndPlayOfAStage) {
    m.vars.no_ads = true;
    m.vars.in_game = true;
    m.scenes().gotoScene(MenuContext::kGame);
    m.host.advance(50);
    m.services.clearRequests();
    m.enterMap();
    EXPECT_FALSE(m.vars.in_game);
    EXPECT_FALSE(m.vars.no_ads) << "the daily check clears it";
    EXPECT_EQ(m.services.requests(), std::vector<std::string>{"checkDailyBonus"});
    m.data.updateStage(2);
    // The stage is opened in the data after the map was built, so the map must be updated before
    // marker 2 offers play.
    map().update();
    tapMarker(2);
    m.calls.clear();
    ASSERT_TRUE(m.host.tap("play"));
    m.host.advance(50);
    EXPECT_TRUE(m.vars.no_ads);
    EXPECT_EQ(m.vars.stage, 2);
    EXPECT_EQ(m.data.getIngredient("sawi"), 1);
    // No Game.init here: a stage first lets the player choose a level, so the level scene is
    // entered with its hud hidden and LevelSelection over it.
    EXPECT_EQ(m.calls, (std::vector<std::string>{"Game.showHud(false)", "Game.setBg(2)"}));
    EXPECT_EQ(m.scenes().currentName(), "Game");
    EXPECT_EQ(m.scenes().overlayName(), "LevelSelection");
}

TEST_F(StageMap, FreeCookStartsAtOnce) {
    m.data.updateAchievement("n_star_completed", 10, true);
    tapMarker(4);
    m.calls.clear();
    m.host.tap("play");
    m.host.advance(50);
    EXPECT_TRUE(m.vars.is_freecook);
    EXPECT_FALSE(m.vars.is_challenge);
    // Free cook goes past the level selection, so Game.init follows at once, here with background
    // 1.
    EXPECT_EQ(m.calls, (std::vector<std::string>{"Game.showHud(false)", "Game.setBg(1)", "Game.init"}));
}

TEST_F(StageMap, HudCountsAndMoveup) {
    // nullopt leaves a count as it is, while 0 is a real count that must be shown; the 100 is the
    // balance the map started with.
    map().updateHud(std::nullopt, 42);
    EXPECT_EQ(text("hud1_coin_text"), "100");
    EXPECT_EQ(text("hud1_gem_text"), "42");
    map().updateHud(0, std::nullopt);
    EXPECT_EQ(text("hud1_coin_text"), "0");
    EXPECT_EQ(text("hud1_gem_text"), "42");

    const double hudY = map().hud().group()->y;
    const double sideY = m.host.find("setting")->y;
    bool done = false;
    map().moveup(true);
    m.host.advance(250);
    // 0.16 of the height 320 is 51.2, and up is negative. The top bar and the setting button keep
    // their places while the map moves.
    EXPECT_NEAR(m.host.find("map")->y, -0.16 * 320, 1e-6);
    EXPECT_EQ(map().hud().group()->y, hudY);
    EXPECT_EQ(m.host.find("setting")->y, sideY);
    map().moveup(false, [&] { done = true; });
    m.host.advance(250);
    EXPECT_EQ(m.host.find("map")->y, 0);
    EXPECT_TRUE(done);
}

TEST_F(StageMap, TheGemOfferComesBackAfterItsPanelClosesAndGoesOnceWatched) {
    map().showVideoAds();
    m.host.advance(50);
    ASSERT_TRUE(shown("ads"));
    m.host.tap("ads");
    m.host.advance(50);
    EXPECT_FALSE(shown("ads"));
    m.tapOutside();
    m.host.advance(50);
    EXPECT_TRUE(shown("ads"));
    m.host.tap("ads");
    m.host.advance(50);
    m.services.clearRequests();
    m.host.tap("play");
    m.host.advance(50);
    // Play uses up the offer, so closing the panel afterwards must not bring the gem back. The
    // banner is hidden before the video is asked for.
    EXPECT_FALSE(map().videoOffer());
    EXPECT_EQ(m.services.requests(), (std::vector<std::string>{"hideBanner", "showVideo"}));
    m.tapOutside();
    m.host.advance(50);
    EXPECT_FALSE(shown("ads"));
}

TEST_F(StageMap, SideButtonsOpenTheirOverlays) {
    struct Case {
        const char* button;
        const char* overlay;
    };
    for (const Case& c :
         {Case{"setting", "SettingMenu"}, Case{"shop", "Shop"}, Case{"leaderboard", "Leaderboard"}}) {
        SCOPED_TRACE(c.button);
        // The previous row left no_ads true and an overlay open; without undoing both, the checks
        // below could not tell that this row's tap set the flag.
        m.vars.no_ads = false;
        m.scenes().hideOverlay();
        m.host.advance(50);
        ASSERT_TRUE(m.host.tap(c.button));
        m.host.advance(500);
        EXPECT_EQ(m.scenes().overlayName(), c.overlay);
        EXPECT_TRUE(m.vars.no_ads);
    }
    m.scenes().hideOverlay();
    m.host.advance(50);
    m.host.tap("shop");
    m.host.advance(500);
    EXPECT_FALSE(m.host.find("shop_money")->visible) << "over the map the top bar shows the balances";
}

// Each marker and its open panel stand below the top bar and inside the screen,
// whatever part of the covering map the screen's shape shows.
TEST(StageMapLayout, MarkersAndPanelsFitEveryScreenShape) {
    struct Shape {
        const char* name;
        int w, h;
    };
    for (const Shape& s : {Shape{"4:3", 1024, 768}, Shape{"16:9", 1136, 640}, Shape{"19.5:9", 1386, 640}}) {
        SCOPED_TRACE(s.name);
        MenuHost h(s.w, s.h);
        h.enterMap();
        const auto& g = h.host.engine.geometry();
        const Bounds bar = h.map().hud().group()->contentBounds();
        for (int marker = 1; marker <= 6; ++marker) {
            SCOPED_TRACE(marker);
            const Point a = h.map().anchorOnScreen(marker);
            // Markers 1 to 4 carry their panel kPanelAbove over the anchor, 5 and 6 directly on
            // it. The panel's top edge is therefore a.y - above - kPanelH and must not reach into
            // the bar.
            const double above = marker <= 4 ? StageSelection::kPanelAbove : 0;
            EXPECT_GE(a.y - above - StageSelection::kPanelH, bar.yMax);
            EXPECT_LE(a.y, g.screenOriginY() + g.visibleHeight());
            // The stricter of the two left limits: 52 units are kept for the side buttons, and a
            // panel is centred on its anchor.
            EXPECT_GE(a.x - StageSelection::kPanelW / 2, g.leftEdge() + 52) << "clear of the side buttons";
            EXPECT_GE(a.x - StageSelection::kPanelW / 2, g.leftEdge());
            EXPECT_LE(a.x + StageSelection::kPanelW / 2, g.rightEdge());
        }
    }
}

}  // namespace

namespace {

// The challenge marker stands low on the map: on the widest screens its panel rises so the go
// button stays whole; elsewhere the panel's bottom centre stays on the anchor.
TEST(StageMapShapes, TheChallengePanelKeepsItsGoButtonOnScreen) {
    struct Shape {
        const char* name;
        int w, h;
        bool onAnchor;
    };
    // The last two shapes have the same ratio, about 2.17, at different pixel sizes, and the panel
    // has to rise on both.
    for (const Shape& s : {Shape{"4:3", 1024, 768, true}, Shape{"16:9", 1136, 640, true},
                           Shape{"19.5:9", 1386, 640, false}, Shape{"19.5:9 tall", 1560, 720, false}}) {
        SCOPED_TRACE(s.name);
        MenuHost m(s.w, s.h);
        // 12 stars are above the 5 the challenge needs, so the panel has its go button; with too
        // few the loop below would find nothing to check.
        m.data.updateAchievement("n_star_completed", 12, true);
        m.enterMap();
        const Point c = m.map().anchorOnScreen(5);
        m.map().showChallengePanel(c.x, c.y);
        Node* panel = m.host.find("stage_panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->y == c.y, s.onAnchor);
        const auto& g = m.host.engine.geometry();
        for (const auto& b : panel->children())
            if (b->name == "play" && b->visible) {
                const Bounds bb = b->contentBounds();
                EXPECT_LE(bb.yMax, g.screenOriginY() + g.visibleHeight());
                EXPECT_GE(bb.yMin, g.screenOriginY());
            }
    }
}

// With the map moved up for the banner the challenge panel rises only as far as its go button
// needs: it stays on its anchor, or the button's bottom sits 4 px over the screen's bottom.
TEST(StageMapShapes, AMovedUpMapRaisesTheChallengePanelJustEnough) {
    for (const auto& [w, h] :
         {std::pair{1024, 768}, std::pair{1136, 640}, std::pair{1386, 640}, std::pair{1560, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        MenuHost m(w, h);
        m.data.updateAchievement("n_star_completed", 12, true);
        m.enterMap();
        m.map().moveup(true);
        m.host.advance(1000);
        const Point c = m.map().anchorOnScreen(5);
        m.map().showChallengePanel(c.x, c.y);
        Node* panel = m.host.find("stage_panel");
        ASSERT_NE(panel, nullptr);
        const auto& g = m.host.engine.geometry();
        const double bottom = g.screenOriginY() + g.visibleHeight();
        for (const auto& b : panel->children())
            if (b->name == "play" && b->visible) {
                const double yMax = b->contentBounds().yMax;
                EXPECT_LE(yMax, bottom);
                // Two outcomes are allowed: y equal to the anchor's, or a raised panel whose
                // button ends 4 above the bottom, within 0.5.
                if (panel->y != c.y) {
                    EXPECT_NEAR(yMax, bottom - 4, 0.5) << "risen further than the button needs";
                }
            }
    }
}

// With the map moved up for the banner, the free-cook marker stands high: its panel sinks so that
// its title stays below the top bar, and its play button stays on the screen.
TEST(StageMapShapes, AMovedUpMapKeepsThePanelsTitleBelowTheTopBar) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1136, 640}, std::pair{1386, 640}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        MenuHost m(w, h);
        m.data.updateAchievement("n_star_completed", 12, true);
        m.enterMap();
        m.map().moveup(true);
        m.host.advance(1000);
        m.map().showPanel(StageSelection::kFreeCook);
        Node* panel = m.host.find("stage_panel");
        ASSERT_NE(panel, nullptr);
        const auto& g = m.host.engine.geometry();
        // The top bar takes kHeight from the screen's top edge; the title may touch its lower edge
        // but not go above it.
        EXPECT_GE(m.host.find("panel_title")->contentBounds().yMin, g.screenOriginY() + Hud1::kHeight);
        for (const auto& b : panel->children())
            if (b->name == "play" && b->visible) {
                EXPECT_LE(b->contentBounds().yMax, g.screenOriginY() + g.visibleHeight());
            }
    }
}

// The banner comes after the tap that opened the panel: as the map moves up the open panel
// sinks below the top bar, and it goes back onto its marker when the map comes down.
TEST(StageMapShapes, AnOpenPanelStaysBelowTheTopBarAsTheMapMovesUp) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1136, 640}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        MenuHost m(w, h);
        m.data.updateAchievement("n_star_completed", 12, true);
        m.enterMap();
        m.map().showPanel(StageSelection::kFreeCook);
        Node* panel = m.host.find("stage_panel");
        ASSERT_NE(panel, nullptr);
        // Here the panel opens first and the map moves afterwards, the reverse of the tests above.
        // The starting y is kept to compare with at the end.
        const double home = panel->y;
        m.map().moveup(true);
        m.host.advance(1000);
        const auto& g = m.host.engine.geometry();
        EXPECT_GE(m.host.find("panel_title")->contentBounds().yMin, g.screenOriginY() + Hud1::kHeight);
        const double bottom = g.screenOriginY() + g.visibleHeight();
        for (const auto& b : panel->children())
            if (b->name == "play" && b->visible) {
                EXPECT_LE(b->contentBounds().yMax, bottom);
            }
        m.map().moveup(false);
        m.host.advance(1000);
        // The panel must come back to the same y, so the shift made for the top bar may not be
        // left in its position.
        EXPECT_NEAR(panel->y, home, 1e-9);
    }
}

}  // namespace
