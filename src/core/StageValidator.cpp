/*
 * Checks one stage's level data in two rounds and gathers the faults in one list. First each level
 * is read alone by StageCheck::level(), which gives a record or nullopt; then tutorial(),
 * shopFirst() and ramp() compare the levels with each other or with fixed values. A level that
 * could not be read keeps its empty slot, so index n stays level n + 1, and the second round skips
 * it. The unlock levels that the side dish rule needs can be drawn from the shop catalogue through
 * sideDishUnlocks().
 */
#include "core/StageValidator.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/DataChecker.h"
#include "core/LevelShape.h"
#include "core/SideDishes.h"

namespace wok {

using nlohmann::json;

std::string stageFile(int stage) { return "dat/stage_" + std::to_string(stage) + ".json"; }

namespace {

using data_check::isBase;
using data_check::kMaxQueque;

constexpr int kNoFriedEggUntil = 3;  // stage 1: the kitchen fries no egg before level 4
// Stage 1's tips: the level that first shows each wish.
constexpr int kChiliLevel = 2, kDoubleEggLevel = 3, kFriedEggLevel = 4, kPeteLevel = 5, kGarnishOffLevel = 6;
// The ramp every stage climbs from its first level to its last.
constexpr int kFirstCustomers = 3, kLastCustomers = 14, kFirstQueque = 1, kLastQueque = kMaxQueque;

// Stages 1 and 2 cook a single base each; any other stage number accepts whatever isBase() knows.
bool baseFitsStage(int stage, const std::string& id) {
    if (stage == 1) return id == "fried_rice";  // its open recipe holds only rice
    if (stage == 2) return id == "mie_tektek";
    return isBase(id);
}

// The state of one stage() call. unlocks is only referenced, so the caller's map must outlive the
// check.
struct StageCheck {
    int stage;
    const std::map<std::string, int>& unlocks;
    data_check::Checker c;

    // The shop's level wins, then the side dish table's. An id known to neither gets 37, one past
    // the last level, so sideDishAllowed() refuses it everywhere.
    int unlockOf(const std::string& dish) const {
        auto it = unlocks.find(dish);
        if (it != unlocks.end()) return it->second;
        const SideDishLevel* d = findSideDish(dish);
        return d ? d->level : kStageLevels + 1;
    }

    void sideDishAllowed(int level, const std::string& dish, const std::string& name) {
        if (level < unlockOf(dish))
            c.fail(level, name,
                   "\"" + dish + "\" before level " + std::to_string(unlockOf(dish)) +
                       ", where the shop sells it");
    }

    // One level: the rules of every level record, then this stage's own; nullopt when its forms are broken.
    std::optional<LevelRecord> level(const json& l, int level) {
        auto r = data_check::levelRecord(c, l, level);
        if (!r) return r;
        const GuideRecord& g = r->guide;
        // From here on a broken rule is only noted and the record is still returned, so the rules
        // across levels can use it.
        if (!baseFitsStage(stage, g.base)) c.fail(level, "guide.base", "not a base dish of this stage");
        if (!g.dish.empty()) sideDishAllowed(level, g.dish, "guide.dish");
        if (stage == 1 && level <= kNoFriedEggUntil && g.fried_egg)
            c.fail(level, "guide.fried_egg", "no fried egg before level 4");
        for (size_t k = 0; k < r->order.size(); ++k) {
            const OrderRecord& o = r->order[k];
            const std::string at = "order[" + std::to_string(k + 1) + "]";
            // Only the first wish is looked up as a side dish; a first wish outside the table
            // passes here.
            if (!o.add.empty() && findSideDish(o.add[0])) sideDishAllowed(level, o.add[0], at + ".add");
            if (!baseFitsStage(stage, o.id))
                c.fail(level, at + ".id", "\"" + o.id + "\" is not cooked on this stage");
        }
        return r;
    }

