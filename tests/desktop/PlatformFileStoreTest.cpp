#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "PlatformDesktopFixture.h"
#include "platform/sdl/store/FileCredentials.h"
#include "platform/sdl/store/FileKeyValueStore.h"

namespace wok {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
mode_t modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

struct PlatformFileStore : ::testing::Test {
    testing::TempDir dir;
    fs::path docs = dir.path / "docs";  // created by the store
};

TEST_F(PlatformFileStore, SavedBoxesSurviveAndUnsavedChangesDoNot) {
    {
        FileKeyValueStore store(docs.string());
        EXPECT_EQ(store.open("user").status, BoxStatus::missing);
        store.set("user", "user", json{{"coin", 100}, {"name", "D\xc3\xa9"}});
        ASSERT_TRUE(store.save("user"));
        store.set("user", "user", json{{"coin", 1}});
    }
    FileKeyValueStore again(docs.string());
    EXPECT_EQ(again.open("user").status, BoxStatus::ok);
    EXPECT_EQ(again.get("user", "user")->at("coin"), 100);
    EXPECT_EQ(again.get("user", "user")->at("name"), "D\xc3\xa9");
    EXPECT_EQ(modeOf(docs / "user.json"), 0600);
    EXPECT_FALSE(fs::exists(docs / "user.json.tmp"));
}

TEST_F(PlatformFileStore, ACrashBeforeTheRenameLeavesTheOldBox) {
    FileKeyValueStore store(docs.string());
    store.open("user");
    store.set("user", "coin", 100);
    ASSERT_TRUE(store.save("user"));
    store.set("user", "coin", 5);
    store.failBeforeRename(true);
    EXPECT_FALSE(store.save("user"));
    EXPECT_TRUE(fs::exists(docs / "user.json.tmp"));  // what a crash leaves behind

    FileKeyValueStore afterCrash(docs.string());
    EXPECT_EQ(afterCrash.open("user").status, BoxStatus::ok);
    EXPECT_EQ(afterCrash.get("user", "coin"), json(100));
    afterCrash.set("user", "coin", 7);
    ASSERT_TRUE(afterCrash.save("user"));  // the stale temp file is replaced
    EXPECT_EQ(json::parse(readFile(docs / "user.json"))["coin"], 7);
}

TEST_F(PlatformFileStore, UnreadableBoxesAreMovedAsideAndNeverOverwritten) {
    fs::create_directories(docs);
    const std::string garbage[] = {"{\"coin\": 1", "[1, 2]"};  // truncated, not an object
    FileKeyValueStore store(docs.string());
    for (int n = 1; n <= 2; ++n) {
        writeFile(docs / "user.json", garbage[n - 1]);
        BoxOpenResult r = store.open("user");
        EXPECT_EQ(r.status, BoxStatus::corrupt);
        std::string aside = "user.json.corrupt-" + std::to_string(n);
        EXPECT_EQ(r.movedTo, (docs / aside).string());
        EXPECT_EQ(readFile(docs / aside), garbage[n - 1]);
        EXPECT_TRUE(store.keys("user").empty());
    }
    store.set("user", "coin", 100);
    ASSERT_TRUE(store.save("user"));
    EXPECT_EQ(readFile(docs / "user.json.corrupt-1"), garbage[0]);
    EXPECT_EQ(store.open("user").status, BoxStatus::ok);
}

TEST_F(PlatformFileStore, BadBoxNamesTouchNoFile) {
    FileKeyValueStore store(docs.string());
    for (const char* bad : {"../escape", "/tmp/x", "a.b", ""}) {
        EXPECT_EQ(store.open(bad).status, BoxStatus::invalidName);
        EXPECT_FALSE(store.save(bad));
    }
    EXPECT_FALSE(fs::exists(dir.path / "escape.json"));
    EXPECT_TRUE(fs::is_empty(docs));
}

TEST_F(PlatformFileStore, CredentialsFileIsPrivateAndSeparate) {
    fs::create_directories(docs);
    // A file left with loose permissions is tightened on the next write.
    writeFile(docs / "credentials.json", R"({"email_pass":"old"})");
    ::chmod((docs / "credentials.json").c_str(), 0644);
    mode_t oldMask = ::umask(0);
    {
        FileCredentials creds(docs.string());
        EXPECT_EQ(creds.get("email_pass"), "old");
        EXPECT_TRUE(creds.set("fb_token", "s3cret-token"));
        EXPECT_FALSE(creds.set("../x", "y"));
    }
    ::umask(oldMask);
    EXPECT_EQ(modeOf(docs / "credentials.json"), 0600);

    FileCredentials again(docs.string());
    EXPECT_EQ(again.get("fb_token"), "s3cret-token");
    EXPECT_EQ(again.get("email_pass"), "old");
    EXPECT_TRUE(again.erase("email_pass"));
    EXPECT_FALSE(FileCredentials(docs.string()).get("email_pass").has_value());

    // A fresh folder: the file is created private from the start.
    fs::path other = dir.path / "other";
    FileCredentials fresh(other.string());
    EXPECT_TRUE(fresh.set("pass", "p"));
    EXPECT_EQ(modeOf(other / "credentials.json"), 0600);
    EXPECT_EQ(modeOf(other), 0700);
}

}  // namespace
}  // namespace wok
