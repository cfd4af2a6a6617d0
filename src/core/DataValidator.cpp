/*
 * Reads the game's JSON texts into typed records and, in the same pass, gathers each broken rule
 * as a DataError rather than stopping at the first. Each checker opens a Checker under its file
 * name, gives up early only when the text is no array or, in the start-up files, has too few
 * entries, and otherwise carries on entry by entry. startupData joins the results of the start-up
 * files; it has to read the shop before the stages, because the stage rules use the unlock levels
 * found there. The challenge and server record checks work the same way but stand apart from that
 * start-up path.
 */
#include "core/DataValidator.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/Catalogue.h"
#include "core/DataChecker.h"
#include "core/EffectCheck.h"
#include "core/GameData.h"
#include "core/JsonNumber.h"
#include "core/LevelShape.h"
#include "core/RewardData.h"
#include "core/ShopData.h"
#include "core/SideDishes.h"
#include "core/StageCost.h"
#include "core/StageValidator.h"
#include "platform/json/CappedJson.h"

namespace wok {

using data_check::Checker;
using data_check::parseArray;
using nlohmann::json;

// Parts that carry no position are left out. Entry 3 with field "req" gives the file name, then `,
// entry 3, field "req": ` and the message; entry 0 with an empty field gives just the file name, a
// colon and the message.
std::string DataError::text() const {
    std::string s = file;
    if (entry > 0) s += ", entry " + std::to_string(entry);
    if (!field.empty()) s += ", field \"" + field + "\"";
    return s + ": " + message;
}

// The braces fill the members in the order they are declared: achievements, shop, stages,
// stageCost. Reordering the struct would put texts in the wrong members without a compile error.
// The stages start out empty and are filled below.
StartupTexts StartupTexts::read(const Assets& assets) {
    StartupTexts t{assets.readText(GameData::kAchievementsFile),
                   assets.readText(ShopData::kFile),
                   {},
                   assets.readText(kStageCostFile)};
    // Stage numbers count from 1 and the array from 0. The array has three slots, so raising
    // kStages means widening it too.
    for (int stage = 1; stage <= kStages; ++stage) t.stages[stage - 1] = assets.readText(stageFile(stage));
    t.bonus = assets.readText(kBonusFile);
    t.coinCost = assets.readText(kCoinCostFile);
    return t;
}

namespace DataValidator {

namespace {

// The lenient reads a record takes whatever the rules say: a number that is
// not one reads as 0, a text that is not one as `otherwise`.
double numberOr0(const json& e, const char* f) { return e.contains(f) ? jsonNumber(e[f]).value_or(0) : 0; }

std::string textOr(const json& e, const char* f, const std::string& otherwise = "") {
    return e.contains(f) && e[f].is_string() ? e[f].get<std::string>() : otherwise;
}

// A price as the file writes it: the text itself, or the number written out.
std::string priceText(const json& v) {
    // Null is taken out first because dump would write it as the word "null". A text "500" and a
    // number 500 both come out as 500.
    if (v.is_null()) return "";
    return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

// A text that is no JSON array returns with decoded false and no records. After that point records
// and errors are independent: an entry can appear in both, so a caller that needs valid data has
// to look at errors as well.
Parsed<AchievementDefinition> readAchievements(const std::string& text) {
    Checker c{GameData::kAchievementsFile, {}};
    Parsed<AchievementDefinition> out;
    json j = parseArray(c, text);
    // The Checker is new, so an error at this point can only come from parseArray.
    if (!c.errors.empty()) {
        out.errors = std::move(c.errors);
        return out;
    }
    out.decoded = true;
    if (j.empty()) c.fail(0, "", "no achievements");
    std::set<std::string> ids;
    std::map<std::string, int> perGroup;
    for (size_t k = 0; k < j.size(); ++k) {
        // Reported positions count from 1, since 0 stands for the file as a whole.
        const int i = static_cast<int>(k) + 1;
        const json& e = j[k];
        if (!e.is_object()) {
            c.fail(i, "", "not an object");
            continue;
        }
        if (c.text(e, i, "id", true)) {
            const std::string id = e["id"].get<std::string>();
            // insert reports false in `second` when the id was there already. The duplicate is
            // reported, but its entry still becomes a record.
            if (!ids.insert(id).second) c.fail(i, "id", "duplicate id \"" + id + "\"");
            const std::string g = achievementGroup(id);
            if (g.empty()) c.fail(i, "id", "holds no group letter");
            if (c.text(e, i, "type")) {
                const std::string t = e["type"].get<std::string>();
                // The type has to repeat the group found in the id. Only entries where the two
                // agree are counted, so a mislabelled one cannot make its group look filled.
                if (t != g)
                    c.fail(i, "type", "\"" + t + "\" but the id \"" + id + "\" falls in group \"" + g + "\"");
                else ++perGroup[g];
            }
        }
        // These calls are made for their error reports alone. The record below reads the values
        // again without limits, so a req of 0 is reported here and still stored as 0.
        c.number(e, i, "req", 1, 1e9);
        c.text(e, i, "req_str", true);
        c.number(e, i, "reward", 1, 1e9);
        if (c.text(e, i, "reward_type")) {
            const std::string rt = e["reward_type"].get<std::string>();
            if (rt != "coin" && rt != "gem") c.fail(i, "reward_type", "must be \"coin\" or \"gem\"");
        }
        // An entry with a text id is kept whatever else is wrong with it.
        if (!e.contains("id") || !e["id"].is_string()) continue;
        // A reward_type that is absent or not a text becomes "coin"; a wrong text is kept as
        // written, with its error beside it.
        out.records.push_back({.id = e["id"].get<std::string>(),
                               .type = textOr(e, "type"),
                               .req = numberOr0(e, "req"),
                               .req_str = textOr(e, "req_str"),
                               .reward = numberOr0(e, "reward"),
                               .reward_type = textOr(e, "reward_type", "coin")});
    }
    // Empty groups are looked for only while nothing else is wrong, since one mistyped entry would
    // also leave its group short and add a misleading second message. The first empty group
    // reported ends the search for the same reason, so at most one is named.
    for (const char* g : kAchievementGroups)
        if (c.errors.empty() && perGroup[g] == 0)
            c.fail(0, "", std::string("group \"") + g + "\" has no achievement");
    out.errors = std::move(c.errors);
    return out;
}

std::vector<DataError> achievements(const std::string& text) { return readAchievements(text).errors; }

namespace {

// The element at 0-based position k as a record; nothing without a text id.
std::optional<ShopItemRecord> shopItem(const json& e, size_t k) {
    if (!e.is_object() || !e.contains("id") || !e["id"].is_string()) return std::nullopt;
    // The position decides the kind, not the id: elements 0 to 4 are ingredients with four steps,
    // and those from 5 on are equipment with one. Inserting an entry among the first five would
    // shift the others across that border.
    ShopItemRecord r{.id = e["id"].get<std::string>(), .ingredient = k < 5};
    if (!r.ingredient) {
        // An absent price becomes a null value, which priceText turns into an empty text. The
        // conditional yields a temporary, and binding it to the const reference keeps it alive to
        // the end of the block.
        const json& price = e.contains("price_val") ? e["price_val"] : json();
        r.steps.push_back({.price = priceText(price),
                           .priceValue = jsonNumber(price).value_or(0),
                           .priceType = textOr(e, "price_type"),
                           .info = textOr(e, "upgrade_str"),
                           .factor = numberOr0(e, "upgrade_val")});
        return r;
    }
    r.unlock = numberOr0(e, "unlock");
    // All four steps exist however short the lists are, so a reader may index 0 to 3. A price_val
    // list of three leaves the fourth step with an empty price.
    r.steps.resize(4);
    // Gives null when the field is absent, is no list or ends before step s, which spares the loop
    // below from testing each list itself.
    auto at = [&](const char* f, size_t s) {
        return e.contains(f) && e[f].is_array() && s < e[f].size() ? e[f][s] : json();
    };
    for (size_t s = 0; s < 4; ++s) {
        ShopStep& st = r.steps[s];
        st.price = priceText(at("price_val", s));
        st.priceValue = jsonNumber(at("price_val", s)).value_or(0);
        const json type = at("price_type", s), info = at("upgrade_str", s);
        st.priceType = type.is_string() ? type.get<std::string>() : "";
        st.info = info.is_string() ? info.get<std::string>() : "";
        st.factor = jsonNumber(at("upgrade_val", s)).value_or(0);
    }
    return r;
}

}  // namespace

Parsed<ShopItemRecord> readShop(const std::string& text) {
    Checker c{ShopData::kFile, {}};
    Parsed<ShopItemRecord> out;
    json j = parseArray(c, text);
    if (!c.errors.empty()) {
        out.errors = std::move(c.errors);
        return out;
    }
    out.decoded = true;
    // Records are gathered before any rule is checked, so a file that is too short still hands
    // over what it has. Elements beyond the eleventh also become records, though the rule loop
    // below does not look at them.
    for (size_t k = 0; k < j.size(); ++k)
        if (auto r = shopItem(j[k], k)) out.records.push_back(std::move(*r));
    if (j.size() < 11) {
        c.fail(0, "", "needs at least 11 entries");
        out.errors = std::move(c.errors);
        return out;
    }
    std::set<std::string> seen;
    // Starts below the lowest permitted unlock of 1, so the first ingredient cannot fail the
    // comparison with an entry before it.
    double lastUnlock = 0;
    std::vector<double> tipVals;
    for (size_t k = 0; k < 11; ++k) {
        const int i = static_cast<int>(k) + 1;
        const json& e = j[k];
        if (!e.is_object()) {
            c.fail(i, "", "not an object");
            continue;
        }
        // The catalogue lookups below go by id, so without a usable one the rest of the entry
        // cannot be judged.
        if (!c.text(e, i, "id", true)) continue;
        const std::string id = e["id"].get<std::string>();
        if (!seen.insert(id).second) c.fail(i, "id", "duplicate id \"" + id + "\"");
        const bool ingredient = k < 5;
        const IngredientEntry* dish = findIngredient(id);
        // Leaving the entry here is also what lets the unlock check below use dish without testing
        // it for null.
        if (ingredient && (!dish || dish->role != IngredientRole::sideDish)) {
            c.fail(i, "id", "\"" + id + "\" is not a side dish");
            continue;
        }
        // The later findEquipment(id)->effect relies on this check in the same way.
        if (!ingredient && !findEquipment(id)) {
            c.fail(i, "id", "\"" + id + "\" is not an equipment item");
            continue;
        }
        if (ingredient) {
            // The four lists run in parallel: position s in each describes the same upgrade step,
            // hence the common length of four. A missing or misshapen list is reported and the
            // others are still checked.
            for (const char* f : {"price_val", "price_type", "upgrade_str", "upgrade_val"}) {
                if (!e.contains(f)) {
                    c.fail(i, f, "missing");
                    continue;
                }
                if (!e[f].is_array() || e[f].size() != 4) {
                    c.fail(i, f, "must be a list of four");
                    continue;
                }
                for (size_t s = 0; s < 4; ++s) {
                    // Names the element counting from 1, so s = 1 in price_val is reported as
                    // price_val[2].
                    const std::string name = std::string(f) + "[" + std::to_string(s + 1) + "]";
                    const json& v = e[f][s];
                    // f is a plain character pointer. Wrapping the literal in std::string compares
                    // the letters rather than two addresses.
                    if (f == std::string("price_val")) c.numberValue(v, i, name, 1, 1e9);
                    else if (f == std::string("upgrade_val")) c.numberValue(v, i, name, 0, 10);
                    else if (!v.is_string()) c.fail(i, name, "not a text");
                }
            }
            // Unlock levels may repeat but not fall: 3, 3, 7 is in order, while 3, 7, 5 reports
            // the third entry.
            if (auto u = c.number(e, i, "unlock", 1, 36)) {
                if (*u > dish->neededFrom)
                    c.fail(i, "unlock",
                           "above level " + std::to_string(dish->neededFrom) + ", where it is first needed");
                if (*u < lastUnlock) c.fail(i, "unlock", "below the entry before it");
                // Taken over even after a failed comparison, so each entry is measured against its
                // direct neighbour: after 3, 7, 5 a 6 passes, being above 5.
                lastUnlock = *u;
            }
        } else {
            c.number(e, i, "price_val", 1, 1e9);
            c.text(e, i, "price_type");
            c.text(e, i, "upgrade_str");
            auto v = c.number(e, i, "upgrade_val", 0, 10);
            // Only values that passed the range check are collected. If one of the two tip items
            // is broken, the list stays short and the sum rule below is skipped instead of
            // reporting a consequence of the first error.
            if (v && findEquipment(id)->effect == EquipmentEffect::tip) tipVals.push_back(*v);
        }
    }
    // The doubled tip fires only at exactly 0.5 or 0.25: every set of owned
    // tip items must sum to one of them.
    if (tipVals.size() == 2) {
        // With 0.25 and 0.25 the three sums are 0.25, 0.25 and 0.5, which pass; 0.25 and 0.5 fail
        // on 0.75. The exact comparison works because these fractions have an exact binary form.
        for (double s : {tipVals[0], tipVals[1], tipVals[0] + tipVals[1]})
            if (s != 0.25 && s != 0.5) {
                c.fail(0, "upgrade_val",
                       "the tip items (\"music\", \"tv\") must give exactly 0.25 or 0.5 alone and together");
                // One message covers the pair, even when several of the sums are wrong.
                break;
            }
    }
    out.errors = std::move(c.errors);
    return out;
}

namespace {

// A whole number within [1, 1e9], as the rewards and prices are written.
std::optional<double> wholeAmount(Checker& c, const json& e, int i, const char* f) {
    // The result is empty both when the number breaks the range and when it has a fraction, so
    // callers need one test. 3.0 passes because it equals its floor; 2.5 is reported.
    auto n = c.number(e, i, f, 1, 1e9);
    if (n && std::floor(*n) != *n) {
        c.fail(i, f, "not a whole number");
        return std::nullopt;
    }
    return n;
}

}  // namespace

std::vector<DataError> bonus(const std::string& text) {
    Checker c{kBonusFile, {}};
    json j = parseArray(c, text);
    if (!c.errors.empty()) return c.errors;
    if (j.size() < static_cast<size_t>(kBonusEntries)) {
        c.fail(0, "", "needs at least 9 entries");
        return c.errors;
    }
    // Entries beyond the required nine are held to the same rules.
    for (size_t k = 0; k < j.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        const json& e = j[k];
        if (!e.is_object()) {
            c.fail(i, "", "not an object");
            continue;
        }
        if (c.text(e, i, "type")) {
            const std::string t = e["type"].get<std::string>();
            if (t != "coin" && t != "gem") c.fail(i, "type", "must be \"coin\" or \"gem\"");
        }
        wholeAmount(c, e, i, "value");
    }
    return c.errors;
}

std::vector<DataError> coinCost(const std::string& text) {
    Checker c{kCoinCostFile, {}};
    json j = parseArray(c, text);
    if (!c.errors.empty()) return c.errors;
    if (j.size() < static_cast<size_t>(kCoinPacks)) {
        c.fail(0, "", "needs at least 4 packs");
        return c.errors;
    }
    // Zeros let the first valid pack pass all three comparisons, since its amounts are at least 1.
    double lastValue = 0, lastPrice = 0, lastRate = 0;
    for (size_t k = 0; k < j.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        const json& e = j[k];
        if (!e.is_object()) {
            c.fail(i, "", "not an object");
            continue;
        }
        // Both amounts are read before either is tested, so a pack with two broken fields gets two
        // messages. Packs beyond those compared still have their amounts checked here.
        auto v = wholeAmount(c, e, i, "value");
        auto p = wholeAmount(c, e, i, "price");
        // Only the packs on show are compared: later entries are never read.
        if (!v || !p || k >= static_cast<size_t>(kCoinPacks)) continue;
        if (*v <= lastValue) c.fail(i, "value", "not above the pack before it");
        if (*p <= lastPrice) c.fail(i, "price", "not above the pack before it");
        // After 100 coins for 10 gems, a rate of 10, a pack of 220 for 20 passes at 11, while 200
        // for 20 only equals the rate and is reported.
        if (*v / *p <= lastRate) c.fail(i, "value", "gives no more coins per gem than the pack before it");
        // A pack that fails a comparison still becomes the new measure. One with an unusable
        // amount never gets this far, so the pack after it is compared with the last readable one.
        lastValue = *v;
        lastPrice = *p;
        lastRate = *v / *p;
    }
    return c.errors;
}

std::vector<DataError> shop(const std::string& text) { return readShop(text).errors; }

// A missing file is an error of its own and does not stop the others from being checked. Errors
// come in a fixed order: achievements, shop, bonus, coin cost, stages, stage cost.
StartupData startupData(const StartupTexts& texts) {
    StartupData data;
    auto missing = [&data](const char* file) { data.errors.push_back({file, 0, "", "missing"}); };
    // Generic so that it takes both kinds of Parsed. The argument is passed by value, which lets
    // the records be moved out of it.
    auto keep = [&data](auto read, auto& records) {
        records = std::move(read.records);
        data.errors.insert(data.errors.end(), read.errors.begin(), read.errors.end());
    };
    if (texts.achievements) keep(readAchievements(*texts.achievements), data.achievements);
    else missing(GameData::kAchievementsFile);
    if (texts.shop) keep(readShop(*texts.shop), data.shop);
    else missing(ShopData::kFile);
    for (auto [file, text, rules] : {std::tuple{kBonusFile, &texts.bonus, &bonus},
                                     std::tuple{kCoinCostFile, &texts.coinCost, &coinCost}}) {
        if (!*text) {
            missing(file);
            continue;
        }
        // The first star follows the pointer and the second opens the optional, which the test
        // above has shown to hold a text.
        auto errs = rules(**text);
        data.errors.insert(data.errors.end(), errs.begin(), errs.end());
    }
    // Must follow the reading of the shop. Without a shop file the record list is empty, and the
    // stages are still checked against whatever that gives.
    const auto unlocks = sideDishUnlocks(data.shop);
    for (int s = 1; s <= kStages; ++s) {
        const std::string file = stageFile(s);
        const auto& text = texts.stages[s - 1];
        if (!text) {
            data.errors.push_back({file, 0, "", "missing"});
            continue;
        }
        auto errs = stage(s, *text, unlocks);
        data.errors.insert(data.errors.end(), errs.begin(), errs.end());
    }
    if (texts.stageCost) {
        auto errs = stageCost(*texts.stageCost);
        data.errors.insert(data.errors.end(), errs.begin(), errs.end());
    } else {
        missing(kStageCostFile);
    }
    return data;
}

std::vector<DataError> startupFiles(const StartupTexts& texts) { return startupData(texts).errors; }

StartupData readStartup(const Assets& assets) {
    StartupData data = startupData(StartupTexts::read(assets));
    // The effects are read from the assets rather than from StartupTexts, so their errors appear
    // only on this path and not from startupData alone.
    for (DataError& e : effectFiles(assets)) data.errors.push_back(std::move(e));
    return data;
}

std::vector<DataError> startupFiles(const Assets& assets) { return readStartup(assets).errors; }

}  // namespace DataValidator
}  // namespace wok

namespace wok::DataValidator {

namespace {

constexpr const char* kChallengeFile = "challenge_v2.json";
constexpr int kChallengeSlots = 9;

}  // namespace

std::vector<DataError> challengeEntry(const json& e, int slot) {
    Checker c{kChallengeFile, {}};
    // Without a record there is nothing to judge further, and the errors levelRecord put into c
    // are the whole answer.
    const auto r = data_check::levelRecord(c, e, slot);
    if (!r) return c.errors;
    // What a run judges on top: fried rice with both garnishes, no fried egg, one extra wish at most,
    // unguided.
    const GuideRecord& g = r->guide;
    if (g.show) c.fail(slot, "guide.show", "must be \"false\"");
    if (g.fried_egg) c.fail(slot, "guide.fried_egg", "must be \"false\"");
    if (g.base != "fried_rice") c.fail(slot, "guide.base", "must be \"fried_rice\"");
    if (!g.dish.empty()) c.fail(slot, "guide.dish", "must be \"\"");
    // A wrong number of orders does not end the check; the orders that are there are still gone
    // through.
    if (r->order.size() < 3 || r->order.size() > 6) c.fail(slot, "order", "needs 3 to 6 orders");
    for (size_t k = 0; k < r->order.size(); ++k) {
        const OrderRecord& o = r->order[k];
        // For the second order this gives the prefix "order[2].", so a fault in its extras is
        // reported under order[2].add.
        const std::string at = "order[" + std::to_string(k + 1) + "].";
        if (o.id != "fried_rice") c.fail(slot, at + "id", "must be \"fried_rice\"");
        if (!o.pickle) c.fail(slot, at + "pickle", "must be \"true\"");
        if (!o.cracker) c.fail(slot, at + "cracker", "must be \"true\"");
        if (o.fried_egg) c.fail(slot, at + "fried_egg", "must be \"0\"");
        // The count and the kind of the extras are judged separately: two side dishes give three
        // errors, one for the count and one for each wish.
        if (o.add.size() > 1) c.fail(slot, at + "add", "at most one extra");
        for (const auto& w : o.add)
            if (!isOrderExtra(w)) c.fail(slot, at + "add", "only an extra wish, no side dish");
    }
    return c.errors;
}

std::vector<DataError> challenge(const std::string& text) {
    Checker c{kChallengeFile, {}};
    json j = parseArray(c, text);
    if (!c.errors.empty()) return c.errors;
    // Unlike the bonus and coin checks, a short file is not the end here: the entries present are
    // checked too, and so are any beyond the ninth.
    if (j.size() < static_cast<size_t>(kChallengeSlots))
        c.fail(0, "", "needs an entry for each of the 9 week slots");
    for (size_t k = 0; k < j.size(); ++k) {
        // challengeEntry collects into a Checker of its own, so its errors have to be joined to
        // this one's.
        auto errs = challengeEntry(j[k], static_cast<int>(k) + 1);
        c.errors.insert(c.errors.end(), errs.begin(), errs.end());
    }
    return c.errors;
}

// An empty result means the nine keys are present and well formed. Keys beyond those nine are not
// looked at.
std::vector<DataError> serverRecords(const std::map<std::string, std::string>& records) {
    Checker c{"server records", {}};
    // Reports the missing key itself, so a caller that gets null simply leaves and the key is not
    // reported twice.
    auto get = [&](const char* k) -> const std::string* {
        auto it = records.find(k);
        if (it == records.end()) {
            c.fail(0, k, "missing");
            return nullptr;
        }
        return &it->second;
    };
    auto isWhole = [](const json& v, int64_t lo, int64_t hi) {
        // Tests the stored JSON type, not just the value: 2.0 and the text "2" are both refused.
        if (!v.is_number_integer()) return false;
        // An unsigned number too large for int64_t turns negative in this conversion, and the
        // lower bound of 0 used by the callers then refuses it.
        const auto n = v.get<int64_t>();
        return n >= lo && n <= hi;
    };
    // A JSON array of three rows of 36 cells, each cell checked by `cell`.
    auto grid = [&](const char* k, auto&& cell) {
        const std::string* s = get(k);
        if (!s) return;
        const json j = parseJsonCapped(*s);
        // ok stops both loops at the first bad row or cell, so a key gets one message however many
        // cells are wrong.
        bool ok = j.is_array() && j.size() == 3;
        for (size_t r = 0; ok && r < j.size(); ++r) {
            ok = j[r].is_array() && j[r].size() == static_cast<size_t>(kStageLevels);
            for (size_t l = 0; ok && l < j[r].size(); ++l) ok = cell(j[r][l]);
        }
        if (!ok) c.fail(0, k, "not 3 stages of 36 levels with valid values");
    };
    grid("stagelog", [&](const json& v) { return isWhole(v, 0, 2); });
    grid("star", [&](const json& v) {
        // The size is tested before the elements because indexing a const JSON array past its end
        // is undefined.
        return v.is_array() && v.size() == 3 && isWhole(v[0], 0, 1) && isWhole(v[1], 0, 1) &&
               isWhole(v[2], 0, 1);
    });
    if (const std::string* s = get("stage")) {
        // "100" and "111" pass; "010" fails because stage 1 is not set, and "1000" because of its
        // length.
        bool ok = s->size() == 3 && (*s)[0] == '1';
        for (char ch : *s) ok = ok && (ch == '0' || ch == '1');
        if (!ok) c.fail(0, "stage", "not three digits 0/1 with stage 1 set");
    }
    auto map = [&](const char* k, int64_t hi) {
        const std::string* s = get(k);
        if (!s) return;
        const json j = parseJsonCapped(*s);
        // An empty object passes, since no value in it can break the range.
        bool ok = j.is_object();
        if (ok)
            for (const auto& [name, v] : j.items()) ok = ok && isWhole(v, 0, hi);
        if (!ok) c.fail(0, k, "not an object of whole numbers 0 to " + std::to_string(hi));
    };
    // With this upper bound the check comes down to whole numbers that are not negative.
    map("achievement", INT64_MAX);
    map("badge", 2);
    map("ingredient", 4);  // a starting ingredient it lacks is given back when the record is taken
    map("equipment", 1);
    for (const char* k : {"coin", "gem"}) {
        const std::string* s = get(k);
        if (!s) continue;
        // Eighteen digits are at most 999999999999999999, which fits int64_t with no overflow
        // test. Signs and spaces fail the digit loop; leading zeros pass.
        bool ok = !s->empty() && s->size() <= 18;
        for (char ch : *s) ok = ok && ch >= '0' && ch <= '9';
        if (!ok) c.fail(0, k, "not a whole number of at least 0");
    }
    return c.errors;
}

}  // namespace wok::DataValidator
