/*
 * Plays the online start of the whole app against scripted answers: the version file, login, gem
 * claim, comparison of the saved record's version with the server's, then the game. A test
 * prepares the store with earlierLaunch, scripts the server with online() and route(), and
 * launches; a later route for the same address replaces the earlier one. Routes marked hold keep
 * an answer waiting until it is released, which lets a test choose the order in which answers
 * arrive. Results are read from the saved record, the request log and the popup on screen.
 */
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/KitchenPort.h"
#include "core/LevelScene.h"
#include "core/StageMapPort.h"
#include "support/AppOnTestHost.h"

using namespace wok;
using nlohmann::json;

namespace {

constexpr const char* B = "http://backend.test";

// The whole app on the test host against a scripted backend.
struct OnlineApp : ::testing::Test, wok::testing::AppOnTestHost {
    OnlineApp() : AppOnTestHost(WOKAROO_RES_DIR) {}
    size_t from = 0;  // requests of earlier launches in the log

    void make() { makeApp(B); }
    // Makes the app only when there is none, so a test can call make() first and set something on
    // it before the start.
    void launch() {
        if (!app) make();
        app->start();
    }
    // Starts a second app on the same store and request log. Requests left by the old app are
    // cancelled so that their answers cannot arrive in the new one, and from is moved past them so
    // that sent() leaves them out.
    void relaunch() {
        app.reset();
        http.cancelAll();
        from = http.requests().size();
        make();
        launch();
    }
    void route(const std::string& method, const std::string& path, json body, bool hold = false,
               int status = 200) {
        // Paths under /game/ are matched without their query, because the version request carries
        // a changing number there. Other paths keep it, since /v1/records and
        // /v1/records?keys=stage must get different answers.
        http.route(TestRoute{.url = std::string(B) + path,
                             .ignoreQuery = path.rfind("/game/", 0) == 0,
                             .method = method,
                             .status = status,
                             .body = body.dump(),
                             .hold = hold});
    }
    // A server that answers everything and holds no data: data version 0 and no records. The
    // version file is not routed here, so tests that need it add it.
    void online(long long balance = 0) {
        route("POST", "/v1/login", {{"PlayerId", "P1"}, {"SessionToken", "tok"}});
        route("GET", "/v1/gems", {{"Balance", balance}});
        route("POST", "/v1/gems/clear", {{"Cleared", balance}, {"Balance", 0}});
        route("POST", "/v1/records", {{"DataVersion", 1}});
        route("GET", "/v1/records?keys=stage", {{"DataVersion", 0}, {"Records", json::object()}});
    }
    // A later launch of an account whose version file names a decoration picture; `hold`
    // keeps the picture's download waiting. The app comes to its title.
    void relaunchWithDecoration(bool hold) {
        // Emptied in place, so that calls within one test do not inherit the record of the round
        // before.
        store = MemoryKeyValueStore{};
        http.clearRoutes();
        // With a saved record this is no longer a first launch, and the version file is asked for.
        earlierLaunch(0);
        online();
        route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}, {"decor_a", "decor_1"}});
        http.route(TestRoute{.url = std::string(B) + "/game/wokaroo/decor_1.png",
                             .ignoreQuery = true,
                             .method = "GET",
                             .body = "png",
                             .hold = hold});
        relaunch();
        host.advance(1000);
    }
    // Matches by prefix and leaves out earlier launches. A path therefore also finds longer ones:
    // /v1/records counts the requests with a query too.
    std::vector<TestHttpRequest> sent(const std::string& method, const std::string& pathPrefix) const {
        std::vector<TestHttpRequest> out;
        for (size_t i = from; i < http.requests().size(); ++i)
            if (const auto& r = http.requests()[i];
                r.method == method && r.url.rfind(std::string(B) + pathPrefix, 0) == 0)
                out.push_back(r);
        return out;
    }
    // Needs the exact address, unlike sent(), and gives 0 when no such request is waiting.
    HttpRequestId heldFor(const std::string& path) const {
        for (HttpRequestId id : http.held())
            for (const auto& r : http.requests())
                if (r.id == id && r.url == std::string(B) + path) return id;
        return 0;
    }
    // Taps a button once no scene fade holds the touches back.
    bool press(const std::string& name) {
        host.advanceUntil([&] { return !host.engine.scenes().transitioning(); }, 1000);
        return host.tap(name);
    }
    // Gives the file of the title picture, or an empty string when no popup shows one.
    std::string title() {
        auto* t = dynamic_cast<Image*>(host.find("popup_title"));
        return t ? t->file() : "";
    }
    std::string message() {
        auto* t = dynamic_cast<Text*>(host.find("popup_message"));
        return t ? t->text() : "";
    }
    // Reads what was written to the store, not the running app's values. It follows the stored
    // pointer without a check, so a record must have been saved before.
    json savedUser() const { return (*store.stored("user"))["user"]; }
    // A record saved by an earlier launch, with the account it logged in with.
    void earlierLaunch(long long version, bool dirty = false, long long pending = 0) {
        MemoryCredentials c;
        SharedVars v;
        Assets a(WOKAROO_RES_DIR);
        GameData gd(store, c, a, v);
        // init fills in the defaults when the store is empty; the lines below change just the
        // fields a test cares about.
        gd.init();
        gd.updateVersion(version);
        gd.setDirty(dirty);
        gd.setPendingGems(pending);
        gd.save();
        gd.setAccount(AccountRecord{});
    }
    // The nine records of a server copy with the given coins.
    json serverCopy(long long coins) {
        // A store of its own, so that building the answer leaves the record under test alone.
        MemoryKeyValueStore s;
        MemoryCredentials c;
        SharedVars v;
        Assets a(WOKAROO_RES_DIR);
        GameData gd(s, c, a, v);
        gd.init();
        gd.updateCoin(coins);
        json recs = json::object();
        // Turns the upload's list of keys and values into the object, keyed by record name, in
        // which the server answers a download.
        for (const auto& r : gd.fullUpload()) recs[r.Key] = {{"Value", r.Value}};
        return recs;
    }
};

