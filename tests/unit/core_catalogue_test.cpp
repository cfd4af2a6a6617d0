/*
 * Holds the game's built-in tables to literal copies kept here, so an edit to a table fails until
 * its copy follows. The later tests tie the same tables to things outside them: the asset
 * manifest, the record keys the server accepts and the shipped shop JSON. Order counts where a
 * table is compared by index or as a vector, but not where entries are looked up by id or gathered
 * into sets. The tests share no state and can run in any order.
 */
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Catalogue.h"
#include "core/SideDishes.h"
#include "server/Validation.h"

using namespace wok;

namespace {

// Reads the manifest one name per line, skipping blank lines and those starting with '#'. If the
// file cannot be opened, the loop never runs and the set comes back empty, so a caller has to
// check for that.
std::set<std::string> requiredAssets() {
    std::ifstream in(std::string(WOKAROO_SOURCE_DIR) + "/assets/required.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        names.insert(line);
    }
    return names;
}

}  // namespace

TEST(CoreCatalogue, IngredientRows) {
    struct Row {
        const char* id;
        IngredientRole role;
        int startLevel, shopSlot, neededFrom;
    };
    using R = IngredientRole;
    // Rows stand in the table's own order because they are matched by index. The shop slots follow
    // neededFrom rather than this order: ayam (level 7) has slot 2, while sosis (level 10) stands
    // earlier here but has slot 3.
    const Row rows[] = {
        {"oil", R::liquid, 0, 0, 0},      {"water", R::liquid, 0, 0, 0},    {"soy", R::sauce, 0, 0, 0},
        {"spice", R::seasoning, 0, 0, 0}, {"chili", R::seasoning, 0, 0, 0}, {"egg", R::egg, 0, 0, 0},
        {"rice", R::base, 0, 0, 0},       {"noodle", R::base, 0, 0, 0},     {"leek", R::vegetable, 1, 0, 0},
        {"kol", R::vegetable, 1, 0, 0},   {"sawi", R::vegetable, 0, 0, 0},  {"pete", R::sideDish, 0, 1, 5},
        {"sosis", R::sideDish, 0, 3, 10}, {"baso", R::sideDish, 0, 4, 13},  {"ayam", R::sideDish, 0, 2, 7},
        {"lamb", R::sideDish, 0, 5, 16},  {"cracker", R::garnish, 0, 0, 0}, {"pickle", R::garnish, 0, 0, 0},
    };
    // Has to stop the test on a mismatch: the loop below runs to the table's size and would read
    // past the end of rows if the table were longer.
    ASSERT_EQ(std::size(rows), kIngredients.size());
    for (size_t i = 0; i < kIngredients.size(); ++i) {
        const auto& e = kIngredients[i];
        SCOPED_TRACE(rows[i].id);
        EXPECT_STREQ(e.id, rows[i].id);
        EXPECT_EQ(e.role, rows[i].role);
        EXPECT_EQ(e.startLevel, rows[i].startLevel);
        EXPECT_EQ(e.shopSlot, rows[i].shopSlot);
        EXPECT_EQ(e.neededFrom, rows[i].neededFrom);
        // Compares addresses, so the lookup must return the table's own entry and not a copy. It
        // also rules out duplicate ids, since one id cannot lead to two different entries.
        EXPECT_EQ(findIngredient(rows[i].id), &e);
    }
    EXPECT_EQ(findIngredient("fried_egg"), nullptr);
    EXPECT_EQ(findIngredient(""), nullptr);

    struct Before {
        const char* id;
        bool before;
    };
    // "nasi" is not an ingredient id, so the last row shows that an unknown id answers false.
    const Before before[] = {{"oil", true},   {"water", true},   {"spice", true}, {"chili", true},
                             {"egg", true},   {"soy", false},    {"rice", false}, {"leek", false},
                             {"pete", false}, {"pickle", false}, {"nasi", false}};
    for (const auto& b : before) EXPECT_EQ(goesBeforeBase(b.id), b.before) << b.id;

    // The side dishes by the first level that needs them.
    std::vector<std::pair<std::string, int>> dishes;
    // This list has its own order, by rising level, so ayam comes before sosis here although the
    // ingredient table has them the other way round.
    for (const auto& d : kSideDishes) dishes.emplace_back(d.id, d.level);
    EXPECT_EQ(dishes, (std::vector<std::pair<std::string, int>>{
                          {"pete", 5}, {"ayam", 7}, {"sosis", 10}, {"baso", 13}, {"lamb", 16}}));
}

