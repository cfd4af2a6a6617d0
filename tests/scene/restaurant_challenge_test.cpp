// Weekly challenge runs in the level scene, against a recording kitchen and a
// scripted network.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelRecordJson.h"
#include "restaurant_game_fixture.h"

namespace wok::restaurant_test {
namespace {

// A week's entry of plain fried-rice orders with both garnishes.
LevelRecord entry(int orders, bool guided = false) {
    nlohmann::json j = plainLevel(orders, 3, 0, 0);
    // The flags are the text "true", not JSON booleans, as is the guide's "show" below.
    for (auto& o : j["order"]) o["pickle"] = o["cracker"] = "true";
    if (guided)
        j["guide"] = {
            {"show", "true"}, {"repeat", 1}, {"fried_egg", "false"}, {"base", "fried_rice"}, {"dish", ""}};
    return LevelRecordJson::level(j);
}

// A plate that the entry's orders take as perfect.
DishRecord rightPlate() {
    DishRecord d;
    d.base_order = "fried_rice";
    d.n_chili = 1;
    d.pickle = d.cracker = true;
    return d;
}

// A board of one entry. The stat is not the time itself but what was left of the 600000 limit:
// 480000 stands for a run of 120000. An empty optional gives an entry without a value.
std::vector<LeaderboardEntry> stored(std::optional<long long> stat) {
    return {LeaderboardEntry{.Position = 0, .DisplayName = {}, .StatValue = stat}};
}

struct ChallengeFixture : ::testing::Test {
    GameHost g;

    // The vars are set before any init(), so every run these tests start is a challenge run.
    // Cooking is a plain Scene here, since kitchen calls are read from g.kitchen instead.
    ChallengeFixture() {
        g.vars.stage = 2;  // a stage played last whose open recipe is not rice
        g.vars.is_challenge = true;
        g.host.engine.scenes().registerScene("Cooking", [] { return std::make_unique<Scene>(); });
    }

    // Starts a run and answers its entry request.
    void start(const LevelRecord& e) {
        // Cleared before init(), so that the resets made before the entry arrives are part of what
        // calls() returns next.
        g.kitchen.calls.clear();
        g.game->init();
        // A failed ASSERT leaves only this helper; the test that called start() carries on after
        // it.
        ASSERT_FALSE(g.entryAnswers.empty());
        // The newest request is answered, as requests from earlier runs and retries stay in the
        // list.
        g.entryAnswers.back().ok(e);
        g.host.advance(20);
    }

    // Puts the plate where the game looks for it and has it judged. The record is replaced on each
    // call, because the game clears it for the next dish.
    void cook(const DishRecord& plate) {
        g.vars.dishRecord = plate;
        g.game->updateChallenge();
    }

