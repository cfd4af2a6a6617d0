// The whole app on the test host: the host, every test service and the App
// built over them. The app is built only when asked, so a fixture can set its
// services up (or swap the backend address, the directories, the seed) first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/App.h"
#include "app/StartPoints.h"
#include "core/LevelRecord.h"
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
#include "restaurant/Game.h"
#include "support/RestaurantStandIn.h"

namespace wok::testing {

struct AppOnTestHost {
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
    std::unique_ptr<RestaurantStandIn> standIn;  // over the app: ends before it

    explicit AppOnTestHost(std::string resDir, int w = 1136, int h = 640) : host(w, h, std::move(resDir)) {}

    // Builds the app over these services (not started). An earlier app goes
    // first: its end unregisters the services it polled.
    App& makeApp(std::string backendUrl = "http://backend.test", std::string dir = "/tmp",
                 uint64_t seed = 1) {
        standIn.reset();
        app.reset();
        app = std::make_unique<App>(
            host.engine, Services{audio, http, store, creds, native, keyboard, ads, social, screenshot, dir,
                                  dir, std::move(backendUrl), seed});
        standIn = std::make_unique<RestaurantStandIn>(host.engine.scenes(), app->vars(), app->gameData(),
                                                      app->audio());
        return *app;
    }

    // The restaurant that records what the kitchen asks of it.
    RestaurantStandIn& restaurant() { return *standIn; }
    // The kitchen talks to the stand-in instead of the level scene.
    void useRestaurantStandIn() { app->kitchenRoute().target = standIn.get(); }
    // A level's cook with its guided dishes, as the level list starts one;
    // the player is still at the cart.
    void cookForTest(const GuideRecord& guide, int stage, int level) {
        useRestaurantStandIn();
        SharedVars& vars = app->vars();
        vars.is_freecook = vars.is_challenge = false;
        vars.stage = stage;
        vars.level = level;
        vars.in_game = true;
        host.engine.scenes().gotoScene("Game");
        standIn->init(guide);
    }

    // Builds and starts the app, and lets it come to its title.
    App& launch() {
        makeApp();
        app->start();
        host.advance(800);
        return *app;
    }
};

}  // namespace wok::testing

namespace wok {

// Free cook, as the stage map's free-cook entry starts it.
inline void startFreeCook(App& app) {
    Game* g = app.game();
    if (!g) return;
    app.kitchenRoute().target = g;
    app.vars().is_freecook = true;
    app.vars().is_challenge = false;
    g->setBg(1);
    g->init();
}

}  // namespace wok
