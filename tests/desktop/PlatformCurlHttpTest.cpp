/*
 * Checks CurlHttp against a real local server: results, downloads, posts, polling and cancelling.
 * The fixture registers its handlers, starts the server and keeps its address in base. A test
 * queues requests, drives them with poll() or pollUntil(), and reads what the callbacks stored.
 * The "/held" handler and the test threads share letGo under m, with cv to wake the handler, so a
 * test decides when that answer comes. TearDown() releases held handlers before it stops the
 * server, which joins them.
 */
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <unistd.h>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "LoopbackHttpServer.h"
#include "PlatformDesktopFixture.h"
#include "platform/sdl/net/CurlHttp.h"

namespace wok::sdl {
namespace {

namespace fs = std::filesystem;

// A loopback port with nothing listening on it.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // The system picked a free port at bind(). It is read back before the close, and since
    // listen() was not called, a connection to it is refused.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

struct PlatformCurlHttp : ::testing::Test {
    testing::TempDir temp;
    testing::LoopbackHttpServer server;
    std::string base;

    // The "/held" handler answers only once the test lets it.
    std::mutex m;
    std::condition_variable cv;
    bool letGo = false;

    void SetUp() override {
        using Req = testing::LoopbackRequest;
        using Res = testing::LoopbackResponse;
        server.on("/ok", [](const Req&) { return Res{200, "hello"}; });
        server.on("/missing", [](const Req&) { return Res{404, "nope"}; });
        server.on("/boom", [](const Req&) { return Res{500, ""}; });
        // Far longer than the 200 ms timeout that the status test sets for this path.
        server.on("/slow", [](const Req&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return Res{200, "late"};
        });
        server.on("/big", [](const Req&) { return Res{200, std::string(3u << 20, 'x')}; });
        server.on("/bigchunked", [](const Req&) { return Res{200, std::string(3u << 20, 'y'), true}; });
        // The length is given explicitly: 8 signature bytes and the 7 of "-pixels" make 15.
        server.on("/decor.png", [](const Req&) {
            return Res{200, std::string("\x89PNG\r\n\x1a\n-pixels", 15)};
        });
        server.on("/held", [this](const Req&) {
            std::unique_lock lock(m);
            // Eight seconds is below the 10 second guard of pollUntil(), so a handler nobody
            // releases still answers, with "gave up", before the guard ends the wait. wait_for()
            // returns the value of letGo.
            bool released = cv.wait_for(lock, std::chrono::seconds(8), [this] { return letGo; });
            return Res{200, released ? "released" : "gave up"};
        });
        server.on("/echo", [](const Req& req) {
            // An absent header reads as an empty string, where at() alone would throw. Names are
            // asked for in lower case because the server stores them so.
            auto h = [&](const char* k) { return req.headers.count(k) ? req.headers.at(k) : ""; };
            return Res{200, h("x-game") + "|" + h("content-type") + "|" + req.body};
        });
        int port = server.start();
        ASSERT_GT(port, 0);
        base = "http://127.0.0.1:" + std::to_string(port);
    }
    void TearDown() override {
        {
            // letGo changes under the mutex so that a handler between its check and its wait can't
            // miss the wake-up. Without this step stop() would sit in a join until the handler's
            // own wait ran out.
            std::lock_guard lock(m);
            letGo = true;
        }
        cv.notify_all();
        server.stop();
    }
};

TEST_F(PlatformCurlHttp, StatusBodiesAndFailures) {
    struct Case {
        std::string url;
        HttpOptions options;
        bool isError;
        int status;
        std::string error;
        std::string body;
    };
    // The two capped cases send 3 MiB against a limit of 1 MiB, once with a Content-Length and
    // once chunked, so the limit must hold whether or not the size is announced. The uncapped
    // "/big" shows that the default options let the same body through.
    const std::vector<Case> cases = {
        {base + "/ok", {}, false, 200, "", "hello"},
        {base + "/missing", {}, true, 404, "status 404", "nope"},
        {base + "/boom", {}, true, 500, "status 500", ""},
        {base + "/slow", {.timeoutMs = 200}, true, 0, "timeout", ""},
        {base + "/big", {.maxBodyBytes = 1u << 20}, true, 200, "body too large", ""},
        {base + "/bigchunked", {.maxBodyBytes = 1u << 20}, true, 200, "body too large", ""},
        {base + "/big", {}, false, 200, "", std::string(3u << 20, 'x')},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/x", {}, true, 0, "connection failed", ""},
    };
    CurlHttp http(temp.str());
    // An empty optional marks a request whose callback did not run. The separate counter catches a
    // callback that ran twice, which would just overwrite its slot.
    std::vector<std::optional<HttpResponse>> got(cases.size());
    int calls = 0;
    for (std::size_t i = 0; i < cases.size(); ++i)
        http.get(
            cases[i].url, [&, i](const HttpResponse& r) { got[i] = r, ++calls; }, cases[i].options);
    // All requests are still pending here, even the one to the closed port, because callbacks wait
    // for a poll.
    EXPECT_EQ(http.pending(), cases.size());
    ASSERT_TRUE(testing::pollUntil(http, [&] { return http.pending() == 0; }));
    EXPECT_EQ(calls, static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(got[i].has_value());
        EXPECT_EQ(got[i]->isError, cases[i].isError);
        EXPECT_EQ(got[i]->error, cases[i].error);
        // A timeout or a refused connection has no HTTP status to compare.
        if (cases[i].error != "timeout" && cases[i].error != "connection failed") {
            EXPECT_EQ(got[i]->status, cases[i].status);
        }
        // How much of an oversized body is kept is left open.
        if (cases[i].error != "body too large") {
            EXPECT_EQ(got[i]->body, cases[i].body);
        }
    }
}

TEST_F(PlatformCurlHttp, DownloadsAppearOnlyWhenComplete) {
    CurlHttp http(temp.str());
    HttpResponse ok, missing, badName;
    http.download(base + "/decor.png", "decor.png", [&](const HttpResponse& r) { ok = r; });
    http.download(base + "/missing", "missing.png", [&](const HttpResponse& r) { missing = r; });
    // The callback ignores its result; the folder listing at the end shows that the oversized
    // download left no file.
    http.download(base + "/big", "big.bin", [&](const HttpResponse&) {}, {.maxBodyBytes = 1000});
    bool called = false;
    http.download(base + "/decor.png", "../decor.png",
                  [&](const HttpResponse& r) { badName = r, called = true; });
    EXPECT_FALSE(called);  // even an immediate refusal waits for poll
    ASSERT_TRUE(testing::pollUntil(http, [&] { return http.pending() == 0; }));

    EXPECT_FALSE(ok.isError);
    EXPECT_EQ(ok.path, temp.str() + "/decor.png");
    std::ifstream f(ok.path, std::ios::binary);
    // Compared as raw bytes, since the content holds \r\n and a byte above 0x7f.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}),
              std::string("\x89PNG\r\n\x1a\n-pixels", 15));
    EXPECT_TRUE(missing.isError);
    EXPECT_EQ(badName.error, "bad file name");
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(temp.path)) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"decor.png"});  // no partial or failed files
}

