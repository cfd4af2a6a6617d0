#include "core/StageValidator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/DataChecker.h"
#include "core/JsonNumber.h"
#include "core/LevelRecordJson.h"
#include "core/SideDishes.h"

namespace wok {

using nlohmann::json;

std::string stageFile(int stage) { return "dat/stage_" + std::to_string(stage) + ".json"; }

namespace {

constexpr int kMaxQueque = 6;     // standing positions at the cart
constexpr double kMaxPay = 25;    // pay + tip of one order: its customer holds the slot while the coins fly
constexpr int kNoFriedEggUntil = 3;  // stage 1: the kitchen fries no egg before level 4
// Stage 1's tips: the level that first shows each wish.
constexpr int kChiliLevel = 2, kDoubleEggLevel = 3, kFriedEggLevel = 4, kPeteLevel = 5, kGarnishOffLevel = 6;
// The ramp every stage climbs from its first level to its last.
constexpr int kFirstCustomers = 3, kLastCustomers = 14, kFirstQueque = 1, kLastQueque = kMaxQueque;

bool isBase(const std::string& id) { return id == "fried_rice" || id == "mie_tektek"; }

bool baseFitsStage(int stage, const std::string& id) {
    if (stage == 1) return id == "fried_rice";  // its open recipe holds only rice
    if (stage == 2) return id == "mie_tektek";
    return isBase(id);
}

struct StageCheck {
    int stage;
    const std::map<std::string, int>& unlocks;
    data_check::Checker c;

    int unlockOf(const std::string& dish) const {
        auto it = unlocks.find(dish);
        if (it != unlocks.end()) return it->second;
        const SideDishLevel* d = findSideDish(dish);
        return d ? d->level : kStageLevels + 1;
    }

    // A whole number, as a JSON number or a decimal text.
    std::optional<double> whole(const json& obj, int level, const char* key, const std::string& name, double lo,
                                double hi) {
        if (!obj.contains(key)) { c.fail(level, name, "missing"); return std::nullopt; }
        auto n = jsonNumber(obj[key]);
        if (!n) { c.fail(level, name, "not a number"); return std::nullopt; }
        if (*n != std::floor(*n)) { c.fail(level, name, "not a whole number"); return std::nullopt; }
        if (*n < lo || *n > hi) { c.fail(level, name, "out of range"); return std::nullopt; }
        return n;
    }
    // A flag: the text "true" or "false" (the game reads only the exact text "true").
    void flag(const json& obj, int level, const char* key, const std::string& name) {
        if (!obj.contains(key)) { c.fail(level, name, "missing"); return; }
        const json& v = obj[key];
        if (!v.is_string()) { c.fail(level, name, "must be the text \"true\" or \"false\""); return; }
        if (v != "true" && v != "false") c.fail(level, name, "must be \"true\" or \"false\"");
    }
    bool text(const json& obj, int level, const char* key, const std::string& name) {
        if (!obj.contains(key)) { c.fail(level, name, "missing"); return false; }
        if (!obj[key].is_string()) { c.fail(level, name, "not a text"); return false; }
        return true;
    }

    void sideDishAllowed(int level, const std::string& dish, const std::string& name) {
        if (level < unlockOf(dish))
            c.fail(level, name, "\"" + dish + "\" before level " + std::to_string(unlockOf(dish)) + ", where the shop sells it");
    }

    // The forms of one order; false when the record cannot be read further.
    bool orderForm(const json& o, int level, const std::string& at) {
        if (!o.is_object()) { c.fail(level, at, "not an object"); return false; }
        const size_t before = c.errors.size();
        if (text(o, level, "id", at + ".id") && !isBase(o["id"].get<std::string>()))
            c.fail(level, at + ".id", "not a base dish");
        whole(o, level, "price", at + ".price", 0, kMaxPay);
        whole(o, level, "dish_price", at + ".dish_price", 0, kMaxPay);
        whole(o, level, "tip", at + ".tip", 0, kMaxPay);
        whole(o, level, "patience", at + ".patience", 1, 600);
        if (text(o, level, "fried_egg", at + ".fried_egg")) whole(o, level, "fried_egg", at + ".fried_egg", 0, kMaxPay);
        flag(o, level, "pickle", at + ".pickle");
        flag(o, level, "cracker", at + ".cracker");
        if (!o.contains("add")) c.fail(level, at + ".add", "missing");
        else if (!o["add"].is_array() || o["add"].size() > 2) c.fail(level, at + ".add", "must be a list of at most two");
        else
            for (const json& w : o["add"])
                if (!w.is_string()) c.fail(level, at + ".add", "holds a wish that is not a text");
        return c.errors.size() == before;
    }

