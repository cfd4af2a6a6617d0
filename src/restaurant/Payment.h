#pragma once

#include "core/LevelRecord.h"
#include "core/SharedVars.h"

namespace wok {

class Random;

// What a plate earns from the customer it is handed to.
struct PlateResult {
    double pay = 0;
    double tip = 0;
    bool perfect = true;
};

// Compares the plate with the order. The checks are independent, except that
// a wrong base skips the side dish and the extra.
PlateResult evaluatePlate(const DishRecord& plate, const OrderRecord& order);

// Doubles the tip on a draw of 1: from 1-2 at tipConst exactly 0.5, from 1-4
// at exactly 0.25; any other tipConst never doubles.
double rollTipBonus(double tip, double tipConst, Random& random);

}  // namespace wok
