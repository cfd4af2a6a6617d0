/*
 * Checks how boxes and credentials are kept on disk: what survives a reopen, what a failed or
 * concurrent write leaves behind, and how damaged, blocking or leftover files are treated. Tests
 * work in a docs folder inside a fresh temp folder, put files there directly or through a store,
 * and then look at both the store's answers and the folder itself. A second store opened on the
 * same folder stands for the next run of the program, since it can know just what reached the
 * disk.
 */
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "PlatformDesktopFixture.h"
#include "platform/sdl/store/AtomicFile.h"
#include "platform/sdl/store/FileCredentials.h"
#include "platform/sdl/store/FileKeyValueStore.h"

namespace wok::sdl {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A missing file reads as an empty string, so a comparison with expected content fails rather than
// throws.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
// The temporary stream closes at the end of the statement, so the text is in the file when this
// returns.
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
mode_t modeOf(const fs::path& p) {
    // Zeroed first, so a file that can't be examined reports mode 0 and fails the comparison. The
    // mask drops the file type bits.
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

// Names of the temp files a write may leave in `dir`.
std::vector<std::string> tempFiles(const fs::path& dir) {
    // Matches ".tmp" anywhere in the name, because the writers put more text after it. Subfolders
    // are not searched.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            out.push_back(e.path().filename());
    return out;
}

// `depth` nested objects: {"a":{"a":...{}}}.
std::string nestedObjects(int depth) {
    // For depth 3 the loop adds two openings, then come "{}" and two closing braces. The depth
    // must be at least 1.
    std::string s;
    for (int i = 1; i < depth; ++i) s += "{\"a\":";
    return s + "{}" + std::string(depth - 1, '}');
}

struct PlatformFileStore : ::testing::Test {
    // Declared before docs, whose initial value is built from it.
    testing::TempDir dir;
    fs::path docs = dir.path / "docs";  // created by the store
};

TEST_F(PlatformFileStore, SavedBoxesSurviveAndUnsavedChangesDoNot) {
    {
        FileKeyValueStore store(docs.string());
        EXPECT_EQ(store.open("user").status, BoxStatus::missing);
        store.set("user", "user", json{{"coin", 100}, {"name", "D\xc3\xa9"}});
        ASSERT_TRUE(store.save("user"));
        // Changed in memory and not saved, so the next store must still read 100. This also shows
        // that destroying a store doesn't save it.
        store.set("user", "user", json{{"coin", 1}});
    }
    FileKeyValueStore again(docs.string());
    EXPECT_EQ(again.open("user").status, BoxStatus::ok);
    EXPECT_EQ(again.get("user", "user")->at("coin"), 100);
    EXPECT_EQ(again.get("user", "user")->at("name"), "D\xc3\xa9");
    EXPECT_EQ(modeOf(docs / "user.json"), 0600);
    EXPECT_TRUE(tempFiles(docs).empty());
}

TEST_F(PlatformFileStore, ACrashBeforeTheRenameLeavesTheOldBox) {
    FileKeyValueStore store(docs.string());
    store.open("user");
    store.set("user", "coin", 100);
    ASSERT_TRUE(store.save("user"));
    // The save below writes its temp file and then stops short of the rename, so user.json keeps
    // the 100 while the 5 stays in the temp file.
    store.set("user", "coin", 5);
    store.failBeforeRename(true);
    EXPECT_FALSE(store.save("user"));
    EXPECT_EQ(tempFiles(docs).size(), 1u);  // what a crash leaves behind

    FileKeyValueStore afterCrash(docs.string());
    EXPECT_EQ(afterCrash.open("user").status, BoxStatus::ok);
    EXPECT_EQ(afterCrash.get("user", "coin"), json(100));
    afterCrash.set("user", "coin", 7);
    ASSERT_TRUE(afterCrash.save("user"));  // beside the stale temp file, which is never reused
    EXPECT_EQ(json::parse(readFile(docs / "user.json"))["coin"], 7);
}

TEST_F(PlatformFileStore, UnreadableBoxesAreMovedAsideAndNeverOverwritten) {
    fs::create_directories(docs);
    const std::string garbage[] = {"{\"coin\": 1", "[1, 2]"};  // truncated, not an object
    FileKeyValueStore store(docs.string());
    // The same store meets a damaged box twice. The first goes to corrupt-1 and the second to
    // corrupt-2, so a later copy doesn't replace an earlier one.
    for (int n = 1; n <= 2; ++n) {
        writeFile(docs / "user.json", garbage[n - 1]);
        BoxOpenResult r = store.open("user");
        EXPECT_EQ(r.status, BoxStatus::corrupt);
        std::string aside = "user.json.corrupt-" + std::to_string(n);
        EXPECT_EQ(r.movedTo, (docs / aside).string());
        EXPECT_EQ(readFile(docs / aside), garbage[n - 1]);
        // After a corrupt file the box is open and empty, which is why the set and save after the
        // loop succeed.
        EXPECT_TRUE(store.keys("user").empty());
    }
    store.set("user", "coin", 100);
    ASSERT_TRUE(store.save("user"));
    EXPECT_EQ(readFile(docs / "user.json.corrupt-1"), garbage[0]);
    EXPECT_EQ(store.open("user").status, BoxStatus::ok);
}

TEST_F(PlatformFileStore, HostileFilesInPlaceOfTheBoxNeitherCrashNorBlock) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        BoxStatus status;
        std::string a;  // the field "a" as read, for ok and mended
    };
    // A parser or destructor that recursed once for each level could run out of stack on this
    // many.
    const std::string deepArrays = std::string(200000, '[') + std::string(200000, ']');
    const Case cases[] = {
        {"objects 64 deep", [](const fs::path& p) { writeFile(p, nestedObjects(64)); }, BoxStatus::ok,
         nestedObjects(63)},
        // Only the value past the cap is lost; a copy of the file as it was is kept aside.
        {"objects 65 deep", [](const fs::path& p) { writeFile(p, nestedObjects(65)); }, BoxStatus::mended,
         [] {
             // The outer object is level 1, so "a" begins at level 2. Its 63 wrappers fill levels
             // 2 to 64, and null takes the place of the object at level 65.
             std::string s;
             for (int i = 0; i < 63; ++i) s += "{\"a\":";
             return s + "null" + std::string(63, '}');
         }()},
        {"arrays 200,000 deep in an object",
         [&](const fs::path& p) { writeFile(p, "{\"a\":" + deepArrays + "}"); }, BoxStatus::mended,
         std::string(63, '[') + "null" + std::string(63, ']')},
        {"arrays 200,000 deep, never closed",
         [](const fs::path& p) { writeFile(p, "{\"a\":" + std::string(200000, '[') + "}"); },
         BoxStatus::corrupt, ""},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, BoxStatus::ioError,
         ""},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, BoxStatus::ioError, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from an empty folder, so the number of a set-aside copy is 1 in whichever
        // case makes one.
        fs::remove_all(docs);
        fs::create_directories(docs);
        const fs::path box = docs / "user.json";
        c.make(box);
        // Read for mended cases alone: reading the FIFO here, with no writer, would block the test
        // itself.
        const std::string before = c.status == BoxStatus::mended ? readFile(box) : "";
        FileKeyValueStore store(docs.string());
        // Opened on another thread so that a blocked open shows up as a timeout. The future's
        // destructor waits for that thread, so a stuck reader has to be released before the loop
        // goes on.
        auto opening = std::async(std::launch::async, [&] { return store.open("user"); });
        if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Release a reader stuck on the FIFO so the test can end.
            ::close(::open(box.c_str(), O_WRONLY | O_NONBLOCK));
            opening.wait();
            ADD_FAILURE() << "open blocked";
            continue;
        }
        const BoxOpenResult r = opening.get();
        EXPECT_EQ(r.status, c.status);
        // A corrupt file is moved, so its old name is free again; a mended one is copied and stays
        // in place.
        if (c.status == BoxStatus::corrupt) {
            EXPECT_EQ(r.movedTo, (docs / "user.json.corrupt-1").string());
            EXPECT_FALSE(fs::exists(box));
            EXPECT_TRUE(store.keys("user").empty());
        }
        if (c.status == BoxStatus::ok || c.status == BoxStatus::mended) {
            // Compares parsed values, so spacing in the text doesn't matter.
            EXPECT_EQ(store.get("user", "a"), json::parse(c.a));
        }
        if (c.status == BoxStatus::mended) {
            // The file stays until a save replaces it; the copy is the file as it was.
            EXPECT_EQ(r.movedTo, (docs / "user.json.corrupt-1").string());
            EXPECT_EQ(readFile(docs / "user.json.corrupt-1"), before);
            EXPECT_EQ(readFile(box), before);
        }
        if (c.status == BoxStatus::ioError) {
            // Not opened, nothing saved over it, left where it is.
            EXPECT_FALSE(store.isOpen("user"));
            // A box that failed to open refuses to save, which keeps the unread entry from being
            // replaced.
            EXPECT_FALSE(store.save("user"));
            EXPECT_TRUE(fs::exists(box));
            EXPECT_FALSE(fs::exists(docs / "user.json.corrupt-1"));
        }
    }
}

