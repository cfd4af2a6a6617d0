#pragma once

#include <string>

#include "core/KitchenPort.h"
#include "platform/scene/SceneManager.h"

namespace wok {

// The kitchen as the restaurant reaches it: every call goes to the scene
// "Cooking" by name, found anew each time, and does nothing while it is not
// loaded (the restaurant is built first and tested without it).
class KitchenLink final : public KitchenPort {
public:
    static constexpr const char* kScene = "Cooking";

    explicit KitchenLink(const SceneManager& scenes) : scenes_(scenes) {}

    KitchenPort* get() const { return scenes_.get<KitchenPort>(kScene); }

    void newDish(const std::string& base, bool friedEgg, const std::string& dish, bool guided) override {
        if (auto* k = get()) k->newDish(base, friedEgg, dish, guided);
    }
    void changeView(bool served) override {
        if (auto* k = get()) k->changeView(served);
    }
    void addMiniOrder(const OrderRecord& order, int slot, bool noBar) override {
        if (auto* k = get()) k->addMiniOrder(order, slot, noBar);
    }
    void updateBar(int slot, double ratio) override {
        if (auto* k = get()) k->updateBar(slot, ratio);
    }
    void delMiniOrder() override {
        if (auto* k = get()) k->delMiniOrder();
    }
    void resetMiniMap() override {
        if (auto* k = get()) k->resetMiniMap();
    }
    void resetServeGroup() override {
        if (auto* k = get()) k->resetServeGroup();
    }
    void resetDragObject() override {
        if (auto* k = get()) k->resetDragObject();
    }
    void removeEffect() override {
        if (auto* k = get()) k->removeEffect();
    }
    void stopTimer() override {
        if (auto* k = get()) k->stopTimer();
    }
    void pauseTimer() override {
        if (auto* k = get()) k->pauseTimer();
    }
    void resumeTimer() override {
        if (auto* k = get()) k->resumeTimer();
    }
    void challengeNextCook(bool correct) override {
        if (auto* k = get()) k->challengeNextCook(correct);
    }
    double challengeCompleted() override {
        auto* k = get();
        return k ? k->challengeCompleted() : 0;
    }

private:
    const SceneManager& scenes_;
};

}  // namespace wok
