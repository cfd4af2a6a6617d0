#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/DataChecker.h"
#include "core/LevelRecord.h"

namespace wok::data_check {

inline constexpr int kMaxQueque = 6;  // standing positions at the cart
inline constexpr double kMaxPay =
    25;  // pay + tip of one order: its customer holds the slot while the coins fly

bool isBase(const std::string& id);

// The rules every level record keeps, a stage's level and a week's challenge
// entry alike: each field's form and range, at least `customer` orders, each
// order's wishes and pay, and a `max_coin` the customers can earn. Broken
// rules go to `c` under `entry`. Returns the record as the game reads it, or
// nullopt when the forms are broken.
std::optional<LevelRecord> levelRecord(Checker& c, const nlohmann::json& l, int entry);

}  // namespace wok::data_check
