#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// meatballs: raw, cooked and burnt layers of "ani/ing/baso.png"; pulse peak 0.2.
class Baso final : public LayeredIngredient {
public:
    explicit Baso(IngredientContext& ctx)
        : LayeredIngredient(ctx, "baso", LayeredLook::standard("baso", 0.2)) {}
};

}  // namespace wok::ing
