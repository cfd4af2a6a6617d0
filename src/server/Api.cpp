/*
 * Answers the HTTP API: a request is matched against a route table, its session token is exchanged
 * for a player where the route needs one, and a handler checks the input, calls the store and
 * returns JSON. Helpers and handlers refuse by throwing ApiError, which guarded turns into a
 * response. Login alone opens sessions; for e-mail it returns slow work instead of a finished
 * answer. Record updates that come through handleAsync are answered from the store's callback. The
 * handlers share the store, throttle, sign-up turns and session cache that Routes owns.
 */
#include "Api.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ContentFiles.h"
#include "JsonBody.h"
#include "SessionCache.h"
#include "SqliteStore.h"
#include "Throttle.h"
#include "Validation.h"

namespace wokaroo::server {

namespace {

using nlohmann::json;

// A refusal with its HTTP status; the message goes to the client as {"error": ...}.
struct ApiError {
    int status;
    std::string message;
    int delayMs = 0;              // the answer is held back this long
    std::int64_t retryAfter = 0;  // seconds, sent as Retry-After when set
};

constexpr int kAroundRadius = 5;
// Must equal the wildcard route's path without its '*', because contentFile cuts off this many
// characters: "/game/wokaroo/version.json" leaves "version.json".
constexpr const char* kContentPrefix = "/game/wokaroo/";

// The replace handler writes U+FFFD for bytes that are not valid UTF-8. The library's default
// would throw, and error answers are built inside a catch block, where no further guard would take
// the exception.
std::string dumpJson(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// no-store keeps session tokens, balances and other per-player answers out of caches.
HttpResponse jsonResponse(const json& j, int status = 200) {
    return HttpResponse{.status = status, .headers = {{"Cache-Control", "no-store"}}, .body = dumpJson(j)};
}

HttpResponse errorResponse(int status, const std::string& message) {
    return jsonResponse(json{{"error", message}}, status);
}

json parseObject(const HttpRequest& req) {
    JsonRead read = readJson(req.body);
    switch (read.refusal) {
        case JsonRefusal::None: break;
        case JsonRefusal::Malformed: throw ApiError{400, "malformed JSON"};
        case JsonRefusal::TooDeep: throw ApiError{400, "JSON nested too deeply"};
        case JsonRefusal::TooManyValues: throw ApiError{400, "JSON holds too many values"};
    }
    if (!read.value.is_object()) throw ApiError{400, "body must be a JSON object"};
    // The move is spelled out because read.value is a member of a local, which a plain return
    // would copy.
    return std::move(read.value);
}

// A body holds only the fields its route knows: a misspelt field is refused, never ignored.
void onlyFields(const json& j, std::initializer_list<std::string_view> known) {
    // Checks only for extra keys. A missing field passes here and is refused later by stringField
    // or integerField.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            throw ApiError{400, "unknown field \"" + loggable(it.key(), 40) + "\""};
}

// The reference points into j, so the caller must keep the parsed body in a named variable for as
// long as it uses the string.
const std::string& stringField(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string())
        throw ApiError{400, std::string("\"") + name + "\" must be a string"};
    return it->get_ref<const std::string&>();
}

std::int64_t integerField(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer())
        throw ApiError{400, std::string("\"") + name + "\" must be an integer"};
    // The parser holds non-negative integers as unsigned, so 9223372036854775808 gets this far and
    // would turn negative in the conversion below. A number written 3.0 is a float and was already
    // refused above.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw ApiError{400, std::string("\"") + name + "\" is out of range"};
    return it->get<std::int64_t>();
}

// A row without a name or value leaves that field out instead of sending null, so clients must
// treat both as optional.
json entryJson(const LeaderboardRow& r) {
    json e{{"Position", r.position}};
    if (r.displayName) e["DisplayName"] = *r.displayName;
    if (r.value) e["StatValue"] = *r.value;
    return e;
}

const StatisticRule& statisticParam(const HttpRequest& req) {
    const std::string* name = req.param("statistic");
    if (!name) throw ApiError{400, "missing \"statistic\""};
    const StatisticRule* rule = findStatistic(*name);
    if (!rule) throw ApiError{400, "unknown statistic"};
    return *rule;
}

// Matches exactly what randomHex(32) yields: 32 bytes as 64 lower-case digits. Other shapes are
// refused before any hashing or session lookup.
bool isHexToken(const std::string& t) {
    if (t.size() != 64) return false;
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The answer for a refused or failed call.
HttpResponse refusal(std::exception_ptr failure) {
    // Rethrowing lets the catch clauses sort the failure by type. The general std::exception
    // clause stands last so that it cannot take what a more specific one should answer. ApiError
    // is not a std::exception and needs its own clause.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiError& e) {
        HttpResponse res = errorResponse(e.status, e.message);
        // HTTP asks for this header with each 401, so refused logins carry it as well as bad
        // session tokens.
        if (e.status == 401) res.headers.emplace_back("WWW-Authenticate", "Bearer");
        if (e.retryAfter > 0) res.headers.emplace_back("Retry-After", std::to_string(e.retryAfter));
        res.delayMs = e.delayMs;
        return res;
    } catch (const StoreUnavailable& e) {
        // Never an answer that claims a write which did not happen: the client tries again.
        std::fprintf(stderr, "store unavailable: %s\n", loggable(e.what()).c_str());
        HttpResponse res = errorResponse(503, "database unavailable");
        res.headers.emplace_back("Retry-After", "1");
        return res;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "internal error: %s\n", loggable(e.what()).c_str());
        // The detail goes to the log only; the client gets a fixed text.
        return errorResponse(500, "internal error");
    }
}

