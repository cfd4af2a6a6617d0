#pragma once

#include "kitchen/Cooking.h"

namespace wok {

// A second kitchen scene, kept beside Cooking and never registered by the
// app: the same kitchen with its own desk cap, plate place, share login and
// share panel, and the hint's tutorial step also in free cook.
class Cooking_bak final : public Cooking {
public:
    Cooking_bak(Engine& engine, SharedVars& vars, GameData& data, AudioManager& audio, Random& random,
                RestaurantPort& game, KitchenPlatform platform)
        : Cooking(engine, vars, data, audio, random, game, platform, KitchenVariant::unloaded()) {}
};

}  // namespace wok
