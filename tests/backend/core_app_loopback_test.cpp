/*
 * Starts the whole app on test devices against a real server behind a proxy and checks how the
 * saved record and the server's copy come together at each start. A test launches a Device, plays,
 * and launches it again; the Device keeps its store and secrets, so the second launch acts as a
 * restart. The proxy refuses chosen calls to the app, while server() goes round it and reads the
 * truth straight from the server. Game time is a manual clock moved by pump(), but the sockets
 * need real time, so every wait mixes both.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "FaultProxy.h"
#include "ServerProcess.h"
#include "app/App.h"
#include "platform/sdl/net/CurlHttp.h"
#include "platform/test/TestHost.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/native/TestAds.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/native/TestScreenshot.h"
#include "platform/test/native/TestSocial.h"
#include "platform/test/native/TestTextInput.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

using namespace wok;
using nlohmann::json;
using wok::testing::FaultProxy;
using wokaroo::server::testing::makeTempDir;
using wokaroo::server::testing::ServerProcess;

namespace {

// One device: its saved box and its secrets.
struct Device {
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    // Reads what was saved, not what the running app holds in memory. Something must have been
    // saved first, because the lookup is dereferenced unchecked.
    json user() const { return (*store.stored("user"))["user"]; }
};

// The server, its database and the proxy last for the whole suite, while the host, the services
// and the app are new for each test. Players therefore pile up in one database, and each test uses
// new devices or its own email.
class AppLoopback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new std::filesystem::path(makeTempDir("app-loopback"));
        server_ = new ServerProcess(WOKAROO_SERVER_BIN, *dir_ / "db.sqlite", WOKAROO_SERVER_CONTENT,
                                    *dir_ / "server.log");
        proxy_ = new FaultProxy(server_->port());
        ASSERT_GT(proxy_->start(), 0);
    }
    static void TearDownTestSuite() {
        // The proxy goes first, as it forwards to the server; the directory goes last, as it holds
        // the server's files.
        delete proxy_;
        delete server_;
        std::filesystem::remove_all(*dir_);
        delete dir_;
    }
    void TearDown() override {
        app.reset();
        // The proxy is shared, so rules left behind would cut off the next test's calls.
        proxy_->allowAll();
    }

    // The app is given the proxy's port, never the server's, so that refusals can reach it.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(proxy_->port()); }

    // Runs the loop (manual clock, real sockets) until `cond` holds or five seconds pass.
    bool pump(const std::function<bool()>& cond) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cond() && std::chrono::steady_clock::now() < until) {
            if (!app) http.poll(host.clock.nowMs());  // the app polls it while it runs
            // One frame of game time per pass, followed by a short real sleep that gives the
            // server and the proxy threads time to answer.
            host.advance(TestHost::kFrameMs);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return cond();
    }
    void settle() {
        // The frames come first because an action may send its request only some frames later;
        // checking for pending requests at once could find none too early.
        for (int i = 0; i < 40; ++i) {
            host.advance(TestHost::kFrameMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pump([&] { return http.pending() == 0; });
    }

    // Starts the whole app on this device and runs it until the title (or a popup) shows.
    void launch(Device& d) {
        // The old app has to be gone before the new one is built on the same engine and services.
        app.reset();
        app = std::make_unique<App>(
            host.engine, Services{audio, http, d.store, d.creds, native, keyboard, ads, social, screenshot,
                                  dir_->string(), dir_->string(), base(), 7});
        app->start();
        // A popup also ends the wait, since a failed download leaves the game not started until
        // the player answers. An ASSERT here leaves only launch(), not the test that called it.
        ASSERT_TRUE(pump([&] { return app->gameStarted() || host.find("popup_message"); }));
        settle();
    }
    // A change the player made in play, saved and written as the screens do.
    void play(long long coins) {
        app->gameData().updateCoin(coins);
        app->gameData().save();
        // Only the coin record is sent; the settle that follows lets the write succeed or fail
        // before the test looks.
        app->records().write({RecordKey::coin});
        settle();
    }
    bool press(const std::string& name) {
        // A tap during a scene change might not reach the button, so the change is waited out
        // first.
        pump([&] { return !host.engine.scenes().transitioning(); });
        bool ok = host.tap(name);
        settle();
        return ok;
    }
    // Puts the account in the device's storage before its first launch. The password is the same
    // for every device, so two devices given one address become one player.
    static void useEmail(Device& d, const std::string& email) {
        SharedVars v;
        Assets a(WOKAROO_RES_DIR);
        GameData(d.store, d.creds, a, v).setAccount(AccountRecord{std::nullopt, email, "wok-wok-pass"});
    }
    static void setLocal(Device& d, long long version, bool dirty) {
        SharedVars v;
        Assets a(WOKAROO_RES_DIR);
        GameData gd(d.store, d.creds, a, v);
        gd.init();
        gd.updateVersion(version);
        gd.setDirty(dirty);
        gd.save();
    }

    // The server's side of a device's player, read past the app with its own client.
    struct ServerView {
        // Stays -1 when the download fails, which no real version equals.
        long long version = -1;
        RecordsMap records;
    };
    // Logs in as the device's player and downloads everything. With `extraWrites` it first plays
    // another device: each write changes only "ranking" and raises the version by one, leaving the
    // coins alone.
    ServerView server(Device& d, int extraWrites = 0) {
        AppState st;
        BackendClient c(http, st, "http://127.0.0.1:" + std::to_string(server_->port()),
                        [this](std::function<void()> f) { host.engine.nextFrame(std::move(f)); });
        bool done = false;
        const auto account = d.store.stored("user");
        const json acc = account && account->contains("account") ? (*account)["account"] : json::object();
        // A stored email decides the kind of login, as left by useEmail(); otherwise the device id
        // must already be among the secrets.
        if (acc.contains("email"))
            c.login(
                LoginRequest::withEmail(acc["email"], *d.creds.get("pass")), [&](auto&) { done = true; },
                [&] { done = true; });
        else {
            c.setDeviceId(*d.creds.get("device_id"));
            c.login(
                LoginRequest::device(), [&](auto&) { done = true; }, [&] { done = true; });
        }
        EXPECT_TRUE(pump([&] { return done; }));
        for (int i = 0; i < extraWrites; ++i) {
            done = false;
            c.update(
                {{"ranking", std::to_string(i)}}, [&](long long) { done = true; }, [&] { done = true; });
            EXPECT_TRUE(pump([&] { return done; }));
        }
        ServerView v;
        done = false;
        c.getAllData(
            [&](const AllDataResult& r) {
                v.version = r.version;
                v.records = r.records;
                done = true;
            },
            [&] { done = true; });
        EXPECT_TRUE(pump([&] { return done; }));
        return v;
    }
    // Prize gems held for a player, as a weekly award leaves them.
    static void grantGems(const std::string& publicId, int gems) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((*dir_ / "db.sqlite").c_str(), &db), SQLITE_OK);
        // The server has the same database file open, so a lock it holds is waited for, up to two
        // seconds, instead of failing at once.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE players SET gem_balance = gem_balance + ?1 WHERE public_id = ?2", -1,
                           &st, nullptr);
        sqlite3_bind_int(st, 1, gems);
        sqlite3_bind_text(st, 2, publicId.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        // An unknown player id still ends in SQLITE_DONE with no row changed, so the count is what
        // proves the grant.
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }

    // Declared first because the audio and native services use its clock; members are destroyed in
    // reverse order, so it also goes last.
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    TestAudio audio{host.clock};
    sdl::CurlHttp http{std::filesystem::temp_directory_path().string()};
    TestNative native{&host.clock};
    TestTextInput keyboard;
    TestAds ads;
    TestSocial social;
    TestScreenshot screenshot;
    std::unique_ptr<App> app;

    static std::filesystem::path* dir_;
    static ServerProcess* server_;
    static FaultProxy* proxy_;
};

std::filesystem::path* AppLoopback::dir_ = nullptr;
ServerProcess* AppLoopback::server_ = nullptr;
FaultProxy* AppLoopback::proxy_ = nullptr;

TEST_F(AppLoopback, OfflineStartThenOnlineTheOfflineProgressReachesTheServer) {
    Device d;
    proxy_->refuseAll();
    launch(d);
    EXPECT_TRUE(app->gameStarted());
    EXPECT_FALSE(app->state().isLogin);
    play(345);
    // The write could not be sent, and the dirty mark is what carries that fact over to the next
    // start.
    EXPECT_TRUE(d.user()["dirty"].get<bool>());

    proxy_->allowAll();
    launch(d);
    EXPECT_TRUE(app->state().isLogin);
    ServerView s = server(d);
    EXPECT_EQ(s.records["coin"], "345");
    // After the upload both sides must agree on the version, or the next start would see a
    // conflict.
    EXPECT_EQ(d.user()["version"], s.version);
    EXPECT_FALSE(d.user()["dirty"].get<bool>());
}

TEST_F(AppLoopback, ServerDownAtEachSyncCallStillStartsAndKeepsTheRecord) {
    // (method, target refused, what the start leaves)
    const struct {
        const char* method;
        const char* target;
        bool loggedIn;
    } rows[] = {
        {"POST", "/v1/login", false},
        {"GET", "/v1/gems", true},
        {"GET", "/v1/records?keys=stage", true},
        {"POST", "/v1/records", true},
        {"GET", "/game/wokaroo/version.json", true},
    };
    for (const auto& r : rows) {
        Device d;
        launch(d);  // online: the first record is on the server
        play(200);
        // Taken after a write that reached the server, so any difference later comes from the
        // start with the refused call.
        const long long before = d.user()["version"];
        proxy_->refuse(r.method, r.target);
        launch(d);
        EXPECT_TRUE(app->gameStarted()) << r.target;
        EXPECT_EQ(app->state().isLogin, r.loggedIn) << r.target;
        EXPECT_EQ(d.user()["coin"], 200) << r.target;
        // A start without a login is expected to raise the saved version by one; with a login and
        // one later call refused the version stays.
        if (!r.loggedIn) EXPECT_EQ(d.user()["version"], before + 1);
        else EXPECT_EQ(d.user()["version"], before) << r.target;
        // The next row's first launch has to be online again.
        proxy_->allowAll();
    }
    // The download refused: the load-failure popup, then "Later" plays on and the next start downloads.
    Device d;
    launch(d);
    play(200);
    // Puts the server two versions ahead of a device with nothing unsent, so the next start has to
    // download.
    server(d, 2);  // another device wrote twice
    // Only the full download has this target; the version check asks for "/v1/records?keys=stage"
    // and still gets its answer.
    proxy_->refuse("GET", "/v1/records");
    launch(d);
    EXPECT_FALSE(app->gameStarted());
    ASSERT_TRUE(press("popup_later"));
    EXPECT_TRUE(app->gameStarted());
    play(999);  // held: not sent, not dirty
    EXPECT_FALSE(d.user()["dirty"].get<bool>());
    proxy_->allowAll();
    EXPECT_EQ(server(d).records["coin"], "200");
    launch(d);
    // The 999 played after the failed load is given up: the download brings back the server's 200.
    EXPECT_EQ(d.user()["coin"], 200);
    EXPECT_EQ(d.user()["version"], server(d).version);
}

TEST_F(AppLoopback, TwoDevicesOnOneEmailAccount) {
    Device a, b;
    useEmail(a, "two-devices@example.test");
    useEmail(b, "two-devices@example.test");
    // A plays; B's first launch downloads it.
    launch(a);
    play(500);
    launch(b);
    EXPECT_EQ(b.user()["coin"], 500);
    EXPECT_EQ(b.user()["version"], a.user()["version"]);
    // A offline and dirty while B plays: A's upload wins and B downloads it.
    proxy_->refuseAll();
    launch(a);
    play(900);
    proxy_->allowAll();
    launch(b);
    // B's write moves the server on while A still holds its unsent 900.
    play(700);
    launch(a);
    EXPECT_FALSE(a.user()["dirty"].get<bool>());
    // The dirty copy replaces the newer 700; the two are not added or merged.
    EXPECT_EQ(server(a).records["coin"], "900");
    launch(b);
    EXPECT_EQ(b.user()["coin"], 900);
    EXPECT_EQ(b.user()["version"], server(b).version);
}

TEST_F(AppLoopback, BothDevicesClaimOneAwardTenGemsCreditedOnce) {
    Device a, b;
    useEmail(a, "one-award@example.test");
    useEmail(b, "one-award@example.test");
    launch(a);
    const std::string player = app->state().USER_ID;
    launch(b);
    // Granted after both devices have launched, so each already holds a record from before the
    // award.
    grantGems(player, 10);
    launch(a);
    ASSERT_TRUE(press("popup_collect"));
    // The 2 a new player has plus the 10 granted.
    EXPECT_EQ(a.user()["gold"], 12);
    launch(b);
    // A's claim emptied the balance on the server, so B has nothing left to collect.
    EXPECT_EQ(host.find("popup_collect"), nullptr);
    EXPECT_EQ(b.user()["gold"], 12);  // A's credit, downloaded
    EXPECT_EQ(server(b).records["gem"], "12");
}

TEST_F(AppLoopback, AClearThatNeverArrivesLeavesTheGemsForTheNextLaunch) {
    Device d;
    launch(d);
    grantGems(app->state().USER_ID, 10);
    proxy_->refuse("POST", "/v1/gems/clear");
    launch(d);
    EXPECT_TRUE(app->gameStarted());
    EXPECT_EQ(host.find("popup_collect"), nullptr);
    // No credit without a confirmed clear: otherwise the gems still held on the server would be
    // paid again at the next launch.
    EXPECT_EQ(d.user()["gold"], 2);
    proxy_->allowAll();
    launch(d);
    ASSERT_TRUE(press("popup_collect"));
    EXPECT_EQ(d.user()["gold"], 12);
    EXPECT_EQ(server(d).records["gem"], "12");
}

TEST_F(AppLoopback, VersionConflicts) {
    // local version, dirty, server version -> server's coin and both versions after the start
    const struct {
        long long local;
        bool dirty;
        long long server;
        bool uploads;
    } rows[] = {
        {3, false, 5, false}, {5, false, 5, false}, {6, false, 5, true},
        {5, true, 5, true},   {5, true, 7, true},
    };
    for (const auto& r : rows) {
        Device d;
        launch(d);  // the server copy: version 1
        // The app is closed so that it cannot save its own state over the copy prepared below.
        app.reset();
        // The launch left version 1, so a row with server version 5 needs 4 more writes.
        server(d, static_cast<int>(r.server) - 1);
        // The device's own copy: other coins, at the row's version.
        setLocal(d, r.local, r.dirty);
        {
            SharedVars v;
            Assets a(WOKAROO_RES_DIR);
            GameData gd(d.store, d.creds, a, v);
            gd.init();
            // Differs from the server's 100, so the coins show which copy won.
            gd.updateCoin(4321);
            gd.save();
        }
        launch(d);
        ServerView s = server(d);
        const std::string row =
            std::to_string(r.local) + (r.dirty ? " dirty" : "") + "/" + std::to_string(r.server);
        EXPECT_EQ(s.records["coin"], r.uploads ? "4321" : "100") << row;
        // An upload counts as one more write: 5 becomes 6, and 7 becomes 8.
        EXPECT_EQ(s.version, r.uploads ? r.server + 1 : r.server) << row;
        EXPECT_EQ(d.user()["version"], s.version) << row;
        // With equal versions and no dirty mark nothing is compared or moved: the device keeps
        // 4321 while the server still has 100.
        EXPECT_EQ(d.user()["coin"], r.uploads || r.local == r.server ? 4321 : 100) << row;
        EXPECT_FALSE(d.user()["dirty"].get<bool>()) << row;
    }
}

}  // namespace
