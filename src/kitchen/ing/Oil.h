#pragma once

#include "kitchen/ing/Liquid.h"

namespace wok::ing {

// Oil: poured, then spread one frame per stir signal. It never burns.
class Oil final : public Liquid {
public:
    explicit Oil(IngredientContext& ctx) : Liquid(ctx, "oil") {}
    void create() override;
    void start() override;
    void stir() override;
};

}  // namespace wok::ing
