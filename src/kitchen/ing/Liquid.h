#pragma once

#include <functional>

#include "kitchen/ing/Ingredient.h"

namespace wok::ing {

// The one-layer kinds poured into the wok: oil, water and soy.
class Liquid : public Ingredient {
public:
    using Ingredient::Ingredient;

protected:
    // Restarts the stir counter and plays the pour ("anim_1") with `onEvent`
    // on the layer's events, silent once the wok's shared state is gone.
    void pour(std::function<void(Sprite&, const SpriteEvent&)> onEvent);
    // Shows the counter's frame and steps the counter, up to `cap`.
    void stepCapped(int cap);
};

}  // namespace wok::ing
