/*
 * Feeds shipped, edited and broken data files to the validator and checks both what it decodes and
 * the exact error texts. Most tests take the shipped JSON, change a field or two in memory, dump
 * it back to text and read that, so the valid remainder shows that just the change caused the
 * error. Reading and reporting go together: a bad field gives an error, yet the usable records
 * still come back. Error texts count entries and array positions from 1, while the edits count
 * from 0. The effect files are tested on disk, in a temporary copy of the resources.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/DataValidator.h"
#include "core/ShopData.h"
#include "platform/json/CappedJson.h"
#include "support/TempDir.h"

using namespace wok;
using nlohmann::json;

namespace {

// Parses a resource file into a fresh value that the caller may edit freely. The file must exist,
// because the result is dereferenced directly, and malformed JSON throws.
json shipped(const char* file) {
    Assets assets(WOKAROO_RES_DIR);
    return json::parse(*assets.readText(file));
}

json shippedShop() { return shipped(ShopData::kFile); }

// Turns the errors into plain strings, keeping their order, so that a whole list can be compared
// at once and a failure prints readable text.
std::vector<std::string> texts(const std::vector<DataError>& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors) out.push_back(e.text());
    return out;
}

}  // namespace

TEST(CoreDataFiles, ShopElementsBecomeTypedRecords) {
    json shop = shippedShop();
    // Mixes numbers with numbers written as text, since both forms must be accepted in one array.
    shop[0]["price_val"] = {"300", 500, 800.5, "5"};
    shop[0]["upgrade_val"] = {"0.1", 0.2, 0.3, 0.5};
    // Equipment has a single price in place of an array, and that must give exactly one step.
    shop[9]["price_val"] = "1200";
    const auto read = DataValidator::readShop(shop.dump());
    ASSERT_TRUE(read.decoded);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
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
    // Each price is kept twice: as the text to show and as a number to calculate with. The number
    // 800.5 therefore has to give the text "800.5" as well as the value.
    const Step steps[] = {{"300", 300, 0.1}, {"500", 500, 0.2}, {"800.5", 800.5, 0.3}, {"5", 5, 0.5}};
    for (size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(pete.steps[s].price, steps[s].price);  // shown as the file gives it
        EXPECT_EQ(pete.steps[s].priceValue, steps[s].value);
        // Factors such as 0.1 have no exact binary form, so they are compared with a small
        // tolerance, unlike the prices above.
        EXPECT_DOUBLE_EQ(pete.steps[s].factor, steps[s].factor);
    }
    EXPECT_EQ(pete.steps[3].priceType, "gem");

    EXPECT_TRUE(read.records[4].ingredient);  // lamb, the fifth element
    // The kind follows from the position: the first five elements are ingredients and the sixth
    // begins the equipment.
    EXPECT_FALSE(read.records[5].ingredient);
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
    // Levels count from 1, so level 1 gives the first factor, and level 0 (not yet bought) gives
    // 0.
    EXPECT_DOUBLE_EQ(data.getIngConst("pete", 1), 0.1);
    EXPECT_EQ(data.getIngConst("pete", 0), 0);
    EXPECT_EQ(data.getIngConst("music", 1), 0);  // equipment has no levels
    EXPECT_EQ(data.getItemConst("pete"), 0);     // nor an ingredient one factor
    EXPECT_EQ(data.getItemConst("tv"), 0.25);
}

TEST(CoreDataFiles, ABrokenFileIsReadAsFarAsItGoesAndSaysWhy) {
    json shop = shippedShop();
    // Index 1 in the array is reported as upgrade_val[2], and shop[1] as entry 2.
    shop[1]["upgrade_val"] = {0.1, "lots", 0.3, 0.5};
    shop[6] = 7;
    const auto read = DataValidator::readShop(shop.dump());
    EXPECT_EQ(texts(read.errors),
              (std::vector<std::string>{"dat/shop.json, entry 2, field \"upgrade_val[2]\": not a number",
                                        "dat/shop.json, entry 7: not an object"}));
    // The element that is no object is dropped, leaving ten of eleven. The one with the bad factor
    // stays, with 0 in that step.
    ASSERT_EQ(read.records.size(), 10u);
    EXPECT_EQ(read.records[1].steps[1].factor, 0);
    // Records after a dropped element move up: canopy was element 7 counting from 0 and is now
    // record 6, so a record's index need not match its place in the file.
    EXPECT_EQ(read.records[6].id, "canopy");

    shop = shippedShop();
    // Two prices where four are due, and no factors at all. Four steps must still come out, the
    // unfilled ones with an empty price text, a price value of 0 and a factor of 0.
    shop[0]["price_val"] = {1, "2"};
    shop[0].erase("upgrade_val");
    shop[6].erase("id");
    const auto partial = DataValidator::readShop(shop.dump());
    ASSERT_EQ(partial.records.size(), 10u);  // the element without an id is left out
    const auto& pete = partial.records[0].steps;
    ASSERT_EQ(pete.size(), 4u);
    EXPECT_EQ(pete[1].price, "2");
    EXPECT_EQ(pete[1].priceValue, 2);
    EXPECT_EQ(pete[2].price, "");
    EXPECT_EQ(pete[2].priceValue, 0);
    EXPECT_EQ(pete[0].factor, 0);
    EXPECT_EQ(pete[0].priceType, "coin");

    // The first text is not JSON, while the second is JSON but not an array. Both count as
    // undecoded, with one error and no records.
    for (const char* bad : {"{", "{}"}) {
        const auto r = DataValidator::readShop(bad);
        EXPECT_FALSE(r.decoded) << bad;
        EXPECT_EQ(r.errors.size(), 1u) << bad;
        ShopData data;
        EXPECT_FALSE(data.initFromText(bad)) << bad;
        EXPECT_TRUE(data.data().empty());
    }

    // Three entries: a good one whose requirement is a number in text form, one with a flag as
    // requirement and no currency, and one without an id.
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
    // The currency falls back to "coin" and is still reported as missing below, so a default does
    // not hide the error.
    EXPECT_EQ(b.reward_type, "coin");
    EXPECT_EQ(texts(ach.errors),
              (std::vector<std::string>{"dat/achievements.json, entry 2, field \"req\": not a number",
                                        "dat/achievements.json, entry 2, field \"reward_type\": missing",
                                        "dat/achievements.json, entry 3, field \"id\": missing"}));
}

// Each broken rule of the two files, named by file, entry and field.
TEST(CoreDataFiles, EveryRuleNamesWhatBrokeIt) {
    // One edit to a shipped file and the first error it must cause. Errors after the first are not
    // compared, as one edit may break several rules.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(json&)> edit;
        const char* first;  // the first error; "" for none
    };
    const char* shop = ShopData::kFile;
    const char* ach = GameData::kAchievementsFile;
    // Several cases stand in pairs on either side of a limit: a factor of 10 passes and 10.5
    // fails; after an unlock of 5, another 5 passes and 4 fails. In the tip case music gives 0.5
    // and tv 0.25, which makes 0.75 together, while the shipped 0.25 and 0.25 make an allowed 0.5.
    const Case cases[] = {
        {"shipped shop", shop, [](json&) {}, ""},
        {"price below 1", shop, [](json& j) { j[0]["price_val"][0] = 0; },
         "dat/shop.json, entry 1, field \"price_val[1]\": out of range"},
        {"factor 10 is the most", shop, [](json& j) { j[0]["upgrade_val"][3] = 10; }, ""},
        {"factor above 10", shop, [](json& j) { j[0]["upgrade_val"][3] = 10.5; },
         "dat/shop.json, entry 1, field \"upgrade_val[4]\": out of range"},
        {"currency not a text", shop, [](json& j) { j[0]["price_type"][3] = 5; },
         "dat/shop.json, entry 1, field \"price_type[4]\": not a text"},
        {"empty id", shop, [](json& j) { j[0]["id"] = ""; }, "dat/shop.json, entry 1, field \"id\": empty"},
        {"id not a text", shop, [](json& j) { j[0]["id"] = 5; },
         "dat/shop.json, entry 1, field \"id\": not a text"},
        {"vegetable in the shop", shop, [](json& j) { j[2]["id"] = "leek"; },
         "dat/shop.json, entry 3, field \"id\": \"leek\" is not a side dish"},
        {"side dish twice", shop, [](json& j) { j[1]["id"] = "pete"; },
         "dat/shop.json, entry 2, field \"id\": duplicate id \"pete\""},
        {"ingredient among the equipment", shop, [](json& j) { j[6]["id"] = "leek"; },
         "dat/shop.json, entry 7, field \"id\": \"leek\" is not an equipment item"},
        {"unlock 0", shop, [](json& j) { j[0]["unlock"] = 0; },
         "dat/shop.json, entry 1, field \"unlock\": out of range"},
        {"unlock below the one before", shop, [](json& j) { j[1]["unlock"] = 4; },
         "dat/shop.json, entry 2, field \"unlock\": below the entry before it"},
        {"unlock equal to the one before", shop, [](json& j) { j[1]["unlock"] = 5; }, ""},
        {"tip items summing to 0.75", shop, [](json& j) { j[9]["upgrade_val"] = 0.5; },
         "dat/shop.json, field \"upgrade_val\": the tip items (\"music\", \"tv\") must give exactly 0.25 or "
         "0.5 "
         "alone and together"},
        {"equipment without a currency", shop, [](json& j) { j[5].erase("price_type"); },
         "dat/shop.json, entry 6, field \"price_type\": missing"},
        {"ten elements", shop, [](json& j) { j.erase(10); }, "dat/shop.json: needs at least 11 entries"},
        {"shipped achievements", ach, [](json&) {}, ""},
        {"achievement id twice", ach, [](json& j) { j[1]["id"] = "a1"; },
         "dat/achievements.json, entry 2, field \"id\": duplicate id \"a1\""},
        {"achievement id empty", ach, [](json& j) { j[0]["id"] = ""; },
         "dat/achievements.json, entry 1, field \"id\": empty"},
        {"achievement id not a text", ach, [](json& j) { j[0]["id"] = 1; },
         "dat/achievements.json, entry 1, field \"id\": not a text"},
        {"no group letter", ach, [](json& j) { j[0]["id"] = "z1"; },
         "dat/achievements.json, entry 1, field \"id\": holds no group letter"},
        {"requirement 0", ach, [](json& j) { j[0]["req"] = 0; },
         "dat/achievements.json, entry 1, field \"req\": out of range"},
        {"no requirement text", ach, [](json& j) { j[0]["req_str"] = ""; },
         "dat/achievements.json, entry 1, field \"req_str\": empty"},
        {"reward in gold", ach, [](json& j) { j[0]["reward_type"] = "gold"; },
         "dat/achievements.json, entry 1, field \"reward_type\": must be \"coin\" or \"gem\""},
        {"group e empty", ach,
         [](json& j) {
             // Kept entries go into a new array, because erasing from j while looping over it
             // would invalidate the loop's iterators.
             json kept = json::array();
             for (const auto& e : j)
                 if (e["type"] != "e") kept.push_back(e);
             j = kept;
         },
         "dat/achievements.json: group \"e\" has no achievement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed anew for each case, so edits do not add up from one case to the next.
        json j = shipped(c.file);
        c.edit(j);
        // The other files stay as shipped, so an error can come only from the edited one.
        StartupTexts texts = StartupTexts::read(Assets(WOKAROO_RES_DIR));
        (c.file == shop ? texts.shop : texts.achievements) = j.dump();
        const auto errors = DataValidator::startupFiles(texts);
        // No errors turns into "", which lets passing and failing cases share one comparison.
        EXPECT_EQ(errors.empty() ? std::string() : errors.front().text(), c.first);
    }
    // With no texts at all, each file is reported once as missing, achievements before shop.
    const auto missing = DataValidator::startupData({});
    EXPECT_EQ(texts(missing.errors),
              (std::vector<std::string>{"dat/achievements.json: missing", "dat/shop.json: missing",
                                        "dat/bonus.json: missing", "dat/coin_cost.json: missing",
                                        "dat/stage_1.json: missing", "dat/stage_2.json: missing",
                                        "dat/stage_3.json: missing", "dat/stage_cost.json: missing"}));
    const auto read = DataValidator::startupData(StartupTexts::read(Assets(WOKAROO_RES_DIR)));
    EXPECT_TRUE(read.errors.empty());
    // Equal counts show that no shipped entry was dropped on the way to a record.
    EXPECT_EQ(read.achievements.size(), shipped(ach).size());
    EXPECT_EQ(read.shop.size(), shippedShop().size());
}

// The start-up reads every shipped effect as a scene will make it: one broken
// or missing is named with its reason, after the data files, in the catalogue's order.
TEST(CoreDataFiles, EveryEffectFileIsReadAtStart) {
    namespace fs = std::filesystem;
    // Works on a copy, because the test overwrites and deletes files that the other tests read.
    wok::testing::TempDir res{"wok-startup-eff"};
    fs::copy(fs::path(WOKAROO_RES_DIR) / "dat", res.path / "dat");
    fs::copy(fs::path(WOKAROO_RES_DIR) / "eff", res.path / "eff");
    const Assets shipped(res.str());
    // The untouched copy must pass first, so that the errors below can come only from the three
    // edits.
    EXPECT_EQ(texts(DataValidator::startupFiles(shipped)), std::vector<std::string>{});

    // The unnamed stream closes at the end of the statement, so the new content is on disk before
    // it is read.
    std::ofstream(res.path / "eff/smoke2.json") << R"({"texture": "img/smoke2.png", "lifespan": 0})";
    std::ofstream(res.path / "eff/firework.json") << "{";
    fs::remove(res.path / "eff/fire.json");
    // A new Assets reads the edited directory, so the result does not depend on anything the first
    // one may have kept.
    const Assets broken(res.str());
    // fire comes first although it was removed last: the order is the catalogue's, not that of the
    // edits.
    EXPECT_EQ(texts(DataValidator::startupFiles(broken)),
              (std::vector<std::string>{"eff/fire.json: missing",
                                        "eff/smoke2.json: field 'lifespan' is out of range",
                                        "eff/firework.json: " + kNotJson}));
    EXPECT_FALSE(DataValidator::readStartup(broken).shop.empty()) << "the data files are still read";
}
