#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// cabbage: raw, cooked and burnt layers of "ani/ing/kol.png"; pulse peak 0.4.
class Kol final : public LayeredIngredient {
public:
    explicit Kol(IngredientContext& ctx) : LayeredIngredient(ctx, "kol", LayeredLook::standard("kol", 0.4)) {}
};

}  // namespace wok::ing
