/*
 * Runs the menu scenes on a test host, with an in-memory store, test audio and test HTTP behind
 * them. The level and the kitchen are replaced by scenes that only append the names of their calls
 * to one shared vector. The host's constructor wires the services, registers a factory per scene
 * and loads three scenes. A test then enters a scene or shows an overlay, taps by node or point,
 * advances the host, and reads the call log, the sound trace or the shared state. Teardown has its
 * own order, because the engine is built first and holds pointers to members built after it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/AppPopup.h"
#include "core/AppServices.h"
#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/BackendClient.h"
#include "core/ChallengeSource.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/KitchenPort.h"
#include "core/LevelScene.h"
#include "core/RecordWriter.h"
#include "core/SharedVars.h"
#include "core/ShopData.h"
#include "menus/AchievementMenu.h"
#include "menus/Boards.h"
#include "menus/BuyCoin.h"
#include "menus/Challenge.h"
#include "menus/LevelSelection.h"
#include "menus/MenuContext.h"
#include "menus/MenuKit.h"
#include "menus/PauseMenu.h"
#include "menus/SettingMenu.h"
#include "menus/Shop.h"
#include "menus/StageSelection.h"
#include "platform/test/TestHost.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/native/TestAds.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/native/TestScreenshot.h"
#include "platform/test/net/TestHttp.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"
#include "restaurant/AchieveManager.h"
#include "restaurant/EventManager.h"
#include "restaurant/LevelResult.h"

namespace wok::menus_test {

// Stands in for the level scene: records each call, in one list shared with the kitchen's.
struct RecordingGame final : Scene, LevelScene {
    // Keeps a reference, not a copy, so the vector must outlive this scene; the host destroys its
    // scenes before its members for that reason.
    explicit RecordingGame(std::vector<std::string>& log) : calls(log) {}
    std::vector<std::string>& calls;
    void newCook() override { calls.push_back("Game.newCook"); }
    void serving(bool) override { calls.push_back("Game.serving"); }
    void servingView() override { calls.push_back("Game.servingView"); }
    void resetServe() override { calls.push_back("Game.resetServe"); }
    void pause() override { calls.push_back("Game.pause"); }
    void resume() override { calls.push_back("Game.resume"); }
    void updateChallenge() override { calls.push_back("Game.updateChallenge"); }
    void resetChallenge() override { calls.push_back("Game.resetChallenge"); }
    void init() override { calls.push_back("Game.init"); }
    void cancel() override { calls.push_back("Game.cancel"); }
    // The flag is written into the entry, as in "Game.showHud(true)", so a test can tell showing
    // from hiding. Calls such as serving() drop their argument and log the bare name.
    void showHud(bool s) override {
        calls.push_back(std::string("Game.showHud(") + (s ? "true)" : "false)"));
    }
    void setBg(int stage) override { calls.push_back("Game.setBg(" + std::to_string(stage) + ")"); }
    void showResult(bool) override { calls.push_back("Game.showResult"); }
    // The pointer leads into the optional below and is null until a test stores a record there;
    // reading through it after the record is reset or this scene is destroyed would be invalid.
    const ResultRecord* levelResult() const override { return result ? &*result : nullptr; }
    std::optional<ResultRecord> result;  // what the result overlay shows
    void updateAchievement(bool) override { calls.push_back("Game.updateAchievement"); }
};

struct RecordingKitchen final : Scene, KitchenPort {
    explicit RecordingKitchen(std::vector<std::string>& log) : calls(log) {}
    std::vector<std::string>& calls;
    void newDish(const std::string&, bool, const std::string&, bool) override {
        calls.push_back("Cooking.newDish");
    }
    void changeView(bool) override { calls.push_back("Cooking.changeView"); }
    void addMiniOrder(const OrderRecord&, int, bool) override { calls.push_back("Cooking.addMiniOrder"); }
    // Leaves no entry in the log, and neither do the two challenge calls below, so tests that
    // compare the whole list are not disturbed by them.
    void updateBar(int, double) override {}
    void delMiniOrder() override { calls.push_back("Cooking.delMiniOrder"); }
    void resetMiniMap() override { calls.push_back("Cooking.resetMiniMap"); }
    void resetServeGroup() override { calls.push_back("Cooking.resetServeGroup"); }
    void resetDragObject() override { calls.push_back("Cooking.resetDragObject"); }
    void removeEffect() override { calls.push_back("Cooking.removeEffect"); }
    void stopTimer() override { calls.push_back("Cooking.stopTimer"); }
    void pauseTimer() override { calls.push_back("Cooking.pauseTimer"); }
    void resumeTimer() override { calls.push_back("Cooking.resumeTimer"); }
    void challengeNextCook(bool) override {}
    double challengeCompleted() override { return 0; }
};

// The menus on the test host with the real resources and stand-ins for the level and the kitchen.
struct MenuHost {
    // The sizes are in pixels; the default 1136 x 640 gives a screen of 568 x 320 units.
    explicit MenuHost(int pw = 1136, int ph = 640) : host{pw, ph, WOKAROO_RES_DIR} {
        // The engine keeps these addresses and polls both objects, so the destructor has to remove
        // them again.
        host.engine.addPollable(&http);
        host.engine.addPollable(&audio);
        data.init();
        am.init();
        shop.init(host.assets);
        // The factories run when a scene is loaded, not here. A test can therefore still change
        // ctx, for example its achieveSet, before it first opens a menu that is not loaded below.
        auto& sm = host.engine.scenes();
        sm.registerScene(MenuContext::kGame, [this] { return std::make_unique<RecordingGame>(calls); });
        sm.registerScene(MenuContext::kCooking, [this] { return std::make_unique<RecordingKitchen>(calls); });
        sm.registerScene(StageSelection::kName, [this] { return std::make_unique<StageSelection>(ctx); });
        sm.registerScene(LevelSelection::kName, [this] { return std::make_unique<LevelSelection>(ctx); });
        sm.registerScene(Shop::kName, [this] { return std::make_unique<Shop>(ctx); });
        sm.registerScene(SettingMenu::kName, [this] { return std::make_unique<SettingMenu>(ctx); });
        sm.registerScene(PauseMenu::kName, [this] { return std::make_unique<PauseMenu>(ctx); });
        // A local of this constructor, so the factories below capture it by value; a reference to
        // it would dangle by the time a scene is built.
        const MenuDeps deps{data, backend, records, services, popup, am, vars, state, native};
        sm.registerScene(AchievementMenu::kName, [deps] { return std::make_unique<AchievementMenu>(deps); });
        sm.registerScene(Leaderboard::kName, [deps] { return std::make_unique<Leaderboard>(deps); });
        sm.registerScene(BuyCoin::kName, [deps] { return std::make_unique<BuyCoin>(deps); });
        sm.registerScene(Challenge::kName,
                         [this, deps] { return std::make_unique<Challenge>(deps, noWeek); });
        // These literals have to match the names registered above. Loading the level here lets
        // game() find it even in a test that never enters it.
        for (const char* name : {"Game", "Cooking", "StageSelection"}) sm.load(name);
    }

    // Declaration order is construction order: the clock, the engine and the assets in here are
    // handed to the members that follow, so the host has to stay first.
    TestHost host;
    TestAudio audio{host.clock};
    TestHttp http{host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    TestNative native{&host.clock};
    SharedVars vars;
    AppState state;
    GameData data{store, creds, host.assets, vars};
    ShopData shop;
    AudioManager am{audio, host.engine.timers(), host.assets, data};
    // Functions the client hands to this callback run on the engine's next frame, so a test has to
    // advance the host before it sees their effect.
    BackendClient backend{http, state, "http://backend.test",
                          [this](std::function<void()> f) { host.engine.nextFrame(std::move(f)); }};
    // The popup given to the menus, and the one popupMessage() reads. The separate appPanel below
    // serves appPopup, so a message shown there does not turn up in popupMessage().
    InfoPopup popup{host.engine, am, data};
    TestAds ads;
    TestScreenshot screenshot;
    InfoPopup appPanel{host.engine, am, data};
    AppPopup appPopup{host.engine, appPanel};
    // Records and services refer to each other. The lambda breaks the circle: it touches services
    // only when called, and must not be called before services is constructed below.
    RecordWriter records{backend, state, data, [this](const std::string& s) { services.setDebug(s); }};
    AppServices services{host.engine, false,   AppServices::Platform{ads, native, screenshot}, data, vars, am,
                         records,     appPopup};
    std::vector<std::string> calls;  // the level's and the kitchen's, in order
    AchieveManager achieve{data, [] {}};
    EventManager events{vars, data};
    // The challenge card's reader: no week (the card offers a retry).
    struct NoWeek final : ChallengeSource {
        // Fails inside the call itself, before load() returns, and leaves the success callback
        // unused.
        void load(std::function<void(const LevelRecord&)>, std::function<void()> onFailure) override {
            onFailure();
        }
    } noWeek;
    // Designated initialisers must follow the order of the fields in MenuContext. The two lambdas
    // reach achieve and events through this host, so a context must not be used after the host is
    // gone.
    MenuContext ctx{.engine = host.engine,
                    .vars = vars,
                    .state = state,
                    .data = data,
                    .shop = shop,
                    .audio = am,
                    .backend = backend,
                    .records = records,
                    .popup = popup,
                    .services = services,
                    .native = native,
                    .achieveSet = [this](const std::string& n, int64_t v) { achieve.set(n, v); },
                    .autoShop = [this] { return events.autoShop(); }};

    // Members die in reverse order, so the engine in host goes last, after the log, the audio and
    // the context. Scenes and popups are released and the pollables removed first, while
    // everything they refer to still exists.
    ~MenuHost() {
        host.engine.scenes().destroyAll();
        popup.free();
        appPanel.free();
        host.engine.removePollable(&http);
        host.engine.removePollable(&audio);
    }

    SceneManager& scenes() { return host.engine.scenes(); }
    RecordingGame& game() { return *scenes().get<RecordingGame>(MenuContext::kGame); }
    // Registers the result overlay, which shows game().result.
    void registerResult() {
        scenes().registerScene(LevelResult::kName, [this] {
            return std::make_unique<LevelResult>(LevelResult::Deps{host.engine, vars, am, services, records});
        });
    }
    // Needs registerResult() first. The record is stored before the overlay opens, so it is
    // already there when the overlay asks for it.
    void showResult(const ResultRecord& r) {
        game().result = r;
        show(LevelResult::kName);
    }
    StageSelection& map() { return *scenes().get<StageSelection>(StageSelection::kName); }
    // Null when no overlay is up or when it is of another type, so it also serves to check which
    // overlay is showing.
    template <class T>
    T* overlay() {
        return dynamic_cast<T*>(scenes().overlay());
    }
    void enterMap() {
        scenes().gotoScene(StageSelection::kName);
        host.advance(100);
    }
    // Opens without a fade and runs 50 ms, so the overlay can be touched as soon as this returns.
    void show(const std::string& name, nlohmann::json params = nlohmann::json::object()) {
        scenes().showOverlay(name, SceneOptions{.fadeMs = 0, .params = std::move(params)});
        host.advance(50);
    }
    // Sound ids played since the last clear, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& e : audio.trace()) {
            if (e.op != "play") continue;
            // For "audio/tap.wav" a is 0 and b is 9, so the 3 characters from position 6 give
            // "tap". Music is left out by its "bgm", and so is a path that lacks either mark.
            const auto a = e.detail.find("audio/"), b = e.detail.find(".wav");
            if (a != std::string::npos && b != std::string::npos && e.detail.find("bgm") == std::string::npos)
                out.push_back(e.detail.substr(a + 6, b - a - 6));
        }
        return out;
    }
    // Empties the whole audio trace, music entries included.
    void clearSounds() { audio.clearTrace(); }
    // Ms from now until `scene` is the current scene at full alpha: 0 when it came without a fade.
    double msUntilShown(const std::string& scene) {
        const double t0 = host.engine.now();
        host.advanceUntil(
            [&] {
                Scene* s = scenes().find(scene);
                return scenes().currentName() == scene && s && s->view().alpha == 1;
            },
            2000);
        return host.engine.now() - t0;
    }
    // Taps the centre of the overlay's node of that name (the map below has its own "play").
    bool tapOverlay(const std::string& name) {
        // False means there was no overlay or no such node; true only says that the touch was
        // sent. No time is run afterwards, so the caller advances the host.
        Scene* o = scenes().overlay();
        Node* n = o ? o->view().find(name) : nullptr;
        if (!n) return false;
        const Bounds b = n->contentBounds();
        host.tap(Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
        return true;
    }
    // A touch on the map's dark layer, beside every marker (the bottom right corner).
    void tapOutside() {
        const auto& g = host.engine.geometry();
        // Y grows downwards, so the bottom is the origin plus the height; 4 units inwards keeps
        // the point on the screen.
        host.tap(Point{g.rightEdge() - 4, g.screenOriginY() + g.visibleHeight() - 4});
        host.advance(50);
    }
    // Taps a popup button ("popup_yes", "popup_ok", ...).
    bool tapPopup(const std::string& button) { return host.tap(button); }
    // Looks at the group's direct children only, and checks the kind before the cast to Text. The
    // result is empty both with no popup up and with no message node in it.
    std::string popupMessage() {
        Group* g = popup.group();
        if (!g) return "";
        for (const auto& c : g->children())
            if (c->kind() == NodeKind::Text && c->name == "popup_message")
                return static_cast<Text&>(*c).text();
        return "";
    }
};

}  // namespace wok::menus_test
