// A weekly challenge run through the whole app, logged in on a scripted
// backend: entered as the card does, then played by touches only.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scripted_backend.h"
#include "app/test_app_fixture.h"
#include "core/AppState.h"
#include "core/Utils.h"
#include "kitchen/Cooking.h"
#include "menus/ChallengeResult.h"
#include "restaurant/Game.h"
#include "support/KitchenHands.h"

using namespace wok;
using app_test::ScriptedBackend;
using app_test::TestApp;
using app_test::textOf;

namespace {}  // namespace

TEST_F(TestApp, ChallengeRun) {
    ScriptedBackend backend{http};
    backend.online();
    launch();
    host.advance(800);
    ASSERT_TRUE(app->state().isLogin);
    auto& scenes = host.engine.scenes();
    wok::testing::KitchenHands hands{host};

    // Week 1: a plain order, one with double chili, a plain one.
    startChallenge(*app, 1);
    host.advance(600);
    ASSERT_EQ(scenes.currentName(), "Cooking");
    Cooking& k = hands.kitchen();
    EXPECT_EQ(k.miniMap().stack(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(k.hud().running());
    ASSERT_TRUE(host.tap("popup_go"));
    const double go = host.engine.now();
    host.advance(100);
    EXPECT_TRUE(k.hud().running());

    struct Dish {
        int chilis;
        const char* verdict;
        std::vector<int> cardsAfter;
    };
    const Dish dishes[] = {
        {1, "img/cook/correct_cook.png", {2, 3}},
        {1, "img/cook/wrong_cook.png", {2, 3}},  // double chili asked: cooked again
        {2, "img/cook/correct_cook.png", {3}},
        {1, "img/cook/correct_cook.png", {}},
    };
    const int64_t coins = app->gameData().getCoin();
    int n = 0;
    double judged = 0;
    for (const Dish& d : dishes) {
        SCOPED_TRACE("dish " + std::to_string(++n));
        // The last plate's slide (2000 ms, then 500 ms) and rise (400 ms) are over.
        host.advanceUntil([&] { return host.engine.now() - judged > 3000; }, 4000);
        hands.riceDishToPlate(d.chilis);
        ASSERT_TRUE(k.plated());
        hands.toPlate("pickle");
        EXPECT_EQ(host.find("verdict"), nullptr) << "judged only with both garnishes";
        host.drag(hands.centreOf("cracker"), hands.plate());
        ASSERT_TRUE(host.advanceUntil([&] { return host.find("verdict") != nullptr; }, 400));
        judged = host.engine.now();
        EXPECT_EQ(static_cast<Image*>(host.find("verdict"))->file(), d.verdict);
        EXPECT_EQ(k.miniMap().stack(), d.cardsAfter);
        // The next dish is the rice recipe, unguided and from scratch.
        EXPECT_FALSE(k.guided());
        EXPECT_EQ(app->vars().dishRecord.n_chili, 0);
        EXPECT_TRUE(k.wok().ids().empty());
    }

    // The last right plate stops the stopwatch; its time goes to the result.
    EXPECT_FALSE(k.hud().running());
    const int stopped = k.hud().timer();
    EXPECT_NEAR(stopped, judged - go, 50);
    ASSERT_TRUE(host.advanceUntil([&] { return scenes.overlayName() == ChallengeResult::kName; }, 1000));
    host.advance(500);
    const auto& r = app->game()->challengeResult();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->n_cook, 4);
    EXPECT_EQ(r->n_correct, 3);
    EXPECT_EQ(r->curr_time, stopped);
    EXPECT_EQ(r->best_time, stopped) << "no stored time";
    EXPECT_TRUE(r->update);
    ASSERT_EQ(backend.sent("GET", "/v1/leaderboard/around").size(), 1u);

    // The result: one wrong dish, two stars and 75 coins; a new best can be submitted.
    const struct {
        const char* row;
        std::string value;
    } rows[] = {
        {"row_1", "4"},
        {"row_2", "3"},
        {"row_3", "75"},
        {"row_4", Utils::msToString(stopped)},
        {"row_5", Utils::msToString(stopped)},
    };
    for (const auto& row : rows) EXPECT_EQ(textOf(host.find(row.row)->find("value")), row.value) << row.row;
    EXPECT_FALSE(host.find("star_1")->greyscale);
    EXPECT_FALSE(host.find("star_2")->greyscale);
    EXPECT_TRUE(host.find("star_3")->greyscale);
    EXPECT_FALSE(host.find("submit")->greyscale);
    EXPECT_EQ(app->gameData().getCoin(), coins + 75);
    EXPECT_LE(native.nowEpochSeconds() - app->gameData().getTimeStamp(), 1);
    EXPECT_EQ(app->gameData().getBestTime(), stopped);
    // The new balance goes to the server.
    const auto writes = backend.sent("POST", "/v1/records");
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(nlohmann::json::parse(writes.back().body)["Records"],
              nlohmann::json::parse(R"([{"Key":"coin","Value":")" + std::to_string(coins + 75) + R"("}])"));
}
