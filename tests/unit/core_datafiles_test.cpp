#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DataValidator.h"
#include "core/ShopData.h"

using namespace wok;
using nlohmann::json;

namespace {

json shippedShop() {
    Assets assets(WOKAROO_RES_DIR);
    return json::parse(*assets.readText(ShopData::kFile));
}

std::vector<std::string> texts(const std::vector<DataError>& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors) out.push_back(e.text());
    return out;
}

}  // namespace

TEST(CoreDataFiles, ShopElementsBecomeTypedRecords) {
    json shop = shippedShop();
    shop[0]["price_val"] = {"300", 500, 800.5, "5"};
    shop[0]["upgrade_val"] = {"0.1", 0.2, 0.3, 0.5};
    shop[9]["price_val"] = "1200";
    const auto read = DataValidator::readShop(shop.dump());
    ASSERT_TRUE(read.decoded);
    EXPECT_TRUE(read.errors.empty()) << texts(read.errors).front();
    ASSERT_EQ(read.records.size(), 11u);

    const ShopItemRecord& pete = read.records[0];
    EXPECT_EQ(pete.id, "pete");
    EXPECT_TRUE(pete.ingredient);
    EXPECT_EQ(pete.unlock, 5);
    ASSERT_EQ(pete.steps.size(), 4u);
    struct Step {
        const char* price;
        double value, factor;
    };
    const Step steps[] = {{"300", 300, 0.1}, {"500", 500, 0.2}, {"800.5", 800.5, 0.3}, {"5", 5, 0.5}};
    for (size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(pete.steps[s].price, steps[s].price);  // shown as the file gives it
        EXPECT_EQ(pete.steps[s].priceValue, steps[s].value);
        EXPECT_DOUBLE_EQ(pete.steps[s].factor, steps[s].factor);
    }
    EXPECT_EQ(pete.steps[3].priceType, "gem");

    const ShopItemRecord& music = read.records[9];
    EXPECT_EQ(music.id, "music");
    EXPECT_FALSE(music.ingredient);
    ASSERT_EQ(music.steps.size(), 1u);
    EXPECT_EQ(music.steps[0].price, "1200");
    EXPECT_EQ(music.steps[0].priceValue, 1200);
    EXPECT_EQ(music.steps[0].factor, 0.25);

    // The catalogue holds what the validating read decoded.
    ShopData data;
    data.init(read.records);
    ASSERT_NE(data.item("music"), nullptr);
    EXPECT_EQ(data.item("music")->steps[0].info, music.steps[0].info);
    EXPECT_DOUBLE_EQ(data.getIngConst("pete", 1), 0.1);
    EXPECT_EQ(data.getIngConst("pete", 0), 0);
    EXPECT_EQ(data.getIngConst("music", 1), 0);  // equipment has no levels
    EXPECT_EQ(data.getItemConst("pete"), 0);     // nor an ingredient one factor
    EXPECT_EQ(data.getItemConst("tv"), 0.25);
}

TEST(CoreDataFiles, ABrokenFileIsReadAsFarAsItGoesAndSaysWhy) {
    json shop = shippedShop();
    shop[1]["upgrade_val"] = {0.1, "lots", 0.3, 0.5};
    shop[6] = 7;
    const auto read = DataValidator::readShop(shop.dump());
    EXPECT_EQ(texts(read.errors), (std::vector<std::string>{
                                      "dat/shop.json, entry 2, field \"upgrade_val[2]\": not a number",
                                      "dat/shop.json, entry 7: not an object"}));
    ASSERT_EQ(read.records.size(), 10u);
    EXPECT_EQ(read.records[1].steps[1].factor, 0);
    EXPECT_EQ(read.records[6].id, "canopy");

    for (const char* bad : {"{", "{}"}) {
        const auto r = DataValidator::readShop(bad);
        EXPECT_FALSE(r.decoded) << bad;
        EXPECT_EQ(r.errors.size(), 1u) << bad;
        ShopData data;
        EXPECT_FALSE(data.initFromText(bad)) << bad;
        EXPECT_TRUE(data.data().empty());
    }

    const auto ach = DataValidator::readAchievements(
        R"([{"id":"a_1","type":"a","req":"5","req_str":"Sell 5","reward":20,"reward_type":"gem"},
            {"id":"b_1","type":"b","req":true,"req_str":"x","reward":1},
            {"type":"c","req":1,"req_str":"x","reward":1,"reward_type":"coin"}])");
    ASSERT_TRUE(ach.decoded);
    ASSERT_EQ(ach.records.size(), 2u);  // the entry without an id is left out
    const AchievementDefinition& a = ach.records[0];
    EXPECT_EQ(a.id, "a_1");
    EXPECT_EQ(a.type, "a");
    EXPECT_EQ(a.req, 5);
    EXPECT_EQ(a.req_str, "Sell 5");
    EXPECT_EQ(a.reward, 20);
    EXPECT_EQ(a.reward_type, "gem");
    const AchievementDefinition& b = ach.records[1];
    EXPECT_EQ(b.req, 0);  // a flag is not a number
    EXPECT_EQ(b.reward_type, "coin");
    EXPECT_EQ(texts(ach.errors), (std::vector<std::string>{
                                     "dat/achievements.json, entry 2, field \"req\": not a number",
                                     "dat/achievements.json, entry 2, field \"reward_type\": missing",
                                     "dat/achievements.json, entry 3, field \"id\": missing"}));
}
