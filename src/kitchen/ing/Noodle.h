#pragma once

#include "kitchen/ing/BaseIngredient.h"

namespace wok::ing {

// Noodles: the fried-noodle base on "ani/ing/mie_1..3.png".
class Noodle final : public BaseIngredient {
public:
    explicit Noodle(IngredientContext& ctx) : BaseIngredient(ctx, "noodle", "mie") {}
};

}  // namespace wok::ing
