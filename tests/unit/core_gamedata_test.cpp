/*
 * Runs GameData against in-memory stores and checks what it writes, repairs and hands to the
 * server. A typical test calls launch(), changes the game or puts a spoilt record into the store,
 * launches again and compares the store with the record in memory. The store belongs to the
 * fixture and outlasts each GameData, so it carries state from one launch to the next; assigning a
 * new MemoryKeyValueStore starts a case from nothing. Many cases set values that differ from the
 * defaults, since a lost field would otherwise look like a kept one.
 */
#include <gtest/gtest.h>

#include "core/DataValidator.h"
#include "core/GameData.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

using namespace wok;
using nlohmann::json;

namespace {

struct GameDataFixture : ::testing::Test {
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    Assets assets{WOKAROO_RES_DIR};
    SharedVars vars;
    std::vector<std::string> log;

    // Stands for one start of the game on whatever the store holds by then. Objects from earlier
    // calls keep their own record in memory, so a test can compare an old one with what the new
    // one read.
    std::unique_ptr<GameData> launch() {
        auto gd = std::make_unique<GameData>(store, creds, assets, vars,
                                             [this](const std::string& s) { log.push_back(s); });
        gd->init();
        return gd;
    }
    // The box and the record inside it are both called "user". With no box yet, the result is a
    // null json instead of a failed dereference.
    json stored() const { return store.stored("user") ? (*store.stored("user"))["user"] : json(); }
    size_t achievementCount() const { return json::parse(*assets.readText("dat/achievements.json")).size(); }
};

TEST_F(GameDataFixture, FirstLaunchWritesExactlyTheDefaultsAndRelaunchReadsThemBack) {
    auto gd = launch();
    const json s = stored();
    EXPECT_EQ(s["coin"], 100);
    EXPECT_EQ(s["gold"], 2);
    EXPECT_EQ(s["version"], 0);
    EXPECT_EQ(s["stage_data"], json({1, 0, 0}));
    EXPECT_EQ(s["music"], 1);
    EXPECT_EQ(s["sound"], 1);
    EXPECT_EQ(s["ingredients"]["leek"], 1);
    EXPECT_EQ(s["ingredients"]["kol"], 1);
    EXPECT_EQ(s["ingredients"]["sawi"], 0);
    EXPECT_EQ(s["daily_bonus"], json({{"curr_time", 0}, {"day", 0}}));
    EXPECT_EQ(s["n_badge"], achievementCount());
    EXPECT_EQ(s["badge"].size(), achievementCount());
    ASSERT_EQ(s["level_data"]["loc"].size(), 3u);
    EXPECT_EQ(s["level_data"]["loc"][0][0], 1);
    EXPECT_EQ(s["level_data"]["loc"][0][1], 0);
    EXPECT_EQ(s["level_data"]["loc"][1][0], 0);
    // Row 2, column 35 is the far corner of a grid of 3 locations with 36 levels each, so this
    // shows that the default grid has its full size.
    EXPECT_EQ(s["level_data"]["star"][2][35], json({0, 0, 0}));
    EXPECT_EQ(s["equipments"],
              json({{"chair", 0}, {"lamp", 0}, {"canopy", 0}, {"music", 0}, {"fan", 0}, {"tv", 0}}));
    EXPECT_EQ(s["ingredients"], json({{"leek", 1},
                                      {"kol", 1},
                                      {"sawi", 0},
                                      {"pete", 0},
                                      {"sosis", 0},
                                      {"baso", 0},
                                      {"ayam", 0},
                                      {"lamb", 0}}));
    EXPECT_EQ(s["achievement"], json({{"n_nasi_sold", 0},
                                      {"n_mie_sold", 0},
                                      {"n_level_completed", 0},
                                      {"n_star_completed", 0},
                                      {"n_stage_completed", 0}}));
    EXPECT_EQ(s, toJson(gd->defaults()));
    EXPECT_FALSE(s.contains("account"));

    // Taken before the relaunch: a record that needs no migration must leave the count alone, so
    // init() may save only when it added or repaired something.
    const int saves = store.saveCount("user");
    auto again = launch();
    EXPECT_EQ(toJson(again->record()), s);
    EXPECT_EQ(store.saveCount("user"), saves) << "a complete record is not written again";

    // Counters written by a launch are read back by the next.
    again->updateAchievement("n_stage_completed", 2);
    again->save();
    EXPECT_EQ(launch()->getAchievement("n_stage_completed"), 2);
}

// Each case starts from a complete default record, lets edit spoil it, and relaunches so that
// init() migrates it; check then sees the migrated game and the box as saved. Because the record
// was complete before, whatever check finds changed comes from that one edit.
TEST_F(GameDataFixture, MigrationOfOlderRecords) {
    const size_t n = achievementCount();
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::function<void(const GameData&, const json&)> check;
    };
    const std::vector<Case> cases{
        {"missing fields get their defaults, the rest stays",
         [](json& r) {
             for (const char* k :
                  {"cha_version", "play_vid_today", "timestamp", "display_name", "best_time", "daily_bonus"})
                 r.erase(k);
             r["coin"] = 777;
         },
         [](const GameData& g, const json& s) {
             EXPECT_EQ(g.getCoin(), 777);
             EXPECT_EQ(s["display_name"], "");
             EXPECT_EQ(s["daily_bonus"]["day"], 0);
             EXPECT_EQ(s["timestamp"], 0);
         }},
        // Each one alone is added and saved.
        {"no cha_version", [](json& r) { r.erase("cha_version"); },
         [](const GameData&, const json& s) { EXPECT_EQ(s["cha_version"], 0); }},
        {"no play_vid_today", [](json& r) { r.erase("play_vid_today"); },
         [](const GameData&, const json& s) { EXPECT_EQ(s["play_vid_today"], false); }},
        {"no timestamp", [](json& r) { r.erase("timestamp"); },
         [](const GameData&, const json& s) { EXPECT_EQ(s["timestamp"], 0); }},
        {"no display_name", [](json& r) { r.erase("display_name"); },
         [](const GameData&, const json& s) { EXPECT_EQ(s["display_name"], ""); }},
        {"no best_time", [](json& r) { r.erase("best_time"); },
         [](const GameData&, const json& s) { EXPECT_EQ(s["best_time"], 0); }},
        {"no daily_bonus", [](json& r) { r.erase("daily_bonus"); },
         [](const GameData&, const json& s) { EXPECT_EQ(s["daily_bonus"]["day"], 0); }},
        {"no version: migrated as version 0, progress kept",
         [](json& r) {
             // A missing version counts as 0, which keeps progress; a negative one, in the next
             // case, clears it. Both cases set the sixth level of the first location to 2, and its
             // default is 0.
             r.erase("version");
             r["level_data"]["loc"][0][5] = 2;
         },
         [](const GameData& g, const json& s) {
             EXPECT_EQ(g.getVersion(), 0);
             EXPECT_EQ(s["version"], 0);
             EXPECT_EQ(s["level_data"]["loc"][0][5], 2);
         }},
        {"negative version: progress and counters reset, money kept",
         [](json& r) {
             r["version"] = -1;
             r["coin"] = 55;
             r["level_data"]["loc"][0][5] = 2;
             r["achievement"]["n_mie_sold"] = 9;
         },
         [](const GameData& g, const json& s) {
             EXPECT_EQ(g.getCoin(), 55);
             EXPECT_EQ(s["level_data"]["loc"][0][5], 0);
             EXPECT_EQ(s["achievement"]["n_mie_sold"], 0);
         }},
        {"short n_badge: missing ids added with 0, earned ones kept",
         [](json& r) {
             // The count 2 is below the number of achievements, and that is what triggers the
             // filling. a1 and b1 keep 2 and 1, while e5, absent from the map, comes in as 0.
             r["n_badge"] = 2;
             r["badge"] = {{"a1", 2}, {"b1", 1}};
         },
         [n](const GameData& g, const json& s) {
             EXPECT_EQ(s["n_badge"], n);
             EXPECT_EQ(s["badge"].size(), n);
             EXPECT_EQ(g.getBadge("a1"), 2);
             EXPECT_EQ(g.getBadge("b1"), 1);
             EXPECT_EQ(g.getBadge("e5"), 0);
         }},
        {"no n_badge: counted as 0",
         [](json& r) {
             r.erase("n_badge");
             r["badge"] = json::object();
         },
         [n](const GameData&, const json& s) { EXPECT_EQ(s["badge"].size(), n); }},
        {"n_badge up to date: a badge map that lacks ids stays as it is",
         [](json& r) {
             // n_badge still holds the full count from the first launch, so the map is not filled
             // up. Code that drops ids from the map has to lower n_badge as well, or they stay
             // missing.
             r["badge"] = {{"a1", 2}};
         },
         [](const GameData&, const json& s) {
             EXPECT_EQ(s["badge"], json({{"a1", 2}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = MemoryKeyValueStore();
        launch();
        json r = stored();
        c.edit(r);
        store.putStored("user", {{"user", r}});
        auto gd = launch();
        c.check(*gd, stored());
        // What init() repaired must have been saved, not just held in memory, or the next launch
        // would have to migrate again.
        EXPECT_EQ(stored(), toJson(gd->record()));
    }
}

TEST_F(GameDataFixture, UnreadableSavesAreKeptAsideNeverOverwritten) {
    // The whole box does not parse: the store moves it aside.
    store.putStored("user", {{"user", {{"coin", 5}}}});
    store.injectCorrupt("user");
    auto gd = launch();
    EXPECT_EQ(gd->getCoin(), 100);
    EXPECT_EQ(store.movedAside().size(), 1u);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("unreadable"), std::string::npos);

    // The record is not an object, or some fields are of the wrong shape.
    for (json bad : {json("garbage"), json({{"version", 1}, {"coin", "lots"}, {"level_data", 3}})}) {
        store = MemoryKeyValueStore();
        store.putStored("user", {{"user", bad}});
        log.clear();
        auto g = launch();
        EXPECT_EQ(g->getCoin(), 100);
        EXPECT_EQ((*store.stored("user"))["user_unreadable-1"], bad);
        EXPECT_FALSE(log.empty());
    }
}

// A field of the wrong shape starts from its default alone: the rest of the
// record stays, the record as stored is kept aside, the log names the fields.
TEST_F(GameDataFixture, EachBadFieldFallsBackAloneAndTheRecordIsKeptAside) {
    // The text in fields must match the log's order and form, since the whole line is compared.
    // Being a number is not enough for coin: 1e308 is far outside a 64-bit integer and counts as
    // unreadable. Damage deep inside a field, such as one text among the three stage flags, sends
    // the whole field back to its default.
    const struct {
        const char* fields;  // as the log names them
        std::function<void(json&)> spoil;
    } cases[] = {
        {"display_name", [](json& r) { r["display_name"] = 5; }},
        {"play_vid_today", [](json& r) { r["play_vid_today"] = "yes"; }},
        {"coin", [](json& r) { r["coin"] = "abc"; }},
        {"coin", [](json& r) { r["coin"] = 1e308; }},
        {"stage_data",
         [](json& r) {
             r["stage_data"] = {1, "x", 0};
         }},
        {"daily_bonus", [](json& r) { r["daily_bonus"]["day"] = "x"; }},
        {"level_data", [](json& r) { r["level_data"]["star"] = 3; }},
        {"music", [](json& r) { r["music"] = "loud"; }},
        {"equipments", [](json& r) { r["equipments"]["chair"] = json::array(); }},
        {"gold, badge",
         [](json& r) {
             r["gold"] = nullptr, r["badge"] = {1, 2};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        store = MemoryKeyValueStore();
        auto first = launch();
        // These values differ from the defaults, so a kept field can be told from a reset one.
        // When just star is spoilt inside level_data, the location changes made here have to
        // vanish too, as the field falls back as a unit.
        first->updateCoin(777);
        first->updateGold(9);
        first->updateLocation({{1, 2}, {2, 1}});
        first->save();
        json r = stored();
        c.spoil(r);
        store.putStored("user", {{"user", r}});
        log.clear();
        auto gd = launch();
        const json defaults = toJson(gd->defaults());
        const json now = stored();
        for (const auto& [key, value] : now.items()) {
            // The key is looked up inside the list, not the list inside the key, so n_badge is not
            // mistaken for badge. A key that is not spoilt must still have the value the first
            // game held in memory.
            const bool spoilt = std::string(c.fields).find(key) != std::string::npos;
            EXPECT_EQ(value, spoilt ? defaults[key] : toJson(first->record())[key]) << key;
        }
        EXPECT_EQ((*store.stored("user"))["user_unreadable-1"], r);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], std::string("saved record had unreadable fields (") + c.fields +
                              "), kept as \"user_unreadable-1\"; those fields start from defaults");
    }
}

// Read before init (the start's first look): a record or an account of the
// wrong shape reads as none, or without the field that is wrong.
TEST_F(GameDataFixture, TheStartsFirstLookTakesOnlyWellShapedValues) {
    // No init() runs in this test. An account whose email is a number is still returned, just
    // without the email; an account that is itself a text, as in the last box, gives none.
    store.putStored("user", {{"user", "garbage"}, {"account", {{"email", 5}}}});
    GameData gd(store, creds, assets, vars);
    EXPECT_FALSE(gd.getLocalData().has_value());
    const auto account = gd.getAccount();
    ASSERT_TRUE(account.has_value());
    EXPECT_FALSE(account->email.has_value());
    store.putStored("user", {{"account", {{"email", "a@b.c"}}}});
    GameData again(store, creds, assets, vars);
    EXPECT_FALSE(again.getLocalData().has_value());
    EXPECT_EQ(again.getAccount()->email, "a@b.c");
    store.putStored("user", {{"account", "a@b.c"}});
    EXPECT_FALSE(GameData(store, creds, assets, vars).getAccount().has_value());
}

TEST_F(GameDataFixture, StorageThatCannotBeReadPlaysOnDefaultsSavesNothingAndSaysSoOnce) {
    store.putStored("user", {{"user", {{"coin", 5}}}});
    store.failOpens(true);
    GameData gd(store, creds, assets, vars, [this](const std::string& s) { log.push_back(s); });
    // Meets the failing store once before init() meets it again, so the single log line at the end
    // shows that the second failure is not reported.
    EXPECT_FALSE(gd.getAccount().has_value());
    gd.init();
    gd.updateCoin(7);
    gd.save();
    EXPECT_EQ(gd.getCoin(), 7);
    // putStored() is not counted as a save. Zero therefore means that neither init() nor save()
    // wrote, and the stored 5 survives for a later start that can read it.
    EXPECT_EQ(store.saveCount("user"), 0);
    EXPECT_EQ((*store.stored("user"))["user"]["coin"], 5);
    EXPECT_EQ(log,
              std::vector<std::string>{"saved data could not be read; playing on defaults without saving"});
}

TEST_F(GameDataFixture, EachUnreadableRecordIsKeptUnderItsOwnNumber) {
    // One left by an older build under the plain key stays as it is.
    store.putStored("user", {{"user", "first"}, {"user_unreadable", "legacy"}});
    launch();
    EXPECT_NE(log.back().find("kept as \"user_unreadable-1\""), std::string::npos) << log.back();
    // Works on the box as the first launch left it and replaces just the record, so
    // user_unreadable-1 is already taken when the second bad record arrives. A fresh box would
    // make the number start over.
    json box = *store.stored("user");
    box["user"] = {{"version", 1}, {"coin", "second"}};
    store.putStored("user", box);
    launch();
    EXPECT_NE(log.back().find("kept as \"user_unreadable-2\""), std::string::npos) << log.back();
    const json kept = *store.stored("user");
    EXPECT_EQ(kept["user_unreadable"], "legacy");
    EXPECT_EQ(kept["user_unreadable-1"], "first");
    EXPECT_EQ(kept["user_unreadable-2"], json({{"version", 1}, {"coin", "second"}}));
    EXPECT_EQ(kept["user"]["coin"], 100);
}

TEST_F(GameDataFixture, FullUploadRoundTripsTheServerFieldsAndKeepsLocalOnes) {
    auto src = launch();
    src->updateCoin(1234);
    src->updateGold(17);
    src->updateStage(2);
    src->updateEquipment("chair", 1);
    src->updateIngredient("pete", 3);
    src->updateAchievement("n_nasi_sold", 41);
    src->updateBadge("a1", 2);
    vars.stage = 2;
    src->updateLocation({{1, 2}, {2, 1}});
    src->updateStar(1, {1, 1, 0});
    std::map<std::string, std::string> records;
    for (const auto& r : src->fullUpload()) records[r.Key] = r.Value;
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records["stage"], "110");
    const json server = toJson(src->record());

    store = MemoryKeyValueStore();
    auto dst = launch();
    // None of the four values set here is among the nine uploaded records, so the server copy
    // cannot supply them and setData() must leave them as they are. Its second argument, 42,
    // becomes the stored version.
    dst->setDisplayName("Ayu");
    dst->setBestTime(65000);
    dst->updateSetting(0.3, 0.6);
    dst->setDailyBonus("day", 4);
    dst->save();
    ASSERT_TRUE(dst->setData(records, 42));
    const json s = stored();
    for (const char* k :
         {"coin", "gold", "stage_data", "level_data", "equipments", "ingredients", "achievement", "badge"})
        EXPECT_EQ(s[k], server[k]) << k;
    EXPECT_EQ(s["version"], 42);
    EXPECT_EQ(s["display_name"], "Ayu");
    EXPECT_EQ(s["best_time"], 65000);
    EXPECT_DOUBLE_EQ(s["music"].get<double>(), 0.3);
    EXPECT_EQ(s["daily_bonus"]["day"], 4);

    // A record that does not parse changes nothing.
    auto broken = records;
    // Three ways to fail: text that does not parse, JSON of the wrong kind, and a missing key.
    // Each attempt starts again from the good map, so it has one fault. Success would have stored
    // version 50, and the 42 at the end shows that none got that far.
    broken["star"] = "[[";
    EXPECT_FALSE(dst->setData(broken, 50));
    broken = records;
    broken["ingredient"] = "[1]";
    EXPECT_FALSE(dst->setData(broken, 50));
    broken = records;
    broken.erase("gem");
    EXPECT_FALSE(dst->setData(broken, 50));
    EXPECT_EQ(stored()["version"], 42);
}

// Nothing sells leek or kol and the kitchen's recipes need them: a server
// copy or a saved record without them gets them back, other levels stay.
TEST_F(GameDataFixture, StartingIngredientsAreGivenBackToARecordThatLacksThem) {
    // leek, kol and pete are the levels expected afterwards. For leek and kol, absent and 0 are
    // treated alike and rise to the starting level 1. It is a floor, not a reset: leek at 3 stays
    // 3 while kol at 0 becomes 1. pete has no floor and reads 0 when absent.
    const struct {
        const char* name;
        json ingredients;
        int leek, kol, pete;
    } cases[] = {
        {"neither", {{"sawi", 0}, {"pete", 2}}, 1, 1, 2},
        {"both at 0", {{"leek", 0}, {"kol", 0}, {"pete", 0}}, 1, 1, 0},
        {"a level above the start stays", {{"leek", 3}, {"kol", 0}}, 3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store = MemoryKeyValueStore();
        auto gd = launch();
        std::map<std::string, std::string> records;
        for (const auto& r : gd->fullUpload()) records[r.Key] = r.Value;
        records["ingredient"] = c.ingredients.dump();
        EXPECT_TRUE(DataValidator::serverRecords(records).empty());
        ASSERT_TRUE(gd->setData(records, 2));
        EXPECT_EQ(gd->getIngredient("leek"), c.leek);
        EXPECT_EQ(gd->getIngredient("kol"), c.kol);
        EXPECT_EQ(gd->getIngredient("pete"), c.pete);
        EXPECT_EQ(stored()["ingredients"]["leek"], c.leek);

        // Second path: the same map now sits in the saved record, and init() has to raise the
        // levels during the launch, without a call to setData().
        json r = stored();
        r["ingredients"] = c.ingredients;
        store.putStored("user", {{"user", r}});
        auto again = launch();
        EXPECT_EQ(again->getIngredient("leek"), c.leek);
        EXPECT_EQ(again->getIngredient("kol"), c.kol);
    }
}

TEST_F(GameDataFixture, TiersAreGroupedByFirstLetterAndSortedLargestFirst) {
    auto gd = launch();
    for (const char* g : {"a", "b", "c", "d", "e"}) {
        // The pointer is null for a letter without a group, as "f" shows below, so callers have to
        // test it before use. Neighbours with equal values are allowed in the order.
        const auto* list = gd->getReq(g);
        ASSERT_NE(list, nullptr) << g;
        ASSERT_FALSE(list->empty()) << g;
        for (size_t i = 1; i < list->size(); ++i) EXPECT_GE((*list)[i - 1].val, (*list)[i].val);
        for (const auto& t : *list) EXPECT_NE(t.id.find(g), std::string::npos);
    }
    EXPECT_EQ(gd->getReq("f"), nullptr);
}

TEST_F(GameDataFixture, SettersAndDerivedReads) {
    auto gd = launch();
    gd->updateCoin(5);
    EXPECT_EQ(gd->getCoin(), 5) << "updateCoin sets, it does not add";
    EXPECT_EQ(gd->getIngredients().at("sawi"), 0);
    // Opening a stage does not open the ones before it: 1, 0, 0 becomes 1, 0, 1. That is enough
    // for getIngredients() to lift sawi from 0 to 1.
    gd->updateStage(3);
    EXPECT_EQ(gd->getStage(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(gd->getIngredients().at("sawi"), 1);
    // Adds and returns the new total: 0 + 3 = 3, then 3 + 2 = 5. With true as the last argument
    // the number replaces the total, so 1 comes back and not 6.
    EXPECT_EQ(gd->updateAchievement("n_mie_sold", 3), 3);
    EXPECT_EQ(gd->updateAchievement("n_mie_sold", 2), 5);
    EXPECT_EQ(gd->updateAchievement("n_mie_sold", 1, true), 1);
    EXPECT_FALSE(gd->getCollectBadge());
    gd->updateBadge("c1", 1);
    EXPECT_TRUE(gd->getCollectBadge());
    // 100 * 1 / 36 is about 2.8, and the expected 3 shows that the percentage is not cut down to
    // 2.
    EXPECT_EQ(gd->getLocProgress(1), 3);  // 1 of 36 open
}

TEST_F(GameDataFixture, GetIngredientsGivesSawiOnceStageTwoOrThreeIsOpen) {
    // Two rules give want: with stage 2 or 3 open, sawi is at least 1, and a higher level is left
    // alone, so 3 stays 3. With both closed the 0 remains.
    const struct {
        std::vector<int> stages;
        int sawi, want;
    } cases[] = {
        {{1, 0, 0}, 0, 0}, {{1, 1, 0}, 0, 1}, {{1, 0, 1}, 0, 1}, {{1, 1, 1}, 0, 1}, {{1, 1, 0}, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stages) + " sawi " + std::to_string(c.sawi));
        store.putStored("user", {});
        auto gd = launch();
        // Stage numbers start at 1 and the list at 0. The first stage is open by default, so the
        // loop needs just 2 and 3. sawi is set after the stages, which makes it the last value
        // written before the read.
        for (int n = 2; n <= 3; ++n)
            if (c.stages[n - 1]) gd->updateStage(n);
        gd->updateIngredient("sawi", c.sawi);
        const int saves = store.saveCount("user");
        EXPECT_EQ(gd->getIngredients().at("sawi"), c.want);
        EXPECT_EQ(gd->getIngredient("leek"), 1) << "the rest of the map stays";
        EXPECT_EQ(store.saveCount("user"), saves) << "it does not save";
    }
}

TEST_F(GameDataFixture, AccountSecretsLiveInTheCredentialStore) {
    auto gd = launch();
    EXPECT_FALSE(gd->getAccount());
    gd->setAccount({.fb_token = "tok-123", .email = "a@b.c", .pass = "hunter2"});
    const std::string box = store.stored("user")->dump();
    EXPECT_EQ(box.find("tok-123"), std::string::npos);
    EXPECT_EQ(box.find("hunter2"), std::string::npos);
    auto acc = gd->getAccount();
    ASSERT_TRUE(acc);
    EXPECT_EQ(acc->fb_token, "tok-123");
    EXPECT_EQ(acc->email, "a@b.c");
    EXPECT_EQ(acc->pass, "hunter2");

    // A box holding a secret in plain (older form) hands it over and forgets it.
    store.putStored("user", {{"account", {{"email", "x@y.z"}, {"pass", "old"}}}});
    // No init() is called here: getAccount() moves the secret by itself when it reads the box.
    GameData fresh(store, creds, assets, vars);
    auto moved = fresh.getAccount();
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->pass, "old");
    EXPECT_EQ(store.stored("user")->dump().find("old"), std::string::npos);
}

}  // namespace

// The wire names are what the backend and stored files hold: each key keeps its own.
TEST_F(GameDataFixture, EachRecordKeyHasItsWireNameAndEncoding) {
    auto gd = launch();
    gd->updateCoin(1234);
    gd->updateGold(17);
    gd->updateStage(2);
    gd->updateEquipment("chair", 1);
    gd->updateIngredient("pete", 3);
    gd->updateAchievement("n_nasi_sold", 41);
    gd->updateBadge("a1", 2);
    gd->updateLocation({{1, 2}, {2, 1}});
    gd->updateStar(1, {1, 1, 0});
    const json r = toJson(gd->record());
    // The rows stand in the order of fullUpload(), since the last check compares their names with
    // the upload's. Two encodings are easy to miss: stage joins its flags 1, 1, 0 into "110", and
    // the gold amount travels under the name gem. Grids and maps go out as dumped JSON.
    const struct {
        RecordKey key;
        const char* name;
        std::string value;
    } cases[] = {
        {RecordKey::stagelog, "stagelog", r["level_data"]["loc"].dump()},
        {RecordKey::stage, "stage", "110"},
        {RecordKey::star, "star", r["level_data"]["star"].dump()},
        {RecordKey::achievement, "achievement", r["achievement"].dump()},
        {RecordKey::badge, "badge", r["badge"].dump()},
        {RecordKey::ingredient, "ingredient", r["ingredients"].dump()},
        {RecordKey::equipment, "equipment", r["equipments"].dump()},
        {RecordKey::coin, "coin", "1234"},
        {RecordKey::gem, "gem", "17"},
    };
    std::vector<std::string> order;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(recordKeyName(c.key), c.name);
        const ServerRecord s = gd->serverRecord(c.key);
        EXPECT_EQ(s.Key, c.name);
        EXPECT_EQ(s.Value, c.value);
        order.push_back(c.name);
    }
    // Level numbers start at 1 and the grid at 0: updateStar(1, ...) lands in column 0, and the
    // pair {2, 1} puts 1 into column 1.
    EXPECT_EQ(json::parse(gd->recordValue(RecordKey::star))[0][0], json({1, 1, 0}));
    EXPECT_EQ(json::parse(gd->recordValue(RecordKey::stagelog))[0][1], 1);
    std::vector<std::string> full;
    for (const auto& s : gd->fullUpload()) full.push_back(s.Key);
    EXPECT_EQ(full, order) << "the full upload holds the nine in this order";
}

TEST_F(GameDataFixture, GrantEarnAndSpendChangeTheirCurrencyOnly) {
    // coin and gold are the totals after the grant, on top of the default 100 and 2: 100 + 25 =
    // 125 with gold still 2, or 2 + 3 = 5 with coin still 100. An amount of 0 changes neither.
    const struct {
        const char* what;
        Reward reward;
        int64_t coin, gold;
    } cases[] = {
        {"coins", {.currency = Currency::coin, .amount = 25}, 125, 2},
        {"gems", {.currency = Currency::gem, .amount = 3}, 100, 5},
        {"nothing", {.currency = Currency::gem, .amount = 0}, 100, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store = MemoryKeyValueStore();
        auto gd = launch();
        gd->grant(c.reward);
        EXPECT_EQ(gd->getCoin(), c.coin);
        EXPECT_EQ(gd->getGold(), c.gold);
    }
    store = MemoryKeyValueStore();
    auto gd = launch();
    // earn() pays in coins: 100 + 21 = 121. The two spends then leave 2 - 2 = 0 gems and 121 - 20
    // = 101 coins, so a balance may be spent down to exactly zero.
    gd->earn(21);
    EXPECT_EQ(gd->getCoin(), 121);
    EXPECT_EQ(gd->getGold(), 2);
    gd->spend(Currency::gem, 2);
    gd->spend(Currency::coin, 20);
    EXPECT_EQ(gd->getCoin(), 101);
    EXPECT_EQ(gd->getGold(), 0);
}
