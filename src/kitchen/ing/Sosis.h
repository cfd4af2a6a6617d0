#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// sausage: raw, cooked and burnt layers of "ani/ing/sosis.png"; pulse peak 0.2.
class Sosis final : public LayeredIngredient {
public:
    explicit Sosis(IngredientContext& ctx)
        : LayeredIngredient(ctx, "sosis", LayeredLook::standard("sosis", 0.2)) {}
};

}  // namespace wok::ing
