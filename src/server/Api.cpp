#include "Api.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "ContentFiles.h"
#include "SqliteStore.h"
#include "Validation.h"

namespace wokaroo::server {

namespace {

using nlohmann::json;

// A refusal with its HTTP status; the message goes to the client as {"error": ...}.
struct ApiError {
  int status;
  std::string message;
};

constexpr int kAroundRadius = 5;

std::string dumpJson(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

void sendJson(httplib::Response& res, const json& j, int status = 200) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(dumpJson(j), "application/json");
}

void sendError(httplib::Response& res, int status, const std::string& message) {
  sendJson(res, json{{"error", message}}, status);
}

json parseObject(const httplib::Request& req) {
  json j = json::parse(req.body, nullptr, false);
  if (j.is_discarded()) throw ApiError{400, "malformed JSON"};
  if (!j.is_object()) throw ApiError{400, "body must be a JSON object"};
  return j;
}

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
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    throw ApiError{400, std::string("\"") + name + "\" is out of range"};
  return it->get<std::int64_t>();
}

json entryJson(const LeaderboardRow& r) {
  json e{{"Position", r.position}};
  if (r.displayName) e["DisplayName"] = *r.displayName;
  if (r.value) e["StatValue"] = *r.value;
  return e;
}

const StatisticRule& statisticParam(const httplib::Request& req) {
  if (!req.has_param("statistic")) throw ApiError{400, "missing \"statistic\""};
  const StatisticRule* rule = findStatistic(req.get_param_value("statistic"));
  if (!rule) throw ApiError{400, "unknown statistic"};
  return *rule;
}

bool isHexToken(const std::string& t) {
  if (t.size() != 64) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Per-request start time for the log line; set before routing on the worker's thread.
thread_local std::chrono::steady_clock::time_point tRequestStart{};

class Handlers {
 public:
  explicit Handlers(ApiServices s)
      : s_(std::move(s)), contentRoot_(resolveContentRoot(s_.contentDir)) {}

  using Authed = void (Handlers::*)(const Player&, const httplib::Request&, httplib::Response&);
  using Open = void (Handlers::*)(const httplib::Request&, httplib::Response&);

  httplib::Server::Handler open(Open fn) {
    return [this, fn](const httplib::Request& req, httplib::Response& res) {
      guarded(res, [&] { (this->*fn)(req, res); });
    };
  }

  httplib::Server::Handler authed(Authed fn) {
    return [this, fn](const httplib::Request& req, httplib::Response& res) {
      guarded(res, [&] {
        Player p = authenticate(req);
        (this->*fn)(p, req, res);
      });
    };
  }

  void login(const httplib::Request& req, httplib::Response& res) {
    json body = parseObject(req);
    const std::string& type = stringField(body, "type");
    const std::int64_t now = s_.clock.nowSeconds();
    CredentialMatch match;
    if (type == "device") {
      const std::string& id = stringField(body, "device_id");
      if (!isValidDeviceId(id))
        throw ApiError{400, "device_id must be 16 to 128 characters of A-Z a-z 0-9 - _"};
      match = s_.store.findOrCreatePlayer(CredentialKind::Device, sha256Hex("device:" + id), "",
                                          randomHex(16), now);
    } else if (type == "email") {
      Checked email = checkEmail(stringField(body, "email"));
      if (!email.value) throw ApiError{400, email.error};
      const std::string& pass = stringField(body, "pass");
      if (!isValidPassword(pass)) throw ApiError{400, "password must be 6 to 256 bytes"};
      match = emailLogin(*email.value, pass, now);
    } else if (type == "facebook") {
      const std::string& token = stringField(body, "token");
      std::optional<std::string> subject;
      if (token.size() <= 4096) subject = s_.social.verify(token);
      if (!subject) throw ApiError{401, "social token refused"};
      match = s_.store.findOrCreatePlayer(CredentialKind::Social, *subject, "", randomHex(16), now);
    } else {
      throw ApiError{400, "\"type\" must be \"device\", \"email\" or \"facebook\""};
    }
    const std::string token = randomHex(32);
    const std::int64_t expires = now + s_.sessionTtlSeconds;
    s_.store.createSession(sha256Hex(token), match.player.id, expires, now);
    sendJson(res, json{{"PlayerId", match.player.publicId},
                       {"SessionToken", token},
                       {"ExpiresAt", expires},
                       {"Created", match.created}});
  }

  void readRecords(const Player& p, const httplib::Request& req, httplib::Response& res) {
    std::vector<std::string> keys;
    if (req.has_param("keys")) {
      std::stringstream list(req.get_param_value("keys"));
      std::string k;
      while (std::getline(list, k, ',')) {
        if (!isRecordKey(k)) throw ApiError{400, "unknown record key"};
        keys.push_back(k);
      }
      if (keys.empty()) throw ApiError{400, "\"keys\" is empty"};
    }
    RecordSet set = s_.store.readRecords(p.id, keys);
    json records = json::object();
    for (const auto& [k, v] : set.records) records[k] = json{{"Value", v}};
    sendJson(res, json{{"DataVersion", set.version}, {"Records", records}});
  }

  void updateRecords(const Player& p, const httplib::Request& req, httplib::Response& res) {
    json body = parseObject(req);
    auto it = body.find("Records");
    if (it == body.end() || !it->is_array() || it->empty())
      throw ApiError{400, "\"Records\" must be a non-empty array"};
    std::vector<StoredRecord> records;
    std::set<std::string> seen;
    for (const json& r : *it) {
      if (!r.is_object()) throw ApiError{400, "each record must be an object"};
      const std::string& key = stringField(r, "Key");
      if (!isRecordKey(key)) throw ApiError{400, "unknown record key"};
      if (!seen.insert(key).second) throw ApiError{400, "record key listed twice"};
      const std::string& value = stringField(r, "Value");
      if (value.size() > kMaxRecordValueBytes) throw ApiError{413, "record value over 64 KiB"};
      records.push_back({key, value});
    }
    std::int64_t version = s_.store.updateRecords(p.id, records);
    sendJson(res, json{{"DataVersion", version}});
  }

  void getGems(const Player& p, const httplib::Request&, httplib::Response& res) {
    sendJson(res, json{{"Balance", s_.store.gemBalance(p.id)}});
  }

  void clearGems(const Player& p, const httplib::Request& req, httplib::Response& res) {
    json body = parseObject(req);
    std::int64_t amount = integerField(body, "Amount");
    if (amount < 0) throw ApiError{400, "\"Amount\" must not be negative"};
    GemClear c = s_.store.clearGems(p.id, amount);
    sendJson(res, json{{"Cleared", c.cleared}, {"Balance", c.balance}});
  }

  void setStatistic(const Player& p, const httplib::Request& req, httplib::Response& res) {
    json body = parseObject(req);
    const StatisticRule* rule = findStatistic(stringField(body, "StatisticName"));
    if (!rule) throw ApiError{400, "unknown statistic"};
    std::int64_t value = integerField(body, "Value");
    if (value < 0 || value > rule->maxValue) throw ApiError{400, "statistic value out of range"};
    s_.store.setStatistic(p.id, rule->name, period(*rule), value);
    sendJson(res, json::object());
  }

  void leaderboard(const Player&, const httplib::Request& req, httplib::Response& res) {
    const StatisticRule& rule = statisticParam(req);
    json entries = json::array();
    for (const auto& r : s_.store.topEntries(rule.name, period(rule), 10))
      entries.push_back(entryJson(r));
    sendJson(res, json{{"Entries", entries}});
  }

  void leaderboardAround(const Player& p, const httplib::Request& req, httplib::Response& res) {
    const StatisticRule& rule = statisticParam(req);
    json entries = json::array();
    for (const auto& r : s_.store.entriesAround(p.id, rule.name, period(rule), kAroundRadius))
      entries.push_back(entryJson(r));
    sendJson(res, json{{"Entries", entries}});
  }

  void setDisplayName(const Player& p, const httplib::Request& req, httplib::Response& res) {
    json body = parseObject(req);
    Checked name = checkDisplayName(stringField(body, "DisplayName"));
    if (!name.value) throw ApiError{400, name.error};
    s_.store.setDisplayName(p.id, *name.value);
    sendJson(res, json{{"DisplayName", *name.value}});
  }

  void ranking(const Player& p, const httplib::Request&, httplib::Response& res) {
    RecordSet set = s_.store.readRecords(p.id, {"ranking"});
    std::int64_t rank = 0;
    auto it = set.records.find("ranking");
    if (it != set.records.end()) rank = toInt(it->second).value_or(0);
    sendJson(res, json{{"Ranking", rank}});
  }

  void contentFile(const httplib::Request& req, httplib::Response& res) {
    auto file = resolveContentFile(contentRoot_, req.matches[1]);
    if (!file) throw ApiError{404, "not found"};
    std::ifstream in(file->path, std::ios::binary);
    if (!in) throw ApiError{404, "not found"};
    std::ostringstream data;
    data << in.rdbuf();
    res.set_header("Cache-Control", "no-cache");
    res.set_content(data.str(), file->contentType.c_str());
  }

 private:
  template <class F>
  void guarded(httplib::Response& res, F&& f) {
    try {
      f();
    } catch (const ApiError& e) {
      if (e.status == 401) res.set_header("WWW-Authenticate", "Bearer");
      sendError(res, e.status, e.message);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "internal error: %s\n", loggable(e.what()).c_str());
      sendError(res, 500, "internal error");
    }
  }

  Player authenticate(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    if (header.size() <= scheme.size() || header.compare(0, scheme.size(), scheme) != 0)
      throw ApiError{401, "missing session token"};
    const std::string token = header.substr(scheme.size());
    if (!isHexToken(token)) throw ApiError{401, "invalid session token"};
    auto p = s_.store.playerForSession(sha256Hex(token), s_.clock.nowSeconds());
    if (!p) throw ApiError{401, "invalid session token"};
    return *p;
  }

  // Password work runs outside any transaction: hashing is slow and must not hold the writer.
  CredentialMatch emailLogin(const std::string& email, const std::string& pass, std::int64_t now) {
    if (auto found = s_.store.findCredential(CredentialKind::Email, email)) {
      if (!s_.hasher.verify(found->secret, pass)) throw ApiError{401, "wrong e-mail or password"};
      return *found;
    }
    CredentialMatch m = s_.store.findOrCreatePlayer(CredentialKind::Email, email,
                                                    s_.hasher.hash(pass), randomHex(16), now);
    // Someone signed up with this address in between: it is a login like any other.
    if (!m.created && !s_.hasher.verify(m.secret, pass))
      throw ApiError{401, "wrong e-mail or password"};
    return m;
  }

  std::string period(const StatisticRule& rule) const {
    return rule.weekly ? isoWeekId(s_.clock.nowSeconds()) : std::string();
  }

  ApiServices s_;
  const std::filesystem::path contentRoot_;  // the content folder, resolved once
};

const char* reasonOf(int status) {
  switch (status) {
    case 400: return "bad request";
    case 401: return "unauthorized";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 413: return "body too large";
    case 414: return "request line too long";
    default: return "request failed";
  }
}

}  // namespace

