#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace wok {

// The layers a plated dish shows above its base, bottom first. The kitchen's plate, the cart's
// plate and the shared picture stack them alike.
inline constexpr std::array<const char*, 8> kServeLayers{"ayam", "lamb", "baso", "sosis",
                                                         "pete", "sawi", "kol",  "leek"};

// The serve layers the dish holds, bottom first, whatever order they went into the wok.
inline std::vector<std::string> servedLayers(const std::vector<std::string>& ingredients) {
    std::vector<std::string> out;
    for (const char* id : kServeLayers)
        if (std::find(ingredients.begin(), ingredients.end(), id) != ingredients.end()) out.emplace_back(id);
    return out;
}

}  // namespace wok
