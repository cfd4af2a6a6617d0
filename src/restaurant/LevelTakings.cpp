/*
 * Turns each served plate into a coin flight and adds its money to the level's totals. The totals
 * are kept in whole hundredths, and coinsC_ grows by the same amounts as payC_ and tipC_ together.
 * reset() clears the totals but leaves the flights, and endFlights() does the reverse.
 */
#include "restaurant/LevelTakings.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/GameData.h"
#include "core/SharedVars.h"
#include "core/ShopData.h"
#include "platform/loop/Engine.h"
#include "restaurant/Payment.h"

namespace wok {

void LevelTakings::take(Node& parent, Point from, Point target, double pay, double tip,
                        std::function<void()> afterCoins) {
    // Finished flights are dropped on the next take(), so one that is done stays in the list until
    // then.
    std::erase_if(flights_, [](const auto& f) { return f->done(); });
    auto coins = std::make_unique<Coins>(engine_, audio_, 1, pay, tip);
    Coins& flight = *coins;
    flights_.push_back(std::move(coins));
    flight.create(parent, from.x, from.y, target.x, target.y, std::move(afterCoins));

    // The flight above got the plain pay and tip; only the totals include the bonus and the roll.
    const double payB = applyDishBonus(pay);
    const double tipB = rollTipBonus(tip, vars_.tip_const, random_);
    // Rounding each plate to an integer keeps floating-point error from building up: a pay of 2.5
    // with a factor of 0.1 becomes 2.75 and adds 275.
    const long long payC = std::llround(payB * 100), tipC = std::llround(tipB * 100);
    payC_ += payC;
    tipC_ += tipC;
    ++served_;
    coinsC_ += payC + tipC;
}

double LevelTakings::applyDishBonus(double pay) const {
    const std::string& dish = vars_.dishRecord.dish;
    if (dish.empty()) return pay;
    const double f = shop_.getIngConst(dish, data_.getIngredient(dish));
    return pay + f * pay;
}

void LevelTakings::reset() {
    coinsC_ = payC_ = tipC_ = 0;
    served_ = 0;
}

void LevelTakings::endFlights() {
    // The tweens are stopped before the flights they belong to are destroyed.
    engine_.tweens().cancelTag(Coins::kTag);
    flights_.clear();
}

}  // namespace wok
