/*
 * Checks how ChallengeData and ImageLoader fetch game files, with a fake HTTP layer and a
 * hand-driven clock instead of a network. The ServerFiles fixture wires the fakes to one
 * ChallengeData; a test picks the answer with serve() and reads the outcome from load(). Sent
 * requests are answered during poll(), so a callback seen before poll() was settled without
 * waiting for the server.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameServerFiles.h"
#include "platform/display/Assets.h"
#include "platform/test/TestHost.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/net/TestHttp.h"

using namespace wok;
using nlohmann::json;

namespace {

struct ServerFiles : ::testing::Test {
    // Declared before http, which is built from it; http, state, native and random stand before
    // challenge for the same reason, as members are constructed in the order of declaration.
    ManualClock clock;
    TestHttp http{clock, "/tmp/t"};
    TestNative native;  // 2024-01-01, a Monday: week 1, slot 2
    AppState state;
    Random random{11};
    ChallengeData challenge{http, state, native, random, "http://host.test/"};
    std::string shipped = *Assets(WOKAROO_SOURCE_DIR).readText("assets/server/challenge_v2.json");

    void serve(const std::string& body, int status = 200) {
        http.clearRoutes();
        http.route(TestRoute{.url = "http://host.test/game/wokaroo/challenge_v2.json",
                             .ignoreQuery = true,
                             .status = status,
                             .body = body});
    }
    // Loads once and runs the answer: the entry's order count, or -1 for a failure.
    int load() {
        // -2 survives if neither callback ran, so an unanswered load is told apart from a failed
        // one, -1.
        int result = -2;
        challenge.load([&](const LevelRecord& r) { result = static_cast<int>(r.order.size()); },
                       [&] { result = -1; });
        clock.advance(1);
        http.poll(clock.nowMs());
        return result;
    }
};

TEST_F(ServerFiles, NotLoggedInFailsAtOnceSendingNothing) {
    serve(shipped);
    bool failed = false;
    challenge.load([](const LevelRecord&) { ADD_FAILURE(); }, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(ServerFiles, EachCallFetchesAgainWithANewQueryAndHandsOutTheWeeksEntry) {
    state.isLogin = true;
    serve(shipped);
    const int slot2 = static_cast<int>(json::parse(shipped)[1]["order"].size());
    EXPECT_EQ(load(), slot2);
    EXPECT_EQ(load(), slot2);
    ASSERT_EQ(http.requests().size(), 2u);
    std::set<std::string> queries;
    for (const auto& r : http.requests()) {
        const auto q = r.url.find("?a=");
        ASSERT_NE(q, std::string::npos);
        EXPECT_EQ(r.url.substr(0, q), "http://host.test/game/wokaroo/challenge_v2.json");
        const int a = std::stoi(r.url.substr(q + 3));
        EXPECT_GE(a, 1);
        EXPECT_LE(a, 10000);
        queries.insert(r.url);
    }
    EXPECT_EQ(queries.size(), 2u);
}

TEST_F(ServerFiles, BadAnswersFailAlike) {
    state.isLogin = true;
    // The fixture's date asks for slot 2, index 1. One entry is therefore a valid array that is
    // too short, and badSlot damages just the entry that gets used. The three-key object in rows
    // has enough elements but is not an array.
    json oneEntry = json::array({json::parse(shipped)[0]});
    json badSlot = json::parse(shipped);
    badSlot[1]["order"][0]["id"] = "mie_tektek";
    const struct {
        std::string body;
        int status;
    } rows[] = {
        {shipped, 500},         {"not json", 200},     {"{}", 200}, {R"({"a":1,"b":2,"c":3})", 200},
        {oneEntry.dump(), 200}, {badSlot.dump(), 200},
    };
    for (const auto& r : rows) {
        serve(r.body, r.status);
        EXPECT_EQ(load(), -1) << r.body.substr(0, 40) << " " << r.status;
    }
}

TEST_F(ServerFiles, TheFilesLastEntryServesItsSlot) {
    state.isLogin = true;
    const json weeks = json::parse(shipped);
    serve(json::array({weeks[0], weeks[1]}).dump());
    EXPECT_EQ(load(), static_cast<int>(weeks[1]["order"].size())) << "week slot 2, two entries";
    json nine = json::array();
    for (int i = 0; i < 9; ++i) nine.push_back(weeks[static_cast<size_t>(i)]);
    serve(nine.dump());
    // Slot 9 reads index 8, the last of nine entries; slot 2 with two entries tests the same edge
    // above.
    challenge.setSlot(9);
    EXPECT_EQ(load(), static_cast<int>(weeks[8]["order"].size()));
}

TEST(ImageLoaderTest, DownloadsIntoTheTempFolderAndRefusesOddNames) {
    ManualClock clock;
    TestHttp http{clock, "/tmp/t"};
    ImageLoader images{http, "http://host.test", "/tmp/t"};
    http.route(TestRoute{.url = "http://host.test/game/wokaroo/decor_1.png", .body = "PNG"});
    int ok = 0, errors = 0;
    images.load(
        "decor_1", [&] { ++ok; }, [&] { ++errors; });
    // No route exists for this name, so its error comes with poll(). The refused name below fails
    // inside load(), which is why errors goes from 1 to 2 and two requests are recorded.
    images.load(
        "missing", [&] { ++ok; }, [&] { ++errors; });
    images.load(
        "../x", [&] { ++ok; }, [&] { ++errors; });
    EXPECT_EQ(errors, 1) << "a refused name fails without a request";
    http.poll(1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(errors, 2);
    ASSERT_EQ(http.requests().size(), 2u);
    EXPECT_EQ(http.requests()[0].fileName, "decor_1.png");
    EXPECT_NE(http.file("decor_1.png"), nullptr);
    EXPECT_EQ(images.fileFor("decor_1"), "/tmp/t/decor_1.png");
}

}  // namespace
