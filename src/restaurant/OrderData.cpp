/*
 * Reads one level from its stage file and shuffles the late part of its order list. load() checks
 * the file, the level number and the order count in turn and returns the first problem as a
 * DataError, so shuffle() runs only on a record that passed.
 */
#include "restaurant/OrderData.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LevelRecordJson.h"
#include "core/StageValidator.h"
#include "core/Utils.h"
#include "platform/json/CappedJson.h"

namespace wok {

std::string OrderData::file(int stage) { return stageFile(stage); }

LevelLoad OrderData::load(int stage, int level) const {
    level = std::min(level, kLevels);
    const std::string name = file(stage);
    auto fail = [&](int entry, std::string field, std::string message) {
        return LevelLoad{{}, DataError{name, entry, std::move(field), std::move(message)}};
    };
    const auto text = assets_.readText(name);
    if (!text) return fail(0, "", "missing");
    const auto j = parseJsonCapped(*text);
    if (!j.is_array()) return fail(0, "", "not a JSON array");
    // Errors about the whole file carry entry 0, and those about a level carry its 1-based number.
    if (level < 1 || static_cast<size_t>(level) > j.size()) return fail(level, "", "no such level");
    LevelRecord record = LevelRecordJson::level(j[level - 1]);
    if (record.order.size() < static_cast<size_t>(std::max(record.customer, 0)))
        return fail(level, "order", "fewer orders than customers");
    // shuffle() would pass over such a value silently, so it is reported here.
    if (record.random_start && *record.random_start < 1) return fail(level, "random_start", "below 1");
    shuffle(record, random_);
    return {std::move(record), std::nullopt};
}

void OrderData::shuffle(LevelRecord& record, Random& random) {
    if (!record.random_start) return;
    const int s = *record.random_start;
    const int n = std::min<int>(record.customer, static_cast<int>(record.order.size()));
    if (s < 1 || s > n) return;
    // Draws as many numbers as there are positions from s to n. With s = 3, n = 5 and a draw of 5,
    // 3, 4, position 3 gets order 5, position 4 gets order 3 and position 5 gets order 4.
    const std::vector<int> drawn = Utils::getNumsRandom(random, s, n, n - s + 1);
    // Writing goes to a copy so that each read sees the original list; in place, an order already
    // overwritten would be lost and another doubled.
    std::vector<OrderRecord> copy = record.order;
    for (size_t i = 0; i < drawn.size(); ++i) copy[s - 1 + i] = record.order[drawn[i] - 1];
    record.order = std::move(copy);
}

}  // namespace wok