TEST_F(OnlineApp, FirstLaunchLogsInAsTheDeviceAndTheSecondChecksTheVersionFirst) {
    online();
    launch();
    host.advance(200);
    EXPECT_TRUE(app->gameStarted());
    // A first launch goes straight to the login; the version file is asked for from the second
    // launch on.
    EXPECT_TRUE(sent("GET", "/game/wokaroo/version.json").empty());
    ASSERT_EQ(sent("POST", "/v1/login").size(), 1u);
    EXPECT_EQ(json::parse(sent("POST", "/v1/login")[0].body)["type"], "device");
    EXPECT_EQ(app->state().USER_ID, "P1");
    EXPECT_TRUE(app->state().isLogin);
    // Nothing on the server: the defaults went up, built before the raise to 1, and the answer's version was
    // taken.
    ASSERT_EQ(sent("POST", "/v1/records").size(), 1u);
    EXPECT_EQ(json::parse(sent("POST", "/v1/records")[0].body)["Records"].size(), 9u);
    // Taken from the upload's answer, which online() sets to data version 1.
    EXPECT_EQ(savedUser()["version"], 1);

    route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}, {"decor_a", "decor_1"}});
    relaunch();
    host.advance(200);
    const auto v = sent("GET", "/game/wokaroo/version.json");
    ASSERT_EQ(v.size(), 1u);
    // The 3 steps over "?a=" to the number itself, which must lie between 1 and 10000.
    const std::string q = v[0].url.substr(v[0].url.find("?a=") + 3);
    EXPECT_GE(std::stoi(q), 1);
    EXPECT_LE(std::stoi(q), 10000);
    // The log records a download to a file under a method name of its own.
    EXPECT_EQ(sent("DOWNLOAD", "/game/wokaroo/decor_1.png").size(), 1u);
    EXPECT_TRUE(app->gameStarted());
}

