#pragma once

#include "kitchen/ing/Ingredient.h"

namespace wok::ing {

// Chili on the spice's sheet: a main and a burnt layer, no pulse of its own.
class Chili final : public Ingredient {
public:
    explicit Chili(IngredientContext& ctx) : Ingredient(ctx, "chili") {}

    void create() override;
    void start() override;
    void stir() override;
    void stop() override;
    void over() override;
    void free() override;
    void pauseBlink() override;
};

}  // namespace wok::ing
