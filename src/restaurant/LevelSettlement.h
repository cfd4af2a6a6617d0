#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ChallengeResultRecord.h"
#include "core/GameData.h"
#include "core/ResultRecord.h"

namespace wok {

// What a finished level brought, as the scene counted it.
struct LevelTally {
    int stage = 1;
    int level = 1;
    int nStars = 0;                     // stars lit on the top bar
    std::array<int, 3> stars{0, 0, 0};  // their flags
    // Hundredths of a coin: the dish factors have two decimals, so halves round exactly.
    long long coinsC = 0, payC = 0, tipC = 0;
    int served = 0;
    int inLevel = 0;  // customers in the level
};

// The player's saved standing the level is settled against.
struct LevelStanding {
    int64_t coins = 0;
    std::array<int, 3> best{0, 0, 0};  // the level's saved star flags
    std::vector<int> states;           // the stage's level states: 0 locked, 1 open, 2 completed
};

// What the level end changes: the balance, a better star triple, the level
// states, the achievement counters raised, and the record the result shows.
struct LevelOutcome {
    ResultRecord result;
    int64_t earned = 0;                       // the level's coins and the star bonus
    std::optional<std::array<int, 3>> stars;  // saved as the level's new best
    std::vector<GameData::LocationChange> states;
    std::optional<int> starCount;   // the "star" counter's raise
    std::optional<int> stageCount;  // the "stage" counter's value
    bool passed() const { return result.passed(); }
};

// Bonus coins by the stars lit.
inline constexpr std::array<int, 4> kStarBonus{0, 3, 6, 10};

// The level's coins (rounded, halves up) and star bonus are always kept; the
// stars and states change only for a better result, or to complete a level
// passed before but left open.
LevelOutcome settle(const LevelTally& tally, const LevelStanding& standing);

// What a finished challenge run brought, and the player's stored row of the board.
struct ChallengeTally {
    int cooks = 0;      // dishes judged
    int orders = 0;     // the week's orders, every one cooked right
    int64_t time = 0;   // ms, this run
    int64_t board = 0;  // the board's value for the player (limit minus the best time); 0 for none
};

// The best time is this run's unless the board holds a faster one; a tie is a new best.
ChallengeResultRecord settleChallenge(const ChallengeTally& tally);

}  // namespace wok
