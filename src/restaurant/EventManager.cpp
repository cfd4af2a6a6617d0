/*
 * Answers questions asked about a level from its numbers and from what the player owns. The tip
 * depends on its two arguments alone, while the other answers read the shared state through
 * references and so follow the level at the moment of the call.
 */
#include "restaurant/EventManager.h"

#include "core/GameData.h"
#include "core/LevelRules.h"
#include "core/SharedVars.h"
#include "core/SideDishes.h"

namespace wok {

std::optional<std::string> EventManager::autoHint(int stage, int level) {
    if (stage != 1) return std::nullopt;
    switch (level) {
        case 2:
            return "Some customers like spicy food, but some don't. Pay attention to the customers' orders.";
        case 3: return "Some customers like extra eggs.\nPay attention to the customers' orders.";
        case 4: return "Fried Egg is for extra price.\nPay attention to the customers' orders.";
        case 5: return "Stink bean,\nsome customers love it.\nPay attention to the customers' orders.";
        case 6:
            return "Some customers don't like crackers or/and pickles. Pay attention to the customers' "
                   "orders.";
        case 7: return "You can access the Shop at Stage Selection Menu.";
        case 8:
            return "Feels wrong in your cooking step? You can start over, just tap the reset button at left "
                   "top in "
                   "Cooking View.";
        case 9: return "Cook quickly, don't let the customers lose their patience.";
        // Level 1 and levels past 9 end here, and Game::init then opens no popup.
        default: return std::nullopt;
    }
}

bool EventManager::autoShop() const {
    // The first entry for the level decides: a count of 0 gives true, another count false, and
    // later entries for that level are not reached.
    for (const auto& d : kSideDishes)
        if (d.level == vars_.level) return data_.getIngredient(d.id) == 0;
    return false;
}

bool EventManager::friedEgg() const { return wok::friedEgg(vars_.is_freecook, vars_.stage, vars_.level); }

}  // namespace wok