    // Whether an order among the level's customers has the wish.
    static bool served(const LevelRecord& r, const std::function<bool(const OrderRecord&)>& has) {
        // Orders past the customer count are left out: with 5 customers and 8 orders only the
        // first 5 are looked at.
        for (int k = 0; k < r.customer && k < static_cast<int>(r.order.size()); ++k)
            if (has(r.order[k])) return true;
        return false;
    }

    // Stage 1 teaches: a plain, fully guided first level, and each wish from the level whose tip explains it.
    void tutorial(const std::vector<std::optional<LevelRecord>>& levels) {
        if (const auto& l1 = levels[0]) {
            if (l1->queque != 1) c.fail(1, "queque", "must be 1 on the first level");
            if (l1->customer < 2 || l1->customer > 3)
                c.fail(1, "customer", "must be 2 or 3 on the first level");
            // With 3 customers a repeat of 2 fails, since the third dish would go unguided.
            if (!l1->guide.show || l1->guide.repeat < l1->customer)
                c.fail(1, "guide", "must guide every dish of the first level");
            if (!l1->guide.dish.empty()) c.fail(1, "guide.dish", "must be \"\" on the first level");
            for (int k = 0; k < l1->customer; ++k)
                if (!l1->order[k].add.empty())
                    c.fail(1, "order[" + std::to_string(k + 1) + "].add", "must be plain on the first level");
        }
        if (levels.size() > 1 && levels[1] && levels[1]->guide.show)
            c.fail(2, "guide.show", "must not guide on level 2");
        // One row per wish: has finds it in an order, first is the level that introduces it, and
        // field only names the place in the error text.
        struct Wish {
            const char* name;
            const char* field;
            int first;
            std::function<bool(const OrderRecord&)> has;
        };
        auto wants = [](const char* w) {
            return
                [w](const OrderRecord& o) { return std::find(o.add.begin(), o.add.end(), w) != o.add.end(); };
        };
        const Wish wishes[] = {
            {"a chili wish", "add", kChiliLevel,
             [](const OrderRecord& o) {
                 return std::any_of(o.add.begin(), o.add.end(),
                                    [](auto& w) { return w == "double_chili" || w == "no_chili"; });
             }},
            {"a double egg", "add", kDoubleEggLevel, wants("double_egg")},
            {"a fried egg", "fried_egg", kFriedEggLevel, [](const OrderRecord& o) { return o.fried_egg; }},
            {"pete", "add", kPeteLevel, wants("pete")},
            {"an order without pickle or cracker", "pickle", kGarnishOffLevel,
             [](const OrderRecord& o) { return !o.pickle || !o.cracker; }},
        };
        // Each wish is checked from both sides. For pete, first is 5: on levels 1 to 4 any order
        // holding it fails, even one past the customer count, and on level 5 an order among the
        // customers must hold it. Later levels are free.
        for (const auto& w : wishes) {
            for (int l = 1; l < w.first && l <= static_cast<int>(levels.size()); ++l) {
                if (!levels[l - 1]) continue;
                const auto& orders = levels[l - 1]->order;
                for (size_t k = 0; k < orders.size(); ++k)
                    if (w.has(orders[k]))
                        c.fail(l, "order[" + std::to_string(k + 1) + "]." + w.field,
                               std::string(w.name) + " before level " + std::to_string(w.first));
            }
            if (w.first <= static_cast<int>(levels.size()) && levels[w.first - 1] &&
                !served(*levels[w.first - 1], w.has))
                c.fail(w.first, std::string("order.") + w.field,
                       std::string("no customer asks for ") + w.name);
        }
    }

