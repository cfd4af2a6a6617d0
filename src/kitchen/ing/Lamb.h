#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// lamb: raw, cooked and burnt layers of "ani/ing/lamb.png"; pulse peak 0.4.
class Lamb final : public LayeredIngredient {
public:
    explicit Lamb(IngredientContext& ctx)
        : LayeredIngredient(ctx, "lamb", LayeredLook::standard("lamb", 0.4)) {}
};

}  // namespace wok::ing
