#pragma once
// A test suite against one real server with a fresh database, and small client helpers.

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Crypto.h"
#include "OpenStore.h"
#include "PgCluster.h"
#include "ServerProcess.h"

namespace wokaroo::server::testing {

using nlohmann::json;

inline const std::string kServerBinary = WOKAROO_SERVER_BIN;
inline const std::string kTestSocialSecret = "test-social-secret";

struct Reply {
    int status = 0;  // 0: no answer
    json body;
    std::string raw;
    std::string error;  // why there is no answer
};

// What came back for one request: status, body and parsed JSON, or why there is no answer.
inline Reply toReply(const httplib::Result& res) {
    Reply r;
    if (!res) {
        r.error = httplib::to_string(res.error());
        return r;
    }
    r.status = res->status;
    r.raw = res->body;
    r.body = json::parse(res->body, nullptr, false);
    return r;
}

struct Session {
    std::string token;
    std::string playerId;
};

class Api {
public:
    explicit Api(int port) : client_("127.0.0.1", port) {
        client_.set_read_timeout(30, 0);
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
    }

    Reply get(const std::string& path, const std::string& token = "") {
        return toReply(client_.Get(path.c_str(), headers(token)));
    }
    Reply post(const std::string& path, const json& body, const std::string& token = "") {
        return postRaw(path, body.dump(), token);
    }
    Reply postRaw(const std::string& path, const std::string& body, const std::string& token = "") {
        return toReply(client_.Post(path.c_str(), headers(token), body, "application/json"));
    }

    Session login(const json& request) {
        Reply r = post("/v1/login", request);
        EXPECT_EQ(r.status, 200) << r.raw << r.error;
        if (!r.body.is_object()) return {};
        return {r.body.value("SessionToken", ""), r.body.value("PlayerId", "")};
    }
    // A new device, so a new player.
    Session newPlayer() { return login({{"type", "device"}, {"device_id", "dev-" + randomHex(12)}}); }

    httplib::Client& raw() { return client_; }

private:
    static httplib::Headers headers(const std::string& token) {
        if (token.empty()) return {};
        return {{"Authorization", "Bearer " + token}};
    }
    httplib::Client client_;
};

// Content folder with the game-server files, plus a secret file beside it that must never be
// served, and a symlink inside pointing at it.
inline void writeContent(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "content");
    std::ofstream(dir / "content" / "version.json") << R"({"version": "1.2.0", "decor_a": "decor_1"})";
    std::ofstream(dir / "content" / "challenge_v2.json") << "[]";
    std::ofstream(dir / "content" / "decor_1.png", std::ios::binary) << "\x89PNG\r\n\x1a\nfake";
    std::ofstream(dir / "secret.json") << R"({"secret": true})";
    fs::create_symlink(dir / "secret.json", dir / "content" / "leak.json");
}

// The suite's server runs on SQLite, or on a PostgreSQL server of its own when the tests run
// with WOKAROO_TEST_STORE=postgres.
template <class Tag>
class ServerSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(cryptoInit());
        dir_ = makeTempDir("server-test");
        writeContent(dir_);
        if (onPostgres()) {
            cluster_ = std::make_unique<PgCluster>();
            database_ = cluster_->uri(cluster_->createDatabase());
        } else {
            database_ = (dir_ / "db.sqlite").string();
        }
        server_ = std::make_unique<ServerProcess>(
            kServerBinary, database_, dir_ / "content", dir_ / "server.log",
            std::vector<std::pair<std::string, std::string>>{
                {"WOKAROO_SOCIAL_SECRET", kTestSocialSecret},
                // Cheap hashes keep the suite fast; the hash format and verification are the same.
                {"WOKAROO_PWHASH_OPS", "1"},
                {"WOKAROO_PWHASH_MEM_KIB", "8192"}},
            withSuiteArgs({"--signups-per-hour", "1000000"}));
    }
    static void TearDownTestSuite() {
        // SIGTERM must end the server cleanly (under the sanitizers also without leaks).
        const int status = server_ ? server_->stop() : -1;
        server_.reset();
        cluster_.reset();
        if (status != 0) {
            ADD_FAILURE() << "server exited with status " << status;
            std::ifstream log(dir_ / "server.log");
            std::string line;
            while (std::getline(log, line)) {
                if (line.find(" 200 ") == std::string::npos) std::printf("server: %s\n", line.c_str());
            }
        }
        // A failed suite keeps its folder (database and request log) for a look.
        if (::testing::UnitTest::GetInstance()->current_test_suite()->Failed())
            std::printf("kept %s\n", dir_.c_str());
        else std::filesystem::remove_all(dir_);
    }

    // Arguments a suite adds to the server's command line (a suite hides this to change them);
    // they come after the defaults, so they win.
    static std::vector<std::string> serverArgs() { return {}; }
    static std::vector<std::string> withSuiteArgs(std::vector<std::string> defaults) {
        for (auto& a : Tag::serverArgs()) defaults.push_back(a);
        return defaults;
    }

    static int port() { return server_->port(); }
    static const std::filesystem::path& dir() { return dir_; }
    // The --db value: the SQLite file or the PostgreSQL URI.
    static const std::string& database() { return database_; }
    static std::unique_ptr<Store> openDatabase() { return openStore({.db = database_}); }

    Api api{port()};

private:
    static inline std::filesystem::path dir_;
    static inline std::unique_ptr<PgCluster> cluster_;
    static inline std::string database_;
    static inline std::unique_ptr<ServerProcess> server_;
};

}  // namespace wokaroo::server::testing
