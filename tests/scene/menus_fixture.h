#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/BackendClient.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/SharedVars.h"
#include "menus/MenuKit.h"
#include "menus/StageHud.h"
#include "platform/scene/Scene.h"
#include "platform/test/TestHost.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/net/TestHttp.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

namespace wok::menus_test {

inline constexpr const char* kBackend = "http://backend.test";

// Stands in for the stage map: records its counters and alert.
struct RecordingStageMap final : Scene, StageHud {
    std::vector<std::string> calls;
    void updateHud(std::optional<int64_t> coin, std::optional<int64_t> gem) override {
        calls.push_back("updateHud(" + (coin ? std::to_string(*coin) : "nil") + "," + (gem ? std::to_string(*gem) : "nil") + ")");
    }
    void updateAchievement(bool show) override { calls.push_back(show ? "updateAchievement(true)" : "updateAchievement(false)"); }
};

// The menu overlays' modules on the test host, with the real resources, a
// scripted backend and the stage map stand-in as the current scene.
struct MenuHost {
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
    AppServices app{host.engine, false};
    BackendClient backend{http, state, kBackend, [this](std::function<void()> f) { host.engine.nextFrame(std::move(f)); }};
    InfoPopup popup{host.engine, am, data};
    RecordingStageMap* map = nullptr;

    MenuHost() {
        host.engine.addPollable(&http);
        host.engine.addPollable(&native);
        data.init();
        am.init();
        host.engine.scenes().registerScene("StageSelection", [this] {
            auto s = std::make_unique<RecordingStageMap>();
            map = s.get();
            return s;
        });
        host.engine.scenes().gotoScene("StageSelection");
        host.advance(20);
    }
    ~MenuHost() {
        host.engine.scenes().destroyAll();
        popup.free();
        host.engine.removePollable(&native);
        host.engine.removePollable(&http);
    }

    MenuDeps deps() { return MenuDeps{data, backend, app, popup, am, vars, state, native}; }

    // Logs in so the backend sends; every record write answers `status`.
    void loggedIn(int recordStatus = 200) {
        http.route({std::string(kBackend) + "/v1/login", false, false, "POST", 200, R"({"PlayerId":"p1","SessionToken":"t0k"})"});
        http.route({std::string(kBackend) + "/v1/records", false, false, "POST", recordStatus, R"({"DataVersion": 2})"});
        backend.login(LoginRequest::device(), [](const std::string&) {}, [] {});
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

}  // namespace wok::menus_test
