// The backend and the game server as a scripted route table: a logged-in
// device with an empty record on the server, the shipped challenge weeks and
// the "Fastest Cook" board.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/test/net/TestHttp.h"

namespace wok::app_test {

struct ScriptedBackend {
    static constexpr const char* kUrl = "http://backend.test";
    static constexpr const char* kAround = "/v1/leaderboard/around?statistic=Fastest%20Cook";
    static constexpr const char* kTop = "/v1/leaderboard?statistic=Fastest%20Cook";
    TestHttp& http;

    void route(const std::string& method, const std::string& path, const nlohmann::json& body,
               bool hold = false) {
        http.route(TestRoute{.url = std::string(kUrl) + path,
                             .ignoreQuery = path.rfind("/game/", 0) == 0,
                             .method = method,
                             .body = body.dump(),
                             .hold = hold});
    }
    // Login, the start's sync (nothing on the server yet), writes, gems and the challenge weeks.
    void online() {
        route("POST", "/v1/login", {{"PlayerId", "P1"}, {"SessionToken", "tok"}});
        route("GET", "/v1/gems", {{"Balance", 0}});
        route("POST", "/v1/gems/clear", {{"Cleared", 0}, {"Balance", 0}});
        route("POST", "/v1/records", {{"DataVersion", 1}});
        route("GET", "/v1/records?keys=stage", {{"DataVersion", 0}, {"Records", nlohmann::json::object()}});
        route("GET", "/game/wokaroo/challenge_v2.json", challengeWeeks());
        board(nlohmann::json::array({{{"Position", 0}}}), nlohmann::json::array());
    }
    // The board around the player (own entry first) and its top ten.
    void board(const nlohmann::json& around, const nlohmann::json& top) {
        route("GET", kAround, {{"Entries", around}});
        route("GET", kTop, {{"Entries", top}});
    }
    static nlohmann::json challengeWeeks() {
        std::ifstream f(std::string(WOKAROO_SOURCE_DIR) + "/assets/server/challenge_v2.json");
        return nlohmann::json::parse(f);
    }
    std::vector<TestHttpRequest> sent(const std::string& method, const std::string& pathPrefix) const {
        std::vector<TestHttpRequest> out;
        for (const auto& r : http.requests())
            if (r.method == method && r.url.rfind(std::string(kUrl) + pathPrefix, 0) == 0) out.push_back(r);
        return out;
    }
};

}  // namespace wok::app_test
