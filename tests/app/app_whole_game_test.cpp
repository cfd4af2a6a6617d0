// The whole game on a scripted backend, from the title on, by touches only:
// the daily bonus, the coin exchange, an achievement, a challenge run and its
// post, the board, the locked card, then a free-cook dish shared.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scripted_backend.h"
#include "app/test_app_fixture.h"
#include "core/Utils.h"
#include "kitchen/Cooking.h"
#include "menus/AchievementMenu.h"
#include "menus/Boards.h"
#include "menus/BonusMenu.h"
#include "menus/BuyCoin.h"
#include "menus/Challenge.h"
#include "menus/ChallengeResult.h"
#include "menus/StageSelection.h"
#include "restaurant/Game.h"
#include "support/KitchenHands.h"

using namespace wok;
using app_test::ScriptedBackend;
using app_test::TestApp;
using app_test::textOf;

namespace {

constexpr int64_t kNoon = 1798804800;  // 2027-01-01 12:00:00 UTC, a Friday: week slot 1

}  // namespace

TEST_F(TestApp, WholeGameByTouches) {
    native.setWallTime(kNoon);
    {
        // An earlier launch: levels 1-4 done with 10 stars (the challenge asks for 5,
        // free cook for 10), ten fried rice sold, 3 gems.
        MemoryCredentials c;
        SharedVars v;
        Assets a(WOKAROO_RES_DIR);
        GameData gd(store, c, a, v);
        gd.init();
        gd.updateLocation({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}});
        gd.updateStar(1, {1, 1, 1});
        gd.updateStar(2, {1, 1, 1});
        gd.updateStar(3, {1, 1, 0});
        gd.updateStar(4, {1, 1, 0});
        gd.updateAchievement("n_star_completed", 10, true);
        gd.updateAchievement("a", 10, true);
        gd.updateBadge("a1", 1);
        gd.updateGold(3);
        gd.save();
    }
    ScriptedBackend backend{http};
    backend.online();
    launch();
    host.advance(800);
    ASSERT_TRUE(app->state().isLogin);
    auto& scenes = host.engine.scenes();
    GameData& data = app->gameData();
    wok::testing::KitchenHands hands{host};
    const int64_t coins0 = data.getCoin();

    // The title's play: the map, with the day-1 bonus over it.
    ASSERT_EQ(scenes.currentName(), "MainMenu");
    ASSERT_TRUE(press("play", 800));
    ASSERT_EQ(scenes.currentName(), StageSelection::kName);
    ASSERT_EQ(scenes.overlayName(), BonusMenu::kName);
    EXPECT_EQ(textOf(host.find("bonus_today")->find("label")), "Day 1");
    EXPECT_EQ(textOf(host.find("bonus_today")->find("amount")), "+50");
    EXPECT_EQ(data.getCoin(), coins0 + 50);
    ASSERT_TRUE(press("close"));
    EXPECT_EQ(scenes.overlayName(), "");

    // The cheapest coin pack: 100 coins for 1 gem.
    ASSERT_TRUE(press("add_coin"));
    ASSERT_EQ(scenes.overlayName(), BuyCoin::kName);
    ASSERT_TRUE(press("coin_1", 200));
    ASSERT_TRUE(press("popup_yes", 200));
    EXPECT_EQ(data.getCoin(), coins0 + 150);
    EXPECT_EQ(data.getGold(), 2);
    EXPECT_EQ(textOf(host.find("hud1_coin_text")), std::to_string(coins0 + 150));
    ASSERT_TRUE(press("close"));

    // The achievement reached: its 100 coins collected.
    ASSERT_TRUE(press("achievement"));
    ASSERT_EQ(scenes.overlayName(), AchievementMenu::kName);
    ASSERT_TRUE(press("collect_a1", 200));
    EXPECT_EQ(data.getBadge("a1"), 2);
    EXPECT_EQ(data.getCoin(), coins0 + 250);
    EXPECT_TRUE(host.find("collected_a1")->isShown());
    ASSERT_TRUE(press("back"));
    EXPECT_EQ(scenes.overlayName(), "");

    // The challenge: the map's panel, the card, play.
    ASSERT_TRUE(press("challenge", 300));
    ASSERT_TRUE(press("play"));
    ASSERT_EQ(scenes.overlayName(), Challenge::kName);
    EXPECT_EQ(textOf(host.find("question")), "How fast can you cook\n3 portions of Tumisa?");
    EXPECT_EQ(textOf(host.find("best_time")), "Your best time: --:--:--");
    EXPECT_FALSE(host.find("play")->greyscale);
    ASSERT_TRUE(press("play", 800));
    ASSERT_EQ(scenes.currentName(), "Cooking");
    Cooking& k = hands.kitchen();
    EXPECT_EQ(k.miniMap().stack(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(press("popup_go", 100));
    ASSERT_TRUE(k.hud().running());
    // Every order cooked, the double-chili one wrong at first.
    double judged = 0;
    for (int chilis : {1, 1, 2, 1}) {
        host.advanceUntil([&] { return host.engine.now() - judged > 3000; }, 4000);
        hands.riceDishToPlate(chilis);
        hands.garnish();
        judged = host.engine.now();
    }
    ASSERT_TRUE(host.advanceUntil([&] { return scenes.overlayName() == ChallengeResult::kName; }, 1000));
    const int64_t best = app->game()->challengeResult()->curr_time;
    EXPECT_EQ(textOf(host.find("row_1")->find("value")), "4");
    EXPECT_EQ(textOf(host.find("row_2")->find("value")), "3");
    EXPECT_EQ(textOf(host.find("row_3")->find("value")), "75");
    EXPECT_EQ(data.getCoin(), coins0 + 325);

    // A new name with the new best: the server takes the name, then the time.
    backend.route("POST", "/v1/display-name", nlohmann::json::object());
    backend.route("POST", "/v1/statistics", nlohmann::json::object(), true);
    // The player is quick: the whole post takes well under a second of taps.
    ASSERT_TRUE(press("submit", 50));
    ASSERT_TRUE(press("name_field", 50));
    keyboard.type("Chef Wok");
    keyboard.pressReturn();
    ASSERT_TRUE(press("popup_submit", 50));
    const auto names = backend.sent("POST", "/v1/display-name");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(names[0].body)["DisplayName"], "Chef Wok");
    EXPECT_EQ(data.getDisplayName(), "Chef Wok");
    const auto posts = backend.sent("POST", "/v1/statistics");
    ASSERT_EQ(posts.size(), 1u);
    const nlohmann::json stat = nlohmann::json::parse(posts[0].body);
    EXPECT_EQ(stat["StatisticName"], "Fastest Cook");
    EXPECT_EQ(stat["Value"], AppState::CHALLENGE_LIMIT - best);
    // The server now ranks the player first under the new name.
    const nlohmann::json me = {{"Position", 0}, {"DisplayName", "Chef Wok"}, {"StatValue", stat["Value"]}};
    backend.board(nlohmann::json::array({me}), nlohmann::json::array({me}));
    http.releaseAll();
    host.advance(50);
    ASSERT_EQ(scenes.currentName(), StageSelection::kName);
    ASSERT_EQ(scenes.overlayName(), Leaderboard::kName);
    EXPECT_EQ(textOf(shown("row_1")->find("name")), "Chef Wok (You)");
    EXPECT_EQ(textOf(shown("row_1")->find("value")), Utils::msToString(static_cast<double>(best)));
    EXPECT_EQ(textOf(shown("row_2")->find("name")), "-");

    // The board's go: the card is locked for the hour that has just begun.
    ASSERT_TRUE(press("go", 0));
    ASSERT_TRUE(host.advanceUntil([&] { return scenes.overlayName() == Challenge::kName; }, 1000));
    Node* countdown = scenes.overlay()->view().find("countdown");
    EXPECT_EQ(textOf(countdown), "00:59:59");
    EXPECT_TRUE(countdown->visible);
    host.advanceUntil([&] { return !scenes.transitioning(); }, 1000);
    ASSERT_NE(shown("play"), nullptr);
    EXPECT_TRUE(shown("play")->greyscale);
    ASSERT_TRUE(press("play"));
    EXPECT_EQ(scenes.overlayName(), Challenge::kName) << "locked play swallows the tap";
    ASSERT_TRUE(press("close"));

    // Free cook: a dish plated and shared with a message.
    {
        // The free-cook cart: its touch area is an unseen rect over the marker.
        const Bounds b = shown("marker_4")->find("stage")->contentBounds();
        host.tap(Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
        host.advance(300);
    }

    ASSERT_TRUE(press("play", 800));
    ASSERT_EQ(scenes.currentName(), "Cooking");
    EXPECT_TRUE(app->vars().is_freecook);
    Cooking& fk = hands.kitchen();
    hands.riceDishToPlate(1);
    ASSERT_TRUE(fk.plated());
    ASSERT_TRUE(press("share", 300));
    ASSERT_NE(fk.sharePanel(), nullptr);
    ASSERT_TRUE(press("share_field", 100));
    keyboard.type("Midnight fried rice!");
    keyboard.pressReturn();
    ASSERT_TRUE(press("confirm_share", 300));
    ASSERT_EQ(social.requests.size(), 1u);
    EXPECT_EQ(social.requests[0].path, "me/photos");
    EXPECT_EQ(social.requests[0].method, "POST");
    EXPECT_EQ(social.requests[0].params.at("message"), "Midnight fried rice!");
    EXPECT_EQ(social.requests[0].params.at("source"), "shared_cook.png");
    EXPECT_EQ(fk.sharePanel(), nullptr);
}
