#include <gtest/gtest.h>

#include "platform/test/net/TestHttp.h"

namespace wok {
namespace {

struct PlatformHttp : ::testing::Test {
    ManualClock clock;
    TestHttp http{clock, "/tmp/wok"};
    std::vector<std::string> got;  // "<tag> <status> <error|body>"

    // Writes the error text in place of the body when the response is an error. Status 0 marks a
    // request that got no HTTP answer.
    HttpCallback note(std::string tag) {
        return [this, tag](const HttpResponse& r) {
            got.push_back(tag + " " + std::to_string(r.status) + " " + (r.isError ? r.error : r.body));
        };
    }
    void to(double ms) {
        clock.set(ms);
        http.poll(clock.nowMs());
    }
};

TEST_F(PlatformHttp, RoutesAnswerByUrlPrefixAndQuery) {
    http.route({.url = "http://h/game/version.json", .ignoreQuery = true, .body = "v"});
    // This prefix also covers the login address below. The POST there gets the login route's
    // answer, while a GET of the same address falls back to this 404.
    http.route({.url = "http://h/api/", .prefix = true, .status = 404, .body = "nope"});
    http.route({.url = "http://h/api/login", .method = "POST", .body = "tok"});
    http.get("http://h/game/version.json?a=17", note("ver"));
    // Without prefix set, the path must match in full: the extra "x" leaves no route, which reads
    // as a failed connection, while "?a=17" above is ignored.
    http.get("http://h/game/version.jsonx", note("other"));
    http.get("http://h/api/x", note("prefix"));
    http.post("http://h/api/login", "{}", {{"Content-Type", "application/json"}}, note("login"));
    http.get("http://h/api/login", note("get-login"));
    EXPECT_TRUE(got.empty());  // never inside the call
    to(0);
    EXPECT_EQ(got,
              (std::vector<std::string>{"ver 200 v", "other 0 connection failed", "prefix 404 status 404",
                                        "login 200 tok", "get-login 404 status 404"}));
    // The log holds requests in call order, including the one no route answered, so index 3 is the
    // POST.
    ASSERT_EQ(http.requests().size(), 5u);
    EXPECT_EQ(http.requests()[3].method, "POST");
    EXPECT_EQ(http.requests()[3].body, "{}");
    EXPECT_EQ(http.requests()[3].headers[0].second, "application/json");
}

TEST_F(PlatformHttp, HeldAnswersReleaseInAnyOrder) {
    http.route({.url = "http://h/", .prefix = true, .body = "ok", .hold = true});
    HttpRequestId a = http.get("http://h/a", note("a"));
    HttpRequestId b = http.get("http://h/b", note("b"));
    HttpRequestId c = http.get("http://h/c", note("c"));
    to(5000);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(http.held(), (std::vector<HttpRequestId>{a, b, c}));
    // A release may replace the route's status and body; with 500 the callback sees an error and
    // not "down".
    EXPECT_TRUE(http.release(c, 500, "down"));
    to(5000);
    // Released with no values, the request gets the route's own answer, and a second release finds
    // nothing held.
    EXPECT_TRUE(http.release(a));
    EXPECT_FALSE(http.release(a));
    to(5000);
    http.cancel(b);
    // Far past the default timeout, the cancelled request still makes no callback, neither an
    // answer nor a timeout.
    to(20000);
    EXPECT_EQ(got, (std::vector<std::string>{"c 500 status 500", "a 200 ok"}));
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(PlatformHttp, DelaysTimeoutsAndSizeCapRunOnTheClock) {
    http.route({.url = "http://h/slow", .body = "late", .delayMs = 300});
    http.route({.url = "http://h/stuck", .hold = true});
    http.route({.url = "http://h/big", .body = std::string(2000, 'x')});
    http.get("http://h/slow", note("slow"));
    // Same route as above, but the 200 ms limit runs out before the 300 ms delay, so the timeout
    // is reported first.
    http.get("http://h/slow", note("impatient"), {.timeoutMs = 200});
    http.get("http://h/stuck", note("stuck"));
    // The body is one byte over the cap of 1999. The status stays 200, yet the response counts as
    // an error.
    http.get("http://h/big", note("big"), {.maxBodyBytes = 1999});
    to(0);
    EXPECT_EQ(got, (std::vector<std::string>{"big 200 body too large"}));
    to(299);
    EXPECT_EQ(got.back(), "impatient 0 timeout");
    to(300);
    EXPECT_EQ(got.back(), "slow 200 late");
    // The held request set no timeout of its own, so the default one ends it, by 10 s at the
    // latest.
    to(10000);
    EXPECT_EQ(got.back(), "stuck 0 timeout");
}

TEST_F(PlatformHttp, DownloadsAndRefusedRequests) {
    http.route({.url = "http://h/decor.png", .body = "PNG"});
    http.route({.url = "http://h/none.png", .status = 404, .body = "nope"});
    std::string path;
    http.download("http://h/decor.png", "decor.png", [&](const HttpResponse& r) { path = r.path; });
    // The 404 has a body, but an error answer is not saved as a file.
    http.download("http://h/none.png", "none.png", note("404"));
    // The address has a working route, so it is the file name alone that gets this refused.
    http.download("http://h/decor.png", "../decor.png", note("name"));
    http.get("file:///etc/passwd", note("scheme"));
    // A line break in a header value would start a second header, so the request is refused with
    // status 0.
    http.post("http://h/x", "", {{"X-A", "v\r\nX-B: 1"}}, note("header"));
    to(0);
    EXPECT_EQ(path, "/tmp/wok/decor.png");
    ASSERT_NE(http.file("decor.png"), nullptr);
    EXPECT_EQ(*http.file("decor.png"), "PNG");
    EXPECT_EQ(http.file("none.png"), nullptr);
    EXPECT_EQ(got, (std::vector<std::string>{"404 404 status 404", "name 0 bad file name", "scheme 0 bad url",
                                             "header 0 bad header"}));
}

TEST(PlatformHttpChecks, FileNamesAndUrls) {
    for (const char* ok : {"decor.png", "a", "x-1_2.json"}) EXPECT_TRUE(isSafeFileName(ok)) << ok;
    // Refused are the empty name, a leading dot, either kind of slash, spaces and bytes outside
    // ASCII.
    for (const char* bad : {"", ".hidden", "..", "a/b", "../x", "a\\b", "a b", "\xc3\xa9.png"})
        EXPECT_FALSE(isSafeFileName(bad)) << bad;
    // Each character is allowed here; the length alone makes the name fail.
    EXPECT_FALSE(isSafeFileName(std::string(129, 'a')));
    for (const char* ok : {"http://127.0.0.1:8080/x?a=1", "https://h"}) EXPECT_TRUE(isHttpUrl(ok)) << ok;
    // A URL needs the http or https scheme and a host, and may hold no space or line break.
    for (const char* bad : {"", "http://", "ftp://h/x", "file:///etc", "http:///x", "http://h/a b",
                            "http://h/\n", "javascript:alert(1)"})
        EXPECT_FALSE(isHttpUrl(bad)) << bad;
}

}  // namespace
}  // namespace wok
