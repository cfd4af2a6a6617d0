// The API's contract, operation by operation, against the real server.

#include "ServerSuite.h"
#include "SocialVerifier.h"

namespace wokaroo::server::testing {
namespace {

// Passing itself as the template argument gives this suite an instantiation of ServerSuite, and so
// static members, of its own.
class ApiContract : public ServerSuite<ApiContract> {};

TEST_F(ApiContract, DeviceLoginMapsOneDeviceToOnePlayer) {
    // The random part makes a device that has not logged in before, which the first Created check
    // needs. The same object is sent twice on purpose.
    const json device{{"type", "device"}, {"device_id", "device-" + randomHex(8)}};
    Reply first = api.post("/v1/login", device);
    ASSERT_EQ(first.status, 200) << first.raw;
    EXPECT_TRUE(first.body["Created"].get<bool>());
    EXPECT_EQ(first.body["SessionToken"].get<std::string>().size(), 64u);
    Reply again = api.post("/v1/login", device);
    EXPECT_FALSE(again.body["Created"].get<bool>());
    EXPECT_EQ(again.body["PlayerId"], first.body["PlayerId"]);
    // Each login hands out a new token, while the player behind the device stays the same.
    EXPECT_NE(again.body["SessionToken"], first.body["SessionToken"]);
    EXPECT_NE(api.newPlayer().playerId, first.body["PlayerId"].get<std::string>());
}

TEST_F(ApiContract, EmailLoginSignsUpOnFirstUseThenChecksThePassword) {
    const std::string email = "cook" + randomHex(4) + "@example.com";
    Reply signUp = api.post("/v1/login", {{"type", "email"}, {"email", email}, {"pass", "wokwok1"}});
    ASSERT_EQ(signUp.status, 200) << signUp.raw;
    EXPECT_TRUE(signUp.body["Created"].get<bool>());

    std::string upper = email;
    // toupper is undefined for negative values, and plain char may be signed, hence the cast to
    // unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The address is matched without regard to case: the upper-case spelling finds the same player
    // and does not sign up a second one.
    Reply login = api.post("/v1/login", {{"type", "email"}, {"email", upper}, {"pass", "wokwok1"}});
    ASSERT_EQ(login.status, 200) << login.raw;
    EXPECT_EQ(login.body["PlayerId"], signUp.body["PlayerId"]);

    // For a known address a wrong password is a failed login, not a new sign-up, and the answer
    // must carry no token.
    Reply wrong = api.post("/v1/login", {{"type", "email"}, {"email", email}, {"pass", "wokwok2"}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_FALSE(wrong.body.contains("SessionToken"));
}

TEST_F(ApiContract, SocialLoginAcceptsLocalStandInTokens) {
    const std::string user = "fb_" + randomHex(4);
    const std::int64_t expires = SystemClock().nowSeconds() + 600;
    const json req{{"type", "facebook"}, {"token", makeLocalSocialToken(kTestSocialSecret, user, expires)}};
    Session a = api.login(req);
    // One token may be used again until it expires. Both logins lead to the player tied to the
    // user name inside it.
    Session b = api.login(req);
    EXPECT_EQ(a.playerId, b.playerId);
    EXPECT_FALSE(a.playerId.empty());

    // Same user and expiry but made with another secret, so the secret alone decides. A token that
    // is well formed but not valid gets 401, unlike the malformed requests below, which get 400.
    Reply forged = api.post(
        "/v1/login", {{"type", "facebook"}, {"token", makeLocalSocialToken("guessed", user, expires)}});
    EXPECT_EQ(forged.status, 401);
    // The expiry was now + 600, so taking off 601 puts it one second in the past.
    Reply expired = api.post(
        "/v1/login",
        {{"type", "facebook"}, {"token", makeLocalSocialToken(kTestSocialSecret, user, expires - 601)}});
    EXPECT_EQ(expired.status, 401);
}

TEST_F(ApiContract, LoginRefusesMalformedRequests) {
    // The rows break one rule apiece: an id that is too short, holds a space or slashes, is a
    // number or is absent, then an address without an at sign or with a space, a password of five
    // characters, an unknown type and no type at all.
    const json bad[] = {
        {{"type", "device"}, {"device_id", "short-id"}},
        {{"type", "device"}, {"device_id", "abcdefghijklmnop qrst"}},
        {{"type", "device"}, {"device_id", "abcdefghijklmnop/../x"}},
        {{"type", "device"}, {"device_id", 1234567890123456789}},
        {{"type", "device"}},
        {{"type", "email"}, {"email", "no-at-sign"}, {"pass", "wokwok1"}},
        {{"type", "email"}, {"email", "a b@c.d"}, {"pass", "wokwok1"}},
        {{"type", "email"}, {"email", "a@c.d"}, {"pass", "short"}},
        {{"type", "guest"}},
        {{"device_id", "abcdefghijklmnopqrst"}},
    };
    for (const json& b : bad) {
        Reply r = api.post("/v1/login", b);
        EXPECT_EQ(r.status, 400) << b.dump();
        EXPECT_TRUE(r.body.contains("error")) << r.raw;
    }
}

TEST_F(ApiContract, RecordsChangeOnlyListedKeysAndRaiseTheVersionPerWrite) {
    Session s = api.newPlayer();
    Reply fresh = api.get("/v1/records?keys=stage", s.token);
    ASSERT_EQ(fresh.status, 200);
    EXPECT_EQ(fresh.body["DataVersion"], 0);
    EXPECT_FALSE(fresh.body["Records"].contains("stage"));  // no saved data yet

    // Three keys in one request count as one write, so the version goes from 0 to 1 and not to 3.
    Reply w1 = api.post("/v1/records",
                        {{"Records",
                          {{{"Key", "stage"}, {"Value", "110"}},
                           {{"Key", "coin"}, {"Value", "250"}},
                           {{"Key", "stagelog"}, {"Value", "[[1,0],[0],[0]]"}}}}},
                        s.token);
    ASSERT_EQ(w1.status, 200) << w1.raw;
    EXPECT_EQ(w1.body["DataVersion"], 1);
    // The extra braces matter: the inner pairs become an object and the list around them an array
    // with that one record.
    Reply w2 = api.post("/v1/records", {{"Records", {{{"Key", "coin"}, {"Value", "5"}}}}}, s.token);
    EXPECT_EQ(w2.body["DataVersion"], 2);

    Reply all = api.get("/v1/records", s.token);
    EXPECT_EQ(all.body["DataVersion"], 2);
    // The second write named only coin, so stage and stagelog keep the values of the first.
    EXPECT_EQ(all.body["Records"], json({{"stage", {{"Value", "110"}}},
                                         {"coin", {{"Value", "5"}}},
                                         {"stagelog", {{"Value", "[[1,0],[0],[0]]"}}}}));

    Reply version = api.get("/v1/records?keys=stage", s.token);
    // The version belongs to the player's data as a whole. Stage was last written at version 1,
    // yet asking for it alone still answers 2.
    EXPECT_EQ(version.body["DataVersion"], 2);
    EXPECT_EQ(version.body["Records"], json({{"stage", {{"Value", "110"}}}}));
}

TEST_F(ApiContract, RecordWritesRefuseBadListsWithoutChangingAnything) {
    Session s = api.newPlayer();
    // Besides an empty list, an unlisted key, a number as value, an entry that is no object and a
    // missing Records, two rows start with a valid coin record and fail on the next one. They
    // prove that a list is checked as a whole before anything is stored.
    const json bad[] = {
        {{"Records", json::array()}},
        {{"Records", {{{"Key", "gold"}, {"Value", "1"}}}}},
        {{"Records", {{{"Key", "coin"}, {"Value", 5}}}}},
        {{"Records", {{{"Key", "coin"}, {"Value", "1"}}, {{"Key", "coin"}, {"Value", "2"}}}}},
        {{"Records", {{{"Key", "coin"}, {"Value", "1"}}, {{"Key", "nope"}, {"Value", "2"}}}}},
        {{"Records", {"coin"}}},
        {{"Key", "coin"}, {"Value", "1"}},
    };
    for (const json& b : bad) EXPECT_EQ(api.post("/v1/records", b, s.token).status, 400) << b.dump();
    Reply all = api.get("/v1/records", s.token);
    // The version must stay at 0 too, since a refused list is not a write.
    EXPECT_EQ(all.body["DataVersion"], 0);
    EXPECT_TRUE(all.body["Records"].empty());
    // One unlisted key spoils a read as well, even next to a valid one.
    EXPECT_EQ(api.get("/v1/records?keys=stage,gold", s.token).status, 400);
}

TEST_F(ApiContract, EveryRecordKeyIsAccepted) {
    Session s = api.newPlayer();
    json records = json::array();
    // Values are plain text to the records call: even ranking takes a value that is no number.
    for (const char* k : {"stagelog", "stage", "star", "achievement", "badge", "ingredient", "equipment",
                          "coin", "gem", "ranking"})
        records.push_back({{"Key", k}, {"Value", std::string("v-") + k}});
    Reply w = api.post("/v1/records", {{"Records", records}}, s.token);
    ASSERT_EQ(w.status, 200) << w.raw;
    EXPECT_EQ(api.get("/v1/records", s.token).body["Records"].size(), 10u);
}

TEST_F(ApiContract, RankingAnswersTheStoredRecordOrZero) {
    Session s = api.newPlayer();
    EXPECT_EQ(api.get("/v1/ranking", s.token).body, json({{"Ranking", 0}}));
    api.post("/v1/records", {{"Records", {{{"Key", "ranking"}, {"Value", "7"}}}}}, s.token);
    EXPECT_EQ(api.get("/v1/ranking", s.token).body, json({{"Ranking", 7}}));
    // The text overwrites the stored 7, so the 0 that follows comes from a value that cannot be
    // read as a number, not from a missing record.
    api.post("/v1/records", {{"Records", {{{"Key", "ranking"}, {"Value", "first"}}}}}, s.token);
    EXPECT_EQ(api.get("/v1/ranking", s.token).body, json({{"Ranking", 0}}));
    // This number is above 2^53, so it would lose its last digits if it passed through a double on
    // the way.
    api.post("/v1/records", {{"Records", {{{"Key", "ranking"}, {"Value", "1234567890123456789"}}}}}, s.token);
    EXPECT_EQ(api.get("/v1/ranking", s.token).body, json({{"Ranking", 1234567890123456789LL}}));
}

TEST_F(ApiContract, DisplayNamesAreTrimmedOrRefused) {
    Session s = api.newPlayer();
    Reply ok = api.post("/v1/display-name", {{"DisplayName", "  Wok Star  "}}, s.token);
    ASSERT_EQ(ok.status, 200) << ok.raw;
    EXPECT_EQ(ok.body["DisplayName"], "Wok Star");
    // The player has posted no statistic, but the first entry is still their own row, which makes
    // the stored name readable.
    Reply own = api.get("/v1/leaderboard/around?statistic=Coin%20Balance", s.token);
    EXPECT_EQ(own.body["Entries"][0]["DisplayName"], "Wok Star");

    // Two characters are too few and 25 too many. A tab inside the name is refused rather than
    // trimmed, and so are values that are not text.
    for (const json& bad :
         {json("ab"), json(std::string(25, 'n')), json("tab\there"), json(42), json(nullptr)})
        EXPECT_EQ(api.post("/v1/display-name", {{"DisplayName", bad}}, s.token).status, 400) << bad.dump();
    // Invalid UTF-8 cannot even be written as JSON text; the parser refuses it.
    EXPECT_EQ(api.postRaw("/v1/display-name", "{\"DisplayName\":\"ab\xff\xfe\"}", s.token).status, 400);
}

TEST_F(ApiContract, StatisticValuesAreCheckedPerStatistic) {
    Session s = api.newPlayer();
    struct Case {
        json body;
        int status;
    } cases[] = {
        {{{"StatisticName", "Fastest Cook"}, {"Value", 0}}, 200},
        {{{"StatisticName", "Fastest Cook"}, {"Value", 600000}}, 200},
        {{{"StatisticName", "Fastest Cook"}, {"Value", 600001}}, 400},
        {{{"StatisticName", "Fastest Cook"}, {"Value", -1}}, 400},
        {{{"StatisticName", "Fastest Cook"}, {"Value", 1.5}}, 400},
        {{{"StatisticName", "Fastest Cook"}, {"Value", "5"}}, 400},
        {{{"StatisticName", "Coin Balance"}, {"Value", 9000000000LL}}, 200},
        {{{"StatisticName", "Coin Balance"}, {"Value", -5}}, 400},
        {{{"StatisticName", "Coin Balance"}, {"Value", 18446744073709551615ULL}}, 400},
        {{{"StatisticName", "Best Chef"}, {"Value", 5}}, 400},
        {{{"Value", 5}}, 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(api.post("/v1/statistics", c.body, s.token).status, c.status) << c.body.dump();
    // Reading a board checks the statistic's name like posting does, and the parameter is
    // required.
    EXPECT_EQ(api.get("/v1/leaderboard?statistic=Best%20Chef", s.token).status, 400);
    EXPECT_EQ(api.get("/v1/leaderboard", s.token).status, 400);
}

TEST_F(ApiContract, UnknownBodyFieldsAreRefusedAndChangeNothing) {
    Session s = api.newPlayer();
    const json record{{"Key", "coin"}, {"Value", "9"}};
    // Fields are checked against the login type, so pass is unknown for a device though an email
    // login needs it. The facebook row has a token that could not pass, yet expects 400 and not
    // 401: the field check comes first. Names are case-sensitive, so amount is not Amount, and the
    // records inside a list are checked too.
    struct Case {
        const char* path;
        json body;
    } cases[] = {
        {"/v1/login", {{"type", "device"}, {"device_id", "device-" + randomHex(8)}, {"admin", true}}},
        {"/v1/login", {{"type", "device"}, {"device_id", "device-" + randomHex(8)}, {"pass", "x"}}},
        {"/v1/login",
         {{"type", "email"},
          {"email", "x@example.com"},
          {"pass", "wokwok1"},
          {"device_id", "device-" + randomHex(8)}}},
        {"/v1/login", {{"type", "facebook"}, {"token", "t"}, {"email", "x@example.com"}}},
        {"/v1/records", {{"Records", {record}}, {"Version", 5}}},
        {"/v1/records", {{"Records", {{{"Key", "coin"}, {"Value", "9"}, {"Player", "x"}}}}}},
        {"/v1/gems/clear", {{"Amount", 1}, {"amount", 5}}},
        {"/v1/statistics", {{"StatisticName", "Coin Balance"}, {"Value", 5}, {"Period", "x"}}},
        {"/v1/display-name", {{"DisplayName", "Wok Star"}, {"Colour", "red"}}},
    };
    for (const auto& c : cases) {
        Reply r = api.post(c.path, c.body, s.token);
        EXPECT_EQ(r.status, 400) << c.body.dump();
        // Other mistakes also give 400, so the message is needed to tell that the extra field was
        // the reason.
        EXPECT_NE(r.raw.find("unknown field"), std::string::npos) << r.raw;
    }
    // The reads from here on look for traces of the refused writes: no record version, no display
    // name and no coin value.
    EXPECT_EQ(api.get("/v1/records", s.token).body["DataVersion"], 0);
    Reply own = api.get("/v1/leaderboard/around?statistic=Coin%20Balance", s.token);
    EXPECT_FALSE(own.body["Entries"][0].contains("DisplayName"));
    EXPECT_FALSE(own.body["Entries"][0].contains("StatValue"));
}

TEST_F(ApiContract, AKnownPathWithAnotherMethodIs405AndAnUnknownPath404) {
    Session s = api.newPlayer();
    struct Case {
        const char* method;
        const char* path;
        int status;
    } cases[] = {
        {"GET", "/v1/login", 405},
        {"POST", "/v1/gems", 405},
        {"POST", "/game/wokaroo/version.json", 405},
        {"GET", "/v1/nothing", 404},
        {"POST", "/v1/nothing", 404},
        {"GET", "/v1/records/extra", 404},
    };
    for (const auto& c : cases) {
        // Comparing through std::string compares the text; two const char pointers would compare
        // addresses.
        Reply r = std::string(c.method) == "GET" ? api.get(c.path, s.token)
                                                 : api.post(c.path, json::object(), s.token);
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
        EXPECT_TRUE(r.body.contains("error")) << r.raw;
    }
}

TEST_F(ApiContract, GameServerFilesAreServedFromTheContentFolder) {
    // The query plays no part in finding the file, so any number after a= gets the same content.
    Reply version = api.get("/game/wokaroo/version.json?a=4711");
    ASSERT_EQ(version.status, 200);
    EXPECT_EQ(version.body["decor_a"], "decor_1");
    EXPECT_EQ(api.get("/game/wokaroo/challenge_v2.json?a=1").body, json::array());

    // The raw client is used because a picture is not JSON and the content type has to be read.
    // The result is tested before it is dereferenced, since it holds no response when the request
    // itself failed.
    auto png = api.raw().Get("/game/wokaroo/decor_1.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->status, 200);
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
    // A PNG file starts with byte 0x89 and the letters PNG, so this shows that binary content
    // arrives unchanged at its start.
    EXPECT_EQ(png->body.substr(0, 4), "\x89PNG");
    EXPECT_EQ(api.get("/game/wokaroo/decor_9.png").status, 404);
}

}  // namespace
}  // namespace wokaroo::server::testing
