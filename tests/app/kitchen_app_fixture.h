#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kitchen/Cooking.h"
#include "kitchen/Cooking_bak.h"
#include "support/AppOnTestHost.h"
#include "support/KitchenHands.h"

namespace wok::kitchen_test {

// The whole app on the test backend, driven by synthetic touches only.
struct KitchenRun : testing::AppOnTestHost {
    explicit KitchenRun(int w = 1136, int h = 640) : AppOnTestHost(WOKAROO_RES_DIR, w, h) {}
    testing::KitchenHands hands{host};

    // Starts the app and waits for the title card.
    void launch() {
        makeApp();
        // The scene tests run a second time over the unloaded kitchen.
        if (const char* v = std::getenv("WOKAROO_KITCHEN"); v && std::string(v) == "unloaded") {
            App* a = app.get();
            host.engine.scenes().registerScene("Cooking", [a] {
                auto k = std::make_unique<Cooking_bak>(
                    a->engine(), a->vars(), a->gameData(), a->audio(), a->random(), a->kitchenRoute(),
                    KitchenPlatform{a->popup(), a->guideAnim(), a->services().social,
                                    a->services().screenshot, a->services().keyboard});
                return k;
            });
        }
        app->start();
        host.advance(800);
        // The kitchen's tests read what it asked of the restaurant.
        useRestaurantStandIn();
    }
    bool unloaded() { return kitchen().variant().shareLogin == ShareLogin::eventsFirst; }
    Cooking& kitchen() { return hands.kitchen(); }
    const DishRecord& dish() { return app->vars().dishRecord; }
    std::string scene() { return host.engine.scenes().currentName(); }

    Point centreOf(const std::string& hit) { return hands.centreOf(hit); }
    static Point centreOfNode(const Node* n) { return testing::KitchenHands::centreOfNode(n); }
    void toWok(const std::string& id) { hands.toWok(id); }
    void toPlate(const std::string& id) { hands.toPlate(id); }
    void dishToPlate() { hands.dishToPlate(); }
    void stir(double turns) { hands.stir(turns); }
    // A guided level's first dish, entered from the cart.
    void guidedCook(const GuideRecord& guide, int stage, int level) {
        cookForTest(guide, stage, level);
        host.advance(300);
        restaurant().enterKitchen(false);
        host.advance(300);
    }
};

struct KitchenApp : ::testing::Test, KitchenRun {};

}  // namespace wok::kitchen_test
