/*
 * Tests the path from a stage's JSON file to a level record: finding the entry, reading its
 * fields, rejecting broken data and shuffling part of the order list. The loading tests write
 * small stage files into a temporary directory, point Assets at it and load through OrderData. The
 * shuffle is checked exactly, by running a second random source with the same seed beside the
 * loader's. The last test calls the JSON reader directly, without files.
 */
#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/LevelRecordJson.h"
#include "core/Utils.h"
#include "restaurant/OrderData.h"
#include "support/TempDir.h"

using namespace wok;
using nlohmann::json;

namespace {

// A level whose k-th order (1-based) has price k, so positions can be read back.
json levelJson(int customers, int orders, std::optional<int> randomStart) {
    json l = {
        {"customer", customers},
        {"queque", 3},
        {"delay", 5000},
        {"max_coin", 40},
        {"guide",
         {{"show", "false"}, {"repeat", 0}, {"fried_egg", "false"}, {"base", "fried_rice"}, {"dish", ""}}},
        {"order", json::array()}};
    // Without a value the key is left out altogether, which is the "absent" case, not a null or a
    // zero.
    if (randomStart) l["random_start"] = *randomStart;
    for (int k = 1; k <= orders; ++k)
        l["order"].push_back({{"id", "fried_rice"},
                              {"price", k},
                              {"dish_price", 0},
                              {"fried_egg", "0"},
                              {"tip", 1},
                              {"pickle", "true"},
                              {"cracker", "true"},
                              {"add", json::array()},
                              {"patience", 30}});
    return l;
}

struct StageFiles {
    wok::testing::TempDir dir{"stage"};
    void write(int stage, const json& levels) {
        // An ofstream creates no directories, so `dat` has to exist first. The stream below is a
        // temporary that closes at the end of its statement, so the file is complete before a test
        // loads it.
        std::filesystem::create_directories(dir.path / "dat");
        std::ofstream(dir.path / OrderData::file(stage)) << levels.dump();
    }
};

// Turns a loaded level into the list of original positions, since each generated order's price is
// its place in the file: {3, 1, 2} means the third order now comes first.
std::vector<int> prices(const LevelRecord& r) {
    std::vector<int> p;
    for (auto& o : r.order) p.push_back(static_cast<int>(o.price));
    return p;
}

}  // namespace

