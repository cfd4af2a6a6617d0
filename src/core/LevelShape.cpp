/*
 * Validates one level entry and converts it to a record. The form checks look at the raw JSON and
 * gather complaints in the caller's Checker; if they add any, nothing is converted. Otherwise
 * LevelRecordJson reads the entry and the rules that span several fields run on the typed result.
 * A broken rule is reported but the record is still returned, so a caller must look at the errors
 * as well as the result.
 */
#include "core/LevelShape.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/JsonNumber.h"
#include "core/LevelRecordJson.h"
#include "core/SideDishes.h"

namespace wok::data_check {

using nlohmann::json;

bool isBase(const std::string& id) { return id == "fried_rice" || id == "mie_tektek"; }

namespace {

struct LevelCheck {
    Checker& c;
    int entry;

    // A whole number, as a JSON number or a decimal text.
    std::optional<double> whole(const json& obj, const char* key, const std::string& name, double lo,
                                double hi) {
        // The tests build on each other and stop at the first failure, so a field gets at most one
        // complaint here. Indexing a const object requires the key to exist, which is why presence
        // is tested first.
        if (!obj.contains(key)) {
            c.fail(entry, name, "missing");
            return std::nullopt;
        }
        auto n = jsonNumber(obj[key]);
        if (!n) {
            c.fail(entry, name, "not a number");
            return std::nullopt;
        }
        // "3" and 3.0 pass, 3.5 does not.
        if (*n != std::floor(*n)) {
            c.fail(entry, name, "not a whole number");
            return std::nullopt;
        }
        // Both limits are themselves allowed.
        if (*n < lo || *n > hi) {
            c.fail(entry, name, "out of range");
            return std::nullopt;
        }
        return n;
    }
    // A flag: the text "true" or "false" (the game reads only the exact text "true").
    void flag(const json& obj, const char* key, const std::string& name) {
        if (!obj.contains(key)) {
            c.fail(entry, name, "missing");
            return;
        }
        const json& v = obj[key];
        if (!v.is_string()) {
            c.fail(entry, name, "must be the text \"true\" or \"false\"");
            return;
        }
        if (v != "true" && v != "false") c.fail(entry, name, "must be \"true\" or \"false\"");
    }
    bool text(const json& obj, const char* key, const std::string& name) {
        if (!obj.contains(key)) {
            c.fail(entry, name, "missing");
            return false;
        }
        if (!obj[key].is_string()) {
            c.fail(entry, name, "not a text");
            return false;
        }
        return true;
    }

    void orderForm(const json& o, const std::string& at) {
        if (!o.is_object()) {
            c.fail(entry, at, "not an object");
            return;
        }
        // text() has to succeed first, since reading the id as a string would throw on another
        // type.
        if (text(o, "id", at + ".id") && !isBase(o["id"].get<std::string>()))
            c.fail(entry, at + ".id", "not a base dish");
        whole(o, "price", at + ".price", 0, kMaxPay);
        whole(o, "dish_price", at + ".dish_price", 0, kMaxPay);
        whole(o, "tip", at + ".tip", 0, kMaxPay);
        whole(o, "patience", at + ".patience", 1, 600);
        // Must be a text as well as a number: the reader declines the egg only on the text "0", so
        // a JSON 0 would order one.
        if (text(o, "fried_egg", at + ".fried_egg")) whole(o, "fried_egg", at + ".fried_egg", 0, kMaxPay);
        flag(o, "pickle", at + ".pickle");
        flag(o, "cracker", at + ".cracker");
        // Only the list's form is tested here; which wishes may stand together is left to
        // orderRules().
        if (!o.contains("add")) c.fail(entry, at + ".add", "missing");
        else if (!o["add"].is_array() || o["add"].size() > 2)
            c.fail(entry, at + ".add", "must be a list of at most two");
        else
            for (const json& w : o["add"])
                if (!w.is_string()) c.fail(entry, at + ".add", "holds a wish that is not a text");
    }

    void guideForm(const json& l) {
        if (!l.contains("guide") || !l["guide"].is_object()) {
            c.fail(entry, "guide", "missing");
            return;
        }
        const json& g = l["guide"];
        flag(g, "show", "guide.show");
        flag(g, "fried_egg", "guide.fried_egg");
        whole(g, "repeat", "guide.repeat", 0, 100);
        if (text(g, "base", "guide.base") && !isBase(g["base"].get<std::string>()))
            c.fail(entry, "guide.base", "not a base dish");
        if (text(g, "dish", "guide.dish")) {
            const std::string dish = g["dish"].get<std::string>();
            // An empty text is valid and means that the guide has no side dish.
            if (!dish.empty() && !findSideDish(dish)) c.fail(entry, "guide.dish", "not a side dish");
        }
    }

