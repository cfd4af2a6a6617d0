#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// The base of the dish (rice or noodles), one sheet per layer. The cooked
// layer only tints (to 0.1) until soy browns it.
class BaseIngredient : public LayeredIngredient {
public:
    BaseIngredient(IngredientContext& ctx, const std::string& kindId, const std::string& sheetPrefix);

    void setSoy() override;
    void ready() override;
    void free() override;
};

}  // namespace wok::ing
