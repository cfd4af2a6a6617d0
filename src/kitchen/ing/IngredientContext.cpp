/*
 * Constructs the shared context; its Living base exists before tags asks for lifeToken().
 */
#include "kitchen/ing/IngredientContext.h"

#include "platform/loop/Engine.h"

namespace wok::ing {

IngredientContext::IngredientContext(Engine& e, DishRecord& d)
    : engine(e), dish(d), tags(e.tweens(), lifeToken()) {}

}  // namespace wok::ing
