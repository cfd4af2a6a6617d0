/*
 * Checks the pure calculation done when a level ends: from a tally of the run and the player's
 * standing before it, `settle` works out coins, bonus, new best stars, level state changes and the
 * record for the result screen. It returns the state changes as a list instead of applying them,
 * so the tests apply them to a copy of the row and compare the whole row. In a row 0 is locked, 1
 * open and 2 completed, and levels count from 1.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "restaurant/LevelSettlement.h"

using namespace wok;

namespace {

// Plays the changes onto its own copy of the row. Level numbers are 1-based, so level 5 lands at
// index 4; a change outside the row is dropped here, which is why tests about such changes look at
// the list itself.
std::vector<int> applied(std::vector<int> states, const std::vector<GameData::LocationChange>& changes) {
    for (const auto& c : changes)
        if (c.lvl >= 1 && static_cast<size_t>(c.lvl) <= states.size()) states[c.lvl - 1] = c.val;
    return states;
}

// Pads the given states with locked levels to a full stage of 36, then sets one level's state
// unless `state` is negative. `stateRow({}, 36, 1)` is 35 zeros followed by a 1. `level` must be
// from 1 to 36 when a state is given.
std::vector<int> stateRow(std::vector<int> first, int level = 1, int state = -1) {
    first.resize(36, 0);
    if (state >= 0) first[level - 1] = state;
    return first;
}

}  // namespace

TEST(Settle, CoinsStarsStatesAndCountersByCase) {
    struct Case {
        const char* what;
        int level;
        std::array<int, 3> best;
        std::vector<int> statesBefore;  // levels 1.. of the stage
        int nStars;
        long long coinsC;  // the level's coins, in hundredths
        int bonus;
        long long coinsAdded;
        std::optional<std::array<int, 3>> saved;  // a new best
        // Present only along with a new best, and then the full number of stars: 3 for a replay
        // that improves on 2.
        std::optional<int> starCount;
        std::vector<int> statesAfter;
    };
    // First pass with 2 stars: 600 hundredths are 6 coins, the bonus adds 6, so 12 are earned;
    // level 5 goes from 1 to 2 and level 6 from 0 to 1. A stored best with its first star set
    // marks a level as passed before, and its state is then completed even if this run fails.
    const Case cases[] = {
        {"failed with 12 coins",
         5,
         {0, 0, 0},
         {2, 2, 2, 2, 1, 0},
         0,
         1200,
         0,
         12,
         {},
         {},
         {2, 2, 2, 2, 1, 0}},
        {"first pass with 2 stars",
         5,
         {0, 0, 0},
         {2, 2, 2, 2, 1, 0},
         2,
         600,
         6,
         12,
         {{1, 1, 0}},
         2,
         {2, 2, 2, 2, 2, 1}},
        {"replay with 3 stars",
         5,
         {1, 1, 0},
         {2, 2, 2, 2, 2, 1},
         3,
         1000,
         10,
         20,
         {{1, 1, 1}},
         3,
         {2, 2, 2, 2, 2, 1}},
        {"replay with 1 star after 2",
         5,
         {1, 1, 0},
         {2, 2, 2, 2, 2, 1},
         1,
         300,
         3,
         6,
         {},
         {},
         {2, 2, 2, 2, 2, 1}},
        // Passed before but left open: completed now, and the locked next level opens too.
        {"passed before, state left at 1",
         5,
         {1, 0, 0},
         {2, 2, 2, 2, 1, 0},
         1,
         300,
         3,
         6,
         {},
         {},
         {2, 2, 2, 2, 2, 1}},
        {"passed before, state left at 1, the next completed",
         5,
         {1, 0, 0},
         {2, 2, 2, 2, 1, 2},
         1,
         300,
         3,
         6,
         {},
         {},
         {2, 2, 2, 2, 2, 2}},
        {"passed before, state left at 1, failed now",
         5,
         {1, 0, 0},
         {2, 2, 2, 2, 1, 0},
         0,
         0,
         0,
         0,
         {},
         {},
         {2, 2, 2, 2, 2, 1}},
        {"a dish bonus's half coin rounds up",
         5,
         {1, 1, 1},
         {2, 2, 2, 2, 2, 2},
         0,
         2050,
         0,
         21,
         {},
         {},
         {2, 2, 2, 2, 2, 2}},
        {"under half a coin rounds down",
         5,
         {1, 1, 1},
         {2, 2, 2, 2, 2, 2},
         0,
         2049,
         0,
         20,
         {},
         {},
         {2, 2, 2, 2, 2, 2}},
        // A better pass of a completed level opens a locked next one, and leaves a completed one.
        {"better pass, next locked",
         5,
         {1, 0, 0},
         {2, 2, 2, 2, 2, 0},
         2,
         600,
         6,
         12,
         {{1, 1, 0}},
         2,
         {2, 2, 2, 2, 2, 1}},
        {"better pass, next completed",
         5,
         {1, 0, 0},
         {2, 2, 2, 2, 2, 2},
         2,
         600,
         6,
         12,
         {{1, 1, 0}},
         2,
         {2, 2, 2, 2, 2, 2}},
        {"first pass of level 1", 1, {0, 0, 0}, {1, 0, 0}, 3, 1000, 10, 20, {{1, 1, 1}}, 3, {2, 1, 0}},
        {"a star count past three takes the three-star bonus",
         5,
         {1, 1, 1},
         {2, 2, 2, 2, 2, 2},
         4,
         0,
         10,
         10,
         {},
         {},
         {2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One flag per star reached, so 2 stars give {1, 1, 0} and a count of 4 still lights just
        // three.
        const std::array<int, 3> lit{c.nStars >= 1, c.nStars >= 2, c.nStars >= 3};
        const LevelTally t{
            .stage = 1, .level = c.level, .nStars = c.nStars, .stars = lit, .coinsC = c.coinsC};
        const LevelOutcome o =
            settle(t, LevelStanding{.coins = 100, .best = c.best, .states = c.statesBefore});
        EXPECT_EQ(o.result.bonus, c.bonus);
        EXPECT_EQ(o.earned, c.coinsAdded);
        EXPECT_EQ(o.result.balance, 100 + c.coinsAdded);
        // The stars of this run, even when the stored best is higher: one star after two shows {1,
        // 0, 0}.
        EXPECT_EQ(o.result.stars, lit);
        EXPECT_EQ(o.stars.has_value(), c.saved.has_value());
        // The line before has already reported a mismatch; this guard only keeps an empty optional
        // from being read.
        if (o.stars && c.saved) {
            EXPECT_EQ(*o.stars, *c.saved);
        }
        EXPECT_EQ(o.starCount, c.starCount);
        EXPECT_EQ(applied(c.statesBefore, o.states), c.statesAfter);
        // None of these rows plays level 36, the one level that can complete a stage.
        EXPECT_EQ(o.stageCount, std::nullopt);
    }
}

TEST(Settle, OnlyABetterFirstPassOfTheLastLevelCountsTheStageAndOpensNoLevel37) {
    struct Case {
        const char* what;
        int stage;
        std::array<int, 3> best;
        int state;
        int nStars;
        // The stage's number plus one, so a first pass on stage 3 gives 4. It is decided by the
        // stored best, not by the state: a level passed before but left open still gets completed,
        // yet counts no stage.
        std::optional<int> stageCount;
        int stateAfter;
    };
    const Case cases[] = {
        {"a first pass on stage 1", 1, {0, 0, 0}, 1, 3, 2, 2},
        {"a first pass on stage 3 counts 4", 3, {0, 0, 0}, 1, 1, 4, 2},
        {"passed before, left open, passed again no better", 1, {1, 0, 0}, 1, 1, {}, 2},
        {"passed before, left open, failed now", 1, {1, 0, 0}, 1, 0, {}, 2},
        {"a better replay of a completed last level", 1, {1, 0, 0}, 2, 3, {}, 2},
        {"failed on an open last level", 1, {0, 0, 0}, 1, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<int, 3> lit{c.nStars >= 1, c.nStars >= 2, c.nStars >= 3};
        const std::vector<int> states = stateRow({}, 36, c.state);
        const LevelOutcome o =
            settle(LevelTally{.stage = c.stage, .level = 36, .nStars = c.nStars, .stars = lit},
                   LevelStanding{.best = c.best, .states = states});
        EXPECT_EQ(o.stageCount, c.stageCount);
        const std::vector<int> after = applied(states, o.states);
        EXPECT_EQ(after[35], c.stateAfter);
        // `applied` would silently drop a level 37, so the list has to be checked directly.
        for (const auto& ch : o.states) EXPECT_LE(ch.lvl, 36) << "no level 37";
    }
    // Not even from a row longer than the stage.
    std::vector<int> longer = stateRow({}, 36, 1);
    // With 37 entries the row itself has room for a next level, so only the stage's limit of 36
    // can stop it from opening.
    longer.push_back(0);
    const LevelOutcome o =
        settle(LevelTally{.level = 36, .nStars = 1, .stars = {1, 0, 0}}, LevelStanding{.states = longer});
    ASSERT_EQ(o.states.size(), 1u);
    EXPECT_EQ(o.states[0].lvl, 36);
}

TEST(Settle, TheResultRecord) {
    // The three amounts are separate inputs in hundredths: payC and tipC feed the displayed lines,
    // coinsC the balance.
    const LevelTally t{.stage = 2,
                       .level = 7,
                       .nStars = 2,
                       .stars = {1, 1, 0},
                       .coinsC = 4550,
                       .payC = 3849,
                       .tipC = 650,
                       .served = 5,
                       .inLevel = 8};
    const ResultRecord r =
        settle(t, LevelStanding{.coins = 40, .states = stateRow({2, 2, 2, 2, 2, 2, 1})}).result;
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.stars, (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(r.earn, 38) << "38.49 rounds down";
    EXPECT_EQ(r.tip, 7) << "6.50 rounds up";
    EXPECT_EQ(r.bonus, 6);
    EXPECT_EQ(r.served, 5);
    // 8 customers in the level less 5 served.
    EXPECT_EQ(r.lost, 3);
    // 4550 hundredths round up to 46, and with the bonus of 6 the 40 coins become 92. The total is
    // rounded by itself: adding the rounded lines, 38 + 7, would give 45.
    EXPECT_EQ(r.balance, 40 + 46 + 6);
    EXPECT_TRUE(r.passed());
}

// A short or spoilt saved row: nothing is read or written past its end.
TEST(Settle, ReadsStayInsideTheStageRow) {
    const struct {
        const char* what;
        int level;
        std::vector<int> changed;  // levels whose state changes
    } cases[] = {
        {"a level past the row", 9, {}},
        {"no level 0", 0, {}},
        {"the row's last level: no next one to open", 3, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row has three levels, with the third open. Levels 9 and 0 have no entry to change;
        // level 3 completes itself but finds no fourth entry to open.
        const LevelOutcome o = settle(LevelTally{.level = c.level, .nStars = 3, .stars = {1, 1, 1}},
                                      LevelStanding{.states = {2, 2, 1}});
        std::vector<int> changed;
        for (const auto& ch : o.states) changed.push_back(ch.lvl);
        EXPECT_EQ(changed, c.changed);
        // Stars are judged against the stored best, not the row, so they count even where no state
        // can change.
        EXPECT_EQ(o.starCount, 3);
    }
}