    // The wishes and pay of one order read as the game reads it.
    void orderRules(const OrderRecord& o, const std::string& at) {
        // Runs on the typed record, after the form checks have passed, so it can rely on at most
        // two wishes.
        const auto& a = o.add;
        const bool sideFirst = !a.empty() && findSideDish(a[0]);
        // A side dish may stand only in first place and an extra may follow it; two extras, two
        // side dishes or an extra before a side dish fail.
        const bool formOk = a.empty() || (a.size() == 1 && (isOrderExtra(a[0]) || sideFirst)) ||
                            (a.size() == 2 && sideFirst && isOrderExtra(a[1]));
        if (!formOk)
            c.fail(entry, at + ".add", "must be [], one extra, one side dish, or a side dish then an extra");
        const bool loneDoubleEgg = a.size() == 1 && a[0] == "double_egg";
        // dish_price pays for the side dish, or for a double egg ordered alone. With any other
        // lone extra, or no wish, it must be 0.
        if (sideFirst || loneDoubleEgg) {
            if (o.dish_price < 1)
                c.fail(entry, at + ".dish_price", "must be at least 1 for a side dish or a lone double egg");
        } else if (o.dish_price != 0) {
            c.fail(entry, at + ".dish_price", "must be 0 without a side dish");
        }
        // Each amount was already held to the limit on its own; this holds their sum to it. The
        // egg price is 0 when no egg is wanted.
        if (o.price + o.dish_price + o.fried_egg_price + o.tip > kMaxPay)
            c.fail(entry, at, "pay and tip above " + std::to_string(static_cast<int>(kMaxPay)));
    }
};

// Counts from 1 for the messages: index 0 gives "order[1]".
std::string orderAt(size_t k) { return "order[" + std::to_string(k + 1) + "]"; }

}  // namespace

std::optional<LevelRecord> levelRecord(Checker& c, const json& l, int entry) {
    if (!l.is_object()) {
        c.fail(entry, "", "not an object");
        return std::nullopt;
    }
    LevelCheck check{c, entry};
    // The Checker may already hold complaints from elsewhere, so only growth past this count
    // speaks against this entry.
    const size_t before = c.errors.size();
    auto customers = check.whole(l, "customer", "customer", 1, 100);
    check.whole(l, "queque", "queque", 1, kMaxQueque);
    check.whole(l, "delay", "delay", 1, 600000);
    auto maxCoin = check.whole(l, "max_coin", "max_coin", 1, 1e6);
    // The field is optional, and its upper limit is the customer count, so it is skipped when that
    // count could not be read.
    if (l.contains("random_start") && customers)
        check.whole(l, "random_start", "random_start", 1, *customers);
    check.guideForm(l);
    if (!l.contains("order") || !l["order"].is_array()) {
        c.fail(entry, "order", "missing");
    } else {
        const json& orders = l["order"];
        // More orders than customers are allowed; the surplus is checked but left out of the
        // perfect earnings.
        if (customers && orders.size() < *customers) c.fail(entry, "order", "fewer orders than customers");
        for (size_t k = 0; k < orders.size(); ++k) check.orderForm(orders[k], orderAt(k));
    }
    if (c.errors.size() != before) return std::nullopt;
    // With the form checks passed, the zeros the reader substitutes for bad required numbers
    // cannot arise here.
    LevelRecord r = LevelRecordJson::level(l);
    // The sum over the first customer orders: with 2 customers and orders worth 10, 12 and 15 it
    // is 22, so a max_coin of 23 is refused.
    double perfect = 0;
    for (size_t k = 0; k < r.order.size(); ++k) {
        const OrderRecord& o = r.order[k];
        check.orderRules(o, orderAt(k));
        if (k < static_cast<size_t>(r.customer))
            perfect += o.price + o.dish_price + o.fried_egg_price + o.tip;
    }
    if (maxCoin && *maxCoin > perfect)
        c.fail(entry, "max_coin", "above the perfect earnings of the level's customers");
    return r;
}

}  // namespace wok::data_check