TEST_F(OnlineApp, TheDecorationShowsOnlyWhenItArrivesBeforeTheTitleIsLeft) {
    for (bool leaveFirst : {true, false}) {
        SCOPED_TRACE(leaveFirst ? "a level started before the picture came"
                                : "the picture came on the title");
        // The picture is held back, so the test decides whether the title is left before it
        // arrives.
        relaunchWithDecoration(true);
        ASSERT_TRUE(app->gameStarted());
        ASSERT_EQ(host.engine.scenes().currentName(), "MainMenu");
        if (leaveFirst) {
            startLevel(*app, 1, 2);
            host.advance(600);
        }
        // Nothing else may be waiting, or releaseAll would let more through than the picture.
        ASSERT_EQ(http.held().size(), 1u);
        http.releaseAll();
        host.advance(200);
        // One comparison for both rounds: the picture must be there exactly when the title was not
        // left.
        EXPECT_EQ(host.find("decor_a") != nullptr, !leaveFirst);
    }
}

// The strip belongs to the title: every road out of it to a run takes it away.
TEST_F(OnlineApp, TheDecorationGoesWhenARunStartsStraightFromTheTitle) {
    struct Road {
        const char* name;
        std::function<void(App&)> start;
    };
    const Road roads[] = {
        {"a level", [](App& a) { startLevel(a, 1, 2); }},
        {"a challenge", [](App& a) { startChallenge(a, 1); }},
        {"free cook", [](App& a) { startFreeCook(a); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Not held this time, so the decoration is already up when the run starts.
        relaunchWithDecoration(false);
        ASSERT_EQ(host.engine.scenes().currentName(), "MainMenu");
        ASSERT_NE(host.find("decor_a"), nullptr);
        road.start(*app);
        host.advance(600);
        EXPECT_EQ(host.find("decor_a"), nullptr);
        // The state must let go of it too, or it would still point to a node that is gone.
        EXPECT_FALSE(app->state().decor_a);
    }
}

TEST_F(OnlineApp, UpdateOfferYesOpensTheStoreAndQuitsWithoutStarting) {
    // Without an earlier record the version file would not be asked for and no offer could appear.
    earlierLaunch(5);
    online();
    // 1.2.1 counts as newer than the running app, whereas the 1.2.0 used in other tests brings no
    // offer.
    route("GET", "/game/wokaroo/version.json", {{"version", "1.2.1"}, {"decor_a", "decor_1"}});
    launch();
    host.advance(200);
    EXPECT_EQ(message(), "New version available,\ndo you want to update?");
    // The login waits for the answer to the offer.
    EXPECT_TRUE(sent("POST", "/v1/login").empty());
    press("popup_yes");
    host.advance(100);
    EXPECT_EQ(native.openedUrls().size(), 1u);
    EXPECT_TRUE(native.quitRequested());
    EXPECT_FALSE(app->gameStarted());
}

TEST_F(OnlineApp, VersionFilesThatDoNotReadLeadOnToTheLogin) {
    // The first four give no usable version, so the start goes on to the login. The fifth has a
    // good, newer version beside a decoration name that is not a plain file name: the offer still
    // appears, and the name must not reach an address.
    const std::string bodies[] = {"not json", R"({"version":"1.x"})", R"({"version":130})", R"([1])",
                                  R"({"version":"1.2.1","decor_a":"../../x"})"};
    for (const auto& body : bodies) {
        store = MemoryKeyValueStore{};
        http.clearRoutes();
        earlierLaunch(0);
        online();
        http.route(TestRoute{
            .url = std::string(B) + "/game/wokaroo/version.json", .ignoreQuery = true, .body = body});
        relaunch();
        host.advance(200);
        if (body.find("decor_a") == std::string::npos) EXPECT_TRUE(app->gameStarted()) << body;
        else EXPECT_EQ(message(), "New version available,\ndo you want to update?");
        // Looks through the whole log, earlier rounds included.
        for (const auto& r : http.requests()) EXPECT_EQ(r.url.find(".."), std::string::npos) << r.url;
    }
}

TEST_F(OnlineApp, OfflineLaunchRaisesTheVersionAndWritesMarkTheRecordDirty) {
    earlierLaunch(4);
    launch();  // nothing routed: no connection at all
    host.advance(200);
    EXPECT_TRUE(app->gameStarted());
    EXPECT_FALSE(app->state().isLogin);
    EXPECT_EQ(app->state().USER_ID, "not logged in");
    // An offline start raises the saved version by one, from 4 to 5.
    EXPECT_EQ(savedUser()["version"], 5);
    // Raising the version does not mark the record as dirty; a write that cannot be sent does, as
    // the last lines show.
    EXPECT_FALSE(savedUser()["dirty"].get<bool>());
    EXPECT_EQ(host.find("busy"), nullptr);
    app->records().write({RecordKey::coin});
    EXPECT_TRUE(savedUser()["dirty"].get<bool>());
}

TEST_F(OnlineApp, ADeviceIdThatCannotBeKeptIsToldAndMakesNoPlayerPerLaunch) {
    online();
    std::vector<std::string> messages;
    std::vector<std::string> deviceIds;  // of the device logins, launch by launch
    // Does what relaunch() does, but connects onMessage between make and start, because the
    // message comes during the start and would otherwise be missed.
    auto launchAsTheDesktopDoes = [&] {
        app.reset();
        http.cancelAll();
        from = http.requests().size();
        make();
        app->onMessage = [&](const std::string& m) { messages.push_back(m); };  // as main connects it
        app->start();
        host.advance(300);
        EXPECT_TRUE(app->gameStarted());
        // Collects the ids of this launch alone, as from was moved past the earlier ones.
        for (const auto& r : sent("POST", "/v1/login"))
            deviceIds.push_back(json::parse(r.body).value("device_id", ""));
    };
    // Set before the loop, so the id cannot be kept in any of the three launches.
    creds.failWrites(true);
    for (int i = 0; i < 3; ++i) launchAsTheDesktopDoes();
    EXPECT_TRUE(deviceIds.empty());  // each login would have made a player of its own
    EXPECT_FALSE(app->state().isLogin);
    // Told once per launch, and nothing else is reported.
    EXPECT_EQ(messages,
              std::vector<std::string>(
                  3, "device id could not be stored: no device login this launch, so no new player is made"));

    creds.failWrites(false);
    messages.clear();
    for (int i = 0; i < 2; ++i) launchAsTheDesktopDoes();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(deviceIds.size(), 2u);
    // The id stored by the first launch is read back by the second, so both log in as the same
    // player.
    EXPECT_EQ(deviceIds[0], deviceIds[1]);
    EXPECT_EQ(deviceIds[0].size(), 32u);
    EXPECT_TRUE(app->state().isLogin);
}

TEST_F(OnlineApp, LoginThatNeverAnswersStillStartsOnceAtTheTimeout) {
    earlierLaunch(4);
    // The login is taken but not answered. The version file has no route either, and the start
    // goes on past that at once.
    route("POST", "/v1/login", json::object(), true);
    launch();
    // The start is still waiting after 9 s and has gone on after 10.5 s, so the timeout lies
    // between them.
    host.advance(9000);
    EXPECT_FALSE(app->gameStarted());
    host.advance(1500);
    EXPECT_TRUE(app->gameStarted());
}

TEST_F(OnlineApp, FirstLaunchWhoseReadFailsUploadsNothingAndHoldsItsWrites) {
    online();
    // Replaces the good answer from online(). With an error the app cannot tell whether the server
    // holds data, so uploading the defaults might overwrite it.
    route("GET", "/v1/records?keys=stage", json::object(), false, 500);
    launch();
    host.advance(200);
    EXPECT_TRUE(app->gameStarted());
    EXPECT_TRUE(sent("POST", "/v1/records").empty());
    app->records().write({RecordKey::coin});
    host.advance(100);
    EXPECT_TRUE(sent("POST", "/v1/records").empty());
    // A held write is not the same as a failed one: the record stays clean, unlike after an
    // offline write.
    EXPECT_FALSE(savedUser()["dirty"].get<bool>());
}

TEST_F(OnlineApp, ALaterLaunchWhoseReadFailsUploadsOnlyWhenDirty) {
    for (bool dirty : {false, true}) {
        store = MemoryKeyValueStore{};
        http.clearRoutes();
        // The dirty flag marks local changes that have not reached the server, which is the one
        // thing the two rounds differ in.
        earlierLaunch(4, dirty);
        online();
        route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}});
        route("GET", "/v1/records?keys=stage", json::object(), false, 500);
        route("POST", "/v1/records", {{"DataVersion", 9}});
        relaunch();
        host.advance(200);
        EXPECT_TRUE(app->gameStarted());
        // A dirty record goes up and takes version 9 from the answer, which also clears the flag.
        // A clean one sends nothing and keeps version 4.
        EXPECT_EQ(sent("POST", "/v1/records").size(), dirty ? 1u : 0u) << dirty;
        EXPECT_EQ(savedUser()["version"], dirty ? 9 : 4);
        EXPECT_FALSE(savedUser()["dirty"].get<bool>());
    }
}

