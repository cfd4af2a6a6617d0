#pragma once

#include "kitchen/ing/Ingredient.h"

namespace wok::ing {

// Soy sauce: poured, rests at alpha 0.4, and fades out at the first stir
// signal, which also lets the base's browning run.
class Soy final : public Ingredient {
public:
    explicit Soy(IngredientContext& ctx) : Ingredient(ctx, "soy") {}
    void create() override;
    void start() override;
    void stir() override;
    void free() override;
};

}  // namespace wok::ing
