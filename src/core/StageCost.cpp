/*
 * Reads the stage prices and judges them in one pass shared by two callers: parseStageCost() wants
 * the records and drops them on any error, while DataValidator::stageCost() wants only the error
 * list. The errors gathered in the Checker decide, not the returned vector.
 */
#include "core/StageCost.h"

#include <cmath>
#include <limits>

#include "core/DataChecker.h"
#include "core/StageValidator.h"

namespace wok {

using data_check::Checker;

namespace {

// Checks the file and collects the prices in the same pass.
std::vector<StageCostRecord> read(Checker& c, const std::string& text) {
    std::vector<StageCostRecord> out;
    const nlohmann::json j = data_check::parseArray(c, text);
    if (!c.errors.empty()) return out;
    // Entries beyond the stage count are accepted.
    if (j.size() < static_cast<size_t>(kStages))
        c.fail(0, "", "needs one entry per stage (" + std::to_string(kStages) + ")");
    for (size_t k = 0; k < j.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        const nlohmann::json& e = j[k];
        if (!e.is_object()) {
            c.fail(i, "", "not an object");
            // The skipped entry leaves no slot, but its error makes parseStageCost() discard the
            // list.
            continue;
        }
        StageCostRecord r;
        for (auto [field, dst] : {std::pair{"coin", &r.coin}, std::pair{"gem", &r.gem}}) {
            // The upper bound is 2147483647, so the cast below cannot overflow; 1.5 lies in range
            // and fails the whole number test.
            auto v = c.number(e, i, field, 0, static_cast<double>(std::numeric_limits<int32_t>::max()));
            if (!v) continue;
            if (std::floor(*v) != *v) c.fail(i, field, "not a whole number");
            else *dst = static_cast<int64_t>(*v);
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace

std::optional<std::vector<StageCostRecord>> parseStageCost(const std::string& text) {
    Checker c{kStageCostFile, {}};
    auto out = read(c, text);
    if (!c.errors.empty()) return std::nullopt;
    return out;
}

namespace DataValidator {
std::vector<DataError> stageCost(const std::string& text) {
    Checker c{kStageCostFile, {}};
    read(c, text);
    return c.errors;
}
}  // namespace DataValidator

}  // namespace wok
