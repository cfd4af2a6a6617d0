/*
 * Checks the app from its start to the menus: the preloader and title, constants taken from saved
 * equipment, the app's own popup, messages about saved data, and a start stopped by a broken
 * resource file. Faults and earlier saves are put into the store or the resource folder before
 * launch(), since the start reads them. A last, long test walks the menus by touch against a
 * scripted server, each step building on the record, the volume and the scene left by the one
 * before, so its order cannot be changed freely.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/test_app_fixture.h"
#include "menus/BonusMenu.h"
#include "scene/menus_fixture.h"
#include "support/AppOnTestHost.h"
#include "support/ResOverlay.h"

using namespace wok;

namespace {

using app_test::AppRig;
using app_test::TestApp;

TEST_F(TestApp, PreloaderThenTitleWithTheFourScenesLoaded) {
    launch();
    // launch() returns with the preloader up and the game not started; the scenes are loaded while
    // the test moves time on.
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
    // A new record owns no equipment, so both constants are zero.
    EXPECT_EQ(app->vars().patience_const, 0);
    EXPECT_EQ(app->vars().tip_const, 0);
    // The start itself writes the record, without any play.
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
        // A new rig for each case brings its own store, so equipment from one case cannot add to
        // the next.
        AppRig rig;
        {
            // A previous launch owned these.
            MemoryCredentials creds;
            SharedVars vars;
            Assets assets(WOKAROO_RES_DIR);
            // Shares the rig's store but has credentials and variables of its own, so the saved
            // record is all that passes to the launched app.
            GameData gd(rig.store, creds, assets, vars);
            gd.init();
            for (const char* id : c.owned) gd.updateEquipment(id, 1);
            // Without the save the launch would find no equipment. The block then ends, so this
            // GameData is gone before the app opens the same store.
            gd.save();
        }
        rig.launch();
        rig.host.advance(100);
        ASSERT_TRUE(rig.app->gameStarted());
        // The expected values are sums of decimals such as 0.1 + 0.15, which are not exact in
        // binary, hence the tolerance.
        EXPECT_NEAR(rig.app->vars().patience_const, c.patience, 1e-9);
        EXPECT_NEAR(rig.app->vars().tip_const, c.tip, 1e-9);
    }
}

// The app has two popups: popup(), which screens open and free, and appPopup(), which must stay up
// when a screen frees its own.
TEST_F(TestApp, AppPopupIsItsOwnPanelAndSurvivesAScreensFree) {
    launch();
    host.advance(700);
    for (const char* kind : App::kPopupKinds) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(openSamplePopup(*app, kind));
        EXPECT_FALSE(openSamplePopup(*app, "ok")) << "one app-level popup at a time";
        app->popup().create(host.engine.sceneLayer());
        app->popup().free();  // a screen frees its panel
        ASSERT_NE(app->appPopup().group(), nullptr);
        EXPECT_TRUE(app->appPopup().shown());
        // Its first button frees it again.
        Node* grp = app->appPopup().group();
        std::string first;
        // Looks for the first child that takes touches and whose name starts with popup_, passing
        // over the panel and the submit button.
        for (const auto& c : grp->children())
            if (c->name.rfind("popup_", 0) == 0 && c->onTouch && c->name != "popup_panel" &&
                c->name != "popup_submit") {
                // Copied as a string, because the tap frees the group and its nodes with it.
                first = c->name;
                break;
            }
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(host.tap(first));
        EXPECT_EQ(app->appPopup().group(), nullptr);
    }
    // An unknown kind is refused even though the slot is free by now.
    EXPECT_FALSE(openSamplePopup(*app, "nonsense"));
}

TEST_F(TestApp, SavedDataProblemsReachTheHostNotOnlyTheDebugLog) {
    // Both faults are set before the launch. The read fails first and the write later, which gives
    // the two messages in this order.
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
    // Adds 1 for each child of that name; a second layer would make it 2.
    for (const auto& c : host.engine.appLayer().children()) layers += c->name == "busy";
    EXPECT_EQ(layers, 1);
    // One hide is enough after two shows, so the calls are not counted against each other.
    app->appServices().showProcess(false);
    EXPECT_EQ(host.find("busy"), nullptr);
}

TEST_F(TestApp, AndroidSystemBarModes) {
    EXPECT_EQ(systemBarModeFor("4.4.2"), SystemBarMode::immersiveSticky);
    EXPECT_EQ(systemBarModeFor("4.3"), SystemBarMode::lowProfile);
    // The parts are compared as numbers: as text "10" would sort before "4.4" and get the older
    // mode.
    EXPECT_EQ(systemBarModeFor("10"), SystemBarMode::immersiveSticky);
}

// The built resources seen through links, so a test replaces a file of them before the launch.
struct OwnRes {
    wok::testing::ResOverlay res{WOKAROO_RES_DIR};
};

// OwnRes is the first base on purpose: bases are built in the order listed, and TestApp's
// constructor already needs the path from res.
struct TestAppOwnRes : OwnRes, TestApp {
    TestAppOwnRes() : TestApp(res.str()) {}

    // The start stops on the one broken file: it is named with its reason, and its screen is up.
    void expectStartStoppedBy(const std::string& error) {
        launch();
        // Longer than a good start takes, so a game that has not started by now was stopped and
        // not merely slow.
        host.advance(700);
        EXPECT_FALSE(app->gameStarted());
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(app->startupErrors().size(), 1u);
        EXPECT_EQ(app->startupErrors()[0].text(), error);
        EXPECT_NE(host.find("startup_error"), nullptr);
    }
};

TEST_F(TestAppOwnRes, ABrokenStageFileStopsTheStartAndIsNamed) {
    auto stage = nlohmann::json::parse(std::ifstream(std::string(WOKAROO_RES_DIR) + "/dat/stage_2.json"));
    // Index 2 is the third entry, and the message counts from one: "entry 3".
    stage[2]["queque"] = 9;
    res.put("dat/stage_2.json", stage.dump());
    expectStartStoppedBy("dat/stage_2.json, entry 3, field \"queque\": out of range");
}

// The map's firework is made at start: broken, it stops the start rather than abort the game.
TEST_F(TestAppOwnRes, ABrokenEffectFileStopsTheStartAndIsNamed) {
    // The angle is text where a number is needed; the rest is there so that the message names this
    // field.
    res.put("eff/firework.json", R"({"texture": "img/eff/particle.png", "angle": "up"})");
    expectStartStoppedBy("eff/firework.json: field 'angle' must be a number");
}

}  // namespace

namespace {

// Taps the centre of `scene`'s node of that name.
bool tapIn(TestHost& host, Scene* scene, const std::string& name) {
    // Searches this scene's own view, so a node of the same name in another scene is not tapped. A
    // null scene or an unknown name gives false.
    Node* n = scene ? scene->view().find(name) : nullptr;
    if (!n) return false;
    const Bounds b = n->contentBounds();
    // The middle of the bounds: from 10 to 30 it is 20. The true returned below means the tap was
    // sent, not that something reacted.
    host.tap(Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    host.advance(50);
    return true;
}

// Gives the keys of the last upload in the order sent, or an empty list if there was none.
std::vector<std::string> lastRecordKeys(const TestHttp& http) {
    std::vector<std::string> keys;
    for (const auto& req : http.requests()) {
        if (req.url.find("/v1/records") == std::string::npos || req.method != "POST") continue;
        // Starts over at each matching request, so the last one in the log wins.
        keys.clear();
        const nlohmann::json body = nlohmann::json::parse(req.body);
        for (const auto& r : body["Records"]) keys.push_back(r["Key"].get<std::string>());
    }
    return keys;
}

}  // namespace

// The menus' main road played by touches, with stand-ins for the level and the kitchen.
TEST_F(TestApp, MenusMainRoad) {
    std::vector<std::string> calls;
    launch();
    // Registered after launch() but before time moves on, because the scenes are loaded during the
    // advance that follows.
    host.engine.scenes().registerScene("Game",
                                       [&] { return std::make_unique<menus_test::RecordingGame>(calls); });
    host.engine.scenes().registerScene("Cooking",
                                       [&] { return std::make_unique<menus_test::RecordingKitchen>(calls); });
    http.route({.url = "http://backend.test/v1/login", .body = R"({"PlayerId":"p1","SessionToken":"t1"})"});
    http.route({.url = "http://backend.test/v1/records", .method = "POST", .body = R"({"DataVersion":2})"});
    // A server without data: the start uploads the first record and writes are sent from then on.
    http.route({.url = "http://backend.test/v1/records?keys=stage",
                .method = "GET",
                .body = R"({"DataVersion":0})"});
    host.advance(700);
    app->backend().login({.type = "device"}, {}, {});
    auto& scenes = host.engine.scenes();
    auto* map = scenes.get<StageSelection>(StageSelection::kName);
    ASSERT_NE(map, nullptr);
    GameData& data = app->gameData();
    auto tapMarker = [&](int n) {
        const Point a = map->anchorOnScreen(n);
        // Aims 30 above the anchor point, where the marker takes the touch.
        host.tap(Point{a.x, a.y - 30});
        host.advance(50);
    };
    // The level's menu button: it pauses the level, then opens the pause overlay.
    auto menu = [&] {
        scenes.get<KitchenPort>("Cooking")->pauseTimer();
        scenes.get<LevelScene>("Game")->pause();
        scenes.showOverlay(PauseMenu::kName, SceneOptions{.fadeMs = 400});
        host.advance(500);
    };

    // The title's play (the title card has no controls yet).
    scenes.gotoScene(StageSelection::kName, SceneOptions{.fadeMs = 400});
    host.advance(500);
    ASSERT_EQ(scenes.currentName(), StageSelection::kName);
    // The first visit of the day: the day-1 bonus over the map, closed.
    ASSERT_EQ(scenes.overlayName(), BonusMenu::kName);
    const int64_t coinsWithBonus = app->gameData().getCoin();
    // The 100 coins of a new record plus 50 from the first day's bonus.
    EXPECT_EQ(coinsWithBonus, 150);
    ASSERT_TRUE(tapIn(host, scenes.overlay(), "close"));
    host.advance(500);
    ASSERT_EQ(scenes.overlayName(), "");
    tapMarker(1);
    ASSERT_TRUE(tapIn(host, map, "play"));
    host.advance(500);
    ASSERT_EQ(scenes.currentName(), "Game");
    ASSERT_EQ(scenes.overlayName(), LevelSelection::kName);
    // Drops what opening the level list recorded, so the next comparison holds the start of the
    // level alone.
    calls.clear();
    ASSERT_TRUE(tapIn(host, scenes.overlay(), "level_1_face"));
    host.advance(600);
    EXPECT_EQ(calls, std::vector<std::string>{"Game.init"});
    EXPECT_EQ(app->vars().level, 1);

    menu();
    calls.clear();
    ASSERT_TRUE(tapIn(host, scenes.overlay(), "restart"));
    host.advance(300);
    // The old run's timer and map are cleared before the level is set up again.
    EXPECT_EQ(calls, (std::vector<std::string>{"Cooking.stopTimer", "Cooking.resetMiniMap", "Game.init"}));

    menu();
    ASSERT_TRUE(tapIn(host, scenes.overlay(), "option"));
    host.advance(500);
    ASSERT_EQ(scenes.overlayName(), SettingMenu::kName);
    Node* knob = scenes.overlay()->view().find("music");
    Node* slider = scenes.overlay()->view().find("slider_music");
    // Dragging the knob to the slider's origin turns the music down to 0. That value is checked
    // again after the reset near the end.
    host.drag(knob->localToContent({0, 0}), slider->localToContent({0, 0}));
    host.advance(50);
    EXPECT_EQ(audio.getVolume(1), 0);
    calls.clear();
    ASSERT_TRUE(tapIn(host, scenes.overlay(), "ok"));
    host.advance(300);
    // Leaving the settings opened from a paused level also resumes the run.
    EXPECT_EQ(calls, (std::vector<std::string>{"Cooking.resumeTimer", "Game.resume"}));
    EXPECT_EQ(data.getMusic(), 0);

    menu();
    calls.clear();
    ASSERT_TRUE(tapIn(host, scenes.overlay(), "level"));
    host.advance(500);
    ASSERT_EQ(scenes.overlayName(), LevelSelection::kName);
    // Going to the level list gives up the run: the HUD is hidden, then the level is cancelled.
    EXPECT_EQ(calls, (std::vector<std::string>{"Game.showHud(false)", "Game.cancel"}));
    ASSERT_TRUE(tapIn(host, scenes.overlay(), "back"));
    host.advance(500);
    EXPECT_EQ(scenes.currentName(), StageSelection::kName);

    // Levels 1-4 done and coins at pete's price: level 5 asks for the shop first.
    data.updateLocation({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}});
    // Sets the balance rather than adding to it: the purchase below takes it from 300 to 0.
    data.updateCoin(300);
    tapMarker(1);
    ASSERT_TRUE(tapIn(host, map, "play"));
    host.advance(500);
    calls.clear();
    ASSERT_TRUE(tapIn(host, scenes.overlay(), "level_5_face"));
    host.advance(600);
    ASSERT_EQ(scenes.overlayName(), Shop::kName);
    auto* shop = dynamic_cast<Shop*>(scenes.overlay());
    EXPECT_TRUE(shop->arrowShown());
    // The shop has come in between, so the level must not have been set up yet.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(tapIn(host, shop, "card_pete_bg"));
    ASSERT_TRUE(tapIn(host, shop, "popup_yes"));
    host.advance(100);
    EXPECT_EQ(data.getCoin(), 0);
    EXPECT_EQ(data.getIngredient("pete"), 1);
    // One purchase goes up as a single request with both balances and the ingredient.
    EXPECT_EQ(lastRecordKeys(http), (std::vector<std::string>{"coin", "gem", "ingredient"}));
    ASSERT_TRUE(tapIn(host, shop, "close"));
    host.advance(500);
    // Closing the shop goes on to the level that was asked for.
    EXPECT_EQ(calls, std::vector<std::string>{"Game.init"});
    EXPECT_EQ(app->vars().level, 5);

    // Back on the map: a balance lowered while the question is up is refused at "yes".
    scenes.gotoScene(StageSelection::kName);
    host.advance(100);
    data.updateCoin(2500);
    data.updateGold(8);
    tapMarker(3);
    ASSERT_TRUE(tapIn(host, map, "unlock"));
    // Lowered after the question opened, so the price has to be checked again at the answer.
    data.updateGold(7);
    ASSERT_TRUE(host.tap("popup_yes"));
    host.advance(300);
    // Index 2 is stage 3; 0 means it is still locked, and the successful try below makes it 1.
    EXPECT_EQ(data.getStage()[2], 0);
    EXPECT_TRUE(host.tap("popup_ok"));
    host.advance(50);

    // Stage 3 with the exact balances.
    data.updateGold(8);
    tapMarker(3);
    ASSERT_TRUE(tapIn(host, map, "unlock"));
    ASSERT_TRUE(host.tap("popup_yes"));
    host.advance(100);
    EXPECT_EQ(data.getCoin(), 0);
    EXPECT_EQ(data.getGold(), 0);
    // Unlocking the stage also gives this ingredient, so it is part of the upload below.
    EXPECT_EQ(data.getIngredient("sawi"), 1);
    EXPECT_EQ(data.getStage()[2], 1);
    EXPECT_EQ(lastRecordKeys(http),
              (std::vector<std::string>{"stagelog", "stage", "coin", "gem", "ingredient"}));

    // The reset from the map keeps the coins and the volumes.
    data.updateCoin(123);
    ASSERT_TRUE(tapIn(host, map, "setting"));
    host.advance(500);
    ASSERT_TRUE(tapIn(host, scenes.overlay(), "reset"));
    ASSERT_TRUE(host.tap("popup_continue"));
    host.advance(100);
    // The first stage is back at its first level.
    EXPECT_EQ(data.getLocation()[0], 1);
    EXPECT_EQ(data.getCoin(), 123);
    EXPECT_EQ(data.getMusic(), 0);
    EXPECT_EQ(scenes.overlayName(), SettingMenu::kName);
    // The coins are not among the keys sent, in line with their being kept.
    EXPECT_EQ(lastRecordKeys(http), (std::vector<std::string>{"stagelog", "star", "achievement"}));
}