TEST_F(PlatformCurlHttp, PostSendsHeadersAndBodyAndRefusesInjectedHeaders) {
    CurlHttp http(temp.str());
    HttpResponse echo, injected;
    http.post(base + "/echo", R"({"a":1})", {{"Content-Type", "application/json"}, {"X-Game", "wok"}},
              [&](const HttpResponse& r) { echo = r; });
    // The line break inside the value would begin a second header, X-Evil, if it were sent as
    // given.
    http.post(base + "/echo", "", {{"X-Game", "a\r\nX-Evil: 1"}},
              [&](const HttpResponse& r) { injected = r; });
    ASSERT_TRUE(testing::pollUntil(http, [&] { return http.pending() == 0; }));
    EXPECT_FALSE(echo.isError);
    // The echo handler joins X-Game, Content-Type and the body with "|".
    EXPECT_EQ(echo.body, R"(wok|application/json|{"a":1})");
    EXPECT_EQ(injected.error, "bad header");
}

TEST_F(PlatformCurlHttp, AHeldAnswerNeverStallsThePoll) {
    CurlHttp http(temp.str());
    HttpResponse held;
    bool done = false;
    http.get(base + "/held", [&](const HttpResponse& r) { held = r, done = true; });
    // Many frames pass while the server holds the answer. A poll that waited
    // for the server would never return here, and the server would give up.
    for (int frame = 0; frame < 100; ++frame) {
        http.poll(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(http.pending(), 1u);
    {
        std::lock_guard lock(m);
        letGo = true;
    }
    cv.notify_all();
    ASSERT_TRUE(testing::pollUntil(http, [&] { return done; }));
    // "gave up" here would mean that the handler timed out before it was released.
    EXPECT_EQ(held.body, "released");
}

TEST_F(PlatformCurlHttp, CancelledAndDestroyedRequestsNeverCallBack) {
    // Lives outside the block below, so a callback that came after the client's destruction would
    // still be counted.
    int calls = 0;
    {
        CurlHttp http(temp.str());
        http.get(base + "/held", [&](const HttpResponse&) { ++calls; });
        http.get("not a url", [&](const HttpResponse&) { ++calls; });
        HttpRequestId a = http.get(base + "/ok", [&](const HttpResponse&) { ++calls; });
        http.poll(0);  // the refusal is delivered
        EXPECT_EQ(calls, 1);
        http.cancel(a);
        // Leaves a download unfinished when the client is destroyed, next to the first "/held"
        // request.
        http.download(base + "/held", "held.bin", [&](const HttpResponse&) { ++calls; });
        http.poll(0);
        // Destroyed with two requests in flight.
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fs::is_empty(temp.path));  // the partial download is removed
    CurlHttp http(temp.str());
    http.get(base + "/ok", [&](const HttpResponse&) { ++calls; });
    // Cancelled before the first poll, so the count must stay at 1.
    http.cancelAll();
    http.poll(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
}  // namespace wok::sdl
