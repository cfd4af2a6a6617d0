/*
 * Turns parsed JSON into level records without reporting errors. level() calls guide() and order()
 * for the nested parts, and all three read through small field helpers that fall back to a default
 * when a value is missing or has the wrong type.
 */
#include "core/LevelRecordJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/JsonNumber.h"

namespace wok::LevelRecordJson {

using nlohmann::json;

namespace {

// Also null when j is not an object, so the readers accept any JSON value and return defaults.
const json* field(const json& j, const char* name) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

double number(const json& j, const char* name) {
    const json* f = field(j, name);
    return f ? jsonNumber(*f).value_or(0) : 0;
}

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
int whole(const json& j, const char* name) { return static_cast<int>(std::trunc(number(j, name))); }

bool isText(const json* f, const char* text) {
    return f && f->is_string() && f->get_ref<const std::string&>() == text;
}

bool flag(const json& j, const char* name) { return isText(field(j, name), "true"); }

std::string text(const json& j, const char* name, std::string fallback) {
    const json* f = field(j, name);
    return f && f->is_string() ? f->get<std::string>() : fallback;
}

}  // namespace

OrderRecord order(const json& j) {
    OrderRecord o;
    o.id = text(j, "id", "");
    o.price = number(j, "price");
    o.dish_price = number(j, "dish_price");
    // Only the text "0" declines the egg. A missing field or the JSON number 0 counts as wanted,
    // at price 0.
    o.fried_egg = !isText(field(j, "fried_egg"), "0");
    o.fried_egg_price = o.fried_egg ? number(j, "fried_egg") : 0;
    o.tip = number(j, "tip");
    o.pickle = flag(j, "pickle");
    o.cracker = flag(j, "cracker");
    // A wish that is not a text becomes an empty string, so the others keep their positions.
    if (const json* add = field(j, "add"); add && add->is_array())
        for (const json& w : *add) o.add.push_back(w.is_string() ? w.get<std::string>() : std::string());
    o.patience = number(j, "patience");
    return o;
}

GuideRecord guide(const json& j) {
    GuideRecord g;
    g.show = flag(j, "show");
    g.repeat = whole(j, "repeat");
    g.fried_egg = flag(j, "fried_egg");
    g.base = text(j, "base", g.base);
    g.dish = text(j, "dish", "");
    return g;
}

LevelRecord level(const json& j) {
    LevelRecord r;
    r.customer = whole(j, "customer");
    r.queque = whole(j, "queque");
    r.delay = number(j, "delay");
    r.max_coin = number(j, "max_coin");
    // Stays unset when missing or unreadable, unlike the other numbers, which become 0.
    if (const json* rs = field(j, "random_start"))
        if (auto v = jsonNumber(*rs)) r.random_start = static_cast<int>(std::trunc(*v));
    if (const json* g = field(j, "guide")) r.guide = guide(*g);
    if (const json* list = field(j, "order"); list && list->is_array())
        for (const json& o : *list) r.order.push_back(order(o));
    return r;
}

}  // namespace wok::LevelRecordJson