    // The rules of one order read as the game reads it.
    void orderRules(const OrderRecord& o, int level, const std::string& at) {
        const auto& a = o.add;
        const bool sideFirst = !a.empty() && findSideDish(a[0]);
        const bool formOk = a.empty() || (a.size() == 1 && (isOrderExtra(a[0]) || sideFirst)) ||
                            (a.size() == 2 && sideFirst && isOrderExtra(a[1]));
        if (!formOk) c.fail(level, at + ".add", "must be [], one extra, one side dish, or a side dish then an extra");
        if (sideFirst) sideDishAllowed(level, a[0], at + ".add");
        if (!baseFitsStage(stage, o.id) && isBase(o.id)) c.fail(level, at + ".id", "\"" + o.id + "\" is not cooked on this stage");
        const bool loneDoubleEgg = a.size() == 1 && a[0] == "double_egg";
        if (sideFirst || loneDoubleEgg) {
            if (o.dish_price < 1) c.fail(level, at + ".dish_price", "must be at least 1 for a side dish or a lone double egg");
        } else if (o.dish_price != 0) {
            c.fail(level, at + ".dish_price", "must be 0 without a side dish");
        }
        if (o.price + o.dish_price + o.fried_egg_price + o.tip > kMaxPay)
            c.fail(level, at, "pay and tip above " + std::to_string(static_cast<int>(kMaxPay)));
    }

    void guide(const json& l, int level) {
        if (!l.contains("guide") || !l["guide"].is_object()) { c.fail(level, "guide", "missing"); return; }
        const json& g = l["guide"];
        flag(g, level, "show", "guide.show");
        flag(g, level, "fried_egg", "guide.fried_egg");
        whole(g, level, "repeat", "guide.repeat", 0, 100);
        if (text(g, level, "base", "guide.base") && !baseFitsStage(stage, g["base"].get<std::string>()))
            c.fail(level, "guide.base", "not a base dish of this stage");
        if (text(g, level, "dish", "guide.dish")) {
            const std::string dish = g["dish"].get<std::string>();
            if (!dish.empty() && !findSideDish(dish)) c.fail(level, "guide.dish", "not a side dish");
            else if (!dish.empty()) sideDishAllowed(level, dish, "guide.dish");
        }
        if (stage == 1 && level <= kNoFriedEggUntil && g.value("fried_egg", json()) == "true")
            c.fail(level, "guide.fried_egg", "no fried egg before level 4");
    }

    // One level; nullopt when its forms are broken.
    std::optional<LevelRecord> level(const json& l, int level) {
        if (!l.is_object()) { c.fail(level, "", "not an object"); return std::nullopt; }
        const size_t before = c.errors.size();
        auto customers = whole(l, level, "customer", "customer", 1, 100);
        whole(l, level, "queque", "queque", 1, kMaxQueque);
        whole(l, level, "delay", "delay", 1, 600000);
        auto maxCoin = whole(l, level, "max_coin", "max_coin", 1, 1e6);
        if (l.contains("random_start") && customers) whole(l, level, "random_start", "random_start", 1, *customers);
        guide(l, level);
        if (!l.contains("order") || !l["order"].is_array()) {
            c.fail(level, "order", "missing");
        } else {
            const json& orders = l["order"];
            if (customers && orders.size() < *customers) c.fail(level, "order", "fewer orders than customers");
            for (size_t k = 0; k < orders.size(); ++k) orderForm(orders[k], level, "order[" + std::to_string(k + 1) + "]");
        }
        if (c.errors.size() != before) return std::nullopt;
        LevelRecord r = LevelRecordJson::level(l);
        double perfect = 0;
        for (size_t k = 0; k < r.order.size(); ++k) {
            const OrderRecord& o = r.order[k];
            orderRules(o, level, "order[" + std::to_string(k + 1) + "]");
            if (k < static_cast<size_t>(r.customer)) perfect += o.price + o.dish_price + o.fried_egg_price + o.tip;
        }
        if (maxCoin && *maxCoin > perfect) c.fail(level, "max_coin", "above the perfect earnings of the level's customers");
        return r;
    }

    // Whether an order among the level's customers has the wish.
    static bool served(const LevelRecord& r, const std::function<bool(const OrderRecord&)>& has) {
        for (int k = 0; k < r.customer && k < static_cast<int>(r.order.size()); ++k)
            if (has(r.order[k])) return true;
        return false;
    }

