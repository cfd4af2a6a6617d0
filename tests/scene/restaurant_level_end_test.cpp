/*
 * Plays short levels to their end and checks what the end leaves behind: stars, coins and level
 * states applied and saved, effects silenced, and the result brought up after a delay. No food is
 * cooked; a test waits until a customer is ordering, closes that customer by hand with a chosen
 * pay, and then advances the clock past the end wait. Tests that run through a table build a new
 * host for each case, so that saved progress does not leak from one into the next.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "restaurant_game_fixture.h"
#include "support/NextLaunch.h"

using namespace wok;
using namespace wok::restaurant_test;
using nlohmann::json;

namespace {

struct LevelEnd : ::testing::Test, GameHost {
    // Tells only that the call was made at some time, not how often or in what order.
    bool saw(const std::string& call) const {
        return std::find(kitchen.calls.begin(), kitchen.calls.end(), call) != kitchen.calls.end();
    }
    // One customer whose plate pays `pay`; the level ends 2000 ms after it is handed over.
    void serveOne(int level, double maxCoin, double pay) {
        json lvl = plainLevel(1, 1, 1000, 300);
        lvl["max_coin"] = maxCoin;
        play(lvl, level);
        // The customer must be ordering before it can be handed its plate. A failed ASSERT leaves
        // only this helper, not the test that called it, so callers check is_game_over themselves.
        ASSERT_TRUE(host.advanceUntil([&] { return ordering(1) == 1; }, 5000));
        game->moveQueque(1, 1, 1, pay, 0, false, false);
    }
};

}  // namespace

// In the 2-star row, 6 of 10 coins is 60 percent, which gives two stars and a bonus of 6. The
// balance goes from 100 to 112, the star counter rises by 2, level 5 goes from state 1 to 2 and
// level 6 from 0 to 1.
TEST_F(LevelEnd, TheSettlementIsAppliedSavedAndSounded) {
    struct Case {
        const char* what;
        int level;
        std::array<int, 3> savedStars;
        std::vector<int> statesBefore;  // levels 1.. of the stage
        double maxCoin, pay;
        std::array<int, 3> stars;
        int bonus;
        long long coinsAdded, starCounterAdded;
        std::array<int, 3> savedAfter;
        std::vector<int> statesAfter;
        const char* sound;
    };
    // The rule's cases are the settlement's (Settle.*); these show its outcome applied and saved.
    const Case cases[] = {
        {"failed with 12 coins",
         5,
         {0, 0, 0},
         {2, 2, 2, 2, 1, 0},
         50,
         12,
         {0, 0, 0},
         0,
         12,
         0,
         {0, 0, 0},
         {2, 2, 2, 2, 1, 0},
         "failed"},
        {"first pass with 2 stars",
         5,
         {0, 0, 0},
         {2, 2, 2, 2, 1, 0},
         10,
         6,
         {1, 1, 0},
         6,
         12,
         2,
         {1, 1, 0},
         {2, 2, 2, 2, 2, 1},
         "completed"},
        // Passed before but left open: completed now, and the locked next level opens too.
        {"passed before, state left at 1",
         5,
         {1, 0, 0},
         {2, 2, 2, 2, 1, 0},
         10,
         3,
         {1, 0, 0},
         3,
         6,
         0,
         {1, 0, 0},
         {2, 2, 2, 2, 2, 1},
         "completed"},
        // The pay reaches the settlement in hundredths.
        {"a dish bonus's half coin rounds up",
         5,
         {1, 1, 1},
         {2, 2, 2, 2, 2, 2},
         100,
         20.5,
         {0, 0, 0},
         0,
         21,
         0,
         {1, 1, 1},
         {2, 2, 2, 2, 2, 2},
         "failed"},
        {"under half a coin rounds down",
         5,
         {1, 1, 1},
         {2, 2, 2, 2, 2, 2},
         100,
         20.49,
         {0, 0, 0},
         0,
         20,
         0,
         {1, 1, 1},
         {2, 2, 2, 2, 2, 2},
         "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHost h;
        // Stage and level are set before the stars and states are stored, so the saved progress
        // belongs to the stage being played.
        h.vars.stage = GameHost::kStage;
        h.vars.level = c.level;
        h.data.updateStar(c.level, c.savedStars);
        std::vector<GameData::LocationChange> states;
        // States are stored by level number, which starts at 1, so index 0 of the row is level 1.
        for (size_t i = 0; i < c.statesBefore.size(); ++i)
            states.push_back({static_cast<int>(i + 1), c.statesBefore[i]});
        h.data.updateLocation(states);
        h.data.updateCoin(100);
        // The counter is compared as a difference, so its starting value does not matter.
        const long long starsBefore = h.data.getAchievement("n_star_completed");

        json lvl = plainLevel(1, 1, 1000, 300);
        lvl["max_coin"] = c.maxCoin;
        h.play(lvl, c.level);
        ASSERT_TRUE(h.host.advanceUntil([&] { return h.ordering(1) == 1; }, 5000));
        h.game->moveQueque(1, 1, 1, c.pay, 0, false, false);
        h.host.advance(Customer::kEndWaitMs + 20);
        ASSERT_TRUE(h.vars.is_game_over);
        EXPECT_TRUE(h.vars.in_result);
        const ResultRecord& r = h.game->result();
        // These are the stars of this run alone. The saved ones can differ: a run with no stars
        // leaves an earlier {1, 1, 1} as it was.
        EXPECT_EQ(r.stars, c.stars);
        EXPECT_EQ(r.bonus, c.bonus);
        EXPECT_EQ(r.balance, 100 + c.coinsAdded);
        EXPECT_EQ(h.data.getCoin(), 100 + c.coinsAdded);
        EXPECT_EQ(h.data.getAchievement("n_star_completed") - starsBefore, c.starCounterAdded);
        EXPECT_EQ(h.data.getStar(c.level), c.savedAfter);
        const std::vector<int>& after = h.data.getLocation();
        // Compares only the levels the row lists; the rest of the stage is not looked at.
        EXPECT_EQ(std::vector<int>(after.begin(), after.begin() + c.statesAfter.size()), c.statesAfter);
        {
            // A second launch on the same store sees only what was really written, whereas the
            // checks above could pass on values held in memory. It has its own vars, so the stage
            // must be set before stars and states are read.
            wok::testing::NextLaunch next{h.store, h.creds, h.host.assets};
            next.vars.stage = h.vars.stage;
            EXPECT_EQ(next.data.getCoin(), 100 + c.coinsAdded) << "saved at the level end";
            EXPECT_EQ(next.data.getStar(c.level), c.savedAfter);
            const std::vector<int>& saved = next.data.getLocation();
            EXPECT_EQ(std::vector<int>(saved.begin(), saved.begin() + c.statesAfter.size()), c.statesAfter);
        }
        // Coins added are earnings plus bonus, so in the 2-star row 12 - 6 leaves 6 earned.
        EXPECT_EQ(r.earn, c.coinsAdded - c.bonus) << "the plates pay no tip here";
        EXPECT_EQ(r.tip, 0);
        EXPECT_EQ(r.served, 1);
        EXPECT_EQ(r.lost, 0);
        h.host.advance(Game::kResultDelayMs + 20);
        // Coins may still be flying, with their own sounds: the verdict is the last of the two.
        std::string verdict;
        // Each match overwrites the one before, so the later of the two sounds remains. The slash
        // and dot around the name require the whole file name to match; if neither was played the
        // verdict stays empty and the check fails.
        for (const auto& e : h.audio.trace())
            for (const char* v : {"completed", "failed"})
                if (e.op == "play" && e.detail.find(std::string("/") + v + ".") != std::string::npos)
                    verdict = v;
        EXPECT_EQ(verdict, c.sound);
    }
}

// Level 36 is the last of the stage. A first pass sets the stage counter to kStage + 1, while a
// level that already had a star leaves it at 0.
TEST_F(LevelEnd, OnlyABetterFirstPassOfTheLastLevelCountsTheStage) {
    struct Case {
        const char* what;
        std::array<int, 3> savedStars;
        double pay;  // of max_coin 10
        long long stageCounter;
    };
    const Case cases[] = {
        {"a first pass", {0, 0, 0}, 10, kStage + 1},
        // Passed before but left open: completed now, and the stage is not counted.
        {"passed before, left open, passed again no better", {1, 0, 0}, 3, 0},
        {"passed before, left open, failed now", {1, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHost h;
        h.vars.stage = kStage;
        h.vars.level = 36;
        h.data.updateStar(36, c.savedStars);
        std::vector<GameData::LocationChange> open{{36, 1}};
        h.data.updateLocation(open);
        json lvl = plainLevel(1, 1, 1000, 300);
        lvl["max_coin"] = 10;
        h.play(lvl, 36);
        ASSERT_TRUE(h.host.advanceUntil([&] { return h.ordering(1) == 1; }, 5000));
        h.game->moveQueque(1, 1, 1, c.pay, 0, false, false);
        h.host.advance(Customer::kEndWaitMs + 20);
        ASSERT_TRUE(h.vars.is_game_over);
        // Index 35 is level 36. It ends as completed in all three cases, even when this run pays 0
        // of 10, because the star saved earlier is enough.
        EXPECT_EQ(h.data.getLocation()[35], 2);
        EXPECT_EQ(h.data.getLocation().size(), 36u) << "no level 37";
        EXPECT_EQ(h.data.getAchievement("n_stage_completed"), c.stageCounter);
    }
}

TEST_F(LevelEnd, TheResultComesASecondLaterAndBringsTheRestaurantBackFromTheKitchen) {
    host.engine.scenes().registerScene("Cooking", [] { return std::make_unique<Scene>(); });
    json orders = plainLevel(2, 2, 1000, 300);
    play(orders);
    ASSERT_TRUE(host.advanceUntil([&] { return ordering(1) == 1 && ordering(2) == 2; }, 8000));
    // From here on the restaurant is off screen, yet its customers and the level's end must go on
    // being handled.
    host.engine.scenes().gotoScene("Cooking");
    host.advance(20);
    // With both last arguments true the customer leaves unserved and counts as lost, hence the 2
    // lost customers expected below.
    game->moveQueque(1, 1, 1, 0, 0, true, true);
    host.advance(500);
    game->moveQueque(2, 2, 2, 0, 0, true, true);
    // The wait for the end counts from the last customer, not from the one closed 500 ms earlier.
    const double lastClosed = host.engine.now();
    ASSERT_TRUE(host.advanceUntil([&] { return vars.is_game_over; }, 5000));
    EXPECT_TRUE(saw("resetDragObject") && saw("stopTimer") && saw("removeEffect"));
    // The level is over, but the kitchen stays on screen until the result is due.
    EXPECT_EQ(host.engine.scenes().currentName(), "Cooking");
    ASSERT_TRUE(host.advanceUntil([&] { return host.engine.scenes().currentName() == "Game"; }, 2000));
    // 2000 ms from the last customer to the level's end and 1000 ms more to the result; 40 ms
    // allows for the steps of the clock.
    EXPECT_NEAR(host.engine.now() - lastClosed, 3000, 40);
    EXPECT_EQ(am.lastSfx(), "failed");
    EXPECT_EQ(game->result().lost, 2);
    EXPECT_EQ(game->levelEnds(), 1);
}

TEST_F(LevelEnd, TheLevelEndSilencesTheEffects) {
    play(plainLevel(1, 1, 1000, 300));
    ASSERT_TRUE(host.advanceUntil([&] { return ordering(1) == 1; }, 5000));
    am.playSfx("cook", -1);  // the wok's loop, left on in the kitchen
    // The channel number is kept while the loop plays, so the same channel can be asked again
    // after the level has ended.
    const int channel = *am.getChannel("cook");
    ASSERT_TRUE(am.channelPlaying(channel));
    game->moveQueque(1, 1, 1, 0, 0, true, true);
    ASSERT_TRUE(host.advanceUntil([&] { return vars.is_game_over; }, 3000));
    EXPECT_FALSE(am.channelPlaying(channel));
}

TEST_F(LevelEnd, ARestartBeforeTheResultCancelsIt) {
    // A pay of 0 fails the level, so a result with the "failed" sound is now waiting to appear.
    serveOne(1, 10, 0);
    host.advance(Customer::kEndWaitMs + 20);
    ASSERT_TRUE(vars.is_game_over);
    play(plainLevel(3, 3, 1000, 300));
    EXPECT_FALSE(vars.is_game_over);
    // Waits out the full delay of the old result. Had the restart left it pending, it would sound
    // and build its shade over the new level here.
    host.advance(Game::kResultDelayMs + 20);
    EXPECT_NE(am.lastSfx(), "failed");
    EXPECT_EQ(host.find("result_shade"), nullptr);
}
