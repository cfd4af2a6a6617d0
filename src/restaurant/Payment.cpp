/*
 * Prices a plate against the order and rolls the luck on the tip. evaluatePlate() starts from full
 * pay and takes away the parts the plate got wrong, while the base price is paid even for a wrong
 * dish. One mistake of any kind costs the whole tip.
 */
#include "restaurant/Payment.h"

#include <algorithm>

#include "core/Random.h"

namespace wok {

PlateResult evaluatePlate(const DishRecord& plate, const OrderRecord& order) {
    double price = order.price, dishPay = order.dish_price, eggBonus = 0;
    double friedEggPay = order.fried_egg ? order.fried_egg_price : 0;
    PlateResult r;
    r.tip = order.tip;
    // Touches only the tip and the perfect flag, so it may run several times; a check that also
    // costs pay zeroes its own part.
    auto fail = [&r] {
        r.tip = 0;
        r.perfect = false;
    };
    if (plate.pickle != order.pickle) fail();
    if (plate.cracker != order.cracker) fail();
    if (plate.fried_egg != order.fried_egg) {
        fail();
        // Matters when an ordered egg is missing; for an egg nobody ordered this is already 0, and
        // only the tip is lost.
        friedEggPay = 0;
    }
    if (order.id != plate.base_order) {
        fail();
        dishPay = 0;
    } else {
        std::string side, extra;
        const auto& add = order.add;
        // Two additions are told apart by position, the side dish first and the extra second; a
        // single one is told apart by its name.
        if (add.size() >= 2) {
            side = add[0];
            extra = add[1];
        } else if (add.size() == 1) {
            if (add[0] == "double_chili" || add[0] == "no_chili") {
                extra = add[0];
            } else if (add[0] == "double_egg") {
                extra = add[0];
                // Moves one coin from the dish price to the egg bonus. A dish price of 3 still
                // pays 2 + 1 with two eggs, but only 2 without them. With two additions nothing is
                // moved, and a wrong egg count costs just the tip.
                dishPay -= 1;
                eggBonus = 1;
            } else {
                side = add[0];
            }
        }
        if (!side.empty()) {
            const bool in = std::find(plate.ingredients.begin(), plate.ingredients.end(), side) !=
                            plate.ingredients.end();
            // The side dish must be there exactly once: a doubled one loses the dish price just
            // like a missing one.
            if (!plate.use_dish || !in || plate.double_dish) {
                fail();
                dishPay = 0;
            }
        } else if (plate.use_dish) {
            fail();
        }
        if (extra == "double_egg") {
            if (plate.n_egg != 2) {
                fail();
                eggBonus = 0;
            }
        } else if (extra == "double_chili") {
            if (plate.n_chili != 2) fail();
        } else if (extra == "no_chili") {
            if (plate.n_chili != 0) fail();
        } else if (plate.n_egg == 2 || plate.n_chili == 2 || plate.n_chili == 0) {
            // With no extra ordered, a doubled egg, doubled chili or absent chili counts as a
            // mistake.
            fail();
        }
    }
    r.pay = price + dishPay + eggBonus + friedEggPay;
    return r;
}

double rollTipBonus(double tip, double tipConst, Random& random) {
    int top = 0;
    // Both constants are exact in binary, so comparing with == works for them. For other values no
    // random number is drawn.
    if (tipConst == 0.5) top = 2;
    else if (tipConst == 0.25) top = 4;
    if (top == 0) return tip;
    return random.range(1, top) == 1 ? tip * 2 : tip;
}

}  // namespace wok