    // Each stage ramps from few, slow, patient customers to many, quick, hurried ones paying more.
    void ramp(const std::vector<std::optional<LevelRecord>>& levels) {
        // Needs at least one level; stage() has already insisted on 36.
        const auto& first = levels.front();
        const auto& last = levels.back();
        if (first && first->customer != kFirstCustomers)
            c.fail(1, "customer", "must start the stage at " + std::to_string(kFirstCustomers));
        if (last && last->customer != kLastCustomers)
            c.fail(kStageLevels, "customer", "must end the stage at " + std::to_string(kLastCustomers));
        if (first && first->queque != kFirstQueque)
            c.fail(1, "queque", "must start the stage at " + std::to_string(kFirstQueque));
        if (last && last->queque != kLastQueque)
            c.fail(kStageLevels, "queque", "must end the stage at " + std::to_string(kLastQueque));
        // This and minPrice run over all orders of the level, including those past the customer
        // count.
        auto maxPatience = [](const LevelRecord& r) {
            double p = 0;
            for (auto& o : r.order) p = std::max(p, o.patience);
            return p;
        };
        auto minPrice = [](const LevelRecord& r) {
            double p = 1e9;
            for (auto& o : r.order) p = std::min(p, o.price);
            return p;
        };
        // Neighbours are compared pairwise and equal values pass, so customer counts of 5, 5, 6
        // are fine, while 5, 4 fails on the second. A level that could not be read drops out of
        // both of its comparisons.
        for (size_t k = 1; k < levels.size(); ++k) {
            const auto& a = levels[k - 1];
            const auto& b = levels[k];
            if (!a || !b) continue;
            const int l = static_cast<int>(k) + 1;
            const std::string prev = " than level " + std::to_string(l - 1);
            if (b->customer < a->customer) c.fail(l, "customer", "fewer" + prev);
            if (b->queque < a->queque) c.fail(l, "queque", "smaller" + prev);
            if (b->delay > a->delay) c.fail(l, "delay", "longer" + prev);
            // The most patient order stands for its level, so a single order above the maximum of
            // the level before is enough to fail.
            if (maxPatience(*b) > maxPatience(*a)) c.fail(l, "order.patience", "more patient" + prev);
            if (minPrice(*b) < minPrice(*a)) c.fail(l, "order.price", "cheaper" + prev);
        }
    }

    // The level comes from the side dish table, not from the shop's unlocks. A dish needed from
    // level 8 must be the first wish of an order served on level 8; in a later place it does not
    // count.
    void shopFirst(const std::vector<std::optional<LevelRecord>>& levels) {
        for (const auto& d : kSideDishes) {
            if (d.level > static_cast<int>(levels.size()) || !levels[d.level - 1]) continue;
            const std::string dish = d.id;
            if (!served(*levels[d.level - 1],
                        [&](const OrderRecord& o) { return !o.add.empty() && o.add[0] == dish; }))
                c.fail(d.level, "order.add",
                       "no customer asks for \"" + dish + "\", which the shop was visited for");
        }
    }
};

}  // namespace

namespace DataValidator {

std::vector<DataError> stage(int stage, const std::string& text, const std::map<std::string, int>& unlocks) {
    StageCheck s{stage, unlocks, {stageFile(stage), {}}};
    json j = data_check::parseArray(s.c, text);
    if (!s.c.errors.empty()) return s.c.errors;
    // A broken text or a wrong level count ends the check early, because the later steps index a
    // full set of levels.
    if (j.size() != static_cast<size_t>(kStageLevels)) {
        s.c.fail(0, "", "must hold " + std::to_string(kStageLevels) + " levels");
        return s.c.errors;
    }
    std::vector<std::optional<LevelRecord>> levels;
    for (size_t k = 0; k < j.size(); ++k) levels.push_back(s.level(j[k], static_cast<int>(k) + 1));
    if (stage == 1) s.tutorial(levels);
    s.shopFirst(levels);
    s.ramp(levels);
    return s.c.errors;
}

std::map<std::string, int> sideDishUnlocks(const std::string& shopText) {
    return sideDishUnlocks(readShop(shopText).records);
}

// Entries without a positive unlock or outside the side dish table are left out, and unlockOf()
// then falls back on the table. A repeated id keeps the last level given.
std::map<std::string, int> sideDishUnlocks(const std::vector<ShopItemRecord>& shop) {
    std::map<std::string, int> out;
    for (const auto& r : shop)
        if (r.unlock > 0 && findSideDish(r.id)) out[r.id] = static_cast<int>(r.unlock);
    return out;
}

}  // namespace DataValidator
}  // namespace wok
