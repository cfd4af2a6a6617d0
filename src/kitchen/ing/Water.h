#pragma once

#include "kitchen/ing/Liquid.h"

namespace wok::ing {

// Water: poured, boils up with stirring, settles when the stir ends, and
// boils away when the dish burns.
class Water final : public Liquid {
public:
    explicit Water(IngredientContext& ctx) : Liquid(ctx, "water") {}
    void create() override;
    void start() override;
    void stir() override;
    void stop() override;
    void over() override;
};

}  // namespace wok::ing
