#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wok {

// One streak day's reward of "dat/bonus.json".
struct BonusRewardRecord {
    std::string type;  // "coin" or "gem"
    long long value = 0;
};

// One pack of "dat/coin_cost.json": coins for a price in gems.
struct CoinPackRecord {
    long long value = 0;
    long long price = 0;
};

inline constexpr const char* kBonusFile = "dat/bonus.json";
inline constexpr const char* kCoinCostFile = "dat/coin_cost.json";
inline constexpr int kBonusEntries = 9;
inline constexpr int kCoinPacks = 4;

// The typed entries of each file; nullopt when the text breaks a rule the
// game reads it by (DataValidator names the rule).
std::optional<std::vector<BonusRewardRecord>> parseBonusRewards(const std::string& text);
std::optional<std::vector<CoinPackRecord>> parseCoinPacks(const std::string& text);

}  // namespace wok