    // Stage 1 teaches: a plain, fully guided first level, and each wish from the level whose tip explains it.
    void tutorial(const std::vector<std::optional<LevelRecord>>& levels) {
        if (const auto& l1 = levels[0]) {
            if (l1->queque != 1) c.fail(1, "queque", "must be 1 on the first level");
            if (l1->customer < 2 || l1->customer > 3) c.fail(1, "customer", "must be 2 or 3 on the first level");
            if (!l1->guide.show || l1->guide.repeat < l1->customer) c.fail(1, "guide", "must guide every dish of the first level");
            if (!l1->guide.dish.empty()) c.fail(1, "guide.dish", "must be \"\" on the first level");
            for (int k = 0; k < l1->customer; ++k)
                if (!l1->order[k].add.empty()) c.fail(1, "order[" + std::to_string(k + 1) + "].add", "must be plain on the first level");
        }
        if (levels.size() > 1 && levels[1] && levels[1]->guide.show) c.fail(2, "guide.show", "must not guide on level 2");
        struct Wish {
            const char* name;
            const char* field;
            int first;
            std::function<bool(const OrderRecord&)> has;
        };
        auto wants = [](const char* w) {
            return [w](const OrderRecord& o) { return std::find(o.add.begin(), o.add.end(), w) != o.add.end(); };
        };
        const Wish wishes[] = {
            {"a chili wish", "add", kChiliLevel,
             [](const OrderRecord& o) {
                 return std::any_of(o.add.begin(), o.add.end(), [](auto& w) { return w == "double_chili" || w == "no_chili"; });
             }},
            {"a double egg", "add", kDoubleEggLevel, wants("double_egg")},
            {"a fried egg", "fried_egg", kFriedEggLevel, [](const OrderRecord& o) { return o.fried_egg; }},
            {"pete", "add", kPeteLevel, wants("pete")},
            {"an order without pickle or cracker", "pickle", kGarnishOffLevel,
             [](const OrderRecord& o) { return !o.pickle || !o.cracker; }},
        };
        for (const auto& w : wishes) {
            for (int l = 1; l < w.first && l <= static_cast<int>(levels.size()); ++l) {
                if (!levels[l - 1]) continue;
                const auto& orders = levels[l - 1]->order;
                for (size_t k = 0; k < orders.size(); ++k)
                    if (w.has(orders[k]))
                        c.fail(l, "order[" + std::to_string(k + 1) + "]." + w.field,
                               std::string(w.name) + " before level " + std::to_string(w.first));
            }
            if (w.first <= static_cast<int>(levels.size()) && levels[w.first - 1] && !served(*levels[w.first - 1], w.has))
                c.fail(w.first, std::string("order.") + w.field, std::string("no customer asks for ") + w.name);
        }
    }

    // Each stage ramps from few, slow, patient customers to many, quick, hurried ones paying more.
    void ramp(const std::vector<std::optional<LevelRecord>>& levels) {
        const auto& first = levels.front();
        const auto& last = levels.back();
        if (first && first->customer != kFirstCustomers) c.fail(1, "customer", "must start the stage at " + std::to_string(kFirstCustomers));
        if (last && last->customer != kLastCustomers) c.fail(kStageLevels, "customer", "must end the stage at " + std::to_string(kLastCustomers));
        if (first && first->queque != kFirstQueque) c.fail(1, "queque", "must start the stage at " + std::to_string(kFirstQueque));
        if (last && last->queque != kLastQueque) c.fail(kStageLevels, "queque", "must end the stage at " + std::to_string(kLastQueque));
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
        for (size_t k = 1; k < levels.size(); ++k) {
            const auto& a = levels[k - 1];
            const auto& b = levels[k];
            if (!a || !b) continue;
            const int l = static_cast<int>(k) + 1;
            const std::string prev = " than level " + std::to_string(l - 1);
            if (b->customer < a->customer) c.fail(l, "customer", "fewer" + prev);
            if (b->queque < a->queque) c.fail(l, "queque", "smaller" + prev);
            if (b->delay > a->delay) c.fail(l, "delay", "longer" + prev);
            if (maxPatience(*b) > maxPatience(*a)) c.fail(l, "order.patience", "more patient" + prev);
            if (minPrice(*b) < minPrice(*a)) c.fail(l, "order.price", "cheaper" + prev);
        }
    }

    void shopFirst(const std::vector<std::optional<LevelRecord>>& levels) {
        for (const auto& d : kSideDishes) {
            if (d.level > static_cast<int>(levels.size()) || !levels[d.level - 1]) continue;
            const std::string dish = d.id;
            if (!served(*levels[d.level - 1], [&](const OrderRecord& o) { return !o.add.empty() && o.add[0] == dish; }))
                c.fail(d.level, "order.add", "no customer asks for \"" + dish + "\", which the shop was visited for");
        }
    }
};

}  // namespace

namespace DataValidator {

std::vector<DataError> stage(int stage, const std::string& text, const std::map<std::string, int>& unlocks) {
    StageCheck s{stage, unlocks, {stageFile(stage), {}}};
    json j = data_check::parseArray(s.c, text);
    if (!s.c.errors.empty()) return s.c.errors;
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

std::map<std::string, int> sideDishUnlocks(const std::vector<ShopItemRecord>& shop) {
    std::map<std::string, int> out;
    for (const auto& r : shop)
        if (r.unlock > 0 && findSideDish(r.id)) out[r.id] = static_cast<int>(r.unlock);
    return out;
}

}  // namespace DataValidator
}  // namespace wok
