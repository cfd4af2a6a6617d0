/*
 * Checks the stage price file from three sides. Hand-written JSON goes through both
 * DataValidator::stageCost and parseStageCost, which have to agree on what is acceptable. The
 * startup check is run on the real resource files and then on broken copies of the price text. The
 * last test adds up a player's income from the level, shop and achievement data, so a change to
 * any of those files can make it fail as well as a change to the prices.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameData.h"
#include "core/JsonNumber.h"
#include "core/StageCost.h"
#include "core/StageValidator.h"
#include "platform/display/Assets.h"
#include "platform/json/CappedJson.h"

using namespace wok;

namespace {

TEST(StageCostFile, Rules) {
    struct Case {
        const char* name;
        const char* text;
        // Entries count from 1, so the second object in the array is entry 2. An error about the
        // text as a whole, such as a wrong number of entries, has entry 0 and an empty field.
        int entry;  // -1: no error
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {"numbers and decimal texts",
         R"([{"coin":0,"gem":0},{"coin":"1500","gem":5},{"coin":2500,"gem":"8"}])", -1, "", ""},
        {"not JSON", "[{", 0, "", kNotJson.c_str()},
        {"an entry short", R"([{"coin":0,"gem":0},{"coin":1,"gem":1}])", 0, "",
         "needs one entry per stage (3)"},
        {"a negative price", R"([{"coin":0,"gem":0},{"coin":-1,"gem":1},{"coin":1,"gem":1}])", 2, "coin",
         "out of range"},
        {"half a gem", R"([{"coin":0,"gem":0},{"coin":1,"gem":1},{"coin":1,"gem":"1.5"}])", 3, "gem",
         "not a whole number"},
        {"a word", R"([{"coin":0,"gem":0},{"coin":"lots","gem":1},{"coin":1,"gem":1}])", 2, "coin",
         "not a number"},
        {"a missing field", R"([{"coin":0},{"coin":1,"gem":1},{"coin":1,"gem":1}])", 1, "gem", "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto errors = DataValidator::stageCost(c.text);
        if (c.entry < 0) {
            EXPECT_TRUE(errors.empty());
            ASSERT_TRUE(parseStageCost(c.text));
            // The price is written as the text "1500" in that row, so this also shows that decimal
            // texts become numbers.
            EXPECT_EQ((*parseStageCost(c.text))[1].coin, 1500);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "dat/stage_cost.json");
        EXPECT_EQ(errors[0].entry, c.entry);
        EXPECT_EQ(errors[0].field, c.field);
        EXPECT_EQ(errors[0].message, c.message);
        // Whatever the validator reports, the parser must refuse too, or a bad price could be
        // loaded.
        EXPECT_FALSE(parseStageCost(c.text));
    }
}

TEST(StageCostFile, ABrokenFileStopsTheStartNamingIt) {
    Assets assets(WOKAROO_RES_DIR);
    StartupTexts texts = StartupTexts::read(assets);
    // The unchanged files have to pass first; otherwise the single error expected below could come
    // from another file.
    EXPECT_TRUE(DataValidator::startupFiles(texts).empty());
    texts.stageCost = R"([{"coin":0,"gem":0},{"coin":1,"gem":-2},{"coin":1,"gem":1}])";
    const auto errors = DataValidator::startupFiles(texts);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text(), "dat/stage_cost.json, entry 2, field \"gem\": out of range");
    // An empty optional stands for an absent file, and its message names neither entry nor field.
    texts.stageCost.reset();
    EXPECT_EQ(DataValidator::startupFiles(texts).at(0).text(), "dat/stage_cost.json: missing");
}

// A player who clears each stage with two stars on average, buys every side dish
// the shop offers first on the way and collects the level and star rewards can
// pay each stage's price when it is reached.
TEST(StageCostFile, EachStageIsAffordableWhenReached) {
    Assets assets(WOKAROO_RES_DIR);
    const auto costs = parseStageCost(*assets.readText(kStageCostFile));
    ASSERT_TRUE(costs);
    const auto shop = nlohmann::json::parse(*assets.readText("dat/shop.json"));
    const auto awards = nlohmann::json::parse(*assets.readText("dat/achievements.json"));
    auto twoStarEarnings = [&](int stage) {
        double sum = 0;
        for (const auto& level : nlohmann::json::parse(*assets.readText(stageFile(stage))))
            sum += 0.6 * jsonNumber(level["max_coin"]).value();
        return sum;
    };
    // Rewards of the level ("d") and star ("e") achievements reached between two progress points.
    auto rewards = [&](const std::string& type, double from, double to) {
        // The range leaves out its lower end and includes its upper end, so neighbouring ranges
        // share no achievement: one that needs exactly 2 * kStageLevels stars is paid in the first
        // stage and not again in the second.
        double coin = 0, gem = 0;
        for (const auto& a : awards) {
            if (a["type"] != type) continue;
            const double req = jsonNumber(a["req"]).value();
            if (req <= from || req > to) continue;
            (a["reward_type"] == "coin" ? coin : gem) += jsonNumber(a["reward"]).value();
        }
        return std::pair{coin, gem};
    };
    double sides = 0;
    for (int i = 0; i < 5; ++i) {
        const double unlock = jsonNumber(shop[i]["unlock"]).value();
        // Only the first price of a dish counts, and only if it is in coins. The whole sum is
        // taken off before stage 2 is compared, as if every such dish had been bought by then.
        if (unlock >= 5 && unlock <= 16 && shop[i]["price_type"][0] == "coin")
            sides += jsonNumber(shop[i]["price_val"][0]).value();
    }
    const PlayerRecord start;
    const auto [levelCoin, levelGem] = rewards("d", 0, kStageLevels);
    const auto [star1Coin, star1Gem] = rewards("e", 0, 2 * kStageLevels);
    double coin = start.coin + twoStarEarnings(1) + levelCoin + star1Coin - sides;
    double gem = start.gold + levelGem + star1Gem;
    EXPECT_LE((*costs)[1].coin, coin) << "stage 2's coins";
    EXPECT_LE((*costs)[1].gem, gem) << "stage 2's gems";
    const auto [star2Coin, star2Gem] = rewards("e", 2 * kStageLevels, 4 * kStageLevels);
    // costs is indexed from 0, so [1] is stage 2. Its price is paid here before stage 3 is
    // compared, which means raising it also tightens the check on stage 3.
    coin += twoStarEarnings(2) + star2Coin - (*costs)[1].coin;
    gem += star2Gem - (*costs)[1].gem;
    EXPECT_LE((*costs)[2].coin, coin) << "stage 3's coins";
    EXPECT_LE((*costs)[2].gem, gem) << "stage 3's gems";
}

}  // namespace
