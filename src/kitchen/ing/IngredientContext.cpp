#include "kitchen/ing/IngredientContext.h"

#include "platform/loop/Engine.h"

namespace wok::ing {

IngredientContext::IngredientContext(Engine& e, DishRecord& d) : engine(e), dish(d), tags(e.tweens()) {}

void IngredientContext::report(const std::string& problem) {
    if (problems_.insert(problem).second && onProblem) onProblem(problem);
}

}  // namespace wok::ing
