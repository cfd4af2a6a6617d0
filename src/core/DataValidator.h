#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
    static StartupTexts read(const Assets& assets);
};

// Checks the data files the start-up relies on against every rule the game
// reads them by.
namespace DataValidator {
std::vector<DataError> achievements(const std::string& text);
std::vector<DataError> shop(const std::string& text);
// The weekly challenge file: an array with an entry for every week slot 1..9.
std::vector<DataError> challenge(const std::string& text);
// One entry of the challenge file (entry: its 1-based slot) against what a run
// needs: 3-6 orders of fried rice, each with pickle and cracker, no fried egg,
// at most one extra wish and no side dish; an unguided fried-rice guide.
std::vector<DataError> challengeEntry(const nlohmann::json& entry, int slot);
// The player's records as the backend hands them back, before they replace
// the saved record: the nine keys of a full upload, each well formed.
std::vector<DataError> serverRecords(const std::map<std::string, std::string>& records);
// Every shipped file, as read at start.
std::vector<DataError> startupFiles(const StartupTexts& texts);
// Every shipped file, read from the resources.
std::vector<DataError> startupFiles(const Assets& assets);
}  // namespace DataValidator

}  // namespace wok
