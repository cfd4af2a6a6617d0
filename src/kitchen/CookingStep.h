#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kitchen/RecipeStep.h"

namespace wok {

// Places in the open recipe, each named for the step handed out last: the next
// step is the one after it.
enum class OpenStep {
    afterSpice = 3,     // the spice and chili group; next its stir
    afterEgg = 5,       // next the egg's stir
    afterEggStir = 6,   // next the base group
    afterBase = 7,      // next the base's stir
    afterToppings = 9,  // the vegetables and side dishes; next their stir
    afterSoy = 11,      // next the last stir
};

// The recipe of the dish in the wok and a cursor into it. The cursor is 0
// before the first step; after nextStep it is the position of the step last
// handed out. The kitchen moves the cursor itself in the open recipe so that a
// group step can take its items in any order.
class CookingStep {
public:
    void friedRice(const std::string& dish);
    void mieTektek(const std::string& dish);
    void friedEgg();
    // The open recipe "default" (a C++ keyword, hence the name). `dish` is not
    // used; a stage other than 1, 2 or 3 keeps the step list as it was.
    void defaultRecipe(const std::string& dish, int stage);

    // Advances the cursor and hands out the step there; nothing once the cursor
    // has passed the last step (the cursor keeps growing).
    std::optional<RecipeStep> nextStep();
    int getIDX() const { return idx_; }
    void setIDX(int k) { idx_ = k; }
    // The open recipe's cursor moved to a named place.
    void jumpTo(OpenStep at) { idx_ = int(at); }
    // Back before the first step.
    void rewind() { idx_ = 0; }
    // Kept for the kitchen's step protocol; the cursor only moves by nextStep and setIDX.
    void increase() {}

    const std::vector<RecipeStep>& steps() const { return steps_; }

private:
    std::vector<RecipeStep> steps_;
    int idx_ = 0;
};

}  // namespace wok
