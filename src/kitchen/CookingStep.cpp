/*
 * Builds the step lists of the dishes and walks a cursor through them. A list mixes items to drop
 * into the wok with stirs of a given number of turns. Each recipe method puts the cursor back to
 * 0, so the nextStep that follows hands out position 1. DishFlow picks the recipe first and then
 * asks for its steps one by one.
 */
#include "kitchen/CookingStep.h"

#include <algorithm>
#include <initializer_list>

#include "core/Catalogue.h"

namespace wok {

// A group takes its ids in any order, so {spice, chili} accepts chili first; a step that is not an
// object accepts nothing.
bool RecipeStep::accepts(const std::string& id) const {
    if (!isObject()) return false;
    if (!isList) return value == id;
    return std::find(list.begin(), list.end(), id) != list.end();
}

RecipeStep RecipeStep::object(std::string id) {
    RecipeStep s;
    s.value = std::move(id);
    return s;
}

RecipeStep RecipeStep::group(std::vector<std::string> ids) {
    RecipeStep s;
    s.list = std::move(ids);
    s.isList = true;
    return s;
}

RecipeStep RecipeStep::swipe(int turns) {
    RecipeStep s;
    s.type = StepType::swipe;
    s.turns = turns;
    s.direct = 1;
    return s;
}

namespace {

using S = RecipeStep;

// The vegetables and side dishes, in drawer order.
std::vector<std::string> ownedIngredients() {
    std::vector<std::string> ids;
    for (const auto& e : kIngredients)
        if (isOwnedIngredient(e)) ids.emplace_back(e.id);
    return ids;
}

// oil, stir, spice, chili, stir, egg, stir: the start both guided dishes share.
std::vector<RecipeStep> guidedStart() {
    return {S::object("oil"), S::swipe(1),      S::object("spice"), S::object("chili"),
            S::swipe(1),      S::object("egg"), S::swipe(2)};
}

// A guided dish: the shared start, the dish's own `middle`, then the side
// dish `dish` (none when empty) with a turn, and soy with two.
std::vector<RecipeStep> guided(std::initializer_list<RecipeStep> middle, const std::string& dish) {
    std::vector<RecipeStep> steps = guidedStart();
    steps.insert(steps.end(), middle);
    if (!dish.empty()) {
        steps.push_back(S::object(dish));
        steps.push_back(S::swipe(1));
    }
    steps.push_back(S::object("soy"));
    steps.push_back(S::swipe(2));
    return steps;
}

}  // namespace

// Comes to 14 steps: 7 shared, 5 of its own and 2 for soy. A side dish adds itself and a stir,
// which makes 16.
void CookingStep::friedRice(const std::string& dish) {
    steps_ = guided({S::object("rice"), S::swipe(2), S::object("leek"), S::object("kol"), S::swipe(1)}, dish);
    idx_ = 0;
}

void CookingStep::mieTektek(const std::string& dish) {
    steps_ = guided({S::object("water"), S::object("noodle"), S::swipe(2), S::object("sawi"),
                     S::object("leek"), S::object("kol"), S::swipe(1)},
                    dish);
    idx_ = 0;
}

void CookingStep::friedEgg() {
    steps_ = {S::object("oil"), S::swipe(1), S::object("egg"), S::swipe(2)};
    idx_ = 0;
}

void CookingStep::defaultRecipe(const std::string& /*dish*/, int stage) {
    // Reset ahead of the switch, so a stage that returns early still starts the kept list from its
    // first step.
    idx_ = 0;
    std::vector<std::string> base;
    switch (stage) {
        case 1: base = {"rice"}; break;
        case 2: base = {"water", "noodle"}; break;
        case 3: base = {"rice", "water", "noodle"}; break;
        default: return;
    }
    // The positions must match the values of OpenStep, which DishFlow jumps to: the egg is fifth,
    // so afterEgg is 5 and the next step is its stir at 6. Adding or moving a step here means
    // changing that enum too.
    steps_ = {S::object("oil"), S::swipe(1),      S::group({"spice", "chili"}),
              S::swipe(1),      S::object("egg"), S::swipe(2),
              S::group(base),   S::swipe(2),      S::group(ownedIngredients()),
              S::swipe(2),      S::object("soy"), S::swipe(2)};
}

std::optional<RecipeStep> CookingStep::nextStep() {
    ++idx_;
    // The cursor counts from 1 and the vector from 0: with 4 steps, cursor 4 gives steps_[3] and
    // cursor 5 gives nothing. The lower bound covers a cursor that setIDX made negative.
    if (idx_ < 1 || idx_ > int(steps_.size())) return std::nullopt;
    return steps_[idx_ - 1];
}

}  // namespace wok
