// What the server refuses at start: a database that is not there, and the development social key
// unless asked for.

#include "ServerSettings.h"
#include "ServerSuite.h"
#include "SocialVerifier.h"

namespace wokaroo::server::testing {
namespace {

// Starts the real server binary with different switches and environments and judges it from
// outside, by exit code, files on disk and HTTP status. Each test gets a temporary directory with
// game content in it, made before the test body and removed after it.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cryptoInit());
        writeContent(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_ = makeTempDir("startup");
};

TEST_F(Startup, AMissingDatabaseIsRefusedUnlessCreateIsGiven) {
    const auto missing = dir_ / "mistyped.sqlite";
    auto [rc, out] = runCommand(
        kServerBinary, {"--db", missing.string(), "--port", "0", "--content", (dir_ / "content").string()});
    EXPECT_NE(rc, 0) << out;
    // The refused start must leave no file behind, or a second try with the same mistyped path
    // would find one there.
    EXPECT_FALSE(std::filesystem::exists(missing));

    ServerProcess created(kServerBinary, missing, dir_ / "content", dir_ / "server.log");
    EXPECT_EQ(Api(created.port()).get("/game/wokaroo/version.json").status, 200);
    EXPECT_TRUE(std::filesystem::exists(missing));
}

TEST_F(Startup, DevelopmentKeySocialTokensNeedTheSwitch) {
    const std::string token =
        makeLocalSocialToken(kDevelopmentSocialSecret, "dev_user", SystemClock().nowSeconds() + 600);
    const json login{{"type", "facebook"}, {"token", token}};
    // The same token, signed with the development secret, goes to every server, so the status
    // shows whether that key is accepted. In the last row the server checks against "deployed", so
    // the signature does not match and the answer is 401.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> env;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"no secret, no switch", {}, {}, 401},
        {"switch", {}, {kDevelopmentSocialSwitch}, 200},
        // A deployment's own secret wins over the switch.
        {"secret and switch", {{"WOKAROO_SOCIAL_SECRET", "deployed"}}, {kDevelopmentSocialSwitch}, 401},
    };
    for (const auto& c : cases) {
        // A new database name for each case keeps accounts made in one from reaching the next.
        ServerProcess server(kServerBinary, dir_ / (std::string("db-") + randomHex(4)), dir_ / "content",
                             dir_ / "server.log", c.env, c.args);
        EXPECT_EQ(Api(server.port()).post("/v1/login", login).status, c.status) << c.name;
    }
}

}  // namespace
}  // namespace wokaroo::server::testing