HttpResponse versionAnswer(std::int64_t version) { return jsonResponse(json{{"DataVersion", version}}); }

}  // namespace

class Api::Routes {
public:
    explicit Routes(ApiServices s) : s_(std::move(s)), contentRoot_(resolveContentRoot(s_.contentDir)) {}

    using Authed = HttpResponse (Routes::*)(const Player&, const HttpRequest&);
    using Open = HttpResponse (Routes::*)(const HttpRequest&);

    // A row sets either authed or open, never both. Rows with three values leave open null, and
    // handle takes that as "needs a session".
    struct Route {
        const char* method;
        const char* path;  // a trailing '*' matches any rest
        Authed authed = nullptr;
        Open open = nullptr;
    };

    HttpResponse handle(const HttpRequest& req) {
        static const Route kRoutes[] = {
            {"POST", "/v1/login", nullptr, &Routes::login},
            {"GET", "/v1/records", &Routes::readRecords},
            {"POST", "/v1/records", &Routes::updateRecords},
            {"GET", "/v1/gems", &Routes::getGems},
            {"POST", "/v1/gems/clear", &Routes::clearGems},
            {"POST", "/v1/statistics", &Routes::setStatistic},
            {"GET", "/v1/leaderboard", &Routes::leaderboard},
            {"GET", "/v1/leaderboard/around", &Routes::leaderboardAround},
            {"POST", "/v1/display-name", &Routes::setDisplayName},
            {"GET", "/v1/ranking", &Routes::ranking},
            {"GET", "/game/wokaroo/*", nullptr, &Routes::contentFile},
        };
        bool pathKnown = false;
        for (const Route& r : kRoutes) {
            if (!matches(r.path, req.path)) continue;
            pathKnown = true;
            // The search goes on after a path match with another method, since /v1/records has one
            // row for GET and one for POST. DELETE /v1/records therefore ends as 405, while an
            // unlisted path ends as 404.
            if (req.method != r.method) continue;
            // Authentication runs inside the guard too, so its 401 takes the same way out as a
            // handler's refusal.
            return guarded([&] {
                if (r.open) return (this->*r.open)(req);
                Player p = authenticate(req);
                return (this->*r.authed)(p, req);
            });
        }
        return pathKnown ? errorResponse(405, "method not allowed") : errorResponse(404, "not found");
    }

