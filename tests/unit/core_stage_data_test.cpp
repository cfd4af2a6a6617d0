/*
 * Holds the stage rules against the real resource files in two directions. The shipped stages must
 * produce no errors, and then small edits to a parsed copy of a stage must each produce one exact
 * error text. Both tests get the files and the side dish unlock levels from Shipped, and the
 * edited JSON is dumped back to text because the validator takes text. The edits rely on what the
 * shipped levels contain, so changing stage data can call for changes here too.
 */
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/ShopData.h"
#include "core/StageValidator.h"
#include "platform/display/Assets.h"
#include "platform/json/CappedJson.h"

using namespace wok;
using nlohmann::json;

namespace {

struct Shipped {
    // Must stay declared above unlocks: members are initialised in declaration order, and the
    // initialiser of unlocks reads through assets.
    Assets assets{WOKAROO_RES_DIR};
    // Maps a side dish id to the level at which the shop starts selling it, such as "ayam" to 7.
    // The stage validator needs it to reject a dish that is ordered too early.
    std::map<std::string, int> unlocks = DataValidator::sideDishUnlocks(*assets.readText(ShopData::kFile));
    // Parses the file again on each call, so the caller gets its own copy and can edit it without
    // touching the next case.
    json stage(int s) const { return json::parse(*assets.readText(stageFile(s))); }
};

// Ends each error with a newline, the last one too. The search in the broken-rule test depends on
// that to match a message up to its end.
std::string joined(const std::vector<DataError>& errors) {
    std::string s;
    for (auto& e : errors) s += e.text() + "\n";
    return s;
}

}  // namespace

TEST(CoreStageData, ShippedStagesPassEveryRule) {
    Shipped shipped;
    // Compares the whole map, so a missing, extra or moved dish fails. The expected errors below
    // quote these levels, for example "lamb" before level 16, and would have to change along with
    // them.
    EXPECT_EQ(shipped.unlocks, (std::map<std::string, int>{
                                   {"pete", 5}, {"ayam", 7}, {"sosis", 10}, {"baso", 13}, {"lamb", 16}}));
    for (int s = 1; s <= kStages; ++s) {
        SCOPED_TRACE(stageFile(s));
        // Passes the raw file text, not a reparsed dump, so the shipped bytes themselves are what
        // gets validated.
        const auto errors = DataValidator::stage(s, *shipped.assets.readText(stageFile(s)), shipped.unlocks);
        EXPECT_TRUE(errors.empty()) << joined(errors);
    }
}

