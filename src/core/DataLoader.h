#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/Http.h"

namespace wok {

// The legacy account requests to the game server's scripts. Nothing in the
// running game sends them. Parameters travel form-encoded in the POST body,
// never in the address, so no password lands in a server log. Every request
// ends in exactly one of its two callbacks; onFail covers the network, a
// non-2xx status and an answer of the wrong shape.
class DataLoader {
public:
    using Fail = std::function<void()>;

    DataLoader(Http& http, std::string baseUrl) : http_(http), base_(std::move(baseUrl)) {}

    // GET "/game/get_data.php"; the decoded answer is handed over and nothing uses it.
    void load(std::function<void(const nlohmann::json&)> onDone, Fail onFail);
    // The saved data of the first matching account, nullopt when there is none.
    void signin(const std::string& email, const std::string& password,
                std::function<void(const std::optional<nlohmann::json>&)> onDone, Fail onFail);
    // Creates an account with the starting data; hands that data back only when the server took it.
    void signup(const std::string& email, const std::string& password,
                std::function<void(const nlohmann::json&)> onDone, Fail onFail);
    // How many accounts use the address.
    void check_account(const std::string& email, std::function<void(size_t)> onDone, Fail onFail);

    // The starting data a new account is given.
    static nlohmann::json startingData();
    // Form encoding: a line feed becomes CR LF, a space "+", every other byte
    // that is no letter or digit "%" and two upper-case hex digits.
    static std::string formEncode(const std::string& value);
    static std::string formBody(const std::vector<std::pair<std::string, std::string>>& params);

private:
    void post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& params,
              std::function<bool(const std::string& body)> onAnswer, Fail onFail);

    Http& http_;
    std::string base_;
};

}  // namespace wok
