#pragma once

#include <string>
#include <vector>

#include "platform/display/Assets.h"

namespace wok {

// One broken rule of a shipped data file.
struct DataError {
    std::string file;
    int entry = 0;      // 1-based; 0 for the file as a whole
    std::string field;  // "" for the entry as a whole
    std::string message;
    std::string text() const;
};

// Checks the data files the start-up relies on against every rule the game
// reads them by.
namespace DataValidator {
std::vector<DataError> achievements(const std::string& text);
std::vector<DataError> shop(const std::string& text);
// Both shipped files, read from the resources.
std::vector<DataError> startupFiles(const Assets& assets);
}  // namespace DataValidator

}  // namespace wok