    // The kitchen calls since the last clear, joined.
    std::string calls() {
        std::string s;
        for (const auto& c : g.kitchen.calls) s += (s.empty() ? "" : " ") + c;
        g.kitchen.calls.clear();
        return s;
    }
};

TEST_F(ChallengeFixture, ARunOfThreeWithOneWrongDishJudgesFourAndMovesCardByCard) {
    start(entry(3));
    EXPECT_EQ(calls(),
              "resetServeGroup resetMiniMap newDish(default,,,) addMiniOrder(fried_rice,1,noBar) "
              "addMiniOrder(fried_rice,2,noBar) addMiniOrder(fried_rice,3,noBar) changeView(true)");
    EXPECT_EQ(g.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(g.host.engine.scenes().currentName(), "Cooking");

    DishRecord noPickle = rightPlate();
    noPickle.pickle = false;
    struct Step {
        DishRecord plate;
        std::string calls;
        int position, cooks;
    };
    // A wrong plate counts as a cook but keeps the order: position and cooks go 2/1, 2/2, 3/3. Its
    // mini order stays too, hence no delMiniOrder in that row.
    const std::vector<Step> steps{
        {rightPlate(), "right newDish(fried_rice,,,) delMiniOrder", 2, 1},
        {noPickle, "wrong newDish(fried_rice,,,)", 2, 2},
        {rightPlate(), "right newDish(fried_rice,,,) delMiniOrder", 3, 3},
    };
    for (const auto& s : steps) {
        cook(s.plate);
        EXPECT_EQ(calls(), s.calls);
        EXPECT_EQ(g.game->runPosition(), s.position);
        EXPECT_EQ(g.game->runCooks(), s.cooks);
        // Every dish starts clean: the last plate's counts would spoil the next.
        EXPECT_EQ(g.vars.dishRecord.n_chili, 0);
        EXPECT_EQ(g.vars.dishRecord.n_egg, 0);
        EXPECT_FALSE(g.vars.dishRecord.use_dish);
    }
    // The leaderboard is asked only once the last order is served, not while cards remain.
    EXPECT_TRUE(g.boardAsks.empty());

    g.kitchen.stopwatch = 700000;  // past the limit
    // The reading of 700000 is capped at 600000. With an empty board the run's own time becomes
    // the best, so both times below are 600000 and update is true.
    cook(rightPlate());
    EXPECT_EQ(calls(), "right newDish(fried_rice,,,) delMiniOrder challengeCompleted");
    ASSERT_EQ(g.boardAsks, (std::vector<std::string>{"Fastest Cook"}));
    g.boardAnswers.back().ok({});
    ASSERT_TRUE(g.game->challengeResult());
    const ChallengeResultRecord r = *g.game->challengeResult();
    EXPECT_EQ(r.n_cook, 4);
    EXPECT_EQ(r.n_correct, 3);
    EXPECT_EQ(r.curr_time, 600000);
    EXPECT_EQ(r.best_time, 600000);
    EXPECT_TRUE(r.update);
    // One true/false pair for loading the entry and one for asking the board; a missing false
    // would leave the busy state on.
    EXPECT_EQ(g.busy, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(g.audio.trace().back().detail.find("completed") != std::string::npos, true);

    // The run is over: a late plate is not judged.
    cook(rightPlate());
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(g.game->runCooks(), 4);
}

TEST_F(ChallengeFixture, BestTimeAgainstTheStoredOne) {
    struct Row {
        const char* name;
        std::vector<LeaderboardEntry> board;
        int64_t run, best;
        bool update;
    };
    // The stored time is 600000 - 480000 = 120000. A run of 150000 loses to it, 100000 beats it,
    // and 120000 equals it and still counts as a best. Without a usable stored value the run's own
    // time is the best.
    const std::vector<Row> rows{
        {"slower than the stored 120000", stored(480000), 150000, 120000, false},
        {"faster", stored(480000), 100000, 100000, true},
        {"a tie is a best", stored(480000), 120000, 120000, true},
        {"no entries", {}, 150000, 150000, true},
        {"no value", stored(std::nullopt), 150000, 150000, true},
        {"value 0", stored(0), 150000, 150000, true},
    };
    // All rows share one fixture, so each start() must also clear the finished run before it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        start(entry(3));
        g.kitchen.stopwatch = row.run;
        for (int i = 0; i < 3; ++i) cook(rightPlate());
        g.boardAnswers.back().ok(row.board);
        ASSERT_TRUE(g.game->challengeResult());
        EXPECT_EQ(g.game->challengeResult()->curr_time, row.run);
        EXPECT_EQ(g.game->challengeResult()->best_time, row.best);
        EXPECT_EQ(g.game->challengeResult()->update, row.update);
    }
}

TEST_F(ChallengeFixture, ABestTimeNotFetchedRetriesWithTheSameTimeOrLeavesForTheMap) {
    start(entry(3));
    g.kitchen.stopwatch = 90000;
    for (int i = 0; i < 3; ++i) cook(rightPlate());
    g.boardAnswers.back().fail();
    EXPECT_FALSE(g.game->challengeResult());
    EXPECT_EQ(g.busy.back(), false);
    ASSERT_TRUE(g.appPopup.shown());

    // The time is taken once, when the run ends. The retry repeats only the board request, so the
    // result has to show 90000 and not 95000.
    g.kitchen.stopwatch = 95000;  // a second reading must not count
    ASSERT_TRUE(g.host.tap("popup_retry"));
    ASSERT_EQ(g.boardAnswers.size(), 2u);
    g.boardAnswers.back().ok({});
    ASSERT_TRUE(g.game->challengeResult());
    EXPECT_EQ(g.game->challengeResult()->curr_time, 90000);

    // Registered before the cancel that leads there. The first run left a result behind, so the
    // last check also proves that a new run drops the old one.
    g.host.engine.scenes().registerScene("StageSelection", [] { return std::make_unique<Scene>(); });
    start(entry(3));
    for (int i = 0; i < 3; ++i) cook(rightPlate());
    g.boardAnswers.back().fail();
    ASSERT_TRUE(g.host.tap("popup_cancel"));
    g.host.advance(20);
    EXPECT_EQ(g.host.engine.scenes().currentName(), "StageSelection");
    EXPECT_FALSE(g.game->challengeResult());
}

TEST_F(ChallengeFixture, AnEntryNotLoadedOffersARetryAndCancelLeavesNoRun) {
    g.game->init();
    ASSERT_EQ(g.entryAnswers.size(), 1u);
    g.entryAnswers.back().fail();
    EXPECT_EQ(g.busy, (std::vector<bool>{true, false}));
    ASSERT_TRUE(g.appPopup.shown());
    ASSERT_TRUE(g.host.tap("popup_cancel"));
    // Cancel sends no further request, so the count stays at one. The second init() adds one and
    // its retry another, which makes three below.
    EXPECT_EQ(g.entryAnswers.size(), 1u);
    cook(rightPlate());
    EXPECT_EQ(g.game->runCooks(), 0) << "no run is going";

    g.game->init();
    g.entryAnswers.back().fail();
    ASSERT_TRUE(g.host.tap("popup_retry"));
    ASSERT_EQ(g.entryAnswers.size(), 3u);
    // Cleared after the retry and before the answer, so the list starts at newDish without the two
    // resets that open it in a normal start.
    g.kitchen.calls.clear();
    g.entryAnswers.back().ok(entry(4));
    EXPECT_EQ(calls(),
              "newDish(default,,,) addMiniOrder(fried_rice,1,noBar) addMiniOrder(fried_rice,2,noBar) "
              "addMiniOrder(fried_rice,3,noBar) addMiniOrder(fried_rice,4,noBar) changeView(true)");
}

TEST_F(ChallengeFixture, ARestartReloadsAndStartsFromTheFirstOrderInTheKitchen) {
    start(entry(3));
    cook(rightPlate());
    cook(rightPlate());
    calls();
    g.game->resetChallenge();
    // Position counts from 1 and cooks from 0, and both are back at their start before the new
    // entry has been answered.
    EXPECT_EQ(g.game->runPosition(), 1);
    EXPECT_EQ(g.game->runCooks(), 0);
    g.entryAnswers.back().ok(entry(3));
    // There is no changeView at the end, unlike after a start from outside, because the restart
    // happens with the kitchen already in view.
    EXPECT_EQ(calls(),
              "resetServeGroup resetMiniMap newDish(default,,,) addMiniOrder(fried_rice,1,noBar) "
              "addMiniOrder(fried_rice,2,noBar) addMiniOrder(fried_rice,3,noBar)");
    for (int i = 0; i < 3; ++i) cook(rightPlate());
    g.boardAnswers.back().ok({});
    // Three, not five: the two plates cooked before the restart are gone from the count.
    EXPECT_EQ(g.game->challengeResult()->n_cook, 3);
}

TEST_F(ChallengeFixture, GuidedCooksStartAfreshEachRun) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        start(entry(3, true));
        // The guide allows one repeat. If the first run's guided cook were still counted, the
        // second run would open with an unguided dish and fail here.
        EXPECT_NE(calls().find("newDish(fried_rice,,,guided)"), std::string::npos);
    }
}

}  // namespace
}  // namespace wok::restaurant_test
