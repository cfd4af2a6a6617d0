#pragma once

#include <string>
#include <vector>

namespace wok {

// One step of a recipe: ingredients go into the wok ("object") or the wok is
// stirred ("swipe").
struct RecipeStep {
    std::string type;               // "object" or "swipe"
    std::string value;              // object: the one id (when not a list); swipe: turns, "1" or "2"
    std::vector<std::string> list;  // object given as a group: any of these ids serves
    bool isList = false;
    int direct = 0;                 // swipe only: 1 clockwise

    bool isObject() const { return type == "object"; }
    bool isSwipe() const { return type == "swipe"; }
    // The ids this step enables: the list, or the one id.
    std::vector<std::string> ids() const { return isList ? list : std::vector<std::string>{value}; }
    bool accepts(const std::string& id) const;
    // The turns a swipe step needs, read as a number.
    double turns() const;

    static RecipeStep object(std::string id);
    static RecipeStep group(std::vector<std::string> ids);
    static RecipeStep swipe(int turns);

    bool operator==(const RecipeStep&) const = default;
};

}  // namespace wok
