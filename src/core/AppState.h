#pragma once

#include <optional>
#include <string>

namespace wok {

// App-wide values set at start. One instance, owned by the App and handed to
// whoever reads them.
struct AppState {
    static constexpr int CHALLENGE_LIMIT = 600000;  // challenge time cap, ms
    std::string VERSION = "1.2.0";
    std::string USER_ID = "not logged in";
    bool isLogin = false;
    std::string platform;                // "ios", "android", "linux", ...
    std::optional<std::string> decor_a;  // the decoration picture downloaded at start
};

}  // namespace wok
