#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace wok {

// The data files write numbers as JSON numbers or as decimal texts ("0.25");
// both read the same. Anything else, and texts with trailing junk, read as nothing.
std::optional<double> jsonNumber(const nlohmann::json& j);

}  // namespace wok
