#pragma once

#include <string>
#include <vector>

namespace wok {

// The plate the kitchen hands to the restaurant and the challenge judge.
struct DishRecord {
    std::string base_order;  // "fried_rice", "mie_tektek", "default" (open recipe, no base yet) or ""
    std::string dish;        // the guided cook's side dish, "" otherwise
    std::vector<std::string> ingredients;  // ingredient ids in the order they went into the wok
    int n_egg = 0;                         // 0, 1 or 2
    int n_chili = 0;                       // 0, 1 or 2
    bool use_dish = false;
    bool double_dish = false;
    bool cracker = false;
    bool pickle = false;
    bool fried_egg = false;
    bool is_egg_fried = false;

    // The plate handed over: its contents go; the side dish, the double dish and the
    // fried egg stay for the next cook.
    void clearServed() {
        ingredients.clear();
        base_order.clear();
        pickle = cracker = false;
        n_egg = n_chili = 0;
        use_dish = false;
    }
};

// The tutorial's steps, in the order a new player meets them.
enum class GuideStep {
    none = 0,
    firstOrder = 1,  // at the cart: the first customer's order
    pourOil = 2,     // the oil into the wok
    plateDish = 3,   // the finished dish onto the plate
    garnish = 4,     // both garnishes onto the plate
    serve = 5,       // back to the cart with the dish
    hint = 6,        // the hint button, on the second level
};

// The variables every scene shares, with their start values.
struct SharedVars {
    // levels
    int stage = 1;
    int level = 1;
    // modes: never both true
    bool is_freecook = false;
    bool is_challenge = false;
    // level state
    bool in_game = false;
    bool in_result = false;
    bool is_pause = false;
    bool is_game_over = false;
    // tutorial
    GuideStep guide_step = GuideStep::none;
    bool guide_active = false;
    bool cook_hint = false;
    // alerts and adverts
    bool new_achieve = false;
    bool no_ads = false;
    // computed at start from the equipment owned
    double patience_const = 0;
    double tip_const = 0;
    // the level's order of customer characters
    std::vector<int> char_ids;

    DishRecord dishRecord;
};

}  // namespace wok
