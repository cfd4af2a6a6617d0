#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// mustard greens: raw, cooked and burnt layers of "ani/ing/sawi.png"; pulse peak 0.2.
class Sawi final : public LayeredIngredient {
public:
    explicit Sawi(IngredientContext& ctx)
        : LayeredIngredient(ctx, "sawi", LayeredLook::standard("sawi", 0.2)) {}
};

}  // namespace wok::ing
