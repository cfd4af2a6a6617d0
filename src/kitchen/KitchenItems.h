/*
 * Small lookups over the ingredient catalogue and the side dish table that sort ids into kinds for
 * the kitchen.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "core/SideDishes.h"

namespace wok {

// What a dish start and the finish switch off.
inline constexpr std::initializer_list<const char*> kCookItems = {
    "ayam", "lamb", "sawi",   "sosis", "baso",  "pete",  "leek", "kol",
    "egg",  "rice", "noodle", "oil",   "water", "spice", "chili"};

inline bool isOwnable(const std::string& id) {
    // An id the catalogue does not know is not ownable, rather than an error.
    const IngredientEntry* e = findIngredient(id);
    return e && isOwnedIngredient(*e);
}
inline bool isBottle(const std::string& id) {
    return hasRole(id, IngredientRole::liquid) || hasRole(id, IngredientRole::sauce);
}
inline bool isGarnish(const std::string& id) { return hasRole(id, IngredientRole::garnish); }
// Asks the side dish table, not the role. Ingredients.cpp has a local function of the same name
// that asks the role, so including this header there would make its calls ambiguous.
inline bool isSideDish(const std::string& id) { return findSideDish(id) != nullptr; }
inline bool contains(const std::vector<std::string>& v, const std::string& id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

}  // namespace wok
