#pragma once

#include "kitchen/ing/BaseIngredient.h"

namespace wok::ing {

// Rice: the fried-rice base on "ani/ing/rice_1..3.png".
class Rice final : public BaseIngredient {
public:
    explicit Rice(IngredientContext& ctx) : BaseIngredient(ctx, "rice", "rice") {}
};

}  // namespace wok::ing
