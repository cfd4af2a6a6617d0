#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/ServerRecord.h"
#include "platform/net/Http.h"

namespace wok {

// {type "facebook", token}, {type "email", email, pass} or {type "device"}.
struct LoginRequest {
    std::string type;
    std::string token;
    std::string email;
    std::string pass;

    static LoginRequest facebook(std::string token) { return {"facebook", std::move(token), "", ""}; }
    static LoginRequest withEmail(std::string email, std::string pass) {
        return {"email", "", std::move(email), std::move(pass)};
    }
    static LoginRequest device() { return {"device", "", "", ""}; }
};

// key -> the record's Value.
using RecordsMap = std::map<std::string, std::string>;

struct GemResult {
    long long Balance = 0;
};

struct DataVersionResult {
    long long version = 0;
    RecordsMap records;  // holds "stage" only when the server has saved data
};

struct AllDataResult {
    RecordsMap records;
    long long version = 0;
};

struct LeaderboardEntry {
    int Position = 0;                        // 0-based rank
    std::optional<std::string> DisplayName;  // absent until the player sets one
    std::optional<long long> StatValue;      // absent or 0: no value
};

// The online backend: accounts, the player's named records with a data
// version, the server-held gem balance, statistics and leaderboards. Every
// answer arrives later on the loop; nothing is retried. Every failure (network,
// non-2xx, an answer that is not the expected JSON) reaches onError with no
// argument. Before a login has succeeded, calls with an onError fail without
// sending anything.
class BackendClient {
public:
    using Done = std::function<void()>;
    using Fail = std::function<void()>;
    // Defers a callback to the loop (the engine's nextFrame in the app).
    using Defer = std::function<void(std::function<void()>)>;

    BackendClient(Http& http, AppState& state, std::string baseUrl, Defer defer);

    void setBaseUrl(std::string url) { base_ = std::move(url); }
    const std::string& baseUrl() const { return base_; }
    // The install's device id, sent with a device login.
    void setDeviceId(std::string id) { deviceId_ = std::move(id); }
    bool hasDeviceId() const { return !deviceId_.empty(); }
    bool hasSession() const { return !token_.empty(); }

    void login(const LoginRequest& request, std::function<void(const std::string& playerId)> onSuccess,
               Fail onError);
    void getGem(std::function<void(const GemResult&)> onSuccess, Fail onError);
    // Hands back what the server took off the balance, which may be less than asked.
    void clearGem(long long amount, std::function<void(long long cleared)> onSuccess = {}, Fail onError = {});
    void update(const std::vector<ServerRecord>& records, std::function<void(long long version)> onSuccess,
                Fail onError);
    void getDataVersion(std::function<void(const DataVersionResult&)> onSuccess, Fail onError);
    void getAllData(std::function<void(const AllDataResult&)> onSuccess, Fail onError);
    void getLeaderBoard(const std::string& statistic,
                        std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess, Fail onError);
    void getUserLeaderBoard(const std::string& statistic,
                            std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                            Fail onError);
    // Always answers: the stored "ranking" record, 0 when there is none or the call fails.
    void getRanking(std::function<void(long long ranking)> onResult);
    void setDisplayName(const std::string& name, Done onSuccess, Fail onError);
    void setUserStatistic(const std::string& statistic, long long value, Done onSuccess, Fail onError);

private:
    using Json = std::function<bool(const std::string& body)>;  // false: wrongly shaped
    void send(const std::string& method, const std::string& path, const std::string& body, Json onAnswer,
              Fail onError, bool authed = true);
    void fail(Fail onError);
    // A leaderboard at `path`: the top ten (`topTen`), or the non-empty list around the player.
    void leaderboard(const std::string& path, const std::string& statistic, bool topTen,
                     std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess, Fail onError);
    HttpHeaders headers(bool authed, bool json) const;

    Http& http_;
    AppState& state_;
    std::string base_;
    Defer defer_;
    std::string token_;
    std::string deviceId_;
};

}  // namespace wok