    HttpResponse login(const HttpRequest& req) {
        json body = parseObject(req);
        const std::string& type = stringField(body, "type");
        const std::int64_t now = s_.clock.nowSeconds();
        const std::string address = clientAddress(req);
        CredentialMatch match;
        if (type == "device") {
            onlyFields(body, {"type", "device_id"});
            const std::string& id = stringField(body, "device_id");
            if (!isValidDeviceId(id))
                throw ApiError{400, "device_id must be 16 to 128 characters of A-Z a-z 0-9 - _"};
            // The store is given the hash as the credential, not the device id itself.
            match = findOrSignUp(CredentialKind::Device, sha256Hex("device:" + id), address, now);
        } else if (type == "email") {
            onlyFields(body, {"type", "email", "pass"});
            Checked email = checkEmail(stringField(body, "email"));
            if (!email.value) throw ApiError{400, email.error};
            const std::string& pass = stringField(body, "pass");
            if (!isValidPassword(pass)) throw ApiError{400, "password must be 6 to 256 bytes"};
            // Hashing is slow: it runs on the front's slow threads, with what it needs copied out.
            return HttpResponse{.slowWork = [this, email = *email.value, pass, address] {
                // The guard around login has ended by the time this runs, so the work needs its
                // own. The clock is read again because the work may have waited for a thread, and
                // the session's lifetime should count from now.
                return guarded([&] {
                    const std::int64_t at = s_.clock.nowSeconds();
                    return startSession(emailLogin(email, pass, address, at), at);
                });
            }};
        } else if (type == "facebook") {
            onlyFields(body, {"type", "token"});
            const std::string& token = stringField(body, "token");
            std::optional<std::string> subject;
            // A longer token never reaches the verifier; subject stays empty and the answer is the
            // same 401 as for a token that fails verification.
            if (token.size() <= 4096) subject = s_.social.verify(token);
            if (!subject) throw ApiError{401, "social token refused"};
            match = findOrSignUp(CredentialKind::Social, *subject, address, now);
        } else {
            throw ApiError{400, "\"type\" must be \"device\", \"email\" or \"facebook\""};
        }
        return startSession(match, now);
    }

    HttpResponse startSession(const CredentialMatch& match, std::int64_t now) {
        const std::string token = randomHex(32);
        const std::int64_t expires = now + s_.sessionTtlSeconds;
        // The store gets only the token's SHA-256, and the client gets the token itself.
        // authenticate hashes what the client sends in the same way to find the session. With a
        // lifetime of 3600, a login at 1000 expires at 4600.
        s_.store.createSession(sha256Hex(token), match.player.id, expires, now);
        return jsonResponse(json{{"PlayerId", match.player.publicId},
                                 {"SessionToken", token},
                                 {"ExpiresAt", expires},
                                 {"Created", match.created}});
    }

    HttpResponse readRecords(const Player& p, const HttpRequest& req) {
        std::vector<std::string> keys;
        if (const std::string* wanted = req.param("keys")) {
            std::stringstream list(*wanted);
            std::string k;
            while (std::getline(list, k, ',')) {
                if (!isRecordKey(k)) throw ApiError{400, "unknown record key"};
                keys.push_back(k);
            }
            // An absent parameter hands the store an empty list. A parameter that is present but
            // blank also gives no keys, and is refused here so that it cannot pass for an absent
            // one.
            if (keys.empty()) throw ApiError{400, "\"keys\" is empty"};
        }
        RecordSet set = s_.store.readRecords(p.id, keys);
        json records = json::object();
        for (const auto& [k, v] : set.records) records[k] = json{{"Value", v}};
        return jsonResponse(json{{"DataVersion", set.version}, {"Records", records}});
    }

    // The waiting twin of handleAsync: both use recordsOf and versionAnswer, so the checks and the
    // answer stay the same.
    HttpResponse updateRecords(const Player& p, const HttpRequest& req) {
        return versionAnswer(s_.store.updateRecords(p.id, recordsOf(req)));
    }

    void quiesce() { s_.store.quiesce(); }

    // The update is answered once its group has committed; no thread waits for it meanwhile.
    void handleAsync(const HttpRequest& req, Reply reply) {
        // All other requests are answered before this call returns, refusals included.
        if (req.method != "POST" || req.path != "/v1/records") return reply(handle(req));
        Player p;
        std::vector<StoredRecord> records;
        // Covers only the checks made on this thread. A failure of the write itself arrives as the
        // callback's error and goes through the same refusal function.
        try {
            p = authenticate(req);
            records = recordsOf(req);
        } catch (...) {
            return reply(refusal(std::current_exception()));
        }
        s_.store.updateRecordsAsync(
            p.id, std::move(records),
            [reply = std::move(reply)](std::int64_t version, std::exception_ptr error) {
                reply(error ? refusal(error) : versionAnswer(version));
            });
    }

