/*
 * Pins down which hints, shop visits and fried egg permissions belong to which stage and level.
 * The hint is a static lookup from its two arguments. The shop and egg answers take no arguments:
 * they come from the SharedVars and GameData the manager was built on, so the tests change those
 * two before each question.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/SharedVars.h"
#include "platform/display/Assets.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"
#include "restaurant/EventManager.h"

using namespace wok;

TEST(RestaurantEventManager, TheTipsOfStageOne) {
    struct Case {
        int stage, level;
        const char* text;  // nullptr: no tip
    };
    const Case cases[] = {
        {1, 1, nullptr},
        {1, 2, "Some customers like spicy food, but some don't. Pay attention to the customers' orders."},
        {1, 3, "Some customers like extra eggs.\nPay attention to the customers' orders."},
        {1, 4, "Fried Egg is for extra price.\nPay attention to the customers' orders."},
        {1, 5, "Stink bean,\nsome customers love it.\nPay attention to the customers' orders."},
        {1, 6, "Some customers don't like crackers or/and pickles. Pay attention to the customers' orders."},
        {1, 7, "You can access the Shop at Stage Selection Menu."},
        {1, 8,
         "Feels wrong in your cooking step? You can start over, just tap the reset button at left top in "
         "Cooking View."},
        {1, 9, "Cook quickly, don't let the customers lose their patience."},
        {1, 10, nullptr},
        {2, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + "-" + std::to_string(c.level));
        const auto tip = EventManager::autoHint(c.stage, c.level);
        // No tip means an empty optional, not an empty text. In the other branch `value_or` turns
        // a missing tip into a plain mismatch instead of reading an empty optional.
        if (!c.text) EXPECT_FALSE(tip);
        else EXPECT_EQ(tip.value_or(""), c.text);
    }
}

TEST(RestaurantEventManager, ShopFirstLevelsAndTheFriedEgg) {
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    Assets assets(WOKAROO_RES_DIR);
    SharedVars vars;
    GameData data(store, creds, assets, vars);
    data.init();
    EventManager events(vars, data);
    struct Shop {
        int stage, level;
        const char* owned;
        bool shopFirst;
    };
    // Owning the ingredient cancels the visit: level 2-5 sends the player to the shop until pete
    // is owned, and 1-16 until lamb is.
    const Shop shops[] = {{2, 5, "", true},  {2, 5, "pete", false}, {2, 6, "", false},
                          {1, 7, "", true},  {3, 10, "", true},     {1, 13, "", true},
                          {1, 16, "", true}, {1, 16, "lamb", false}};
    for (const Shop& s : shops) {
        SCOPED_TRACE(std::to_string(s.stage) + "-" + std::to_string(s.level) + " " + s.owned);
        // Writes all five ingredients on every row, so that nothing owned in an earlier row
        // carries over. The std::string makes this a comparison of texts, not of pointers.
        for (const char* d : {"pete", "ayam", "sosis", "baso", "lamb"})
            data.updateIngredient(d, std::string(s.owned) == d);
        vars.stage = s.stage;
        vars.level = s.level;
        EXPECT_EQ(events.autoShop(), s.shopFirst);
    }
    struct Egg {
        bool freecook;
        int stage, level;
        bool can;
    };
    // The egg starts at level 1-4. 2-1 has it too, so the level number alone doesn't decide, and
    // free cooking allows it even at 1-1.
    for (const Egg& e :
         {Egg{false, 1, 3, false}, Egg{false, 1, 4, true}, Egg{false, 2, 1, true}, Egg{true, 1, 1, true}}) {
        vars.is_freecook = e.freecook;
        vars.stage = e.stage;
        vars.level = e.level;
        EXPECT_EQ(events.friedEgg(), e.can);
    }
}
