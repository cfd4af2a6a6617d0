/*
 * Turns the reward and coin pack texts into typed records, or nullopt. Each parser lets
 * DataValidator judge the whole text first and parses it again only when no error came back, so
 * the reading loops can dereference without checks of their own.
 */
#include "core/RewardData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/DataValidator.h"
#include "core/JsonNumber.h"
#include "platform/json/CappedJson.h"

namespace wok {

namespace {

// The entries' whole numbers; each field name and the rule are checked by the validator.
std::optional<long long> whole(const nlohmann::json& e, const char* field) {
    if (!e.is_object() || !e.contains(field)) return std::nullopt;
    auto n = jsonNumber(e[field]);
    // Whole numbers from 1 to 1000000000 pass; 0 or 2.5 gives nullopt.
    if (!n || *n < 1 || *n > 1e9 || std::floor(*n) != *n) return std::nullopt;
    return static_cast<long long>(*n);
}

}  // namespace

std::optional<std::vector<BonusRewardRecord>> parseBonusRewards(const std::string& text) {
    if (!DataValidator::bonus(text).empty()) return std::nullopt;
    std::vector<BonusRewardRecord> out;
    for (const auto& e : parseJsonCapped(text))
        out.push_back({e["type"].get<std::string>(), *whole(e, "value")});
    return out;
}

std::optional<std::vector<CoinPackRecord>> parseCoinPacks(const std::string& text) {
    if (!DataValidator::coinCost(text).empty()) return std::nullopt;
    std::vector<CoinPackRecord> out;
    for (const auto& e : parseJsonCapped(text)) out.push_back({*whole(e, "value"), *whole(e, "price")});
    return out;
}

}  // namespace wok