    // The records of an update's body, each checked.
    static std::vector<StoredRecord> recordsOf(const HttpRequest& req) {
        json body = parseObject(req);
        onlyFields(body, {"Records"});
        auto it = body.find("Records");
        if (it == body.end() || !it->is_array() || it->empty())
            throw ApiError{400, "\"Records\" must be a non-empty array"};
        // Nothing is stored while this list is being built, so one bad record refuses the whole
        // update.
        std::vector<StoredRecord> records;
        std::set<std::string> seen;
        for (const json& r : *it) {
            if (!r.is_object()) throw ApiError{400, "each record must be an object"};
            onlyFields(r, {"Key", "Value"});
            const std::string& key = stringField(r, "Key");
            if (!isRecordKey(key)) throw ApiError{400, "unknown record key"};
            // insert reports false for a key already in the set. Without this, two values for one
            // key would leave it to chance or order which one lasts.
            if (!seen.insert(key).second) throw ApiError{400, "record key listed twice"};
            const std::string& value = stringField(r, "Value");
            // Counts bytes, not characters; a value of exactly the limit passes.
            if (value.size() > kMaxRecordValueBytes) throw ApiError{413, "record value over 64 KiB"};
            records.push_back({key, value});
        }
        return records;
    }

    HttpResponse getGems(const Player& p, const HttpRequest&) {
        return jsonResponse(json{{"Balance", s_.store.gemBalance(p.id)}});
    }

    HttpResponse clearGems(const Player& p, const HttpRequest& req) {
        json body = parseObject(req);
        onlyFields(body, {"Amount"});
        std::int64_t amount = integerField(body, "Amount");
        // Zero is accepted and passed on; a negative amount could otherwise turn a deduction into
        // a gift.
        if (amount < 0) throw ApiError{400, "\"Amount\" must not be negative"};
        GemClear c = s_.store.clearGems(p.id, amount);
        return jsonResponse(json{{"Cleared", c.cleared}, {"Balance", c.balance}});
    }

    HttpResponse setStatistic(const Player& p, const HttpRequest& req) {
        json body = parseObject(req);
        onlyFields(body, {"StatisticName", "Value"});
        const StatisticRule* rule = findStatistic(stringField(body, "StatisticName"));
        if (!rule) throw ApiError{400, "unknown statistic"};
        std::int64_t value = integerField(body, "Value");
        // Both ends are allowed: with a maxValue of 100, 0 and 100 pass while -1 and 101 are
        // refused.
        if (value < 0 || value > rule->maxValue) throw ApiError{400, "statistic value out of range"};
        // The period comes from the server's clock; a client cannot name the week it writes to.
        s_.store.setStatistic(p.id, rule->name, period(*rule), value);
        return jsonResponse(json::object());
    }

    HttpResponse leaderboard(const Player&, const HttpRequest& req) {
        const StatisticRule& rule = statisticParam(req);
        json entries = json::array();
        for (const auto& r : s_.store.topEntries(rule.name, period(rule), 10))
            entries.push_back(entryJson(r));
        return jsonResponse(json{{"Entries", entries}});
    }

    HttpResponse leaderboardAround(const Player& p, const HttpRequest& req) {
        const StatisticRule& rule = statisticParam(req);
        json entries = json::array();
        for (const auto& r : s_.store.entriesAround(p.id, rule.name, period(rule), kAroundRadius))
            entries.push_back(entryJson(r));
        return jsonResponse(json{{"Entries", entries}});
    }

    HttpResponse setDisplayName(const Player& p, const HttpRequest& req) {
        json body = parseObject(req);
        onlyFields(body, {"DisplayName"});
        Checked name = checkDisplayName(stringField(body, "DisplayName"));
        if (!name.value) throw ApiError{400, name.error};
        s_.store.setDisplayName(p.id, *name.value);
        // Sends back the checked value that was stored, not the raw field.
        return jsonResponse(json{{"DisplayName", *name.value}});
    }

    HttpResponse ranking(const Player& p, const HttpRequest&) {
        RecordSet set = s_.store.readRecords(p.id, {"ranking"});
        std::int64_t rank = 0;
        auto it = set.records.find("ranking");
        // A missing record, or text that toInt yields nothing for, is reported as rank 0 and not
        // as an error.
        if (it != set.records.end()) rank = toInt(it->second).value_or(0);
        return jsonResponse(json{{"Ranking", rank}});
    }

