/*
 * Turns each backend call into an HTTP request and checks the JSON answer before any success
 * callback sees it. The public calls build a path, a body and an answer reader, then hand them to
 * send(), which adds the headers and picks GET or POST. A reader returns false for an answer it
 * cannot accept, and send() then reports that just like a transport error. login() stores the
 * session token that later authorised calls carry; with no token such a call fails without
 * touching the network.
 */
#include "core/BackendClient.h"

#include <climits>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/json/CappedJson.h"

namespace wok {

using nlohmann::json;

namespace {

// Escapes byte by byte, so a space (0x20) becomes "%20" and a two-byte UTF-8 letter such as C3 A9
// becomes "%C3%A9". The unsigned type matters: a negative char would be undefined for isalnum and
// would give a wrong index into the digits.
std::string urlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The answer's object, moved out of the reader: a parsed tree is never copied.
json parseObject(const std::string& body) {
    json j = parseJsonCapped(body);
    // Anything but an object becomes a null value, and contains() is false on null, so readers
    // that test their fields need no separate check.
    if (!j.is_object()) return json();
    return j;
}

// Every whole number an answer holds is a count, a version or a rank: 0 or
// more. A JSON number, or where `text` is allowed a decimal text.
std::optional<long long> count(const json& v, bool text = true) {
    // Must come before the signed test, because is_number_integer() is also true for unsigned
    // values. A value above LLONG_MAX would turn negative in the conversion, so it is refused.
    // Fractions, even 3.0, match neither test and are refused as well.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(LLONG_MAX)) return std::nullopt;
        return static_cast<long long>(n);
    }
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        if (n < 0) return std::nullopt;
        return n;
    }
    if (!text || !v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    // Eighteen digits always fit, since LLONG_MAX has nineteen, so stoll cannot overflow. With
    // only digits let through, "007" reads as 7 while "-1", "+5" and " 5" are refused.
    if (s.empty() || s.size() > 18) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(s);
}

bool readInteger(const json& v, long long& out) {
    const auto n = count(v);
    if (n) out = *n;
    return n.has_value();
}

// Entries read before a bad one stay in `out`, so a caller must drop the map when this returns
// false.
bool readRecords(const json& j, RecordsMap& out) {
    if (!j.is_object()) return false;
    for (auto& [key, rec] : j.items()) {
        if (!rec.is_object() || !rec.contains("Value") || !rec["Value"].is_string()) return false;
        out[key] = rec["Value"].get<std::string>();
    }
    return true;
}

bool readEntries(const json& j, std::vector<LeaderboardEntry>& out) {
    if (!j.is_object() || !j.contains("Entries") || !j["Entries"].is_array()) return false;
    for (auto& e : j["Entries"]) {
        if (!e.is_object() || !e.contains("Position")) return false;
        const auto position = count(e["Position"], false);
        // Checked before the cast below, which would otherwise change a position too large for
        // int.
        if (!position || *position > INT_MAX) return false;
        LeaderboardEntry le;
        le.Position = static_cast<int>(*position);
        if (e.contains("DisplayName")) {
            if (!e["DisplayName"].is_string()) return false;
            le.DisplayName = e["DisplayName"].get<std::string>();
        }
        if (e.contains("StatValue")) {
            // DisplayName and StatValue may be missing, but a present one of the wrong type fails
            // the whole list. Here a number sent as text is refused too.
            le.StatValue = count(e["StatValue"], false);
            if (!le.StatValue) return false;
        }
        out.push_back(std::move(le));
    }
    return true;
}

// For calls whose answer carries nothing the caller needs: any JSON object is success.
std::function<bool(const std::string&)> acknowledged(std::function<void()> onSuccess) {
    return [onSuccess = std::move(onSuccess)](const std::string& text) {
        if (!parseObject(text).is_object()) return false;
        if (onSuccess) onSuccess();
        return true;
    };
}

// For calls whose answer is one integer field: the field read as an integer is success.
std::function<bool(const std::string&)> integerField(const char* field,
                                                     std::function<void(long long)> onSuccess) {
    // `field` is kept as a bare pointer until the answer arrives, so it must outlive the request;
    // the string literals passed in this code do.
    return [field, onSuccess = std::move(onSuccess)](const std::string& text) {
        json j = parseObject(text);
        long long v = 0;
        if (!j.contains(field) || !readInteger(j[field], v)) return false;
        if (onSuccess) onSuccess(v);
        return true;
    };
}

}  // namespace