TEST_F(OnlineApp, BadDownloadIsAFailedLoadAndLaterHoldsTheWrites) {
    earlierLaunch(3);
    online();
    route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}});
    // The server is at 5 and the saved record at 3, so the server's copy has to be downloaded.
    route("GET", "/v1/records?keys=stage",
          {{"DataVersion", 5}, {"Records", {{"stage", {{"Value", "100"}}}}}});
    json bad = serverCopy(500);
    // Spoils one value in an otherwise good copy, so the whole download must be refused for it.
    bad["stage"]["Value"] = "011";
    route("GET", "/v1/records", {{"DataVersion", 5}, {"Records", bad}});
    launch();
    host.advance(200);
    EXPECT_FALSE(app->gameStarted());
    EXPECT_EQ(message(), "Failed to load current data!\nPlease try again..");
    // Try again: still refused.
    press("popup_try_again");
    host.advance(200);
    EXPECT_EQ(message(), "Failed to load current data!\nPlease try again..");
    // The prefix also matches the read with ?keys=stage, hence three and not two.
    EXPECT_EQ(sent("GET", "/v1/records").size(), 3u);  // the read and two downloads
    press("popup_later");
    host.advance(100);
    EXPECT_TRUE(app->gameStarted());
    // The local record is untouched: the 100 coins it had, not the 500 of the refused copy, and
    // still version 3.
    EXPECT_EQ(savedUser()["coin"], 100);
    EXPECT_EQ(savedUser()["version"], 3);
    app->records().write({RecordKey::coin});
    host.advance(100);
    // After "later" the two sides are known to differ, so writes are held rather than sent over
    // the server's newer data.
    EXPECT_TRUE(sent("POST", "/v1/records").empty());
    EXPECT_FALSE(savedUser()["dirty"].get<bool>());
}