TEST(RestaurantOrderData, ShuffleMovesOnlyRandomStartToCustomer) {
    struct Case {
        const char* name;
        int customers, orders;
        std::optional<int> randomStart;
        // The range runs from random_start to the customer count, not to the end of the list. With
        // 10 customers, 12 orders and a start of 4, positions 4 to 10 may move while 1 to 3 and
        // the two spare orders stay.
        int firstShuffled, lastShuffled;  // 1-based positions that may move; 0, 0: none
    } cases[] = {
        {"absent: file order", 6, 6, std::nullopt, 0, 0},
        {"from 1: the whole list", 6, 6, 1, 1, 6},
        {"equal to customer: nothing moves", 6, 6, 6, 0, 0},
        {"above customer: nothing moves", 6, 6, 7, 0, 0},
        {"10 customers from 4, two spare orders", 10, 12, 4, 4, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageFiles files;
        files.write(1, json::array({levelJson(c.customers, c.orders, c.randomStart)}));
        // `mirror` has the same seed as the loader's source and predicts its draws. The two stay
        // in step over the three rounds only if each load draws exactly what the test draws, no
        // more and no less.
        Random rng(42), mirror(42);
        Assets assets(files.dir.str());
        OrderData data(assets, rng);
        for (int round = 0; round < 3; ++round) {
            const LevelLoad got = data.load(1, 1);
            ASSERT_TRUE(got.ok());
            const std::vector<int> p = prices(got.record);
            ASSERT_EQ(p.size(), static_cast<size_t>(c.orders));
            std::vector<int> want(c.orders);
            for (int k = 1; k <= c.orders; ++k) want[k - 1] = k;
            if (c.firstShuffled) {
                // Each load draws anew on the app's source: position s + i gets the (i + 1)-th drawn order.
                const auto drawn = Utils::getNumsRandom(mirror, c.firstShuffled, c.lastShuffled,
                                                        c.lastShuffled - c.firstShuffled + 1);
                // From 4 to 10 seven numbers are drawn, and they fill indices 3 to 9 of `want`. A
                // drawn number is an order's original position, and so also its price.
                for (size_t i = 0; i < drawn.size(); ++i) want[c.firstShuffled - 1 + i] = drawn[i];
            }
            EXPECT_EQ(p, want);
            // A set drops duplicates, so equal sizes mean that no order was repeated or lost.
            EXPECT_EQ(std::set<int>(p.begin(), p.end()).size(), p.size()) << "each order once";
        }
    }
}

TEST(RestaurantOrderData, EveryLoadDrawsANewShuffle) {
    StageFiles files;
    files.write(1, json::array({levelJson(10, 10, 1)}));
    Random rng(7);
    Assets assets(files.dir.str());
    OrderData data(assets, rng);
    std::set<std::vector<int>> seen;
    // One loader and one source serve all five loads. Ten orders have 3,628,800 arrangements, so
    // five equal results would mean that the shuffle is repeated or missing.
    for (int i = 0; i < 5; ++i) seen.insert(prices(data.load(1, 1).record));
    EXPECT_GT(seen.size(), 1u);
}

TEST(RestaurantOrderData, LevelsAbove36ReadTheLastAndBrokenDataIsAnError) {
    StageFiles files;
    json levels = json::array();
    // Only entry 36 has 9 customers, so reading a 9 back proves which entry was used.
    for (int l = 1; l <= 36; ++l) levels.push_back(levelJson(l == 36 ? 9 : 3, l == 36 ? 9 : 3, std::nullopt));
    files.write(1, levels);
    // Two entries broken in different ways: the first has 5 customers but 4 orders, the second
    // starts its shuffle at 0.
    files.write(2, json::array({levelJson(5, 4, std::nullopt), levelJson(3, 3, 0)}));
    Random rng(1);
    Assets assets(files.dir.str());
    OrderData data(assets, rng);
    // Levels above 36 are read as 36. The limit is that fixed number and not the file's length:
    // level 3 of the two-entry stage 2 below is an error.
    EXPECT_EQ(data.load(1, 37).record.customer, 9);
    EXPECT_EQ(data.load(1, 99).record.customer, 9);

    struct Case {
        int stage, level;
        const char* error;
    } broken[] = {
        {3, 1, "dat/stage_3.json: missing"},
        {1, 0, "dat/stage_1.json: no such level"},
        {2, 3, "dat/stage_2.json, entry 3: no such level"},
        {2, 1, "dat/stage_2.json, entry 1, field \"order\": fewer orders than customers"},
        {2, 2, "dat/stage_2.json, entry 2, field \"random_start\": below 1"},
    };
    for (const auto& c : broken) {
        const LevelLoad got = data.load(c.stage, c.level);
        // Has to stop the test here, since the next line reads the error through the optional.
        ASSERT_FALSE(got.ok()) << c.error;
        EXPECT_EQ(got.error->text(), c.error);
        // A failed load hands out no half-read orders.
        EXPECT_TRUE(got.record.order.empty());
    }
}

// The two flags follow opposite rules. An egg is wanted unless the field is exactly the text "0",
// so the number 0 means an egg that pays 0. A pickle is wanted only for exactly the text "true",
// so a JSON true, "True" and a missing field all mean no.
TEST(CoreLevelRecordJson, FlagsAreExactTextsAndNumbersMayBeTexts) {
    struct Case {
        const char* name;
        json order;
        bool friedEgg;
        double friedEggPrice;
        bool pickle;
    } cases[] = {
        {"egg \"0\": none wanted", {{"fried_egg", "0"}, {"pickle", "true"}}, false, 0, true},
        {"egg \"5\": wanted, pays 5", {{"fried_egg", "5"}, {"pickle", "false"}}, true, 5, false},
        {"egg as the number 0 is not the text \"0\"", {{"fried_egg", 0}, {"pickle", ""}}, true, 0, false},
        {"pickle missing", {{"fried_egg", "2.5"}}, true, 2.5, false},
        {"pickle as a JSON true is not the text", {{"fried_egg", "0"}, {"pickle", true}}, false, 0, false},
        {"pickle \"True\"", {{"fried_egg", "0"}, {"pickle", "True"}}, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderRecord o = LevelRecordJson::order(c.order);
        EXPECT_EQ(o.fried_egg, c.friedEgg);
        EXPECT_EQ(o.fried_egg_price, c.friedEggPrice);
        EXPECT_EQ(o.pickle, c.pickle);
        // No row has a cracker field, and a missing flag reads as false.
        EXPECT_FALSE(o.cracker);
    }
    // Numbers are given as texts here and must come out as numbers. The JSON library turns a brace
    // list of name and value pairs into an object and other lists into arrays, so the extra braces
    // around the order keep `order` an array of one.
    const LevelRecord r = LevelRecordJson::level({{"customer", "4"},
                                                  {"queque", 2},
                                                  {"delay", "4500"},
                                                  {"max_coin", "30"},
                                                  {"random_start", "2"},
                                                  {"guide",
                                                   {{"show", "true"},
                                                    {"repeat", "2"},
                                                    {"fried_egg", "true"},
                                                    {"base", "mie_tektek"},
                                                    {"dish", "pete"}}},
                                                  {"order",
                                                   {{{"id", "mie_tektek"},
                                                     {"price", "7"},
                                                     {"dish_price", 3},
                                                     {"tip", "2"},
                                                     {"cracker", "true"},
                                                     {"add", {"pete", "double_chili"}},
                                                     {"patience", "45"}}}}});
    EXPECT_EQ(r.customer, 4);
    EXPECT_EQ(r.delay, 4500);
    EXPECT_EQ(r.max_coin, 30);
    EXPECT_EQ(r.random_start, 2);
    EXPECT_TRUE(r.guide.show && r.guide.fried_egg);
    EXPECT_EQ(r.guide.repeat, 2);
    EXPECT_EQ(r.guide.base, "mie_tektek");
    EXPECT_EQ(r.guide.dish, "pete");
    ASSERT_EQ(r.order.size(), 1u);
    EXPECT_EQ(r.order[0].id, "mie_tektek");
    EXPECT_EQ(r.order[0].price, 7);
    EXPECT_EQ(r.order[0].dish_price, 3);
    EXPECT_EQ(r.order[0].tip, 2);
    EXPECT_EQ(r.order[0].patience, 45);
    EXPECT_TRUE(r.order[0].cracker);
    EXPECT_EQ(r.order[0].add, (std::vector<std::string>{"pete", "double_chili"}));
    // Also shows that a level without guide or orders can still be read.
    EXPECT_FALSE(LevelRecordJson::level({{"customer", 3}}).random_start) << "absent: no shuffle";
}
