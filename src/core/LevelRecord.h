#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wok {

// One customer's order, typed from its data entry. Flags are set only by the
// exact text "true"; a fried egg is wanted unless the price is exactly "0".
struct OrderRecord {
    std::string id;  // a base id: "fried_rice" or "mie_tektek"
    double price = 0;
    double dish_price = 0;
    double fried_egg_price = 0;  // the fried egg's price when one is wanted
    bool fried_egg = false;      // a fried egg is wanted
    double tip = 0;
    bool pickle = false;
    bool cracker = false;
    std::vector<std::string>
        add;              // 0-2 wishes: a side dish id, then "double_chili", "double_egg" or "no_chili"
    double patience = 0;  // seconds
};

// The guided cooks that open a level.
struct GuideRecord {
    bool show = false;
    int repeat = 0;
    bool fried_egg = false;
    std::string base = "fried_rice";
    std::string dish;  // a side dish id or ""
};

// One level of a stage file, one week's challenge entry, or free cook's empty record.
struct LevelRecord {
    int customer = 0;
    int queque = 0;
    double delay = 0;  // ms between arrivals
    double max_coin = 0;
    std::optional<int> random_start;
    GuideRecord guide;
    std::vector<OrderRecord> order;
};

}  // namespace wok