TEST_F(OnlineApp, TryAgainThatSucceedsReplacesTheRecord) {
    earlierLaunch(3);
    online();
    route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}});
    route("GET", "/v1/records?keys=stage",
          {{"DataVersion", 5}, {"Records", {{"stage", {{"Value", "100"}}}}}});
    // The first download fails; the route is replaced below, before the button is pressed.
    route("GET", "/v1/records", json::object(), false, 503);
    launch();
    host.advance(200);
    route("GET", "/v1/records", {{"DataVersion", 5}, {"Records", serverCopy(777)}});
    press("popup_try_again");
    host.advance(200);
    EXPECT_TRUE(app->gameStarted());
    EXPECT_EQ(savedUser()["coin"], 777);
    // The version comes with the downloaded records, so the next start finds both sides equal.
    EXPECT_EQ(savedUser()["version"], 5);
}

// The gem claim and the data-version read answer in either order; the collect
// may come before the record is ready, and is credited once after the sync.
TEST_F(OnlineApp, ClaimAndDataVersionInEitherOrderCreditTheClearedGemsOnce) {
    for (bool claimFirst : {true, false}) {
        store = MemoryKeyValueStore{};
        http.clearRoutes();
        // The saved version equals the server's, so no download comes between and the order of the
        // two held answers is all that varies.
        earlierLaunch(5);
        online(10);
        route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}});
        route("POST", "/v1/gems/clear", {{"Cleared", 10}, {"Balance", 0}}, true);
        route("GET", "/v1/records?keys=stage",
              {{"DataVersion", 5}, {"Records", {{"stage", {{"Value", "100"}}}}}}, true);
        route("POST", "/v1/records", {{"DataVersion", 6}});
        relaunch();
        host.advance(200);
        const HttpRequestId clear = heldFor("/v1/gems/clear");
        const HttpRequestId read = heldFor("/v1/records?keys=stage");
        // heldFor gives 0 for a request that is not waiting, so this makes sure both are before
        // one is released.
        ASSERT_TRUE(clear && read);
        http.release(claimFirst ? clear : read);
        host.advance(50);
        if (claimFirst) {
            EXPECT_EQ(message(), "Congratulation you have won");
            press("popup_collect");  // before init has run
            host.advance(50);
            // The collect alone must not start the game; the record is ready only after the read
            // has answered.
            EXPECT_FALSE(app->gameStarted());
            http.release(read);
        } else {
            EXPECT_TRUE(app->gameStarted());
            http.release(clear);
            host.advance(50);
            // The cleared gems are saved as pending before the player collects them, so quitting
            // now would not lose them.
            EXPECT_EQ(savedUser()["pending_gems"], 10);
            press("popup_collect");
        }
        host.advance(100);
        EXPECT_TRUE(app->gameStarted());
        // The 2 gems of a new record plus the 10 cleared. A double credit would give 22.
        EXPECT_EQ(app->gameData().getGold(), 12) << claimFirst;
        EXPECT_EQ(savedUser()["gold"], 12);
        EXPECT_EQ(savedUser()["pending_gems"], 0);
        const auto writes = sent("POST", "/v1/records");
        ASSERT_EQ(writes.size(), 1u);
        // The gem is the one record written, and with its final value.
        EXPECT_EQ(json::parse(writes[0].body)["Records"], json::parse(R"([{"Key":"gem","Value":"12"}])"));
        EXPECT_EQ(savedUser()["version"], 6);
        EXPECT_EQ(host.find("popup"), nullptr);
    }
}

