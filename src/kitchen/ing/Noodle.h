#pragma once

#include "kitchen/ing/BaseIngredient.h"

namespace wok::ing {

// Noodles: the fried-noodle base, one sheet per layer (mie_1, mie_2, mie_3).
class Noodle final : public BaseIngredient {
public:
    explicit Noodle(IngredientContext& ctx) : BaseIngredient(ctx, "noodle", "mie") {}
};

}  // namespace wok::ing
