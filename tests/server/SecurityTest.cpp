// Tokens, isolation between players, hostile input and path traversal.

#include <fstream>
#include <sstream>

#include "ServerSuite.h"

namespace wokaroo::server::testing {
namespace {

// Sends HTTP requests to a real server process and checks status, body and, in one test, the
// request log. ServerSuite starts one server for the whole suite, so database, content folder and
// log are shared between the tests, and a test that needs a player makes its own with newPlayer().
// Most requests go through the Api helpers, which build the Bearer header; call() goes to the raw
// client instead, so that a test can send any header it likes. Refusals are mostly paired with a
// request that must succeed, which shows that the server refused for the intended reason.
class Security : public ServerSuite<Security> {
protected:
    struct Route {
        const char* method;
        const char* path;
        json body;
    };
    // Each body has to be valid, because the same request must also give 200 with a real token.
    // The calls run in this order for one player, so the leaderboard reads come after a score was
    // posted.
    static std::vector<Route> authedRoutes() {
        // A null body is for GET, where call() never sends it. The nested braces below make
        // Records an array holding one object: {"Records":[{"Key":"coin","Value":"1"}]}.
        return {{"GET", "/v1/records", nullptr},
                {"POST", "/v1/records", {{"Records", {{{"Key", "coin"}, {"Value", "1"}}}}}},
                {"GET", "/v1/gems", nullptr},
                {"POST", "/v1/gems/clear", {{"Amount", 1}}},
                {"POST", "/v1/statistics", {{"StatisticName", "Coin Balance"}, {"Value", 1}}},
                {"GET", "/v1/leaderboard?statistic=Coin%20Balance", nullptr},
                {"GET", "/v1/leaderboard/around?statistic=Coin%20Balance", nullptr},
                {"POST", "/v1/display-name", {{"DisplayName", "Intruder"}}},
                {"GET", "/v1/ranking", nullptr}};
    }
    Reply call(const Route& r, const httplib::Headers& headers) {
        // The method is turned into a std::string because comparing two const char* would compare
        // addresses. Anything other than GET is sent as POST.
        auto res = std::string(r.method) == "GET"
                       ? api.raw().Get(r.path, headers)
                       : api.raw().Post(r.path, headers, r.body.dump(), "application/json");
        return toReply(res);
    }
    // ServerProcess points the server's stderr at this file. It is opened afresh on each call, so
    // the text is what the running server has written so far; a file that cannot be opened gives
    // an empty string.
    std::string readLog() {
        std::ifstream in(dir() / "server.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Security, EveryPlayerCallNeedsAValidSessionToken) {
    Session real = api.newPlayer();
    std::string flipped = real.token;
    // Whatever the first character is, the replacement differs from it, so this is a token of the
    // right length that is one character off a live one.
    flipped[0] = flipped[0] == 'a' ? 'b' : 'a';
    const httplib::Headers refused[] = {
        {},
        {{"Authorization", "Bearer "}},
        {{"Authorization", "Bearer " + randomHex(32)}},  // well-formed, never issued
        {{"Authorization", "Bearer " + flipped}},
        {{"Authorization", "Bearer " + real.token + "00"}},
        {{"Authorization", "Basic " + real.token}},
        {{"Authorization", real.token}},
        {{"Authorization", "Bearer ' OR '1'='1"}},
    };
    for (const Route& route : authedRoutes()) {
        for (const auto& h : refused) {
            Reply r = call(route, h);
            EXPECT_EQ(r.status, 401) << route.method << " " << route.path;
            // contains() is false for anything but an object, so an answer that is not JSON fails
            // here too.
            EXPECT_TRUE(r.body.contains("error"));
        }
        // The same request with the real token must pass, which shows that the 401s came from the
        // header and not from the path or the body.
        EXPECT_EQ(call(route, {{"Authorization", "Bearer " + real.token}}).status, 200) << route.path;
    }
}

TEST_F(Security, APlayersTokenReachesOnlyThatPlayersData) {
    Session a = api.newPlayer();
    Session b = api.newPlayer();
    api.post("/v1/records", {{"Records", {{{"Key", "coin"}, {"Value", "999"}}}}}, b.token);

    // Naming B anywhere in A's request changes nothing: the token decides (a body field naming a
    // player is refused as unknown, a query parameter is ignored).
    Reply named = api.post(
        "/v1/records", {{"PlayerId", b.playerId}, {"Records", {{{"Key", "coin"}, {"Value", "2"}}}}}, a.token);
    // This write must leave no trace: A's coin is expected to be "1" at the end, not "2".
    EXPECT_EQ(named.status, 400);
    Reply w = api.post("/v1/records", {{"Records", {{{"Key", "coin"}, {"Value", "1"}}}}}, a.token);
    ASSERT_EQ(w.status, 200);
    api.get("/v1/records?player=" + b.playerId, a.token);

    Reply bRecords = api.get("/v1/records", b.token);
    // B wrote once, so its version is 1. A write of A's that landed on B would have raised it to
    // 2.
    EXPECT_EQ(bRecords.body["DataVersion"], 1);
    EXPECT_EQ(bRecords.body["Records"]["coin"]["Value"], "999");
    Reply aRecords = api.get("/v1/records?player=" + b.playerId, a.token);
    EXPECT_EQ(aRecords.body["Records"]["coin"]["Value"], "1");
}

TEST_F(Security, SqlLookingInputIsStoredAsTextOrRefused) {
    const std::string sql = "'; DROP TABLE players;--";
    Session s = api.newPlayer();
    Reply name = api.post("/v1/display-name", {{"DisplayName", sql}}, s.token);
    ASSERT_EQ(name.status, 200);
    EXPECT_EQ(name.body["DisplayName"], sql);
    Reply value = api.post("/v1/records", {{"Records", {{{"Key", "badge"}, {"Value", sql}}}}}, s.token);
    ASSERT_EQ(value.status, 200);
    // The text that is accepted as a value is refused as a key.
    EXPECT_EQ(api.post("/v1/records", {{"Records", {{{"Key", sql}, {"Value", "1"}}}}}, s.token).status, 400);
    // The escapes decode to the same text as sql.
    EXPECT_EQ(api.get("/v1/leaderboard?statistic=%27%3B%20DROP%20TABLE%20players%3B--", s.token).status, 400);
    EXPECT_EQ(api.post("/v1/login", {{"type", "email"}, {"email", sql + "@x.y"}, {"pass", sql}}).status,
              400);  // spaces make it no address

    // Everything is still there and reads back verbatim.
    EXPECT_EQ(api.get("/v1/records", s.token).body["Records"]["badge"]["Value"], sql);
    api.post("/v1/statistics", {{"StatisticName", "Coin Balance"}, {"Value", 77}}, s.token);
    // The entries start with the caller's own row, so index 0 is this player whatever scores other
    // tests left in the shared database.
    EXPECT_EQ(
        api.get("/v1/leaderboard/around?statistic=Coin%20Balance", s.token).body["Entries"][0]["DisplayName"],
        sql);
    // A new login has to insert a player, so it also shows that the table is still usable.
    EXPECT_EQ(api.newPlayer().token.size(), 64u);

    // The body is far below the 1 MiB limit, so the name is refused with 400 rather than the body
    // with 413.
    EXPECT_EQ(api.post("/v1/display-name", {{"DisplayName", std::string(100000, 'x')}}, s.token).status, 400);
}

TEST_F(Security, MalformedAndOversizedBodiesAreRefusedAndTheServerStaysUp) {
    Session s = api.newPlayer();
    // "[]", "null" and the quoted text are valid JSON of the wrong type. The control bytes need
    // the explicit length 3, as the first is a zero and would otherwise end the string.
    const std::string malformed[] = {
        "",
        "{",
        "[]",
        "null",
        "\"text\"",
        "{\"Records\": [}",
        std::string("\x00\x01\x02", 3),
        std::string(200000, '[') + std::string(200000, ']'),  // deep nesting
    };
    for (const auto& body : malformed) {
        Reply r = api.postRaw("/v1/records", body, s.token);
        EXPECT_EQ(r.status, 400) << body.substr(0, 20);
        EXPECT_TRUE(r.body.contains("error"));
        EXPECT_EQ(api.postRaw("/v1/login", body).status, 400);
    }

    // Refused by the capped reader as it parses, on the open route and behind a session alike.
    const std::string deep(1024 * 1024, '[');
    EXPECT_EQ(api.postRaw("/v1/login", deep).body.value("error", ""), "JSON nested too deeply");
    EXPECT_EQ(api.postRaw("/v1/gems/clear", deep, s.token).body.value("error", ""), "JSON nested too deeply");
    // 2001 zeros in about 4 KB, so it is the number of values that is refused, not the size or the
    // depth.
    std::string flat = "[";
    for (int i = 0; i < 2000; ++i) flat += "0,";
    EXPECT_EQ(api.postRaw("/v1/records", flat + "0]", s.token).body.value("error", ""),
              "JSON holds too many values");

    // 65536 bytes is the longest value accepted; one more gives 413.
    const std::string limit(64 * 1024, 'v');
    EXPECT_EQ(api.post("/v1/records", {{"Records", {{{"Key", "star"}, {"Value", limit}}}}}, s.token).status,
              200);
    Reply over = api.post("/v1/records", {{"Records", {{{"Key", "star"}, {"Value", limit + "v"}}}}}, s.token);
    EXPECT_EQ(over.status, 413);
    EXPECT_TRUE(over.body.contains("error"));

    // One byte over 1 MiB. Blanks alone would be malformed JSON and give 400, so 413 shows that
    // the size is judged first.
    Reply huge = api.postRaw("/v1/records", std::string(1024 * 1024 + 1, ' '), s.token);
    EXPECT_EQ(huge.status, 413);

    // Only the write of exactly 64 KiB counted; none of the refused ones raised the version.
    EXPECT_EQ(api.get("/v1/records", s.token).body["DataVersion"], 1);
}

TEST_F(Security, ContentFilesNeverLeaveTheFolder) {
    // These must all be refused, whatever the client's URL normalisation.
    const char* paths[] = {
        "/game/wokaroo/../secret.json",
        "/game/wokaroo/%2e%2e/secret.json",
        "/game/wokaroo/%2e%2e%2fsecret.json",
        "/game/wokaroo/..%2fsecret.json",
        "/game/wokaroo/%2fetc%2fpasswd",
        "/game/wokaroo//etc/passwd",
        "/game/wokaroo/..",
        "/game/wokaroo/.",
        "/game/wokaroo/",
        "/game/wokaroo/leak.json",  // a symlink pointing outside
        "/game/wokaroo/version.json%00.png",
        "/game/wokaroo/db.sqlite",
        "/game/wokaroo/version.txt",
        "/game/wokaroo/.version.json",
        "/game/wokaroo/..%5csecret.json",
    };
    for (const char* p : paths) {
        auto res = api.raw().Get(p);
        // No result at all would mean that the server dropped the connection, so that is a failure
        // and not a refusal.
        ASSERT_TRUE(res) << p;
        EXPECT_GE(res->status, 400) << p;
        EXPECT_LT(res->status, 500) << p;
        // The closing quote is part of the pattern so that it matches the content of secret.json,
        // but not an error message that repeats the file name.
        EXPECT_EQ(res->body.find("secret\""), std::string::npos) << p;
    }
    // An ordinary file is still served, so the refusals above do not come from a folder that
    // cannot be read.
    EXPECT_EQ(api.get("/game/wokaroo/version.json").status, 200);
}

TEST_F(Security, TheLogHoldsNoTokenOrPassword) {
    const std::string pass = "hunter2-" + randomHex(4);
    Reply login = api.post(
        "/v1/login", {{"type", "email"}, {"email", "log" + randomHex(4) + "@example.com"}, {"pass", pass}});
    ASSERT_EQ(login.status, 200);
    const std::string token = login.body["SessionToken"];
    // The token goes into the query as well as the header, so a log that wrote whole URLs would
    // show it.
    api.get("/v1/records?token=" + token, token);
    const std::string log = readLog();
    // The login line must be there, or the two searches below would pass on an empty log.
    EXPECT_NE(log.find("POST /v1/login 200"), std::string::npos) << log.substr(0, 500);
    EXPECT_EQ(log.find(token), std::string::npos);
    EXPECT_EQ(log.find(pass), std::string::npos);
}

}  // namespace
}  // namespace wokaroo::server::testing