TEST_F(OnlineApp, BalancesTwoAndTenAndAClearBelowTheAsk) {
    // A new record has 2 gems. Of a balance of 10 with 6 cleared, 6 are credited, giving 8: what
    // counts is the amount cleared, not the balance. A clear of 0 credits nothing, and a balance
    // of 2 is cleared without a popup or a credit.
    const struct {
        long long balance, cleared;
        bool popup;
        long long gold;
    } rows[] = {
        {2, 2, false, 2}, {1, 1, true, 3},   {10, 10, true, 12},
        {10, 6, true, 8}, {10, 0, false, 2}, {0, 0, false, 2},
    };
    for (const auto& r : rows) {
        store = MemoryKeyValueStore{};
        http.clearRoutes();
        online(r.balance);
        // Replaces the clear answer set by online(), which would clear the full balance.
        route("POST", "/v1/gems/clear", {{"Cleared", r.cleared}, {"Balance", r.balance - r.cleared}});
        relaunch();
        host.advance(200);
        const auto clears = sent("POST", "/v1/gems/clear");
        // With nothing to claim, no clear is sent at all.
        ASSERT_EQ(clears.size(), r.balance > 0 ? 1u : 0u);
        if (!clears.empty()) {
            // The request asks for the whole balance, even where the answer clears less.
            EXPECT_EQ(json::parse(clears[0].body)["Amount"], r.balance);
        }
        EXPECT_EQ(host.find("popup_collect") != nullptr, r.popup) << r.balance << "/" << r.cleared;
        if (r.popup) press("popup_collect");
        host.advance(50);
        EXPECT_EQ(app->gameData().getGold(), r.gold) << r.balance << "/" << r.cleared;
    }
}

