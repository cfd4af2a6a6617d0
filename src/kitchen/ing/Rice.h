#pragma once

#include "kitchen/ing/BaseIngredient.h"

namespace wok::ing {

// Rice: the fried-rice base, one sheet per layer (rice_1, rice_2, rice_3).
class Rice final : public BaseIngredient {
public:
    explicit Rice(IngredientContext& ctx) : BaseIngredient(ctx, "rice", "rice") {}
};

}  // namespace wok::ing
