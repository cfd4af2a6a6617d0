#pragma once

#include "kitchen/ing/Ingredient.h"

namespace wok::ing {

// Chili on the spice's sheet: a main and a burnt layer, no pulse of its own.
class Chili final : public PulsingIngredient {
public:
    explicit Chili(IngredientContext& ctx) : PulsingIngredient(ctx, "chili") {}

    void create() override;
    void start() override;
    void stir() override;
    void over() override;
    void free() override;
};

}  // namespace wok::ing
