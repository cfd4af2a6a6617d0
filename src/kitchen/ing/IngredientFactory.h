#pragma once

#include <memory>
#include <string>

#include "kitchen/ing/Ingredient.h"

namespace wok::ing {

// A fresh item of the kind "ing.<id>"; nothing for an id the wok does not take.
std::unique_ptr<Ingredient> makeIngredient(const std::string& id, IngredientContext& ctx);

}  // namespace wok::ing