TEST_F(OnlineApp, AClaimConfirmedBeforeInitResetsTheChallengeTimestamp) {
    earlierLaunch(5);
    {
        MemoryCredentials c;
        SharedVars v;
        Assets a(WOKAROO_RES_DIR);
        GameData gd(store, c, a, v);
        // Loads the record saved just above, so that only the timestamp is changed.
        gd.init();
        gd.setTimeStamp(1234);
        gd.save();
    }
    online(10);
    route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}});
    // Held, so that the gem claim is answered first, while the record is not ready yet.
    route("GET", "/v1/records?keys=stage", {{"DataVersion", 5}, {"Records", {{"stage", {{"Value", "100"}}}}}},
          true);
    launch();
    host.advance(200);
    http.releaseAll();
    host.advance(100);
    // Nobody pressed collect: the confirmed claim by itself sets the 1234 back to 0.
    EXPECT_EQ(savedUser()["timestamp"], 0);
}

TEST_F(OnlineApp, AnUncollectedCreditIsOfferedAgainAtTheNextStart) {
    // One pending gem from before. The server's balance is 0, so the popup can come from the saved
    // record alone.
    earlierLaunch(5, false, 1);
    online();
    route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}});
    route("GET", "/v1/records?keys=stage",
          {{"DataVersion", 5}, {"Records", {{"stage", {{"Value", "100"}}}}}});
    launch();
    host.advance(200);
    EXPECT_TRUE(app->gameStarted());
    ASSERT_NE(host.find("popup_collect"), nullptr);
    press("popup_collect");
    host.advance(50);
    EXPECT_EQ(savedUser()["gold"], 3);
    EXPECT_EQ(savedUser()["pending_gems"], 0);
}

TEST_F(OnlineApp, TwoRewardsInOneLaunchCreditEachOnce) {
    earlierLaunch(5, false, 1);
    online(10);
    route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}});
    route("GET", "/v1/records?keys=stage",
          {{"DataVersion", 5}, {"Records", {{"stage", {{"Value", "100"}}}}}});
    // Held until the earlier reward is on screen, so that the second one meets a taken slot.
    route("POST", "/v1/gems/clear", {{"Cleared", 10}, {"Balance", 0}}, true);
    launch();
    host.advance(200);
    ASSERT_TRUE(app->gameStarted());
    EXPECT_EQ(title(), "img/popup/title_cha_reward.png");
    http.releaseAll();  // the new claim waits behind the earlier one
    host.advance(50);
    press("popup_collect");
    host.advance(50);
    // 2 + 1: the first press credits the older reward alone, though the new claim has been
    // answered by now.
    EXPECT_EQ(savedUser()["gold"], 3);
    ASSERT_NE(host.find("popup_collect"), nullptr);
    press("popup_collect");
    host.advance(50);
    // 3 + 10, after the second popup has been collected in its turn.
    EXPECT_EQ(savedUser()["gold"], 13);
    EXPECT_EQ(savedUser()["pending_gems"], 0);
}

TEST_F(OnlineApp, TheLoginRetryPopupLogsInAgain) {
    // Nothing is routed, so the game starts offline with the login failed.
    launch();
    host.advance(200);
    ASSERT_TRUE(app->gameStarted());
    // Opens the retry popup directly instead of playing the failures that lead to it.
    app->startSync().retry3();
    host.advance(20);
    EXPECT_EQ(message(), "Check your network\nand please try again..");
    EXPECT_EQ(title(), "img/popup/title_login_failed.png");
    // Counted just before the press, as the failed start has already sent logins of its own.
    const size_t logins = sent("POST", "/v1/login").size();
    press("popup_try_again");
    host.advance(50);
    EXPECT_EQ(sent("POST", "/v1/login").size(), logins + 1);
}

