#pragma once

#include <functional>
#include <utility>

#include "core/StageCost.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

struct MenuContext;

// Buying a stage on the map: a question with the price and, on a yes, the stage opened, the
// price paid, the data saved and the changed records written. A balance short of the price,
// also one that fell short while the question was up, is told instead.
class StageUnlock : public Living {
public:
    static constexpr double kShortAfterMs = 200;  // the shortfall's popup after the question closes

    // `opened` runs once a stage has been bought.
    StageUnlock(MenuContext& ctx, std::function<void()> opened) : ctx_(ctx), opened_(std::move(opened)) {}

    // Asks to unlock stage n for `price`; the popup opens in `view` when it has no place yet.
    void ask(Group& view, int n, const StageCostRecord& price);

private:
    void tellShort(Group* view, int n);

    MenuContext& ctx_;
    std::function<void()> opened_;
};

}  // namespace wok
