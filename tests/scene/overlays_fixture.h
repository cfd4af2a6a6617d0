#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppPopup.h"
#include "core/AppServices.h"
#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/BackendClient.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/KitchenPort.h"
#include "core/LevelScene.h"
#include "core/RecordWriter.h"
#include "core/SharedVars.h"
#include "menus/MenuKit.h"
#include "menus/StageHud.h"
#include "platform/scene/Scene.h"
#include "platform/test/TestHost.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/native/TestAds.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/native/TestScreenshot.h"
#include "platform/test/native/TestTextInput.h"
#include "platform/test/net/TestHttp.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

namespace wok::overlays_test {

inline constexpr const char* kBackend = "http://backend.test";

// Stands in for the stage map: records its counters and alert.
struct RecordingStageMap final : Scene, StageHud {
    std::vector<std::string> calls;
    void updateHud(std::optional<int64_t> coin, std::optional<int64_t> gem) override {
        // An absent counter is written as nil, which keeps it apart from a real 0: coin 5 without
        // a gem logs "updateHud(5,nil)".
        calls.push_back("updateHud(" + (coin ? std::to_string(*coin) : "nil") + "," +
                        (gem ? std::to_string(*gem) : "nil") + ")");
    }
    void updateAchievement(bool show) override {
        calls.push_back(show ? "updateAchievement(true)" : "updateAchievement(false)");
    }
};

// Stands in for the level scene: records what the overlays ask of it.
struct RecordingGame final : Scene, LevelScene {
    // A reference to the host's list, because the engine owns this scene and the test reads the
    // log elsewhere. The list must outlive the scene.
    std::vector<std::string>& calls;
    explicit RecordingGame(std::vector<std::string>& log) : calls(log) {}
    void newCook() override { calls.push_back("newCook"); }
    void serving(bool) override { calls.push_back("serving"); }
    void servingView() override { calls.push_back("servingView"); }
    void resetServe() override { calls.push_back("resetServe"); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void updateChallenge() override { calls.push_back("updateChallenge"); }
    void resetChallenge() override { calls.push_back("resetChallenge"); }
    void init() override { calls.push_back("init"); }
    void cancel() override { calls.push_back("cancel"); }
    void showHud(bool) override { calls.push_back("showHud"); }
    void setBg(int) override { calls.push_back("setBg"); }
    void showResult(bool show) override { calls.push_back(show ? "showResult(true)" : "showResult(false)"); }
    const ResultRecord* levelResult() const override { return nullptr; }
    void updateAchievement(bool show) override {
        calls.push_back(show ? "Game.updateAchievement(true)" : "Game.updateAchievement(false)");
    }
};

// Stands in for the kitchen scene; only its timer calls are expected of the menus.
struct RecordingCooking final : Scene, KitchenPort {
    std::vector<std::string>& calls;
    explicit RecordingCooking(std::vector<std::string>& log) : calls(log) {}
    void newDish(const std::string&, bool, const std::string&, bool) override { calls.push_back("newDish"); }
    void changeView(bool) override { calls.push_back("changeView"); }
    void addMiniOrder(const OrderRecord&, int, bool) override { calls.push_back("addMiniOrder"); }
    // The overrides with an empty body leave no trace, so a test that compares the whole log
    // neither requires nor rejects these calls.
    void updateBar(int, double) override {}
    void delMiniOrder() override {}
    void resetMiniMap() override {}
    void resetServeGroup() override {}
    void resetDragObject() override {}
    void removeEffect() override {}
    void stopTimer() override { calls.push_back("stopTimer"); }
    void pauseTimer() override { calls.push_back("pauseTimer"); }
    void resumeTimer() override { calls.push_back("resumeTimer"); }
    void challengeNextCook(bool) override {}
    double challengeCompleted() override { return 0; }
};

// The menu overlays' modules on the test host, with the real resources, a
// scripted backend and the stage map stand-in as the current scene.
struct OverlayHost {
    // Members are built from top to bottom and destroyed in reverse. The host comes first because
    // its clock, engine and assets are handed to the members below.
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    TestAudio audio{host.clock};
    TestHttp http{host.clock};
    TestNative native{&host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    SharedVars vars;
    AppState state;
    GameData data{store, creds, host.assets, vars};
    AudioManager am{audio, host.engine.timers(), host.assets, data};
    TestAds ads;
    TestScreenshot screenshot;
    InfoPopup appPanel{host.engine, am, data};
    AppPopup appPopup{host.engine, appPanel};
    // The callback reaches app through this at the time it runs, since app is declared further
    // down and does not exist yet while records is being built.
    RecordWriter records{backend, state, data, [this](const std::string& s) { app.setDebug(s); }};
    AppServices app{host.engine, false,   AppServices::Platform{ads, native, screenshot}, data, vars, am,
                    records,     appPopup};
    // Work that backend hands over runs in the engine's next frame, not inside the call that
    // queued it, so a test has to advance the host to see its effect.
    BackendClient backend{http, state, kBackend,
                          [this](std::function<void()> f) { host.engine.nextFrame(std::move(f)); }};
    TestTextInput keyboard;
    InfoPopup popup{host.engine, am, data, &keyboard};
    // Not owned: the engine holds the scene. It is null until the StageSelection factory runs, and
    // each run points it at the newest instance.
    RecordingStageMap* map = nullptr;
    std::vector<std::string> sceneCalls;  // what Game and Cooking were asked, in order

    OverlayHost() {
        host.engine.addPollable(&http);
        host.engine.addPollable(&native);
        data.init();
        am.init();
        host.engine.scenes().registerScene("StageSelection", [this] {
            auto s = std::make_unique<RecordingStageMap>();
            map = s.get();
            return s;
        });
        host.engine.scenes().registerScene("Game",
                                           [this] { return std::make_unique<RecordingGame>(sceneCalls); });
        host.engine.scenes().registerScene("Cooking",
                                           [this] { return std::make_unique<RecordingCooking>(sceneCalls); });
        host.engine.scenes().load("Game");
        host.engine.scenes().load("Cooking");
        host.engine.scenes().gotoScene("StageSelection");
        host.advance(20);
    }
    ~OverlayHost() {
        // The scenes go first, while sceneCalls, which they refer to, is still alive. The
        // pollables are taken off the engine because native and http are destroyed before the host
        // that contains it.
        host.engine.scenes().destroyAll();
        popup.free();
        host.engine.removePollable(&native);
        host.engine.removePollable(&http);
    }

    MenuDeps deps() { return MenuDeps{data, backend, records, app, popup, am, vars, state, native}; }

    // Logs in so the backend sends; every record write answers `status`.
    void loggedIn(int recordStatus = 200) {
        // Both routes are in place before the login goes out. The login callbacks are empty, so a
        // test learns of success only through what the backend sends afterwards; the 50 ms at the
        // end give the answer time to arrive.
        http.route({std::string(kBackend) + "/v1/login", false, false, "POST", 200,
                    R"({"PlayerId":"p1","SessionToken":"t0k"})"});
        http.route({std::string(kBackend) + "/v1/records", false, false, "POST", recordStatus,
                    R"({"DataVersion": 2})"});
        backend.login(
            LoginRequest::device(), [](const std::string&) {}, [] {});
        host.advance(50);
    }

    // The records of each record write sent, as "key=value" lists.
    std::vector<std::vector<std::string>> recordWrites() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& r : http.requests()) {
            if (r.url != std::string(kBackend) + "/v1/records" || r.method != "POST") continue;
            std::vector<std::string> one;
            const nlohmann::json body = nlohmann::json::parse(r.body);
            for (const auto& rec : body["Records"])
                one.push_back(rec["Key"].get<std::string>() + "=" + rec["Value"].get<std::string>());
            out.push_back(one);
        }
        return out;
    }

    // How often the sound `id` was played.
    int played(const std::string& id) const {
        int n = 0;
        for (const auto& e : audio.trace())
            if (e.op == "play" && e.detail.find("audio/" + id + ".wav") != std::string::npos) ++n;
        return n;
    }

    std::string text(const std::string& name) {
        auto* t = dynamic_cast<Text*>(host.find(name));
        return t ? t->text() : "<none>";
    }
};

}  // namespace wok::overlays_test