// Each fixture breaks one rule of a shipped stage file; the error names the file, the level and the field.
TEST(CoreStageData, EachBrokenRuleNamesFileLevelAndField) {
    using Edit = std::function<void(json&)>;
    // Level and k count from 1, as the error texts do, so order(d, 20, 2) is d[19]["order"][1].
    // The explicit json& return type matters: without it the lambda would return a copy and the
    // edits would be lost.
    auto order = [](json& d, int level, int k) -> json& { return d[level - 1]["order"][k - 1]; };
    // Strips an order down to a plate without wishes, side dish pay or fried egg, so that what a
    // case then sets is not mixed with leftovers of the shipped order. In the pay and tip case
    // this leaves exactly 20 + 6 = 26, one above the limit of 25.
    auto plain = [&](json& d, int level, int k) -> json& {
        json& o = order(d, level, k);
        o["add"] = json::array();
        // Has to go to 0 together with the wishes, since a dish price on a plate without a side
        // dish is an error of its own.
        o["dish_price"] = 0;
        // A text, not a number: the validator reports a numeric fried_egg as "not a text".
        o["fried_egg"] = "0";
        return o;
    };
    // One row per broken rule. Edits that index d directly count from 0 while the messages count
    // from 1, so d[29] is reported as entry 30. Some edits take their number from the file instead
    // of fixing it, such as customer + 1 for random_start or the delay of level 19 plus 100 for
    // level 20, so they still break the rule if those values are tuned.
    struct Case {
        const char* name;
        // Selects the file to load and is also passed to the validator, whose rules differ by
        // stage: "mie_tektek" is refused on stage 1 and "fried_rice" on stage 2.
        int stage;
        // Changes the parsed stage in place. Where one change would trip a second rule, the edit
        // makes up for it: the case with four customers on the first level also appends a copy of
        // an order, so there are not fewer orders than customers.
        Edit edit;
        // The complete text, from the file path to the last word. The 35 levels case has no entry
        // or field in it, because that error concerns the whole file.
        const char* error;
    } cases[] = {
        {"a flag as a JSON boolean", 1, [&](json& d) { order(d, 20, 2)["pickle"] = true; },
         "dat/stage_1.json, entry 20, field \"order[2].pickle\": must be the text \"true\" or \"false\""},
        {"a flag in another spelling", 2, [&](json& d) { d[8]["guide"]["show"] = "True"; },
         "dat/stage_2.json, entry 9, field \"guide.show\": must be \"true\" or \"false\""},
        {"the fried egg's price as a number", 1, [&](json& d) { order(d, 20, 1)["fried_egg"] = 2; },
         "dat/stage_1.json, entry 20, field \"order[1].fried_egg\": not a text"},
        {"a price that is not whole", 3, [&](json& d) { order(d, 30, 3)["price"] = 10.5; },
         "dat/stage_3.json, entry 30, field \"order[3].price\": not a whole number"},
        {"a decimal text that is not whole", 3, [&](json& d) { d[29]["delay"] = "5000.5"; },
         "dat/stage_3.json, entry 30, field \"delay\": not a whole number"},
        {"queque 7", 2, [&](json& d) { d[35]["queque"] = 7; },
         "dat/stage_2.json, entry 36, field \"queque\": out of range"},
        {"queque 0", 2, [&](json& d) { d[10]["queque"] = 0; },
         "dat/stage_2.json, entry 11, field \"queque\": out of range"},
        {"random_start 0", 1, [&](json& d) { d[24]["random_start"] = 0; },
         "dat/stage_1.json, entry 25, field \"random_start\": out of range"},
        {"random_start above customer", 1,
         [&](json& d) { d[24]["random_start"] = d[24]["customer"].get<int>() + 1; },
         "dat/stage_1.json, entry 25, field \"random_start\": out of range"},
        {"fewer orders than customers", 2, [&](json& d) { d[19]["order"].erase(d[19]["order"].size() - 1); },
         "dat/stage_2.json, entry 20, field \"order\": fewer orders than customers"},
        {"pay and tip above 25", 1,
         [&](json& d) { plain(d, 30, 2)["price"] = 20, order(d, 30, 2)["tip"] = 6; },
         "dat/stage_1.json, entry 30, field \"order[2]\": pay and tip above 25"},
        {"an extra before the side dish", 3,
         [&](json& d) {
             // Both wishes are valid alone, and "pete" is sold from level 5, so at level 30 only
             // their order is wrong: the side dish has to come before the extra.
             plain(d, 30, 1)["add"] = {"no_chili", "pete"};
         },
         "dat/stage_3.json, entry 30, field \"order[1].add\": must be [], one extra, one side dish, or a "
         "side dish then an extra"},
        {"an empty wish", 3, [&](json& d) { plain(d, 30, 1)["add"] = {""}; },
         "dat/stage_3.json, entry 30, field \"order[1].add\": must be [], one extra, one side dish, or a "
         "side dish then an extra"},
        {"two side dishes", 3,
         [&](json& d) {
             // A brace list of strings becomes a JSON array, here ["pete","lamb"]. Both are on
             // sale by level 30, so the fault is having two side dishes and not their unlock
             // levels.
             plain(d, 30, 1)["add"] = {"pete", "lamb"};
         },
         "dat/stage_3.json, entry 30, field \"order[1].add\": must be [], one extra, one side dish, or a "
         "side dish then an extra"},
        {"a side dish before the shop sells it", 2,
         [&](json& d) { plain(d, 6, 2)["add"] = {"ayam"}, order(d, 6, 2)["dish_price"] = 4; },
         "dat/stage_2.json, entry 6, field \"order[2].add\": \"ayam\" before level 7, where the shop sells "
         "it"},
        {"a guided side dish before the shop sells it", 3, [&](json& d) { d[11]["guide"]["dish"] = "lamb"; },
         "dat/stage_3.json, entry 12, field \"guide.dish\": \"lamb\" before level 16, where the shop sells "
         "it"},
        {"a side dish that pays nothing", 1, [&](json& d) { plain(d, 20, 3)["add"] = {"pete"}; },
         "dat/stage_1.json, entry 20, field \"order[3].dish_price\": must be at least 1 for a side dish or a "
         "lone double egg"},
        {"a lone double egg that pays nothing", 1, [&](json& d) { plain(d, 20, 3)["add"] = {"double_egg"}; },
         "dat/stage_1.json, entry 20, field \"order[3].dish_price\": must be at least 1 for a side dish or a "
         "lone double egg"},
        {"a plain plate with a dish price", 1, [&](json& d) { plain(d, 20, 3)["dish_price"] = 2; },
         "dat/stage_1.json, entry 20, field \"order[3].dish_price\": must be 0 without a side dish"},
        {"noodles on stage 1", 1, [&](json& d) { order(d, 20, 1)["id"] = "mie_tektek"; },
         "dat/stage_1.json, entry 20, field \"order[1].id\": \"mie_tektek\" is not cooked on this stage"},
        {"rice on stage 2", 2, [&](json& d) { order(d, 20, 1)["id"] = "fried_rice"; },
         "dat/stage_2.json, entry 20, field \"order[1].id\": \"fried_rice\" is not cooked on this stage"},
        {"guided rice on stage 2", 2, [&](json& d) { d[0]["guide"]["base"] = "fried_rice"; },
         "dat/stage_2.json, entry 1, field \"guide.base\": not a base dish of this stage"},
        {"an unknown base", 3, [&](json& d) { order(d, 20, 1)["id"] = "soup"; },
         "dat/stage_3.json, entry 20, field \"order[1].id\": not a base dish"},
        {"a fried egg on stage 1 level 3", 1, [&](json& d) { order(d, 3, 3)["fried_egg"] = "2"; },
         "dat/stage_1.json, entry 3, field \"order[3].fried_egg\": a fried egg before level 4"},
        {"a guided fried egg on stage 1 level 2", 1, [&](json& d) { d[1]["guide"]["fried_egg"] = "true"; },
         "dat/stage_1.json, entry 2, field \"guide.fried_egg\": no fried egg before level 4"},
        {"max_coin above the perfect earnings", 2, [&](json& d) { d[14]["max_coin"] = 100000; },
         "dat/stage_2.json, entry 15, field \"max_coin\": above the perfect earnings of the level's "
         "customers"},
        {"max_coin 0", 2, [&](json& d) { d[14]["max_coin"] = 0; },
         "dat/stage_2.json, entry 15, field \"max_coin\": out of range"},
        {"a waiting line on the first level", 1, [&](json& d) { d[0]["queque"] = 2; },
         "dat/stage_1.json, entry 1, field \"queque\": must be 1 on the first level"},
        {"an unguided dish on the first level", 1, [&](json& d) { d[0]["guide"]["repeat"] = 2; },
         "dat/stage_1.json, entry 1, field \"guide\": must guide every dish of the first level"},
        {"a wish on the first level", 1, [&](json& d) { plain(d, 1, 2)["add"] = {"no_chili"}; },
         "dat/stage_1.json, entry 1, field \"order[2].add\": must be plain on the first level"},
        {"guided cooks on level 2", 1, [&](json& d) { d[1]["guide"]["show"] = "true"; },
         "dat/stage_1.json, entry 2, field \"guide.show\": must not guide on level 2"},
        {"a chili wish before its tip", 1, [&](json& d) { order(d, 1, 3)["add"] = {"double_chili"}; },
         "dat/stage_1.json, entry 1, field \"order[3].add\": a chili wish before level 2"},
        {"no chili wish at its tip", 1,
         [&](json& d) {
             // Clears the wishes of the whole level, as a single remaining chili order could
             // satisfy the rule. The error therefore names "order.add" without an order number.
             for (auto& o : d[1]["order"]) o["add"] = json::array();
         },
         "dat/stage_1.json, entry 2, field \"order.add\": no customer asks for a chili wish"},
        {"a double egg before its tip", 1,
         [&](json& d) { plain(d, 2, 2)["add"] = {"double_egg"}, order(d, 2, 2)["dish_price"] = 2; },
         "dat/stage_1.json, entry 2, field \"order[2].add\": a double egg before level 3"},
        {"no fried egg at its tip", 1,
         [&](json& d) {
             // d[3] is level 4, the first level where fried eggs are allowed and the one where
             // some customer has to ask for one.
             for (auto& o : d[3]["order"]) o["fried_egg"] = "0";
         },
         "dat/stage_1.json, entry 4, field \"order.fried_egg\": no customer asks for a fried egg"},
        {"no pickle before its tip", 1, [&](json& d) { order(d, 4, 2)["pickle"] = "false"; },
         "dat/stage_1.json, entry 4, field \"order[2].pickle\": an order without pickle or cracker before "
         "level 6"},
        {"pickle and cracker on every plate at their tip", 1,
         [&](json& d) {
             // d[5] is level 6, the first that allows a plate without pickle or cracker. Setting
             // both flags to "true" on each order leaves nobody asking for that.
             for (auto& o : d[5]["order"]) o["pickle"] = o["cracker"] = "true";
         },
         "dat/stage_1.json, entry 6, field \"order.pickle\": no customer asks for an order without pickle or "
         "cracker"},
        {"no customer for the side dish the shop was visited for", 3,
         [&](json& d) {
             // d[12] is level 13, the level at which "baso" unlocks. Only orders that start with
             // it are changed, and their dish price is cleared too so that they become valid plain
             // plates.
             for (auto& o : d[12]["order"])
                 if (!o["add"].empty() && o["add"][0] == "baso")
                     o["add"] = json::array(), o["dish_price"] = 0;
         },
         "dat/stage_3.json, entry 13, field \"order.add\": no customer asks for \"baso\", which the shop was "
         "visited for"},
        {"more customers on the first level", 2,
         [&](json& d) { d[0]["customer"] = 4, d[0]["order"].push_back(d[0]["order"][0]); },
         "dat/stage_2.json, entry 1, field \"customer\": must start the stage at 3"},
        {"fewer customers on the last level", 3, [&](json& d) { d[35]["customer"] = 13; },
         "dat/stage_3.json, entry 36, field \"customer\": must end the stage at 14"},
        {"a longer delay than the level before", 1,
         [&](json& d) { d[19]["delay"] = d[18]["delay"].get<int>() + 100; },
         "dat/stage_1.json, entry 20, field \"delay\": longer than level 19"},
        {"more patience than the level before", 2,
         [&](json& d) { order(d, 21, 1)["patience"] = order(d, 20, 1)["patience"].get<int>() + 5; },
         "dat/stage_2.json, entry 21, field \"order.patience\": more patient than level 20"},
        {"a cheaper order than the level before", 3, [&](json& d) { order(d, 21, 2)["price"] = 1; },
         "dat/stage_3.json, entry 21, field \"order.price\": cheaper than level 20"},
        {"a smaller queue than the level before", 3, [&](json& d) { d[34]["queque"] = 1; },
         "dat/stage_3.json, entry 35, field \"queque\": smaller than level 34"},
        {"35 levels", 1, [&](json& d) { d.erase(35); }, "dat/stage_1.json: must hold 36 levels"},
    };
    // Shared by the cases: the unlock map is only read, and the stage JSON is parsed anew for each
    // row.
    Shipped shipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json d = shipped.stage(c.stage);
        c.edit(d);
        const auto errors = DataValidator::stage(c.stage, d.dump(), shipped.unlocks);
        // Looks for the expected error among the reported ones instead of comparing the whole
        // list, because one edit may break several rules. The added newline pins the end of the
        // message, so an expected text that is only the beginning of a longer message does not
        // match.
        EXPECT_NE(joined(errors).find(std::string(c.error) + "\n"), std::string::npos) << joined(errors);
    }
    // An unclosed array cannot be parsed, so there is no level to name, and the error carries just
    // the path and the JSON message.
    EXPECT_EQ(DataValidator::stage(2, "[", shipped.unlocks).front().text(), "dat/stage_2.json: " + kNotJson);
}
