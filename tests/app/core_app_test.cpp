#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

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
#include "support/TempDir.h"

using namespace wok;

namespace {

// The whole app on the test backend with a fresh store.
struct AppRig {
    explicit AppRig(std::string resDir = WOKAROO_RES_DIR) : host{1136, 640, std::move(resDir)} {}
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
    std::vector<std::string> messages;  // what the host is told beyond the debug log

    void launch() {
        app = std::make_unique<App>(host.engine, Services{audio, http, store, creds, native, keyboard, ads, social, screenshot, "/tmp", "/tmp",
                                                             "http://backend.test", 1});
        app->onMessage = [this](const std::string& m) { messages.push_back(m); };
        app->start();
    }
};

struct TestApp : ::testing::Test, AppRig {
    explicit TestApp(std::string resDir = WOKAROO_RES_DIR) : AppRig(std::move(resDir)) {}
};

TEST_F(TestApp, PreloaderThenTitleWithTheFourScenesLoaded) {
    launch();
    EXPECT_NE(host.find("preloader"), nullptr);
    EXPECT_FALSE(native.statusBarVisible());
    host.frame();
    EXPECT_TRUE(host.draw().drew("preloader"));
    EXPECT_FALSE(app->gameStarted());
    host.advance(100);
    EXPECT_TRUE(app->gameStarted());
    EXPECT_EQ(host.find("preloader"), nullptr);
    for (const char* s : App::kScenes) EXPECT_NE(host.engine.scenes().find(s), nullptr) << s;
    host.advance(600);
    EXPECT_EQ(host.engine.scenes().currentName(), "MainMenu");
    EXPECT_TRUE(host.draw().drew("title"));
    EXPECT_EQ(app->vars().patience_const, 0);
    EXPECT_EQ(app->vars().tip_const, 0);
    ASSERT_NE(store.stored("user"), nullptr);
}

TEST(CoreApp, EquipmentConstantsFromOwnedItems) {
    // chair 0.1, lamp 0.1, canopy 0.15, fan 0.15 add to patience; music 0.25, tv 0.25 to tips.
    const struct {
        std::vector<const char*> owned;
        double patience, tip;
    } cases[] = {
        {{"chair", "lamp", "canopy", "fan", "music", "tv"}, 0.5, 0.5},
        {{"lamp", "canopy"}, 0.25, 0},
        {{"chair", "fan"}, 0.25, 0},
        {{"tv"}, 0, 0.25},
        {{"music", "tv"}, 0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<std::string>(c.owned.begin(), c.owned.end())));
        AppRig rig;
        {
            // A previous launch owned these.
            MemoryCredentials creds;
            SharedVars vars;
            Assets assets(WOKAROO_RES_DIR);
            GameData gd(rig.store, creds, assets, vars);
            gd.init();
            for (const char* id : c.owned) gd.updateEquipment(id, 1);
            gd.save();
        }
        rig.launch();
        rig.host.advance(100);
        ASSERT_TRUE(rig.app->gameStarted());
        EXPECT_NEAR(rig.app->vars().patience_const, c.patience, 1e-9);
        EXPECT_NEAR(rig.app->vars().tip_const, c.tip, 1e-9);
    }
}

TEST_F(TestApp, AppPopupIsItsOwnPanelAndSurvivesAScreensFree) {
    launch();
    host.advance(700);
    for (const char* kind : App::kPopupKinds) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(app->openPopupForTest(kind));
        EXPECT_FALSE(app->openPopupForTest("ok")) << "one app-level popup at a time";
        app->popup().create(host.engine.sceneLayer());
        app->popup().free();  // a screen frees its panel
        ASSERT_NE(app->appPopup().group(), nullptr);
        EXPECT_TRUE(app->appPopup().shown());
        // Its first button frees it again.
        Node* grp = app->appPopup().group();
        std::string first;
        for (const auto& c : grp->children())
            if (c->name.rfind("popup_", 0) == 0 && c->onTouch && c->name != "popup_panel" &&
                c->name != "popup_submit") {
                first = c->name;
                break;
            }
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(host.tap(first));
        EXPECT_EQ(app->appPopup().group(), nullptr);
    }
    EXPECT_FALSE(app->openPopupForTest("nonsense"));
}

TEST_F(TestApp, SavedDataProblemsReachTheHostNotOnlyTheDebugLog) {
    store.injectCorrupt("user");
    store.failSaves(true);
    launch();
    host.advance(100);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "saved data unreadable, kept as user.json.corrupt-1; starting from defaults");
    EXPECT_EQ(messages[1], "saved data could not be written");
}

TEST_F(TestApp, BusyLayerExistsAtMostOnce) {
    launch();
    app->appServices().showProcess(true);
    app->appServices().showProcess(true);
    int layers = 0;
    for (const auto& c : host.engine.appLayer().children()) layers += c->name == "busy";
    EXPECT_EQ(layers, 1);
    app->appServices().showProcess(false);
    EXPECT_EQ(host.find("busy"), nullptr);
}

TEST_F(TestApp, AndroidSystemBarModes) {
    EXPECT_EQ(systemBarModeFor("4.4.2"), SystemBarMode::immersiveSticky);
    EXPECT_EQ(systemBarModeFor("4.3"), SystemBarMode::lowProfile);
    EXPECT_EQ(systemBarModeFor("10"), SystemBarMode::immersiveSticky);
}

// The shipped data files in a folder of their own, one stage broken.
struct BrokenStageRes {
    wok::testing::TempDir dir{"res"};
    BrokenStageRes() {
        std::filesystem::copy(std::string(WOKAROO_RES_DIR) + "/dat", dir.path / "dat");
        auto stage = nlohmann::json::parse(std::ifstream(dir.path / "dat/stage_2.json"));
        stage[2]["queque"] = 9;
        std::ofstream(dir.path / "dat/stage_2.json") << stage.dump();
    }
};

struct TestAppBrokenStage : BrokenStageRes, TestApp {
    TestAppBrokenStage() : TestApp(dir.str()) {}
};

TEST_F(TestAppBrokenStage, ABrokenStageFileStopsTheStartAndIsNamed) {
    launch();
    host.advance(700);
    EXPECT_FALSE(app->gameStarted());
    ASSERT_EQ(app->startupErrors().size(), 1u);
    EXPECT_EQ(app->startupErrors()[0].text(), "dat/stage_2.json, entry 3, field \"queque\": out of range");
    EXPECT_NE(host.find("startup_error"), nullptr);
}

}  // namespace