    HttpResponse contentFile(const HttpRequest& req) {
        // The cut is within bounds because the route matched, so the path starts with the prefix.
        // A bare "/game/wokaroo/" gives an empty name, which resolveContentFile refuses.
        auto file = resolveContentFile(contentRoot_, req.path.substr(std::strlen(kContentPrefix)));
        if (!file) throw ApiError{404, "not found"};
        std::ifstream in(file->path, std::ios::binary);
        // The file can vanish or be unreadable after it was resolved; the client sees the same
        // 404.
        if (!in) throw ApiError{404, "not found"};
        std::ostringstream data;
        data << in.rdbuf();
        // no-cache lets a cache keep the file but makes it check with the server before each
        // reuse.
        return HttpResponse{
            .contentType = file->contentType, .headers = {{"Cache-Control", "no-cache"}}, .body = data.str()};
    }

private:
    static bool matches(const char* pattern, const std::string& path) {
        const size_t n = std::strlen(pattern);
        if (n > 0 && pattern[n - 1] == '*') return path.compare(0, n - 1, pattern, n - 1) == 0;
        return path == pattern;
    }

    // Handlers run through here, both directly and as slow work, so a throw becomes a response
    // instead of leaving the thread.
    template <class F>
    HttpResponse guarded(F&& f) {
        try {
            return f();
        } catch (...) {
            return refusal(std::current_exception());
        }
    }

    Player authenticate(const HttpRequest& req) {
        const std::string& header = req.authorization;
        const std::string scheme = "Bearer ";
        // The <= also refuses a header that holds the scheme and no token, so the substr below is
        // never empty.
        if (header.size() <= scheme.size() || header.compare(0, scheme.size(), scheme) != 0)
            throw ApiError{401, "missing session token"};
        const std::string token = header.substr(scheme.size());
        if (!isHexToken(token)) throw ApiError{401, "invalid session token"};
        const std::string hash = sha256Hex(token);
        const std::int64_t now = s_.clock.nowSeconds();
        // A hit in the cache saves the store lookup. The time goes along with both find and keep,
        // and sessions are keyed by hash, so the plain token is not kept.
        if (auto kept = sessions_.find(hash, now)) return *kept;
        auto found = s_.store.playerForSession(hash, now);
        if (!found) throw ApiError{401, "invalid session token"};
        sessions_.keep(hash, *found, now);
        return found->player;
    }

    // Behind a trusted proxy the client is the last address the proxy added.
    std::string clientAddress(const HttpRequest& req) const {
        if (!s_.trustForwardedFor || req.forwardedFor.empty()) return req.clientAddress;
        // Without a comma rfind gives npos, and adding 1 wraps it to 0, so the whole value is
        // taken. "a, b" gives " b", which the next two lines trim to "b".
        std::string last = req.forwardedFor.substr(req.forwardedFor.rfind(',') + 1);
        last.erase(0, last.find_first_not_of(" \t"));
        last.erase(last.find_last_not_of(" \t") + 1);
        // A last entry of blanks only is trimmed to nothing, and the connection's own address is
        // used instead.
        return last.empty() ? req.clientAddress : last;
    }

    // New accounts per client address are limited; logins into existing ones are not. A refused
    // sign-up looks once more: another server may have made the account meanwhile.
    std::optional<CredentialMatch> admitSignUp(CredentialKind kind, const std::string& ident,
                                               const std::string& address, std::int64_t now) {
        // There are three ways out: nothing means the caller may create the account, a match means
        // it already exists, and a throw carries the seconds to wait into Retry-After.
        const std::int64_t wait = throttle_.admitSignUp(address, now);
        if (wait == 0) return std::nullopt;
        if (auto found = s_.store.findCredential(kind, ident)) return found;
        throw ApiError{429, "too many new accounts from this address; try again later", 0, wait};
    }

