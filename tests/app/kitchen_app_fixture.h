#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "kitchen/Cooking.h"
#include "kitchen/Cooking_bak.h"
#include "platform/test/TestHost.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/native/TestAds.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/native/TestScreenshot.h"
#include "platform/test/native/TestSocial.h"
#include "platform/test/native/TestTextInput.h"
#include "platform/test/net/TestHttp.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

namespace wok::kitchen_test {

// The whole app on the test backend, driven by synthetic touches only.
struct KitchenRun {
    explicit KitchenRun(int w = 1136, int h = 640) : host(w, h, WOKAROO_RES_DIR) {}

    TestHost host;
    TestAudio audio{host.clock};
    TestHttp http{host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    TestNative native{&host.clock};
    TestTextInput keyboard;
    TestAds ads;
    TestSocial social;
    TestScreenshot screenshot;
    std::unique_ptr<App> app;

    // Starts the app and waits for the title card.
    void launch() {
        // The old app goes first: its end unregisters the services it polled.
        app.reset();
        app = std::make_unique<App>(host.engine, Services{audio, http, store, creds, native, keyboard, ads, social,
                                                          screenshot, "/tmp", "/tmp", "http://backend.test", 1});
        // The scene tests run a second time over the unloaded kitchen.
        if (const char* v = std::getenv("WOKAROO_KITCHEN"); v && std::string(v) == "unloaded") {
            App* a = app.get();
            host.engine.scenes().registerScene("Cooking", [a] {
                auto k = std::make_unique<Cooking_bak>(
                    a->engine(), a->vars(), a->gameData(), a->audio(), a->random(), a->kitchenRoute(),
                    KitchenPlatform{a->popup(), a->guideAnim(), a->services().social, a->services().screenshot,
                                    a->services().keyboard});
                a->restaurant().attach(k.get());
                return k;
            });
        }
        app->start();
        host.advance(800);
        // The kitchen's tests read what it asked of the restaurant.
        app->useRestaurantStandIn();
    }
    bool unloaded() { return kitchen().variant().shareLogin == ShareLogin::eventsFirst; }
    Cooking& kitchen() { return *host.engine.scenes().get<Cooking>("Cooking"); }
    const DishRecord& dish() { return app->vars().dishRecord; }
    std::string scene() { return host.engine.scenes().currentName(); }

    Point centreOf(const std::string& hit) { return *kitchen().hitCentre(hit); }
    Point centreOfNode(const Node* n) {
        const Bounds b = n->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // Drags a drawer item into the wok and waits for its pour or fall to end.
    void toWok(const std::string& id) {
        host.drag(centreOf(id), centreOf("pan"));
        host.advance(1000);
    }
    // Drags a garnish onto the plate.
    void toPlate(const std::string& id) {
        host.drag(centreOf(id), centreOfNode(host.find("plate_picture")));
        host.advance(400);
    }
    // Drags the finished stack from the wok onto the plate.
    void dishToPlate() {
        host.drag(centreOfNode(kitchen().wok().group()), centreOfNode(host.find("plate_picture")));
        host.advance(400);
    }
    // One touch round the stir centre: the turns plus 10 degrees.
    void stir(double turns) {
        host.stir(kitchen().stirCentre(), 40, turns + 10.0 / 360);
        host.advance(400);
    }
    // A guided level's first dish, entered from the cart.
    void guidedCook(const GuideRecord& guide, int stage, int level) {
        app->cookForTest(guide, stage, level);
        host.advance(300);
        app->restaurant().enterKitchen(false);
        host.advance(300);
    }
};

struct KitchenApp : ::testing::Test, KitchenRun {};

}  // namespace wok::kitchen_test
