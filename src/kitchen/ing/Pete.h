#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// stink beans: raw, cooked and burnt layers of "ani/ing/pete.png"; pulse peak 0.4.
class Pete final : public LayeredIngredient {
public:
    explicit Pete(IngredientContext& ctx)
        : LayeredIngredient(ctx, "pete", LayeredLook::standard("pete", 0.4)) {}
};

}  // namespace wok::ing
