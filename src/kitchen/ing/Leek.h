#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// leeks: raw, cooked and burnt layers of "ani/ing/leek.png"; pulse peak 0.2.
class Leek final : public LayeredIngredient {
public:
    explicit Leek(IngredientContext& ctx)
        : LayeredIngredient(ctx, "leek", LayeredLook::standard("leek", 0.2)) {}
};

}  // namespace wok::ing