void installApi(httplib::Server& svr, ApiServices services, int threads) {
  auto h = std::make_shared<Handlers>(std::move(services));

  svr.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  svr.set_payload_max_length(kMaxBodyBytes);
  svr.set_keep_alive_max_count(10000);
  svr.set_keep_alive_timeout(5);
  svr.set_read_timeout(5, 0);
  svr.set_write_timeout(5, 0);
  svr.set_tcp_nodelay(true);

  svr.Post("/v1/login", h->open(&Handlers::login));
  svr.Get("/v1/records", h->authed(&Handlers::readRecords));
  svr.Post("/v1/records", h->authed(&Handlers::updateRecords));
  svr.Get("/v1/gems", h->authed(&Handlers::getGems));
  svr.Post("/v1/gems/clear", h->authed(&Handlers::clearGems));
  svr.Post("/v1/statistics", h->authed(&Handlers::setStatistic));
  svr.Get("/v1/leaderboard", h->authed(&Handlers::leaderboard));
  svr.Get("/v1/leaderboard/around", h->authed(&Handlers::leaderboardAround));
  svr.Post("/v1/display-name", h->authed(&Handlers::setDisplayName));
  svr.Get("/v1/ranking", h->authed(&Handlers::ranking));
  svr.Get(R"(/game/wokaroo/([^/]*))", h->open(&Handlers::contentFile));

  // Keep the handler set alive as long as the server holds its routes.
  svr.set_pre_routing_handler([h](const httplib::Request&, httplib::Response&) {
    tRequestStart = std::chrono::steady_clock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // Every refusal answers JSON, also those httplib makes itself (404, 413, ...).
  svr.set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        sendError(res, res.status, reasonOf(res.status));
        return httplib::Server::HandlerResponse::Handled;
      }));

  // One line per request: method, path (never the query, never a header), status, time.
  svr.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::string ms = "-";
    if (tRequestStart != std::chrono::steady_clock::time_point{}) {
      auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - tRequestStart).count();
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.1fms", static_cast<double>(us) / 1000.0);
      ms = buf;
    }
    tRequestStart = {};
    std::fprintf(stderr, "%s %s %d %s\n", loggable(req.method, 16).c_str(),
                 loggable(req.path).c_str(), res.status, ms.c_str());
  });
}

}  // namespace wokaroo::server
