#pragma once

#include "kitchen/ing/Liquid.h"

namespace wok::ing {

// Soy sauce: poured, rests at alpha 0.4, and fades out at the first stir
// signal, which also lets the base's browning run.
class Soy final : public Liquid {
public:
    explicit Soy(IngredientContext& ctx) : Liquid(ctx, "soy") {}
    void create() override;
    void start() override;
    void stir() override;
    void free() override;
};

}  // namespace wok::ing
