/*
 * Checks the sign-in overlay, its input rules and the server calls behind it, with test doubles in
 * place of the network, the social client, the native dialogs and the keyboard. Two small hosts do
 * the wiring: one shows the Login overlay in a test engine and records what it hands back, the
 * other gives a DataLoader canned HTTP routes. Doubles registered as pollables deliver their
 * answers while the host's clock advances, so a test acts, advances, and only then reads its
 * counters. The pure functions for addresses, form problems and form encoding are called directly,
 * without a host.
 */
#include <gtest/gtest.h>

#include "core/DataLoader.h"
#include "core/Login.h"
#include "platform/test/TestHost.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/native/TestSocial.h"
#include "platform/test/native/TestTextInput.h"
#include "platform/test/net/TestHttp.h"

using namespace wok;

// The rows mark the edges of the rule. A local part of 62 characters passes and one of 63 fails,
// the domain needs a dot, and two dots in a row fail on either side of the @. A second @ is
// accepted only when the whole local part is quoted, so a letter before the opening quote makes
// the address invalid. The last row is 2 + 250 + 4 = 256 characters long and fails.
TEST(LoginForm, AddressTest) {
    const std::string local62(62, 'a'), local63(63, 'a');
    const struct {
        std::string address;
        bool valid;
    } cases[] = {
        {"a@b.cd", true},
        {"a@bcd", false},
        {"a@b..cd", false},
        {"abc@", false},
        {"abc", false},
        {"a.b@c.de", true},
        {"a..b@c.de", false},
        {local62 + "@c.de", true},
        {local63 + "@c.de", false},
        {"a@b@c.de", false},
        {"\"a@b\"@c.de", true},
        {"x\"a@b\"@c.de", false},
        {"@c.de", true},  // an empty local part passes
        {"a@" + std::string(250, 'd') + ".com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Login::validateEmail(c.address), c.valid) << c.address;

    // An empty problem text means the form may be sent. Five characters of password are refused
    // and six accepted.
    const struct {
        const char *email, *pass, *problem;
    } form[] = {
        {"", "secret1", "Input your e-mail!"},
        {"a@b.cd", "", "Input your password!"},
        {"a@bcd", "secret1", "Invalid e-mail!"},
        {"a@b.cd", "12345", "The password must be at least 6 characters!"},
        {"a@b.cd", "123456", ""},
    };
    for (const auto& f : form)
        EXPECT_EQ(Login::formProblem(f.email, f.pass), f.problem) << f.email << "/" << f.pass;
}

namespace {
// The destructor tears down the scenes first, because the overlay was built from social, native
// and keyboard and these must still exist while it goes. It then unregisters both pollables, since
// host is declared first and so outlives them; its engine would otherwise keep addresses of
// destroyed members.
struct LoginHost {
    TestHost host;
    TestSocial social;
    // Takes the address of the host's clock, so host has to stay declared above it.
    TestNative native{&host.clock};
    TestTextInput keyboard;
    int answers = 0;
    std::vector<std::optional<LoginDetails>> handed;
    LoginHost() {
        host.engine.addPollable(&social);
        host.engine.addPollable(&native);
        host.engine.scenes().registerScene(
            Login::kName, [this] { return std::make_unique<Login>(social, native, keyboard, "/docs"); });
        host.engine.scenes().showOverlay(Login::kName);
        host.advance(20);
    }
    ~LoginHost() {
        host.engine.scenes().destroyAll();
        host.engine.removePollable(&native);
        host.engine.removePollable(&social);
    }
    // Valid only while the current overlay is a Login, because the cast result is dereferenced
    // unchecked. The constructor establishes that.
    Login& login() { return *dynamic_cast<Login*>(host.engine.scenes().overlay()); }
    // The callback captures this, so it must not be called after the LoginHost is gone. It counts
    // answers apart from their content, so a test can reset one and keep reading the other.
    Login::Done record() {
        return [this](const std::optional<LoginDetails>& d) {
            ++answers;
            handed.push_back(d);
        };
    }
};
}  // namespace

// Whatever state the client is in, init must call back exactly once. With no token it asks for
// user_events first and publish_actions second; a refusal of the first ends the sequence, which is
// why that row expects one login instead of two.
TEST(LoginOverlay, InitAnswersOnceOnEveryRoad) {
    const struct {
        const char* name;
        bool ready, refuse, tokenBefore;
        size_t logins;
    } cases[] = {
        {"client not ready", false, false, false, 0},
        {"a token already", true, false, true, 0},
        {"both permissions asked", true, false, false, 2},
        {"the first login refused", true, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoginHost f;
        f.social.ready = c.ready;
        f.social.refuseLogin = c.refuse;
        if (c.tokenBefore) {
            // Gives the client a token through an ordinary login, then empties the log so that the
            // count below holds only logins made by init.
            f.social.login({"x"}, [](const SocialEvent&) {});
            f.host.advance(20);
            f.social.logins.clear();
        }
        f.login().init(f.record());
        f.host.advance(100);
        EXPECT_EQ(f.answers, 1);
        EXPECT_EQ(f.social.logins.size(), c.logins);
        if (c.logins == 2) {
            EXPECT_EQ(f.social.logins[0], (std::vector<std::string>{"user_events"}));
            EXPECT_EQ(f.social.logins[1], (std::vector<std::string>{"publish_actions"}));
        }
    }
}

TEST(LoginOverlay, SocialButtonLogsInOncePerTapAndTheFormHandsBack) {
    LoginHost f;
    f.login().init(f.record());  // starts a login of its own
    f.host.advance(100);
    f.answers = 0;
    f.handed.clear();
    // From here a new login would be refused, so an answer to the tap can only come from the token
    // that init obtained.
    f.social.refuseLogin = true;
    f.social.logins.clear();
    // With a token the button hands back at once.
    ASSERT_TRUE(f.host.tap("fb"));
    f.host.advance(50);
    EXPECT_EQ(f.answers, 1);
    EXPECT_TRUE(f.social.logins.empty());

    // The form: the alert on a short password, the details once it is long enough.
    auto* email = dynamic_cast<TextField*>(f.host.find("email_field"));
    auto* pass = dynamic_cast<TextField*>(f.host.find("password_field"));
    email->setText("cook@wok.id");
    pass->setText("12345");
    ASSERT_TRUE(f.host.tap("login"));
    f.host.advance(20);
    ASSERT_EQ(f.native.alerts().size(), 1u);
    EXPECT_EQ(f.native.alerts()[0].message, "The password must be at least 6 characters!");
    // The alert replaces the answer: the count is still 1, from the social button.
    EXPECT_EQ(f.answers, 1);
    pass->setText("123456");
    ASSERT_TRUE(f.host.tap("login"));
    ASSERT_EQ(f.answers, 2);
    ASSERT_TRUE(f.handed.back());
    EXPECT_EQ(f.handed.back()->email.value_or(""), "cook@wok.id");
    EXPECT_EQ(f.handed.back()->pass.value_or(""), "123456");
    EXPECT_FALSE(f.handed.back()->token);
    // Skipping hands back a details object that exists but has none of its three fields set, which
    // differs from an empty optional.
    ASSERT_TRUE(f.host.tap("skip"));
    ASSERT_TRUE(f.handed.back());
    EXPECT_FALSE(f.handed.back()->email || f.handed.back()->pass || f.handed.back()->token);

    f.login().requestFB();
    ASSERT_EQ(f.social.requests.size(), 1u);
    EXPECT_EQ(f.social.requests[0].path, "me/feed");
    EXPECT_EQ(f.social.requests[0].params.at("message"), "You shared from Wokaroo!");
    // The path begins with the "/docs" directory given to Login when LoginHost registered the
    // scene.
    EXPECT_EQ(f.social.requests[0].params.at("source"), "/docs/shared_cook.png");
}

TEST(LoginOverlay, SocialButtonWithoutATokenAsksOnce) {
    // An overlay whose client has no token yet.
    LoginHost g;
    // Refusing the login that init starts leaves the client without a token, so the button has to
    // ask for one itself.
    g.social.refuseLogin = true;
    g.login().init(g.record());
    g.host.advance(50);
    g.social.logins.clear();
    g.answers = 0;
    ASSERT_TRUE(g.host.tap("fb"));
    g.host.advance(50);
    EXPECT_EQ(g.social.logins, (std::vector<std::vector<std::string>>{{"publish_stream"}}));
    EXPECT_EQ(g.answers, 0);  // refused: nothing handed back, no second login
    g.social.refuseLogin = false;
    ASSERT_TRUE(g.host.tap("fb"));
    g.host.advance(50);
    // The log was not cleared between the taps: one refused login and one granted make two. A
    // refusal therefore does not disable the button.
    EXPECT_EQ(g.social.logins.size(), 2u);
    EXPECT_EQ(g.answers, 1);
}

namespace {
// http reads the host's clock and loader uses http, so the members must stay in this order. The
// destructor unregisters http before it is destroyed, because the host lives longer.
struct LoaderHost {
    TestHost host;
    TestHttp http{host.clock};
    DataLoader loader{http, "http://game.test"};
    LoaderHost() { host.engine.addPollable(&http); }
    ~LoaderHost() { host.engine.removePollable(&http); }
    void answer(const std::string& path, int status, const std::string& body) {
        http.route({"http://game.test" + path, false, false, "", status, body});
    }
};
}  // namespace

// Only ASCII letters and digits pass unchanged. A space becomes a plus, a newline becomes the pair
// %0D%0A, and everything else is escaped byte by byte, so a two-byte UTF-8 letter gives two
// escapes.
TEST(DataLoader, FormEncoding) {
    EXPECT_EQ(DataLoader::formEncode("a b\nc"), "a+b%0D%0Ac");
    EXPECT_EQ(DataLoader::formEncode("p@ss&w=rd/~"), "p%40ss%26w%3Drd%2F%7E");
    EXPECT_EQ(DataLoader::formEncode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(DataLoader::formEncode("azAZ09"), "azAZ09");
    // These six characters are the direct neighbours of a-z, A-Z and 0-9 in ASCII, so a range
    // check that is off by one lets one of them through.
    EXPECT_EQ(DataLoader::formEncode("`{@[/:"), "%60%7B%40%5B%2F%3A");
}

TEST(DataLoader, RequestsCarryTheirParametersInTheBody) {
    LoaderHost f;
    // The data of an entry is its second element, a string that itself holds JSON. It is parsed a
    // second time before signin hands it over.
    f.answer("/game/sign_in.php", 200, R"([["x", "{\"coin\":\"5\"}"]])");
    f.answer("/game/sign_up.php", 200, "ok");
    f.answer("/game/check_account.php", 200, "[1, 2]");
    std::optional<nlohmann::json> signed_;
    nlohmann::json created;
    // Starts at a value the answer cannot give, so a callback that never ran would show.
    size_t accounts = 99;
    int fails = 0;
    f.loader.signin(
        "me@wok.id", "s3cret pass", [&](const auto& d) { signed_ = d; }, [&] { ++fails; });
    f.loader.signup(
        "me@wok.id", "s3cret pass", [&](const nlohmann::json& d) { created = d; }, [&] { ++fails; });
    f.loader.check_account(
        "me@wok.id", [&](size_t n) { accounts = n; }, [&] { ++fails; });
    f.host.advance(50);
    EXPECT_EQ(fails, 0);
    ASSERT_TRUE(signed_);
    EXPECT_EQ((*signed_)["coin"], "5");
    // The server only said "ok", so these starting values come from the loader, not from the
    // answer.
    EXPECT_EQ(created, nlohmann::json({{"coin", "100"}, {"gold", "2"}, {"level", "1"}}));
    EXPECT_EQ(accounts, 2u);
    ASSERT_EQ(f.http.requests().size(), 3u);
    for (const auto& r : f.http.requests()) {
        SCOPED_TRACE(r.url);
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.url.find('?'), std::string::npos);  // nothing in the address
        EXPECT_EQ(r.url.find("s3cret"), std::string::npos);
        EXPECT_EQ(r.url.find("wok"), std::string::npos);
        bool form = false;
        for (const auto& [k, v] : r.headers)
            form |= k == "Content-Type" && v == "application/x-www-form-urlencoded";
        EXPECT_TRUE(form);
    }
    EXPECT_EQ(f.http.requests()[0].body, "email=me%40wok%2Eid&password=s3cret+pass");
    // The new player's data travels as encoded JSON text. Coin comes first because nlohmann::json
    // keeps object keys sorted.
    EXPECT_NE(f.http.requests()[1].body.find("&data=%7B%22coin%22%3A%22100%22"), std::string::npos);
}

// Runs four calls against the same bad answer and expects four outcomes in total. For "{}", signup
// and load succeed while signin and check_account fail, which gives 2 done and 2 failed.
TEST(DataLoader, EveryFailureReachesOnFail) {
    const struct {
        const char* name;
        int status;
        const char* body;
        bool unreachable;
        int done;  // answers that are no failure
    } cases[] = {
        {"network", 200, "", true, 0},
        {"server error", 500, "[]", false, 0},
        {"the scripts are missing", 404, "", false, 0},
        // signup's answer is not read; the others need an array (load any JSON).
        {"not an array", 200, "{}", false, 2},
        {"an entry without its data", 200, "[[\"x\"]]", false, 3},
        {"an entry that is no list", 200, "[\"x\"]", false, 3},
        {"data that is no text", 200, "[[\"x\", 5]]", false, 3},
        {"not JSON", 200, "<html>", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderHost f;
        for (const char* p :
             {"/game/sign_in.php", "/game/sign_up.php", "/game/check_account.php", "/game/get_data.php"}) {
            TestRoute r{"http://game.test" + std::string(p), false, false, "", c.status, c.body};
            // Set apart from the status: the "network" row keeps status 200 and must still fail in
            // all four calls.
            r.unreachable = c.unreachable;
            f.http.route(r);
        }
        int done = 0, fails = 0;
        f.loader.signin(
            "a@b.cd", "123456", [&](const auto&) { ++done; }, [&] { ++fails; });
        f.loader.signup(
            "a@b.cd", "123456", [&](const auto&) { ++done; }, [&] { ++fails; });
        f.loader.check_account(
            "a@b.cd", [&](size_t) { ++done; }, [&] { ++fails; });
        f.loader.load([&](const auto&) { ++done; }, [&] { ++fails; });
        f.host.advance(50);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(fails, 4 - c.done);
    }
}
