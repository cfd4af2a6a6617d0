/*
 * Drives achievement counting against in-memory stores and checks the three effects of a `set`
 * call: the counter in the player data, the badge it may earn, and the callback fired for a new
 * badge. The tests plant a counter through GameData first and then call `set`, so each starting
 * count is known. The fixture is rebuilt for every test, so `badges` starts at 0.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/SharedVars.h"
#include "platform/display/Assets.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"
#include "restaurant/AchieveManager.h"

using namespace wok;

namespace {

struct Achievements : ::testing::Test {
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    Assets assets{WOKAROO_RES_DIR};
    SharedVars vars;
    GameData data{store, creds, assets, vars};
    int badges = 0;
    // Keeps references into the members above, so it has to stay declared after `data` and
    // `badges`.
    AchieveManager achieve{data, [this] { ++badges; }};
    void SetUp() override { data.init(); }
};

}  // namespace

TEST_F(Achievements, EachKindMovesItsCounter) {
    struct Case {
        const char* kind;
        long long before, value;
        const char* counter;
        long long after;
        bool changed;
    };
    const Case cases[] = {
        {"serve_1", 3, 1, "n_nasi_sold", 4, true},      {"serve_2", 3, 1, "n_mie_sold", 4, true},
        {"star", 4, 2, "n_star_completed", 6, true},  // adds the new count
        {"level", 9, 7, "n_level_completed", 9, false}, {"level", 9, 10, "n_level_completed", 10, true},
        {"level", 9, 9, "n_level_completed", 9, false}, {"stage", 1, 2, "n_stage_completed", 2, true},
        {"stage", 3, 4, "n_stage_completed", 3, false},  // stage 3's completion is never recorded
        {"stage", 2, 2, "n_stage_completed", 2, false}, {"nothing", 0, 5, "n_nasi_sold", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value));
        // All rows share one GameData, so the counter is planted anew each time. Level keeps the
        // larger number: from 9, a 7 or a 9 changes nothing and a 10 moves it to 10.
        data.updateAchievement(c.counter, c.before, true);
        EXPECT_EQ(achieve.set(c.kind, c.value), c.changed);
        EXPECT_EQ(data.getAchievement(c.counter), c.after);
    }
}

TEST_F(Achievements, InitAndFreeKeepNothingOfTheirOwn) {
    achieve.set("serve_1", 1);
    const int saves = store.saveCount("user");
    achieve.free();
    achieve.init();
    EXPECT_EQ(store.saveCount("user"), saves);
    EXPECT_EQ(data.getAchievement("n_nasi_sold"), 1);
    // Still counting into the player record afterwards.
    data.updateAchievement("n_nasi_sold", 9, true);
    // 9 becomes 10 and earns a1. Planting the counter, raising it and awarding the badge together
    // add just one save.
    achieve.set("serve_1", 1);
    EXPECT_EQ(data.getBadge("a1"), 1);
    EXPECT_EQ(store.saveCount("user"), saves + 1);
}

TEST_F(Achievements, OneCallAwardsAtMostTheHighestBadgeReached) {
    // Fried rice sold: badges at 10, 50, 150, ...
    data.updateAchievement("n_nasi_sold", 9, true);
    achieve.set("serve_1", 1);
    EXPECT_EQ(data.getBadge("a1"), 1);
    EXPECT_EQ(badges, 1);
    achieve.set("serve_1", 1);  // 11: a1 earned already, nothing lower looked at
    EXPECT_EQ(badges, 1);
    // Jumps past the threshold of 50, so the next call reaches two unearned badges at once.
    data.updateAchievement("n_nasi_sold", 149, true);
    achieve.set("serve_1", 1);  // 150: only the highest reached
    EXPECT_EQ(data.getBadge("a3"), 1);
    EXPECT_EQ(data.getBadge("a2"), 0);  // skipped, stays unearned
    EXPECT_EQ(badges, 2);
    // A counter left as it is awards nothing.
    data.updateAchievement("n_level_completed", 30, true);
    // 5 is below the planted 30, so the counter stays and no badge is looked for.
    achieve.set("level", 5);
    EXPECT_EQ(data.getBadge("d1"), 0);
    EXPECT_EQ(badges, 2);
}