TEST_F(OnlineApp, TheExitPromptHoldsTheSlotAndTheRewardOpensWhenItFrees) {
    earlierLaunch(5);
    online(10);
    route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}});
    route("GET", "/v1/records?keys=stage",
          {{"DataVersion", 5}, {"Records", {{"stage", {{"Value", "100"}}}}}});
    // Held, so that the exit question can take the popup slot before the reward is ready.
    route("POST", "/v1/gems/clear", {{"Cleared", 10}, {"Balance", 0}}, true);
    launch();
    host.advance(200);
    host.engine.input().pushBack();
    host.advance(50);
    EXPECT_EQ(message(), "Are you sure you want to exit the game?");
    http.releaseAll();
    host.advance(100);
    // The reward has arrived but does not replace the question; it opens after "no" frees the
    // slot.
    EXPECT_EQ(message(), "Are you sure you want to exit the game?");
    press("popup_no");
    host.advance(50);
    EXPECT_EQ(message(), "Congratulation you have won");
    press("popup_collect");
    host.advance(50);
    EXPECT_EQ(app->gameData().getGold(), 12);
    EXPECT_FALSE(native.quitRequested());
}

TEST_F(OnlineApp, TheUpdateOfferWaitsBehindTheExitPrompt) {
    earlierLaunch(5);
    online();
    // Held for the same reason as a late reward: the exit question must be up when the offer
    // arrives.
    route("GET", "/game/wokaroo/version.json", {{"version", "1.3.1"}}, true);
    launch();
    host.advance(50);
    host.engine.input().pushBack();
    host.advance(50);
    http.releaseAll();
    host.advance(50);
    EXPECT_EQ(message(), "Are you sure you want to exit the game?");
    press("popup_no");
    host.advance(50);
    EXPECT_EQ(message(), "New version available,\ndo you want to update?");
    // Declining the offer lets the start go on; until then it waits.
    press("popup_no");
    host.advance(200);
    EXPECT_TRUE(app->gameStarted());
}

TEST_F(OnlineApp, WritesTakeTheReturnedVersionOnlyWhenItIsTheNextOne) {
    earlierLaunch(5);
    online();
    route("GET", "/game/wokaroo/version.json", {{"version", "1.2.0"}});
    route("GET", "/v1/records?keys=stage",
          {{"DataVersion", 5}, {"Records", {{"stage", {{"Value", "100"}}}}}});
    launch();
    host.advance(200);
    ASSERT_TRUE(app->gameStarted());
    route("POST", "/v1/records", {{"DataVersion", 6}});
    app->records().write({RecordKey::coin});
    host.advance(50);
    // 6 follows 5 directly, so no other write came between and the version is taken.
    EXPECT_EQ(savedUser()["version"], 6);
    route("POST", "/v1/records", {{"DataVersion", 8}});  // another device wrote 7
    app->records().write({RecordKey::coin});
    host.advance(50);
    // An answer of 8 where 7 was due leaves the version at 6. The record then stays behind the
    // server's, and the other device's write is not passed over at the next comparison.
    EXPECT_EQ(savedUser()["version"], 6);
    route("POST", "/v1/records", json::object(), false, 500);
    app->records().write({RecordKey::coin});
    host.advance(50);
    EXPECT_TRUE(savedUser()["dirty"].get<bool>());
    const auto& log = app->appServices().debugLines();
    // Both accepted writes are logged as updates, even the one whose version was not taken.
    EXPECT_EQ(std::count(log.begin(), log.end(), "server data update"), 2);
    EXPECT_EQ(log.back(), "server data failed to update");
}

}  // namespace
