#pragma once

#include "kitchen/ing/Ingredient.h"
#include "platform/timer/Timers.h"

namespace wok::ing {

// The egg: scrambled into the dish, or fried for the top of a plated dish
// (the dish record's is_egg_fried, read at each start, stir and stop).
class Egg final : public PulsingIngredient {
public:
    explicit Egg(IngredientContext& ctx) : PulsingIngredient(ctx, "egg") {}
    ~Egg() override;

    void create() override;
    void start() override;
    void stir() override;
    void stop() override;
    void over() override;
    void free() override;

private:
    bool frying() const;
    void cancelTimer();
    TimerHandle settle_;
};

}  // namespace wok::ing
