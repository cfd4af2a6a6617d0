/*
 * Pins down rules that decide without a network, mostly as tables of input and expected result:
 * which challenge slot a week gets, whether an update is offered, which image names are accepted,
 * what the start does with the local and the server record, and what DataValidator refuses. The
 * validator tables begin from input that passes and alter it row by row, so a refusal can be
 * traced to that change. goodRecords() takes its passing input from a real GameData, which keeps
 * the check in step with what the game uploads.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/DataValidator.h"
#include "core/GameData.h"
#include "core/GameServerFiles.h"
#include "core/StartSync.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

using namespace wok;
using nlohmann::json;

TEST(WeekSlot, FromTheWeekNumberOfTheYear) {
    // The slots run from 1 to 9 but are not a plain remainder of the week: week 8 gives 9, yet
    // week 9 gives 2, skipping slot 1. From week 17 on the rows fit full rounds of nine, 17 to 25,
    // then 26 and so on, so week 53 starts a round at 1.
    const struct {
        int week, slot;
    } rows[] = {
        {0, 1},  {8, 9},  {9, 2},  {10, 3}, {16, 9}, {17, 1},
        {25, 9}, {26, 1}, {43, 9}, {44, 1}, {52, 9}, {53, 1},
    };
    for (auto r : rows) EXPECT_EQ(weekSlot(r.week), r.slot) << "week " << r.week;
}

TEST(WeekSlot, ByTheLocalClockWithWeeksFromMonday) {
    TestNative native;
    // 2024-01-01 is a Monday: week 1 (w = 2).
    EXPECT_EQ(weekSlotAt(native, 1704067200), 2);
    // One second earlier is still Sunday of the old year. Slot 9 matches the table's row for week
    // 52; passing 53 to weekSlot() would give 1.
    EXPECT_EQ(weekSlotAt(native, 1704067200 - 1), 9);  // Sunday 2023-12-31, %W 52 -> w 53
    // Local time decides: an hour east of UTC it is already Monday.
    native.setUtcOffsetSeconds(3600);
    // Half an hour before midnight in UTC is 00:30 on Monday with the offset of one hour, so the
    // new week's slot is expected already.
    EXPECT_EQ(weekSlotAt(native, 1704067200 - 1800), 2);
}

TEST(VersionCheck, DotsRemovedAndReadAsWholeNumbers) {
    // 1.2.0 becomes 120 and is compared as a number: 1.2.1 is 121 and is offered, 1.1.9 is 119 and
    // is not. The number of parts counts too, since 1.3 becomes 13 and ranks below 120. A sign,
    // blank, letter or empty text gives no number, and then nothing is offered.
    const struct {
        const char* server;
        bool offered;
    } rows[] = {
        {"1.2.1", true}, {"1.2.0", false}, {"1.3", false},    {"2.0.0", true},   {"1.1.9", false},
        {"", false},     {"1.2.x", false}, {"-1.3.0", false}, {" 1.2.1", false}, {"1.2.1-beta", false},
    };
    for (auto r : rows) EXPECT_EQ(updateOffered("1.2.0", r.server), r.offered) << r.server;
    EXPECT_EQ(versionNumber("1.2.0"), 120);
    EXPECT_EQ(versionNumber("1.3"), 13);
    EXPECT_FALSE(versionNumber("1234567890123456789"));
}

TEST(DecorName, OnlyPlainShortNames) {
    // The name becomes part of an address and of a file path, so a dot, slash, blank or percent
    // sign is refused, as is the empty name. The longest accepted length is 64 characters.
    const struct {
        std::string name;
        bool ok;
    } rows[] = {
        {"decor_1", true},
        {"A-b_9", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"", false},
        {"../etc/passwd", false},
        {"a.png", false},
        {"a/b", false},
        {"a b", false},
        {"a%2F", false},
    };
    for (const auto& r : rows) EXPECT_EQ(isDecorName(r.name), r.ok) << r.name;
}

// The rows follow an order of questions. Without a successful read, a first launch holds, clean
// progress just starts and dirty progress is uploaded. After a good read, missing server data or
// dirty progress means upload, whatever the versions are. Only then do versions count: server 5
// against local 3 downloads, 5 against 5 starts, and 5 against 6 uploads.
TEST(SyncDecision, EveryRow) {
    using A = SyncAction;
    // hadRecord, readOk, serverData, V, L, dirty -> action
    const struct {
        SyncFacts f;
        A action;
    } rows[] = {
        {{false, true, true, 7, 0, false}, A::download},  // first launch, server has data
        {{false, true, false, 0, 0, false}, A::upload},   // first launch, nothing on the server
        {{true, true, true, 5, 3, false}, A::download},   // 3/5
        {{true, true, true, 5, 5, false}, A::start},      // 5/5
        {{true, true, true, 5, 6, false}, A::upload},     // 6/5
        {{true, true, false, 4, 9, false}, A::upload},    // no server data
        {{true, true, true, 5, 5, true}, A::upload},      // dirty 5/5
        {{true, true, true, 7, 5, true}, A::upload},      // dirty 5/7: the offline progress wins
        {{true, true, true, 3, 5, true}, A::upload},      // dirty 5/3
        {{false, false, false, 0, 0, false}, A::hold},    // first launch, read failed: no blind upload
        {{true, false, false, 0, 5, false}, A::start},    // read failed, clean
        {{true, false, false, 0, 5, true}, A::upload},    // read failed, dirty
    };
    for (const auto& r : rows)
        EXPECT_EQ(syncDecision(r.f), r.action)
            << r.f.hadRecord << r.f.readOk << r.f.serverData << " V" << r.f.serverVersion << " L"
            << r.f.localVersion << " dirty " << r.f.dirty;
}

namespace {

std::map<std::string, std::string> goodRecords() {
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    Assets assets{WOKAROO_RES_DIR};
    SharedVars vars;
    GameData gd(store, creds, assets, vars);
    gd.init();
    std::map<std::string, std::string> m;
    for (const auto& r : gd.fullUpload()) m[r.Key] = r.Value;
    return m;
}

// Gives three rows of 36 cells, the size of the level grids. With triples each cell is [value, 0,
// 1], the form star needs; without, it is the bare value, as in stagelog. Using the wrong form
// gives a grid that fails by its shape.
std::string grid(int value, bool triples) {
    json rows = json::array();
    for (int s = 0; s < 3; ++s) {
        json row = json::array();
        for (int l = 0; l < 36; ++l) row.push_back(triples ? json{value, 0, 1} : json(value));
        rows.push_back(row);
    }
    return rows.dump();
}

}  // namespace

TEST(ServerRecordCheck, AFullUploadPassesAndEachBrokenFieldFails) {
    const auto good = goodRecords();
    ASSERT_EQ(good.size(), 9u);
    EXPECT_TRUE(DataValidator::serverRecords(good).empty());
    auto with = [&](const std::string& k, const std::string& v) {
        auto m = good;
        m[k] = v;
        return m;
    };
    EXPECT_TRUE(DataValidator::serverRecords(with("stagelog", grid(2, false))).empty());
    EXPECT_TRUE(DataValidator::serverRecords(with("stage", "111")).empty());
    // stagelog takes 2, as checked above, but not 3 or -1. A stage text needs three flags with the
    // first one open, so 011, 1101 and 12 fail. Amounts are plain digits: 1e3 is a valid JSON
    // number and is still refused.
    const struct {
        const char* key;
        std::string value;
    } bad[] = {
        {"stagelog", grid(3, false)},
        {"stagelog", grid(-1, false)},
        {"stagelog", "[[1,0],[0],[0]]"},
        {"stagelog", "not json"},
        {"star", grid(2, true)},
        {"star", grid(1, false)},
        {"stage", "011"},
        {"stage", "1101"},
        {"stage", "12"},
        {"stage", "1a0"},
        {"achievement", R"({"n_nasi_sold":-1})"},
        {"achievement", R"({"n_nasi_sold":1.5})"},
        {"achievement", "[]"},
        {"badge", R"({"a1":3})"},
        {"ingredient", R"({"leek":5})"},
        {"ingredient", R"({"leek":"1"})"},
        {"equipment", R"({"chair":2})"},
        {"coin", "-5"},
        {"coin", ""},
        {"coin", "12x"},
        {"gem", "1e3"},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(DataValidator::serverRecords(with(b.key, b.value)).empty()) << b.key << " " << b.value;
    for (const auto& [k, v] : good) {
        auto m = good;
        m.erase(k);
        EXPECT_FALSE(DataValidator::serverRecords(m).empty()) << "without " << k;
    }
}

TEST(ChallengeFile, TheShippedFileServesEveryWeekSlot) {
    Assets assets{WOKAROO_SOURCE_DIR};
    auto text = assets.readText("assets/server/challenge_v2.json");
    ASSERT_TRUE(text);
    const auto errors = DataValidator::challenge(*text);
    for (const auto& e : errors) ADD_FAILURE() << e.text();
    const json j = json::parse(*text);
    ASSERT_GE(j.size(), 9u);
    std::set<size_t> counts;
    for (const auto& e : j) counts.insert(e["order"].size());
    EXPECT_GE(counts.size(), 3u) << "entries vary in length";
}

TEST(ChallengeFile, EntriesARunCannotJudgeOrALevelFileWouldRefuseFail) {
    const json good = json::parse(R"({"customer":3,"queque":1,"delay":1000,"max_coin":45,"random_start":3,
        "guide":{"show":"false","repeat":0,"fried_egg":"false","base":"fried_rice","dish":""},
        "order":[{"id":"fried_rice","price":12,"dish_price":0,"fried_egg":"0","tip":3,"pickle":"true","cracker":"true","add":[],"patience":60},
                 {"id":"fried_rice","price":12,"dish_price":0,"fried_egg":"0","tip":3,"pickle":"true","cracker":"true","add":["no_chili"],"patience":60},
                 {"id":"fried_rice","price":12,"dish_price":0,"fried_egg":"0","tip":3,"pickle":"true","cracker":"true","add":[],"patience":60}]})");
    // The base entry sits at a limit: three orders at price 12 plus tip 3 earn 45, which is its
    // max_coin, so 46 fails in the table below. The argument 1 is the entry's number as error
    // texts show it.
    EXPECT_TRUE(DataValidator::challengeEntry(good, 1).empty());
    // Error texts count orders from 1, so a change to e["order"][0] is reported as order[1]. Some
    // rows adjust a second field to fit the first: the side dish gets a price, and two orders get
    // two customers.
    const struct {
        const char* what;
        std::function<void(json&)> change;
        const char* error;
    } bad[] = {
        // What a run judges.
        {"noodles", [](json& e) { e["order"][0]["id"] = "mie_tektek"; },
         "field \"order[1].id\": must be \"fried_rice\""},
        {"side dish", [](json& e) { e["order"][1]["add"] = {"baso"}, e["order"][1]["dish_price"] = 2; },
         "field \"order[2].add\": only an extra wish, no side dish"},
        {"two extras",
         [](json& e) {
             e["order"][1]["add"] = {"no_chili", "double_egg"};
         },
         "field \"order[2].add\""},
        {"fried egg", [](json& e) { e["order"][0]["fried_egg"] = "3"; },
         "field \"order[1].fried_egg\": must be \"0\""},
        {"no pickle", [](json& e) { e["order"][2]["pickle"] = "false"; },
         "field \"order[3].pickle\": must be \"true\""},
        {"two orders", [](json& e) { e["order"].erase(2), e["customer"] = 2, e["random_start"] = 2; },
         "field \"order\": needs 3 to 6 orders"},
        {"seven orders",
         [](json& e) {
             for (int i = 0; i < 4; ++i) e["order"].push_back(e["order"][0]);
         },
         "field \"order\": needs 3 to 6 orders"},
        {"guided", [](json& e) { e["guide"]["show"] = "true"; }, "field \"guide.show\": must be \"false\""},
        {"noodle guide", [](json& e) { e["guide"]["base"] = "mie_tektek"; },
         "field \"guide.base\": must be \"fried_rice\""},
        {"guide dish", [](json& e) { e["guide"]["dish"] = "ayam"; }, "field \"guide.dish\": must be \"\""},
        // What every level record keeps, as the level files do.
        {"cracker as a flag", [](json& e) { e["order"][2]["cracker"] = true; },
         "field \"order[3].cracker\": must be the text \"true\" or \"false\""},
        {"no guide", [](json& e) { e.erase("guide"); }, "field \"guide\": missing"},
        {"not an object", [](json& e) { e = json::array(); }, "challenge_v2.json, entry 1: not an object"},
        {"customer -1", [](json& e) { e["customer"] = -1; }, "field \"customer\": out of range"},
        {"customer 0", [](json& e) { e["customer"] = 0; }, "field \"customer\": out of range"},
        {"customer 1e9", [](json& e) { e["customer"] = 1e9; }, "field \"customer\": out of range"},
        {"more customers than orders", [](json& e) { e["customer"] = 4; },
         "field \"order\": fewer orders than customers"},
        {"queque 0", [](json& e) { e["queque"] = 0; }, "field \"queque\": out of range"},
        {"a negative delay", [](json& e) { e["delay"] = -1000; }, "field \"delay\": out of range"},
        {"a negative max_coin", [](json& e) { e["max_coin"] = -5; }, "field \"max_coin\": out of range"},
        {"max_coin above the perfect earnings", [](json& e) { e["max_coin"] = 46; },
         "field \"max_coin\": above the perfect earnings of the level's customers"},
        {"patience 0", [](json& e) { e["order"][1]["patience"] = 0; },
         "field \"order[2].patience\": out of range"},
        {"a negative price", [](json& e) { e["order"][0]["price"] = -12; },
         "field \"order[1].price\": out of range"},
        {"a lone double egg that pays nothing", [](json& e) { e["order"][1]["add"] = {"double_egg"}; },
         "field \"order[2].dish_price\": must be at least 1 for a side dish or a lone double egg"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        json e = good;
        b.change(e);
        // The texts are joined because one change can break more than one rule: with two orders,
        // max_coin 45 is also above the 30 they can earn. The test asks just that the expected
        // text is among them.
        std::string all;
        for (const auto& err : DataValidator::challengeEntry(e, 1)) all += err.text() + "\n";
        EXPECT_NE(all.find(b.error), std::string::npos) << all;
    }
    EXPECT_FALSE(DataValidator::challenge("[" + good.dump() + "]").empty()) << "fewer than nine slots";
}
