// The whole app on the test host: the host, every test service and the App
// built over them. The app is built only when asked, so a fixture can set its
// services up (or swap the backend address, the directories, the seed) first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/App.h"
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

    explicit AppOnTestHost(std::string resDir, int w = 1136, int h = 640) : host(w, h, std::move(resDir)) {}

    // Builds the app over these services (not started). An earlier app goes
    // first: its end unregisters the services it polled.
    App& makeApp(std::string backendUrl = "http://backend.test", std::string dir = "/tmp", uint64_t seed = 1) {
        app.reset();
        app = std::make_unique<App>(host.engine, Services{audio, http, store, creds, native, keyboard, ads, social,
                                                          screenshot, dir, dir, std::move(backendUrl), seed});
        return *app;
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
