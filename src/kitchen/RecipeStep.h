#pragma once

#include <string>
#include <vector>

namespace wok {

enum class StepType {
    object,  // ingredients go into the wok
    swipe,   // the wok is stirred
};

// One step of a recipe.
struct RecipeStep {
    StepType type = StepType::object;
    std::string value;              // object: the one id (when not a list)
    std::vector<std::string> list;  // object given as a group: any of these ids serves
    bool isList = false;
    int turns = 0;   // swipe only: the full turns the stir needs, 1 or 2
    int direct = 0;  // swipe only: 1 clockwise

    bool isObject() const { return type == StepType::object; }
    bool isSwipe() const { return type == StepType::swipe; }
    // The ids this step enables: the list, or the one id.
    std::vector<std::string> ids() const { return isList ? list : std::vector<std::string>{value}; }
    bool accepts(const std::string& id) const;

    static RecipeStep object(std::string id);
    static RecipeStep group(std::vector<std::string> ids);
    static RecipeStep swipe(int turns);

    bool operator==(const RecipeStep&) const = default;
};

}  // namespace wok
