#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/native/SocialStandIn.h"
#include "support/TempDir.h"

namespace wok {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
    // string, so comparing with non-empty text also proves the file exists.
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(PlatformSocial, TokensMatchTheServersLocalFormat) {
    // Expected macs computed independently (HMAC-SHA-256, lowercase hex).
    EXPECT_EQ(
        makeLocalSocialToken(kLocalSocialDevelopmentSecret, "player-1", 1800000000),
        "local-social:player-1:1800000000:d48ca031a5890bbafbce7f28d0200ad5cd50c896b108266e90c64005195c407e");
    // A key longer than a block is hashed first.
    EXPECT_EQ(makeLocalSocialToken(std::string(100, 'k'), "u_2", 1800003600),
              "local-social:u_2:1800003600:c2700776d2afd70993466026a3b4ecfa4e5d6b376834c82e1ce997b5160fcb64");
    // The token is four fields joined by colons, so an id such as "a:b" would add a fifth.
    // Unusable ids give an empty string, not an exception.
    for (const char* bad : {"", "a:b", "sp ace", "é"})
        EXPECT_EQ(makeLocalSocialToken("s", bad, 1800000000), "") << bad;
    EXPECT_EQ(makeLocalSocialToken(std::string(), "player", 1800000000), "");
    // An id of 65 characters is too long, and an expiry of 0 is refused; the other arguments are
    // ones that work elsewhere.
    EXPECT_EQ(makeLocalSocialToken("s", std::string(65, 'a'), 1800000000), "");
    EXPECT_EQ(makeLocalSocialToken("s", "player", 0), "");
}

TEST(PlatformSocial, LoginGrantsOnTheLoopAndPostsPhotosToTheOutboxWithoutLeakingTheToken) {
    testing::TempDir tmp("wok-social");
    fs::create_directories(tmp.path / "documents");
    std::ofstream(tmp.path / "documents" / "dish.png", std::ios::binary) << "PNGDATA";
    SocialStandInOptions o;
    o.documentsDir = (tmp.path / "documents").string();
    o.outboxDir = (tmp.path / "social-outbox").string();
    o.userId = "player-1";
    // The fixed time makes the login's token predictable: 1800000000 + 3600 gives the 1800003600
    // in its third field.
    o.wallSeconds = [] { return std::int64_t{1800000000}; };
    std::vector<std::string> logLines;
    SocialStandIn social(o, [&](const std::string& l) { logLines.push_back(l); });
    EXPECT_TRUE(social.isReady());
    EXPECT_EQ(social.accessToken(), "");

    // Requests before a login are dropped.
    social.request("me/photos", "POST", {{"source", "dish.png"}, {"message", "early"}});
    // The test made only the documents folder, so an outbox here would mean the early request had
    // been written.
    EXPECT_FALSE(fs::exists(o.outboxDir));

    std::vector<SocialEvent> events;
    social.login({"publish_actions"}, [&](const SocialEvent& e) { events.push_back(e); });
    // The callback must not run inside login(); the outcome waits for the next poll().
    EXPECT_TRUE(events.empty());
    social.poll(0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, "session");
    EXPECT_EQ(events[0].phase, "login");
    EXPECT_EQ(events[0].grantedPermissions, std::vector<std::string>{"publish_actions"});
    const std::string token = social.accessToken();
    // Valid for an hour from the login.
    EXPECT_EQ(
        token,
        "local-social:player-1:1800003600:78a9f4a189da9ae31907589bd0cb56f25afc7d9dda4178c650e33fffd983ce84");

    social.request("me/photos", "POST",
                   {{"source", "dish.png"}, {"message", "My wok noodles!"}, {"access_token", token}});
    // This request carries no access_token and is still posted. The running number in the file
    // name keeps a second post of the same picture from overwriting the first.
    social.request("me/photos", "POST", {{"source", "dish.png"}, {"message", "again"}});
    EXPECT_EQ(slurp(fs::path(o.outboxDir) / "1-dish.png"), "PNGDATA");
    EXPECT_EQ(slurp(fs::path(o.outboxDir) / "1-dish.png.txt"), "My wok noodles!");
    EXPECT_EQ(slurp(fs::path(o.outboxDir) / "2-dish.png.txt"), "again");

    // Bad sources are logged and ignored, never read from outside the folder.
    for (const char* bad : {"../secret.png", "/etc/passwd", "missing.png", ""})
        social.request("me/photos", "POST", {{"source", bad}, {"message", "x"}});
    social.request("me/photos", "POST", {{"message", "no source"}});
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(o.outboxDir)) {
        (void)e;
        ++entries;
    }
    // Two accepted posts leave a picture and a caption each, 2 x 2 = 4; the five bad requests
    // above add nothing.
    EXPECT_EQ(entries, 4u);

    // Without this check an empty log would let the loop below pass without testing anything.
    ASSERT_FALSE(logLines.empty());
    for (auto& l : logLines) {
        // The text after the last colon is the mac. Searching for that part alone also catches a
        // line that quotes the whole token.
        EXPECT_EQ(l.find(token.substr(token.rfind(':') + 1)), std::string::npos) << l;
        EXPECT_EQ(l.find("My wok noodles"), std::string::npos) << l;
    }
}

TEST(PlatformSocial, RefusedLoginReportsAFailureAndNoToken) {
    SocialStandInOptions o;
    o.refuseLogin = true;
    SocialStandIn social(o);
    std::vector<SocialEvent> events;
    social.login({"publish_actions"}, [&](const SocialEvent& e) { events.push_back(e); });
    // A refusal takes the same route as a grant: one "session" callback from poll(), told apart by
    // its phase.
    social.poll(0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, "loginFailed");
    EXPECT_TRUE(events[0].grantedPermissions.empty());
    EXPECT_EQ(social.accessToken(), "");
    // A bad user id fails the same way instead of issuing a broken token.
    SocialStandInOptions b;
    b.userId = "no:colons";
    b.wallSeconds = [] { return std::int64_t{1800000000}; };
    SocialStandIn bad(b);
    bad.login({}, [&](const SocialEvent& e) { events.push_back(e); });
    bad.poll(0);
    EXPECT_EQ(events.back().phase, "loginFailed");
    EXPECT_EQ(bad.accessToken(), "");
}

}  // namespace
}  // namespace wok
