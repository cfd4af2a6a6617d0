#pragma once

#include <optional>
#include <string>

#include "core/DataValidator.h"
#include "core/LevelRecord.h"
#include "core/Random.h"
#include "platform/display/Assets.h"

namespace wok {

// A level read for play, or why it could not be read.
struct LevelLoad {
    LevelRecord record;  // empty when error is set
    std::optional<DataError> error;
    bool ok() const { return !error; }
};

// Reads one level of a stage file "dat/stage_<stage>.json" when a level
// starts, and shuffles its late orders.
class OrderData {
public:
    static constexpr int kLevels = 36;  // a higher level reads the last one
    static std::string file(int stage);

    OrderData(const Assets& assets, Random& random) : assets_(assets), random_(random) {}

    // The file is read afresh on every call, so every start draws a new
    // shuffle. A missing file or level, or orders the shuffle cannot reach,
    // give an error instead of a record.
    LevelLoad load(int stage, int level) const;

    // Positions random_start..customer (1-based) of the order list receive the
    // orders at the drawn positions, each once; the others keep theirs.
    static void shuffle(LevelRecord& record, Random& random);

private:
    const Assets& assets_;
    Random& random_;
};

}  // namespace wok