    CredentialMatch findOrSignUp(CredentialKind kind, const std::string& ident, const std::string& address,
                                 std::int64_t now) {
        // Known accounts return here without taking a turn or touching the sign-up limit.
        if (auto found = s_.store.findCredential(kind, ident)) return *found;
        const auto turn = signUpTurns_.take(ident);
        // Asked again because another request for the same ident may have created the account
        // while this one waited. The turn is held until the function returns, so it covers the
        // creation too.
        if (auto found = s_.store.findCredential(kind, ident)) return *found;
        if (auto found = admitSignUp(kind, ident, address, now)) return *found;
        CredentialMatch m = s_.store.findOrCreatePlayer(kind, ident, "", randomHex(16), now);
        // Admission was given for a new account, but the store found one already there, so the
        // throttle is told that none came of it.
        if (!m.created) throttle_.signUpMadeNothing(address);
        return m;
    }

    // The password is checked only once the attempt is counted as a failure of the account and
    // the address; a wrong one is answered the later the more failures there were.
    void checkPassword(const std::string& secret, const std::string& email, const std::string& pass,
                       const std::string& address, std::int64_t now) {
        // Counting comes before verifying, so attempts sent in parallel cannot all slip through
        // before the first failure is noted.
        const PasswordCheck check = throttle_.admitPasswordCheck(email, address, now);
        if (check.wait > 0) throw ApiError{429, "too many failed logins; try again later", 0, check.wait};
        if (!s_.hasher.verify(secret, pass))
            throw ApiError{401, "wrong e-mail or password", check.failureDelayMs};
        throttle_.passwordRight(email, address);
    }

    // Password work runs outside any transaction: hashing is slow and must not hold the writer.
    // A locked account or address is refused before any hashing.
    CredentialMatch emailLogin(const std::string& email, const std::string& pass, const std::string& address,
                               std::int64_t now) {
        if (const std::int64_t wait = throttle_.lockedNow(email, address, now); wait > 0)
            throw ApiError{429, "too many failed logins; try again later", 0, wait};
        // Nothing means there is no such account. A wrong password throws, so a returned match has
        // already passed the check.
        const auto existing = [&]() -> std::optional<CredentialMatch> {
            auto found = s_.store.findCredential(CredentialKind::Email, email);
            if (!found) return std::nullopt;
            checkPassword(found->secret, email, pass, address, now);
            return found;
        };
        if (auto found = existing()) return *found;
        const auto turn = signUpTurns_.take(email);
        // The second look is needed for the same reason as in findOrSignUp: the account may have
        // appeared while waiting for the turn.
        if (auto found = existing()) return *found;
        if (auto found = admitSignUp(CredentialKind::Email, email, address, now)) {
            checkPassword(found->secret, email, pass, address, now);
            return *found;
        }
        // The password is hashed as an argument, so that is finished before the store call begins.
        CredentialMatch m = s_.store.findOrCreatePlayer(CredentialKind::Email, email, s_.hasher.hash(pass),
                                                        randomHex(16), now);
        // Someone signed up with this address in between: it is a login like any other.
        if (!m.created) {
            throttle_.signUpMadeNothing(address);
            // Without this check, losing the race would open a session on someone else's account
            // with an unverified password.
            checkPassword(m.secret, email, pass, address, now);
        }
        return m;
    }

    // Writing and reading boards both go through here, so they agree on the period. A weekly board
    // moves to a new one when the ISO week changes.
    std::string period(const StatisticRule& rule) const {
        return rule.weekly ? isoWeekId(s_.clock.nowSeconds()) : std::string();
    }

    // Must stay the first member: throttle_ and contentRoot_ are initialised from it, and members
    // are built in order of declaration.
    ApiServices s_;
    LoginThrottle throttle_{s_.store, s_.limits};
    SignUpTurns signUpTurns_;
    SessionCache sessions_;
    const std::filesystem::path contentRoot_;  // the content folder, resolved once
};

Api::Api(ApiServices services) : routes_(std::make_unique<Routes>(std::move(services))) {}

// Defined here because the unique_ptr can delete Routes only where that class is complete.
Api::~Api() = default;

HttpResponse Api::handle(const HttpRequest& request) { return routes_->handle(request); }

void Api::handleAsync(const HttpRequest& request, Reply reply) {
    routes_->handleAsync(request, std::move(reply));
}

// A prefix test: rfind from position 0 can match only at the start. Unknown paths under /v1/ count
// as well; content files do not.
bool Api::usesStore(const HttpRequest& request) const { return request.path.rfind("/v1/", 0) == 0; }

void Api::quiesce() { routes_->quiesce(); }

}  // namespace wokaroo::server
