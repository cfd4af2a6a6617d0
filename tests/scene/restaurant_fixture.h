/*
 * Sets up what a Customer needs on a simulated host and puts recorders in place of the two scenes
 * it talks to. Calls made through ctx end up as text in kitchen.calls and level.calls, which tests
 * compare as exact strings, so a change to the format of an entry breaks the tests that spell it
 * out.
 */
#pragma once

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/KitchenPort.h"
#include "core/SharedVars.h"
#include "platform/test/TestHost.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"
#include "restaurant/Customer.h"
#include "restaurant/LevelPort.h"

namespace wok::restaurant_test {

// std::to_string prints six decimals: 0.01 becomes 0.010000 and is cut back to 0.01, while 10
// becomes 10.000000, is cut to "10." and then loses the dot. The dot stops the cut, so zeros of
// the whole part survive and 0 stays 0.
inline std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Stands in for the kitchen scene: records each call by name.
struct RecordingKitchen final : KitchenPort {
    std::vector<std::string> calls;
    std::vector<double> bars;  // updateBar's shares, in order
    void newDish(const std::string& base, bool friedEgg, const std::string& dish, bool guided) override {
        calls.push_back("newDish(" + base + "," + (friedEgg ? "egg" : "") + "," + dish + "," +
                        (guided ? "guided" : "") + ")");
    }
    void changeView(bool served) override {
        calls.push_back(served ? "changeView(true)" : "changeView(false)");
    }
    void addMiniOrder(const OrderRecord& order, int slot, bool noBar) override {
        calls.push_back("addMiniOrder(" + order.id + "," + std::to_string(slot) + (noBar ? ",noBar)" : ")"));
    }
    void updateBar(int slot, double ratio) override {
        bars.push_back(ratio);
        // Larger shares arrive with the patience ticks and go into bars alone. In calls they would
        // bury the entry a test reads with calls.back(), such as addMiniOrder.
        if (ratio <= 0.01) calls.push_back("updateBar(" + std::to_string(slot) + "," + num(ratio) + ")");
    }
    void delMiniOrder() override { calls.push_back("delMiniOrder"); }
    void resetMiniMap() override { calls.push_back("resetMiniMap"); }
    void resetServeGroup() override { calls.push_back("resetServeGroup"); }
    void resetDragObject() override { calls.push_back("resetDragObject"); }
    void removeEffect() override { calls.push_back("removeEffect"); }
    void stopTimer() override { calls.push_back("stopTimer"); }
    void pauseTimer() override { calls.push_back("pauseTimer"); }
    void resumeTimer() override { calls.push_back("resumeTimer"); }
    // Recorded as a bare right or wrong, without the method's name.
    void challengeNextCook(bool right) override { calls.push_back(right ? "right" : "wrong"); }
    double stopwatch = 0;  // what challengeCompleted reports
    double challengeCompleted() override {
        calls.push_back("challengeCompleted");
        return stopwatch;
    }
};

// Stands in for the level scene as the customers see it.
struct RecordingLevel final : LevelPort {
    std::vector<std::string> calls;
    void moveQueque(int n, int slot, int position, double pay, double tip, bool lost, bool walkOff) override {
        calls.push_back("moveQueque(" + std::to_string(n) + "," + std::to_string(slot) + "," +
                        std::to_string(position) + "," + num(pay) + "," + num(tip) + "," +
                        (lost ? "lost" : "served") + (walkOff ? ",walkOff)" : ")"));
    }
    void forceNextCustomer() override { calls.push_back("forceNextCustomer"); }
};

// The restaurant's modules on the test host, with the real resources and stand-ins for the scenes.
struct RestaurantHost {
    // Members are built from top to bottom, so their order matters: audio uses the clock of host,
    // data uses store, creds and vars, and am uses audio and data. ctx stands last because it also
    // takes both recorders.
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    TestAudio audio{host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    SharedVars vars;
    GameData data{store, creds, host.assets, vars};
    AudioManager am{audio, host.engine.timers(), host.assets, data};
    RecordingKitchen kitchen;
    RecordingLevel level;
    CustomerContext ctx{host.engine, vars, data, am, kitchen, level};

    RestaurantHost() {
        data.init();
        am.init();
    }
};

}  // namespace wok::restaurant_test
