#pragma once

#include "kitchen/ing/Ingredient.h"

namespace wok::ing {

// Oil: poured, then spread one frame per stir signal. It never burns.
class Oil final : public Ingredient {
public:
    explicit Oil(IngredientContext& ctx) : Ingredient(ctx, "oil") {}
    void create() override;
    void start() override;
    void stir() override;
};

}  // namespace wok::ing