TEST_F(PlatformFileStore, AStaleLinkAtTheOldTempNameNeitherStopsNorRedirectsASave) {
    fs::create_directories(docs);
    // Lies outside docs and is the target of the links below. A writer that opened the plain
    // ".tmp" name and followed the link would change this text.
    const fs::path victim = dir.path / "victim";
    writeFile(victim, "untouched");
    FileKeyValueStore store(docs.string());
    FileCredentials creds(docs.string());
    struct Case {
        const char* name;
        fs::path file;
        std::function<bool()> save;
    };
    // The box case chains its steps with &&, so a failed open or set is reported as a failed save.
    const Case cases[] = {
        {"box", docs / "user.json",
         [&] { return store.open("user").opened() && store.set("user", "coin", 7) && store.save("user"); }},
        {"credentials", docs / "credentials.json", [&] { return creds.set("pass", "p"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(victim, c.file.string() + ".tmp");
        EXPECT_TRUE(c.save());
        // symlink_status() looks at the entry itself. A link renamed into place would pass a check
        // that followed it.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.file)));
        EXPECT_EQ(readFile(victim), "untouched");
    }
    EXPECT_EQ(json::parse(readFile(docs / "user.json"))["coin"], 7);
    EXPECT_EQ(FileCredentials(docs.string()).get("pass"), "p");
}

TEST_F(PlatformFileStore, AWriteThatCannotReplaceTheFileSaysSoAndLeavesNoTempFile) {
    // The child makes the folder non-empty, and the last check shows that the failed write did not
    // clear it away.
    fs::create_directories(docs / "in_the_way" / "child");
    struct Case {
        const char* name;
        fs::path target;
    };
    // The first case fails for want of a folder to write in; the second can write a temp file
    // beside the target but can't rename it over a folder.
    const Case cases[] = {
        {"its folder is missing", docs / "missing" / "user.json"},
        {"a folder in its place", docs / "in_the_way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(atomicWriteFile(c.target.string(), "{}", 0600));
        EXPECT_TRUE(tempFiles(docs).empty());
    }
    EXPECT_TRUE(fs::is_directory(docs / "in_the_way" / "child"));
}

TEST_F(PlatformFileStore, TwoWritersOnOneFolderEachSaveWhole) {
    fs::create_directories(docs);
    constexpr int kSaves = 60;
    // Each writer has its own store and thread, but both share one process id, so temp names must
    // differ by more than that. Failures are counted and returned for the test thread to check.
    auto writer = [&](int id) {
        FileKeyValueStore store(docs.string());
        store.open("user");
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            store.set("user", "writer", id);
            store.set("user", "n", i);
            if (!store.save("user")) ++failed;
        }
        return failed;
    };
    auto a = std::async(std::launch::async, writer, 1);
    auto b = std::async(std::launch::async, writer, 2);
    EXPECT_EQ(a.get(), 0);
    EXPECT_EQ(b.get(), 0);
    // parse() throws on a torn file. Whichever writer renames last is making its own final save,
    // so n is 59 either way, while "writer" may be 1 or 2.
    const json last = json::parse(readFile(docs / "user.json"));
    EXPECT_EQ(last["n"], kSaves - 1);
    EXPECT_TRUE(tempFiles(docs).empty());
}

TEST_F(PlatformFileStore, BadBoxNamesTouchNoFile) {
    FileKeyValueStore store(docs.string());
    // A path out of the folder, an absolute path, a name with a dot and an empty name.
    for (const char* bad : {"../escape", "/tmp/x", "a.b", ""}) {
        EXPECT_EQ(store.open(bad).status, BoxStatus::invalidName);
        EXPECT_FALSE(store.save(bad));
    }
    // Where "../escape" would have landed, as docs lies directly inside the temp folder.
    EXPECT_FALSE(fs::exists(dir.path / "escape.json"));
    // The folder exists although nothing was saved, because constructing the store creates it.
    EXPECT_TRUE(fs::is_empty(docs));
}

TEST_F(PlatformFileStore, CredentialsFileIsPrivateAndSeparate) {
    fs::create_directories(docs);
    // A file left with loose permissions is tightened on the next write.
    writeFile(docs / "credentials.json", R"({"email_pass":"old"})");
    ::chmod((docs / "credentials.json").c_str(), 0644);
    // With no mask, the file gets exactly the permissions the writer asks for, so a private mode
    // can't come from the environment. The mask belongs to the whole process and is put back after
    // the block.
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
    // Adding one entry rewrites the file, and the entries already there must come through.
    EXPECT_EQ(again.get("email_pass"), "old");
    EXPECT_TRUE(again.erase("email_pass"));
    // A new reader shows that the erase reached the disk and not just the memory of the object
    // above.
    EXPECT_FALSE(FileCredentials(docs.string()).get("email_pass").has_value());

    // A fresh folder: the file is created private from the start.
    fs::path other = dir.path / "other";
    FileCredentials fresh(other.string());
    EXPECT_TRUE(fresh.set("pass", "p"));
    EXPECT_EQ(modeOf(other / "credentials.json"), 0600);
    EXPECT_EQ(modeOf(other), 0700);
}

TEST_F(PlatformFileStore, CredentialEntriesThatAreNotReadAreKeptAsideBeforeTheFirstRewrite) {
    fs::create_directories(docs);
    // Just "pass" can be read: device_id is a number, "../x" is not an accepted name and fb_token
    // holds an object.
    const std::string original = R"({"device_id":12,"pass":"p","../x":"y","fb_token":{"a":1}})";
    writeFile(docs / "credentials.json", original);
    {
        FileCredentials creds(docs.string());
        EXPECT_EQ(creds.get("pass"), "p");
        EXPECT_FALSE(creds.get("device_id").has_value());
        EXPECT_FALSE(fs::exists(docs / "credentials.json.corrupt-1")) << "reading alone keeps nothing aside";
        // This first write would drop the unreadable entries, so the original is copied aside
        // before it. The copy holds secrets too, hence the 0600 check below.
        ASSERT_TRUE(creds.set("device_id", "0123456789abcdef0123"));
        EXPECT_EQ(readFile(docs / "credentials.json.corrupt-1"), original);
        EXPECT_EQ(modeOf(docs / "credentials.json.corrupt-1"), 0600);
        // The file was rewritten by the set above, so this one needs no second copy; the check for
        // corrupt-2 further down covers it as well.
        ASSERT_TRUE(creds.set("fb_token", "t"));
    }
    FileCredentials again(docs.string());
    EXPECT_EQ(again.get("device_id"), "0123456789abcdef0123");
    EXPECT_EQ(again.get("pass"), "p");
    EXPECT_TRUE(again.set("email_pass", "e"));
    EXPECT_FALSE(fs::exists(docs / "credentials.json.corrupt-2"))
        << "a clean file is rewritten without a copy";

    // A copy that cannot be kept stops the rewrite: the file stays as it was.
    const fs::path locked = dir.path / "locked";
    fs::create_directories(locked);
    writeFile(locked / "credentials.json", original);
    // Takes the numbers 1 to 9999, which leaves no name for the copy.
    for (int n = 1; n < 10000; ++n) writeFile(locked / ("credentials.json.corrupt-" + std::to_string(n)), "");
    FileCredentials full(locked.string());
    EXPECT_FALSE(full.set("device_id", "0123456789abcdef0123"));
    EXPECT_EQ(readFile(locked / "credentials.json"), original);
}

TEST_F(PlatformFileStore, TempFilesOfWritersThatAreGoneAreRemovedAtOpening) {
    fs::create_directories(docs);
    const pid_t gone = ::fork();
    // _exit() ends the child at once, without running the exit handlers and flushing the buffers
    // it inherited from the test program.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The pid of the reaped child stands for a writer that is gone, and the test's own for one
    // still running. Without the wait above, the child would linger as a zombie and its pid would
    // still count as in use.
    char deadHex[24], liveHex[24];
    std::snprintf(deadHex, sizeof deadHex, "%lx", static_cast<unsigned long>(gone));
    std::snprintf(liveHex, sizeof liveHex, "%lx", static_cast<unsigned long>(::getpid()));
    // A well-formed name ending, reused in most cases so that a file is kept or removed for the
    // one thing that differs.
    const std::string dead = deadHex, live = liveHex, stamp = "-66c1f0a2012345678";
    enum class Kind { file, folder, link };
    struct Case {
        std::string name;
        bool removed;
        int ageSeconds = 0;  // since it was last written
        Kind kind = Kind::file;
    };
    // A leftover is removed when its name is a valid box name, ".json.tmp-", a pid in hex, "-" and
    // a lower-case hex ending, and its writer is gone or the file is over a minute old. The other
    // rows break one part of that: no ending, an empty or non-hex one, capitals, 33 digits, a pid
    // wider than 32 bits, extra text, or another kind of base name.
    const Case cases[] = {
        {"user.json.tmp-" + dead + stamp, true},
        {"credentials.json.tmp-" + dead + stamp, true},
        {"user_unreadable-2.json.tmp-" + dead + stamp, true},
        {"user.json.tmp-" + live + stamp, true, 61},
        {"user.json.tmp-" + live + stamp + "0", false, 59},  // a live writer's, within a minute
        {"user.json.tmp-ffffffff" + stamp, true},            // no such pid
        {"user.json", false},
        {"user.json.corrupt-1", false},
        {"user.json.tmp", false},
        {"user.json.tmp-" + dead, false},
        {"user.json.tmp-" + dead + "-", false},
        {"user.json.tmp-" + dead + "-xyz", false},
        {"user.json.tmp-" + dead + "-66c1f0a2_12345678", false},
        {"user.json.tmp-" + dead + "-ABCDEF012", false},
        {"user.json.tmp-1ffffffff" + stamp, false},
        {"user.json.tmp-" + dead + stamp + "-1", false},
        {"user.json.tmp-" + dead + "-" + std::string(33, 'a'), false},
        {"user.json.tmp-" + dead + stamp + ".bak", false},
        {"notes.txt.tmp-" + dead + stamp, false},
        {"a.b.json.tmp-" + dead + stamp, false},
        {".json.tmp-" + dead + stamp, false},
        {"user.tmp-" + dead + stamp, false},
        {"credentials.json.tmp-" + dead + stamp + "1", false, 0, Kind::folder},  // nothing a writer left
        {"credentials.json.tmp-" + dead + stamp + "2", false, 0, Kind::link},
    };
    for (const Case& c : cases) {
        const fs::path p = docs / c.name;
        if (c.kind == Kind::folder) fs::create_directory(p);
        else if (c.kind == Kind::link) fs::create_symlink(docs / "user.json", p);
        else writeFile(p, "{}");
        // Sets the access and modification times back, which puts the live writer's two files on
        // either side of the one-minute limit. Files with age 0 keep the time of their creation.
        if (c.ageSeconds > 0) {
            const time_t at = ::time(nullptr) - c.ageSeconds;
            const timespec times[2] = {{at, 0}, {at, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
        }
    }
    // Constructing the two objects does the clean-up; no box has to be opened.
    FileKeyValueStore store(docs.string());
    FileCredentials creds(docs.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asks about the entry itself, so the link is judged by its own presence and not by its
        // target's.
        EXPECT_EQ(fs::exists(fs::symlink_status(docs / c.name)), !c.removed);
    }

    // The secrets' own temp files go when the secrets are opened alone.
    const fs::path other = dir.path / "other";
    fs::create_directories(other);
    writeFile(other / ("credentials.json.tmp-" + dead + stamp), "{}");
    writeFile(other / ("user.json.tmp-" + dead + stamp), "{}");
    // With no box store on this folder, the leftover of user.json must stay: the credentials clear
    // away just their own.
    FileCredentials alone(other.string());
    EXPECT_FALSE(fs::exists(other / ("credentials.json.tmp-" + dead + stamp)));
    EXPECT_TRUE(fs::exists(other / ("user.json.tmp-" + dead + stamp)));
}

}  // namespace
}  // namespace wok::sdl
