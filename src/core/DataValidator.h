#pragma once

#include <array>
#include <optional>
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

// The text of each shipped data file the start-up relies on; nullopt when the
// file is missing.
struct StartupTexts {
    std::optional<std::string> achievements;  // GameData::kAchievementsFile
    std::optional<std::string> shop;          // ShopData::kFile
    std::array<std::optional<std::string>, 3> stages;  // stageFile(1..3)
    std::optional<std::string> bonus;     // kBonusFile
    std::optional<std::string> coinCost;  // kCoinCostFile
    static StartupTexts read(const Assets& assets);
};

// Checks the data files the start-up relies on against every rule the game
// reads them by.
namespace DataValidator {
std::vector<DataError> achievements(const std::string& text);
std::vector<DataError> shop(const std::string& text);
// Nine or more entries of {type "coin"/"gem", whole value >= 1}.
std::vector<DataError> bonus(const std::string& text);
// Four or more packs of whole {value, price} >= 1, both rising, more coins per gem in bigger packs.
std::vector<DataError> coinCost(const std::string& text);
// Every shipped file, as read at start.
std::vector<DataError> startupFiles(const StartupTexts& texts);
// Every shipped file, read from the resources.
std::vector<DataError> startupFiles(const Assets& assets);
}  // namespace DataValidator

}  // namespace wok
