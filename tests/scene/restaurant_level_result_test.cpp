/*
 * Opens the level result overlay with hand-written records and checks its texts and stars, the
 * records it uploads, and what its buttons call and where they lead. The set-up registers the
 * overlay and enters the game scene as if a level had just ended; each test then opens a record
 * and reads nodes back from the overlay. Server answers come from routes set in the test, and the
 * tests that look at uploads log in first.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "restaurant/LevelResult.h"
#include "scene/menus_fixture.h"

using namespace wok;
using namespace wok::menus_test;

namespace {

struct Result : ::testing::Test {
    MenuHost m;
    void SetUp() override {
        m.registerResult();
        m.scenes().gotoScene(MenuContext::kGame);
        m.host.advance(50);
        // The buttons are expected to clear this flag, so it has to be on beforehand.
        m.vars.in_result = true;
    }
    // The routes must be in place before login asks for them; the 100 ms then let the answer
    // arrive, so that a session exists before a result is opened.
    void online() {
        m.http.route(
            {.url = "http://backend.test/v1/login", .body = R"({"PlayerId":"p1","SessionToken":"t1"})"});
        m.http.route(
            {.url = "http://backend.test/v1/records", .method = "POST", .body = R"({"DataVersion":2})"});
        m.backend.login({.type = "device"}, {}, {});
        m.host.advance(100);
    }
    void open(const ResultRecord& r) {
        // Cleared before the overlay opens, so that calls made while it is being shown are kept
        // for the test.
        m.calls.clear();
        m.showResult(r);
    }
    std::string text(const std::string& name) {
        // A missing node and a node that is not text both give a null pointer here, so a wrong
        // name ends in a readable mismatch instead of a crash. An overlay must be open.
        auto* t = dynamic_cast<Text*>(m.scenes().overlay()->view().find(name));
        return t ? t->text() : "<none>";
    }
    // Stars count from 1 in the node names; a grey one was not earned.
    bool grey(int star) {
        return m.scenes().overlay()->view().find("result_star_" + std::to_string(star))->greyscale;
    }
    // Picks out the posts to the records address in the order they were made, leaving out the
    // login. Each entry is the list of records from one post, so the size tells how many uploads
    // were made.
    std::vector<nlohmann::json> uploads() {
        std::vector<nlohmann::json> out;
        for (const auto& r : m.http.requests())
            if (r.url == "http://backend.test/v1/records")
                out.push_back(nlohmann::json::parse(r.body)["Records"]);
        return out;
    }
};

TEST_F(Result, LevelLineStarsAndNumbers) {
    struct Case {
        ResultRecord r;
        const char* line;
        bool grey[3];
    };
    const Case cases[] = {
        {{.level = 6,
          .stars = {1, 1, 1},
          .earn = 40,
          .bonus = 10,
          .tip = 7,
          .served = 5,
          .lost = 0,
          .balance = 1057},
         "LEVEL 6 COMPLETED",
         {false, false, false}},
        {{.level = 12,
          .stars = {1, 0, 0},
          .earn = 20,
          .bonus = 0,
          .tip = 1,
          .served = 3,
          .lost = 2,
          .balance = 21},
         "LEVEL 12 COMPLETED",
         {false, true, true}},
        // Coins earned, but no first star: failed.
        {{.level = 3,
          .stars = {0, 0, 0},
          .earn = 13,
          .bonus = 0,
          .tip = 2,
          .served = 1,
          .lost = 4,
          .balance = 15},
         "LEVEL 3 FAILED",
         {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        open(c.r);
        EXPECT_EQ(text("result_level"), c.line);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(grey(i + 1), c.grey[i]) << "star " << i + 1;
        EXPECT_EQ(text("stat_earn"), std::to_string(c.r.earn));
        EXPECT_EQ(text("stat_tip"), std::to_string(c.r.tip));
        EXPECT_EQ(text("stat_served"), std::to_string(c.r.served));
        EXPECT_EQ(text("stat_lost"), std::to_string(c.r.lost));
        // The figure by the earnings includes tips: 40 + 7 shows as 47 for level 6. The bonus has
        // its own figure.
        EXPECT_EQ(text("result_earn_num"), std::to_string(c.r.earn + c.r.tip));
        EXPECT_EQ(text("result_bonus_num"), std::to_string(c.r.bonus));
        // The total is the record's balance as given, not a sum. The first case tells them apart:
        // its earnings, bonus and tip add up to 57, but 1057 must be shown.
        EXPECT_EQ(text("result_total_num"), std::to_string(c.r.balance));
        EXPECT_EQ(m.calls, std::vector<std::string>{"Game.resetServe"}) << "the plate is emptied first";
        // Closes the overlay so that the next case opens a new one and does not read old texts.
        m.scenes().hideOverlay();
        m.host.advance(50);
    }
}

TEST_F(Result, SendsTheFiveRecordsInOrderEachShow) {
    online();
    // Four kinds of progress are given values of their own, so that a record filled from the wrong
    // source would differ.
    m.data.updateCoin(321);
    m.data.updateLocation({{1, 2}, {2, 1}});
    m.data.updateStar(1, {1, 1, 0});
    m.data.updateAchievement("n_star_completed", 3, true);
    const ResultRecord r{.level = 1, .stars = {1, 1, 0}, .earn = 30, .balance = 321};
    open(r);
    const std::vector<ServerRecord> full = m.data.fullUpload();
    // Looks up the value that a full upload would send for the same key, so the test need not
    // repeat the format of each record. A key that is absent there gives a text that cannot pass
    // for a real value.
    auto value = [&](const std::string& key) {
        for (const auto& f : full)
            if (f.Key == key) return f.Value;
        return std::string("<missing>");
    };
    const auto sent = uploads();
    // Must stop the test on failure, since the first upload is indexed right after.
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& rec : sent[0]) {
        const std::string key = rec.at("Key");
        keys.push_back(key);
        EXPECT_EQ(rec.at("Value"), value(key)) << key;
    }
    // The keys are gathered in the order sent, so this checks the order as well as the set.
    EXPECT_EQ(keys, (std::vector<std::string>{"stagelog", "star", "achievement", "badge", "coin"}));
    EXPECT_EQ(value("coin"), "321");
    EXPECT_EQ(m.services.debugLines().back(), "server data update");
    // Shown again (after the achievement list): the same numbers, and the records a second time.
    m.scenes().hideOverlay();
    m.host.advance(50);
    open(r);
    EXPECT_EQ(uploads().size(), 2u);
    EXPECT_EQ(uploads()[1], uploads()[0]);
    EXPECT_EQ(text("result_total_num"), "321");
}

TEST_F(Result, AFailedUploadOnlyLogs) {
    // Login succeeds and only the records post answers with status 500, so the failure comes from
    // the upload itself.
    m.http.route({.url = "http://backend.test/v1/login", .body = R"({"PlayerId":"p1","SessionToken":"t1"})"});
    m.http.route({.url = "http://backend.test/v1/records", .method = "POST", .status = 500, .body = "{}"});
    m.backend.login({.type = "device"}, {}, {});
    m.host.advance(100);
    // Counted after login, so that exactly one new line can be put down to the failed upload.
    const size_t before = m.services.debugLines().size();
    open({.level = 2, .stars = {1, 0, 0}, .earn = 9, .balance = 9});
    m.host.advance(200);
    const auto& lines = m.services.debugLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(), "server data failed to update");
    EXPECT_EQ(text("result_level"), "LEVEL 2 COMPLETED");
    // The failure must not close the overlay or disturb its text.
    EXPECT_EQ(m.scenes().overlayName(), LevelResult::kName);
}

// Replay and next lead to the game scene even when the result was opened over the kitchen. Replay
// starts the level anew before the result is dismissed, while next hides the HUD and puts the
// level selection on top.
TEST_F(Result, EachButtonsCalls) {
    struct Case {
        const char* button;
        const char* from;  // the scene under the overlay
        std::vector<std::string> calls;
        const char* overlayAfter;
        const char* sceneAfter;
        double sceneFadeMs;  // until the scene after is on screen in full
    };
    const Case cases[] = {
        {"menu", MenuContext::kGame, {"Game.showResult"}, "", StageSelection::kName, 200},
        {"replay", MenuContext::kGame, {"Game.init", "Game.showResult"}, "", MenuContext::kGame, 0},
        {"replay", MenuContext::kCooking, {"Game.init", "Game.showResult"}, "", MenuContext::kGame, 0},
        {"next",
         MenuContext::kGame,
         {"Game.showHud(false)", "Game.showResult"},
         LevelSelection::kName,
         MenuContext::kGame,
         0},
        {"next",
         MenuContext::kCooking,
         {"Game.showHud(false)", "Game.showResult"},
         LevelSelection::kName,
         MenuContext::kGame,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + c.from);
        // The case before may have ended in another scene and has cleared in_result, so both are
        // set again.
        m.scenes().gotoScene(c.from);
        m.host.advance(50);
        m.vars.in_result = true;
        open({.level = 4, .stars = {1, 1, 0}});
        // Opening the result logs a call of its own, which must not count as the button's.
        m.calls.clear();
        m.clearSounds();
        m.services.clearRequests();
        ASSERT_TRUE(m.tapOverlay(c.button));
        // Measured right after the tap, before any further waiting: the menu fades to the stage
        // selection in 200 ms, the others have their scene on screen at once. One frame of
        // difference is allowed.
        EXPECT_NEAR(m.msUntilShown(c.sceneAfter), c.sceneFadeMs, TestHost::kFrameMs);
        m.host.advance(600);
        EXPECT_EQ(m.calls, c.calls);
        EXPECT_EQ(m.scenes().overlayName(), c.overlayAfter);
        EXPECT_EQ(m.scenes().currentName(), c.sceneAfter);
        EXPECT_EQ(m.sounds(), std::vector<std::string>{"tap"});
        EXPECT_FALSE(m.vars.in_result);
        const auto& r = m.services.requests();
        // The requests were emptied before the tap, so the banner was hidden by the button and not
        // earlier. Its place among other requests is left open.
        EXPECT_NE(std::find(r.begin(), r.end(), "hideBanner"), r.end());
        m.scenes().hideOverlay();
        m.host.advance(50);
    }
}

TEST_F(Result, APressGrowsTheButtonAndAFarReleaseDoesNothing) {
    open({.level = 1, .stars = {1, 0, 0}});
    Node* b = m.scenes().overlay()->view().find("replay");
    const Bounds bb = b->contentBounds();
    const Point mid{(bb.xMin + bb.xMax) / 2, (bb.yMin + bb.yMax) / 2};
    m.calls.clear();
    m.host.touch(TouchPhase::Began, mid);
    m.host.advance(150);
    // Checked with the finger still down, when the growth to 1.2 has finished.
    EXPECT_DOUBLE_EQ(b->xScale, 1.2);
    // The finger moves 100 units off the button before it lifts, so the release must shrink the
    // button again without making a call or closing the overlay.
    m.host.touch(TouchPhase::Moved, {mid.x + 100, mid.y});
    m.host.touch(TouchPhase::Ended, {mid.x + 100, mid.y});
    m.host.advance(150);
    EXPECT_DOUBLE_EQ(b->xScale, 1.0);
    EXPECT_TRUE(m.calls.empty());
    EXPECT_EQ(m.scenes().overlayName(), LevelResult::kName);
}

}  // namespace