// Paths begin with a slash, so trailing ones are taken off the base to avoid a double slash in the
// address. `defer` may be empty.
BackendClient::BackendClient(Http& http, AppState& state, std::string baseUrl, Defer defer)
    : http_(http), state_(state), base_(std::move(baseUrl)), defer_(std::move(defer)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

// For failures found before a request is sent. With a defer function the callback is handed over
// to it; without one it runs at once, inside the caller's own call, so callers must be ready for
// that.
void BackendClient::fail(Fail onError) {
    if (!onError) return;
    if (defer_) defer_(std::move(onError));
    else onError();
}

HttpHeaders BackendClient::headers(bool authed, bool json) const {
    HttpHeaders h;
    if (json) h.push_back({"Content-Type", "application/json"});
    if (authed) h.push_back({"Authorization", "Bearer " + token_});
    return h;
}

void BackendClient::send(const std::string& method, const std::string& path, const std::string& body,
                         Json onAnswer, Fail onError, bool authed) {
    if (authed && token_.empty()) {
        fail(std::move(onError));
        return;
    }
    // onError is copied here, not moved, and runs for a transport error or a refused answer. An
    // accepted answer has already run its success callback inside onAnswer.
    auto done = [onAnswer = std::move(onAnswer), onError](const HttpResponse& r) {
        if (r.isError || !onAnswer(r.body)) {
            if (onError) onError();
        }
    };
    const std::string url = base_ + path;
    if (method == "GET") http_.fetch(url, headers(authed, false), std::move(done));
    else http_.post(url, body, headers(authed, true), std::move(done));
}

void BackendClient::login(const LoginRequest& request, std::function<void(const std::string&)> onSuccess,
                          Fail onError) {
    // Only the fields of the chosen type are sent. An unknown type fails here without a request.
    json body{{"type", request.type}};
    if (request.type == "facebook") body["token"] = request.token;
    else if (request.type == "email") {
        body["email"] = request.email;
        body["pass"] = request.pass;
    } else if (request.type == "device") body["device_id"] = deviceId_;
    else {
        fail(std::move(onError));
        return;
    }
    send(
        "POST", "/v1/login", body.dump(),
        [this, onSuccess](const std::string& text) {
            json j = parseObject(text);
            // Both fields are checked before anything is stored, so a bad answer leaves the old
            // token and isLogin as they were.
            for (const char* field : {"PlayerId", "SessionToken"})
                if (!j.contains(field) || !j[field].is_string() ||
                    j[field].get_ref<const std::string&>().empty())
                    return false;
            // Set before onSuccess runs, so the callback can make authorised calls right away.
            token_ = j["SessionToken"].get<std::string>();
            state_.isLogin = true;
            if (onSuccess) onSuccess(j["PlayerId"].get<std::string>());
            return true;
        },
        std::move(onError), false);
}

void BackendClient::getGem(std::function<void(const GemResult&)> onSuccess, Fail onError) {
    send("GET", "/v1/gems", "",
         integerField("Balance",
                      [onSuccess](long long balance) {
                          if (onSuccess) onSuccess(GemResult{balance});
                      }),
         std::move(onError));
}

void BackendClient::clearGem(long long amount, std::function<void(long long)> onSuccess, Fail onError) {
    // A negative amount is sent as 0.
    send("POST", "/v1/gems/clear", json{{"Amount", std::max(0LL, amount)}}.dump(),
         integerField("Cleared", std::move(onSuccess)), std::move(onError));
}

void BackendClient::update(const std::vector<ServerRecord>& records, std::function<void(long long)> onSuccess,
                           Fail onError) {
    // Made an array explicitly: with no records the body then carries an empty list, not null.
    json list = json::array();
    for (auto& r : records) list.push_back({{"Key", r.Key}, {"Value", r.Value}});
    send("POST", "/v1/records", json{{"Records", list}}.dump(),
         integerField("DataVersion", std::move(onSuccess)), std::move(onError));
}

void BackendClient::getDataVersion(std::function<void(const DataVersionResult&)> onSuccess, Fail onError) {
    send(
        "GET", "/v1/records?keys=stage", "",
        [onSuccess](const std::string& text) {
            json j = parseObject(text);
            DataVersionResult r;
            if (!j.contains("DataVersion") || !readInteger(j["DataVersion"], r.version)) return false;
            // Records may be missing here, and the version alone is then enough; if present they
            // must be well formed. getAllData() insists on them.
            if (j.contains("Records") && !readRecords(j["Records"], r.records)) return false;
            if (onSuccess) onSuccess(r);
            return true;
        },
        std::move(onError));
}

void BackendClient::getAllData(std::function<void(const AllDataResult&)> onSuccess, Fail onError) {
    send(
        "GET", "/v1/records", "",
        [onSuccess](const std::string& text) {
            json j = parseObject(text);
            AllDataResult r;
            if (!j.contains("DataVersion") || !readInteger(j["DataVersion"], r.version)) return false;
            if (!j.contains("Records") || !readRecords(j["Records"], r.records)) return false;
            if (onSuccess) onSuccess(r);
            return true;
        },
        std::move(onError));
}

void BackendClient::leaderboard(const std::string& path, const std::string& statistic, bool topTen,
                                std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                                Fail onError) {
    send(
        "GET", path + "?statistic=" + urlEncode(statistic), "",
        [topTen, onSuccess](const std::string& text) {
            std::vector<LeaderboardEntry> e;
            if (!readEntries(parseObject(text), e)) return false;
            // An empty list around the player is a failure.
            if (!topTen && e.empty()) return false;
            // Trimmed after the whole list has been read, so a malformed eleventh entry still
            // fails the answer.
            if (topTen && e.size() > 10) e.resize(10);
            if (onSuccess) onSuccess(e);
            return true;
        },
        std::move(onError));
}

void BackendClient::getLeaderBoard(const std::string& statistic,
                                   std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                                   Fail onError) {
    leaderboard("/v1/leaderboard", statistic, true, std::move(onSuccess), std::move(onError));
}

void BackendClient::getUserLeaderBoard(const std::string& statistic,
                                       std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                                       Fail onError) {
    leaderboard("/v1/leaderboard/around", statistic, false, std::move(onSuccess), std::move(onError));
}

// Has no error callback: a failed request or an unreadable answer is reported as rank 0, so the
// caller cannot tell it from a real 0.
void BackendClient::getRanking(std::function<void(long long)> onResult) {
    auto zero = [onResult] {
        if (onResult) onResult(0);
    };
    send("GET", "/v1/ranking", "", integerField("Ranking", onResult), zero);
}

void BackendClient::setDisplayName(const std::string& name, Done onSuccess, Fail onError) {
    // A name with invalid UTF-8 cannot be written as JSON: fail it here, the server would refuse it anyway.
    std::string text;
    try {
        // dump() throws on invalid UTF-8 by default, so the text is built inside the try and sent
        // only after it has succeeded.
        text = json{{"DisplayName", name}}.dump();
    } catch (const json::exception&) {
        fail(std::move(onError));
        return;
    }
    send("POST", "/v1/display-name", text, acknowledged(std::move(onSuccess)), std::move(onError));
}

void BackendClient::setUserStatistic(const std::string& statistic, long long value, Done onSuccess,
                                     Fail onError) {
    // Any JSON object counts as success; the fields of the answer are not looked at.
    send("POST", "/v1/statistics", json{{"StatisticName", statistic}, {"Value", value}}.dump(),
         acknowledged(std::move(onSuccess)), std::move(onError));
}

}  // namespace wok
