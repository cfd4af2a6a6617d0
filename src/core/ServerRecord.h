#pragma once

#include <string>

namespace wok {

// One named text value of the player's data on the backend.
struct ServerRecord {
    std::string Key;
    std::string Value;
};

}  // namespace wok