TEST(CoreCatalogue, EquipmentAndNames) {
    struct Row {
        const char* id;
        EquipmentEffect effect;
        int shopSlot;
    };
    const Row rows[] = {{"chair", EquipmentEffect::patience, 6},  {"lamp", EquipmentEffect::patience, 7},
                        {"canopy", EquipmentEffect::patience, 8}, {"fan", EquipmentEffect::patience, 9},
                        {"music", EquipmentEffect::tip, 10},      {"tv", EquipmentEffect::tip, 11}};
    ASSERT_EQ(std::size(rows), kEquipment.size());
    // Looked up by id, so the order of the equipment table is left open. The equal size above
    // keeps an extra entry from going unnoticed.
    for (const auto& r : rows) {
        const EquipmentEntry* e = findEquipment(r.id);
        ASSERT_NE(e, nullptr) << r.id;
        EXPECT_EQ(e->effect, r.effect) << r.id;
        EXPECT_EQ(e->shopSlot, r.shopSlot) << r.id;
    }
    // The id of a side dish must not be found as equipment, although both kinds are sold in the
    // same shop.
    EXPECT_EQ(findEquipment("pete"), nullptr);

    // Copies a list into strings so that the comparison is by content and in order, whatever text
    // type the list holds.
    auto texts = [](const auto& list) { return std::vector<std::string>(list.begin(), list.end()); };
    EXPECT_EQ(texts(kScenes), (std::vector<std::string>{"Game", "Cooking", "StageSelection", "MainMenu"}));
    EXPECT_EQ(texts(kPopupKinds),
              (std::vector<std::string>{"ok", "yesno", "retry", "retry2", "retry3", "retry4", "continue",
                                        "continue2", "reward", "submit", "changeName", "challengeGo",
                                        "challengePaused", "freeCookPaused"}));
    EXPECT_EQ(texts(kRecordKeys),
              (std::vector<std::string>{"stagelog", "stage", "star", "achievement", "badge", "ingredient",
                                        "equipment", "coin", "gem"}));
    EXPECT_EQ(texts(kAchievementCounters),
              (std::vector<std::string>{"n_nasi_sold", "n_mie_sold", "n_level_completed", "n_star_completed",
                                        "n_stage_completed"}));
}

TEST(CoreCatalogue, SoundChannels) {
    // A list of pairs rather than a map, because "coin" stands three times, on channels 21, 22 and
    // 23. Different sounds may also share a channel: the a and b sounds of character n both use 8
    // + n, so char_5a and char_5b are on 13, together with correct_cook and wrong_cook.
    const std::vector<std::pair<std::string, int>> rows{
        {"gas", 2},       {"ing_1", 3},    {"ing_2", 3},         {"oil_1", 4},       {"oil_2", 5},
        {"cook", 6},      {"stir_1", 7},   {"stir_2", 7},        {"stir_3", 7},      {"stir_4", 7},
        {"tap", 8},       {"chaching", 9}, {"ting", 3},          {"serve", 3},       {"completed", 3},
        {"failed", 3},    {"order", 20},   {"char_1a", 9},       {"char_1b", 9},     {"char_2a", 10},
        {"char_2b", 10},  {"char_3a", 11}, {"char_3b", 11},      {"char_4a", 12},    {"char_4b", 12},
        {"char_5a", 13},  {"char_5b", 13}, {"correct_cook", 13}, {"wrong_cook", 13}, {"char_6a", 14},
        {"char_6b", 14},  {"char_7a", 15}, {"char_7b", 15},      {"char_8a", 16},    {"char_8b", 16},
        {"char_9a", 17},  {"char_9b", 17}, {"char_10a", 18},     {"char_10b", 18},   {"char_11a", 19},
        {"char_11b", 19}, {"coin", 21},    {"coin", 22},         {"coin", 23}};
    std::vector<std::pair<std::string, int>> table;
    for (const auto& s : kSounds) table.emplace_back(s.id, s.channel);
    EXPECT_EQ(table, rows);
    EXPECT_STREQ(kMusicFile, "audio/bgm.wav");
}

// Names built at run time from the catalogue must be in the asset manifest.
TEST(CoreCatalogue, RequiredAssetsListEverySoundAndSheet) {
    const auto required = requiredAssets();
    // An unreadable or empty manifest stops the test here, instead of failing once for each name
    // below.
    ASSERT_FALSE(required.empty());
    auto expectListed = [&](const std::string& name) { EXPECT_TRUE(required.count(name)) << name; };
    for (const auto& s : kSounds) expectListed("audio/" + std::string(s.id) + ".wav");
    expectListed(kMusicFile);
    for (const auto& e : kIngredients) {
        // An entry with no sheet has no file name to look for.
        if (!e.sheet) continue;
        // A base is listed as three layer files: a sheet "x" needs "ani/ing/x_1", "ani/ing/x_2"
        // and "ani/ing/x_3", and the bare name is not asked for.
        if (e.role == IngredientRole::base) {
            for (const char* layer : {"_1", "_2", "_3"})
                expectListed("ani/ing/" + std::string(e.sheet) + layer);
        } else {
            expectListed("ani/ing/" + std::string(e.sheet));
        }
    }
}

TEST(CoreCatalogue, ServerStoresTheGameRecordsAndTheRanking) {
    std::set<std::string> game(kRecordKeys.begin(), kRecordKeys.end());
    // The ranking record is added by hand because it has a key of its own beside the game's list.
    // Comparing sets then catches a key absent on either side and ignores order.
    game.insert(kRankingRecordKey);
    const std::set<std::string> server(wokaroo::server::kRecordKeys.begin(),
                                       wokaroo::server::kRecordKeys.end());
    EXPECT_EQ(server, game);
}

TEST(CoreCatalogue, ShippedShopFollowsTheShopSlots) {
    std::ifstream in(std::string(WOKAROO_SOURCE_DIR) + "/assets/dat/shop.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which is
    // not an array and so stops at the next check.
    const auto shop = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(shop.is_array());
    // The highest slot is 11, so eleven elements cover each index used below.
    ASSERT_GE(shop.size(), 11u);
    for (const auto& e : kIngredients) {
        // Slot 0 means not sold in the shop. Other slots count from 1, so pete in slot 1 is
        // shop[0].
        if (e.shopSlot) {
            EXPECT_EQ(shop[e.shopSlot - 1].value("id", ""), e.id);
        }
    }
    // There is no test for slot 0 here: equipment has slots 6 to 11, and a 0 would give the index
    // -1.
    for (const auto& e : kEquipment) EXPECT_EQ(shop[e.shopSlot - 1].value("id", ""), e.id);
}
