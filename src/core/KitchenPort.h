#pragma once

#include <string>

#include "core/LevelRecord.h"

namespace wok {

// What the restaurant asks of the kitchen scene. Cooking implements it; the
// restaurant is tested against a recording stand-in.
class KitchenPort {
public:
    virtual ~KitchenPort() = default;
    // Starts a dish: base is a base id or "default" (the open recipe).
    virtual void newDish(const std::string& base, bool friedEgg, const std::string& dish, bool guided) = 0;
    // The player enters the kitchen; served: a plate was handed over since the last visit.
    virtual void changeView(bool served) = 0;
    // Order cards, slot 1 to 6.
    virtual void addMiniOrder(const OrderRecord& order, int slot, bool noBar) = 0;
    virtual void updateBar(int slot, double ratio) = 0;
    virtual void delMiniOrder() = 0;
    virtual void resetMiniMap() = 0;
    // Clears the kitchen's plate.
    virtual void resetServeGroup() = 0;
    // Ends a drag in progress.
    virtual void resetDragObject() = 0;
    // The smoke dies down and the fire goes out.
    virtual void removeEffect() = 0;
    // The burn timer.
    virtual void stopTimer() = 0;
    virtual void pauseTimer() = 0;
    virtual void resumeTimer() = 0;
    // Challenge runs: the verdict of the plate just judged, and the run's time in ms.
    virtual void challengeNextCook(bool correct) = 0;
    virtual double challengeCompleted() = 0;
};

}  // namespace wok
