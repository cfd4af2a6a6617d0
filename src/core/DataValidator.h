#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/GameData.h"
#include "core/ShopData.h"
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
    std::optional<std::string> achievements;           // GameData::kAchievementsFile
    std::optional<std::string> shop;                   // ShopData::kFile
    std::array<std::optional<std::string>, 3> stages;  // stageFile(1..3)
    std::optional<std::string> stageCost;              // kStageCostFile
    std::optional<std::string> bonus;                  // kBonusFile
    std::optional<std::string> coinCost;               // kCoinCostFile
    static StartupTexts read(const Assets& assets);
};

// A data file read into typed records in the pass that checks it. An entry
// that breaks a rule is still read as far as it goes (a number that is not
// one reads as 0), and the broken rule is in `errors`.
template <class Record>
struct Parsed {
    bool decoded = false;  // the text is a JSON array
    std::vector<Record> records;
    std::vector<DataError> errors;
};

// The start-up's data files, read once.
struct StartupData {
    std::vector<AchievementDefinition> achievements;
    std::vector<ShopItemRecord> shop;
    std::vector<DataError> errors;
};

// Reads the data files the start-up relies on, checking every rule the game
// reads them by.
namespace DataValidator {
// Every entry with a text id, in file order.
Parsed<AchievementDefinition> readAchievements(const std::string& text);
// Every element with a text id, in file order; the rules cover elements 1-11.
Parsed<ShopItemRecord> readShop(const std::string& text);
std::vector<DataError> achievements(const std::string& text);
std::vector<DataError> shop(const std::string& text);
// Nine or more entries of {type "coin"/"gem", whole value >= 1}.
std::vector<DataError> bonus(const std::string& text);
// Four or more packs of whole {value, price} >= 1, both rising, more coins per gem in bigger packs.
std::vector<DataError> coinCost(const std::string& text);
// The weekly challenge file: an array with an entry for every week slot 1..9.
std::vector<DataError> challenge(const std::string& text);
// One entry of the challenge file (entry: its 1-based slot) against what a run
// needs: 3-6 orders of fried rice, each with pickle and cracker, no fried egg,
// at most one extra wish and no side dish; an unguided fried-rice guide.
std::vector<DataError> challengeEntry(const nlohmann::json& entry, int slot);
// The player's records as the backend hands them back, before they replace
// the saved record: the nine keys of a full upload, each well formed.
std::vector<DataError> serverRecords(const std::map<std::string, std::string>& records);
// Every shipped data file, as read at start.
StartupData startupData(const StartupTexts& texts);
std::vector<DataError> startupFiles(const StartupTexts& texts);
// Every shipped file, read from the resources: the data files and the effects.
StartupData readStartup(const Assets& assets);
std::vector<DataError> startupFiles(const Assets& assets);
}  // namespace DataValidator

}  // namespace wok
