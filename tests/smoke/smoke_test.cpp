/*
 * Starts the game binary as a child process through the shell and judges each run by what it
 * leaves behind: its exit status, its stderr text, its screenshot and the files in its data
 * folder. Tests that need no setup use runGame, which empties the run's folder and then starts the
 * game. The others call freshRunDir, lay out files and then call runPrepared, because runGame
 * would wipe what they laid out. The tag names the folder, so tests with different tags share no
 * files.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    // The raw value from std::system, not an exit code: on Linux an exit with 65 arrives here as
    // 65 * 256 = 16640. Compare it with 0 only, and use exitCode for a particular code.
    int status;
    std::string shot;
    int exitCode;  // -1 unless the game exited by itself
    std::string err;
    fs::path data;
};

fs::path runDir(const std::string& tag) { return fs::path(WOKAROO_SMOKE_DIR) / tag; }

// A fresh folder for one run; `prepare` may lay out its data folder first.
void freshRunDir(const std::string& tag) {
    // remove_all deletes symbolic links without following them, so clearing an earlier run's `res`
    // leaves the built resources alone.
    fs::remove_all(runDir(tag));
    fs::create_directories(runDir(tag) / "data" / "documents");
}

// Keeps whatever is already in the run's folder. `extra` goes to the shell unquoted so that it
// splits into separate arguments; a caller must quote any path inside it.
GameRun runPrepared(const std::string& tag, const std::string& extra) {
    const fs::path dir = runDir(tag);
    const std::string shot = (dir / "shot.png").string();
    // The offscreen and dummy drivers let the game run without a display or sound card. timeout
    // sends TERM after 60 seconds and KILL 5 seconds later, so a hung game becomes a nonzero
    // status instead of blocking the tests.
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -k 5 60 '" +
                            std::string(WOKAROO_BIN) + "' --data-dir '" + (dir / "data").string() +
                            "' --screenshot '" + shot + "' " + extra + " > '" + (dir / "out.log").string() +
                            "' 2> '" + (dir / "err.log").string() + "'";
    const int status = std::system(cmd.c_str());
    std::ifstream f(dir / "err.log");
    std::stringstream err;
    err << f.rdbuf();
    return {status, shot, WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str(),
            dir / "data" / "documents"};
}

GameRun runGame(const std::string& tag, const std::string& extra) {
    freshRunDir(tag);
    return runPrepared(tag, extra);
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The game's resources with one file replaced; its folder is one of links, so
// the built file stays as it is.
fs::path resourcesWith(const std::string& tag, const std::string& file, const std::string& text) {
    const fs::path res = runDir(tag) / "res";
    // Two levels up from the binary: /b/bin/game gives /b/res.
    const fs::path real = fs::path(WOKAROO_BIN).parent_path().parent_path() / "res";
    const fs::path folder = fs::path(file).parent_path();
    fs::create_directories(res / folder);
    // For "dat/shop.json" the folder is "dat": it is a real directory here, and its siblings are
    // linked whole. The comparison takes a bare name, so `file` must sit exactly one folder deep.
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != folder) fs::create_directory_symlink(e.path(), res / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / folder))
        fs::create_symlink(e.path(), res / folder / e.path().filename());
    // The link has to go before the write: opening it for output would follow it and overwrite the
    // built file.
    fs::remove(res / file);
    writeFile(res / file, text);
    return res;
}

}  // namespace

TEST(Smoke, RunsOffscreenAndLeavesARealPicture) {
    // About 240 frames at the loop's 60 Hz pacing.
    GameRun r = runGame("default", "--quit-after-ms 4000");
    ASSERT_EQ(r.status, 0);
    SDL_Surface* s = IMG_Load(r.shot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 1136);
    EXPECT_EQ(s->h, 640);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // Not a blank frame: many distinct colours.
    std::vector<uint32_t> seen;
    // Sampling every seventh pixel both ways takes 163 * 92 = 14996 samples from a 1136x640
    // picture.
    for (int y = 0; y < rgba->h; y += 7)
        for (int x = 0; x < rgba->w; x += 7) {
            // The pitch counts bytes and may exceed four times the width, so the row offset is
            // added to a byte pointer before the cast.
            uint32_t px =
                *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4);
            if (std::find(seen.begin(), seen.end(), px) == seen.end()) seen.push_back(px);
            if (seen.size() > 64) break;
        }
    EXPECT_GT(seen.size(), 16u);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST(Smoke, OtherWindowShapesAndBadArguments) {
    GameRun r = runGame("square", "--size 1024x768 --quit-after-ms 500");
    ASSERT_EQ(r.status, 0);
    SDL_Surface* s = IMG_Load(r.shot.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1024);
    EXPECT_EQ(s->h, 768);
    SDL_FreeSurface(s);
    EXPECT_NE(runGame("bad", "--size nonsense").status, 0);
    EXPECT_NE(runGame("bad2", "--frobnicate").status, 0);
}

TEST(Smoke, ABrokenDataFileStopsTheStartWithTheReasonOnStderr) {
    struct Case {
        const char* tag;
        const char* file;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"broken_data", "dat/shop.json", "{\"items\": [", "dat/shop.json"},
        // The map's firework is made at start: it must stop the start, not abort it.
        {"broken_effect", "eff/firework.json", "{\"texture\": 7}",
         "eff/firework.json: field 'texture' must name a picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The order matters: this clears the run's folder, then resourcesWith builds `res` inside
        // it.
        freshRunDir(c.tag);
        const fs::path res = resourcesWith(c.tag, c.file, c.text);
        GameRun r = runPrepared(c.tag, "--res '" + res.string() + "' --quit-after-ms 1500");
        EXPECT_EQ(r.exitCode, 65) << r.err;
        EXPECT_NE(r.err.find("cannot start"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_TRUE(fs::exists(r.shot)) << "the failure screen stays up until the run ends";
    }
}

TEST(Smoke, HostileSaveFilesNeitherCrashNorHangAndAreReported) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& userJson)> make;
        const char* message;
        // Whether the unreadable file must turn up beside the save as user.json.corrupt-1.
        bool keptAside;
    };
    const Case cases[] = {
        {"nested_200000_deep",
         [](const fs::path& p) {
             writeFile(p, "{\"user\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
         },
         "saved data had values that could not be read, kept as", true},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "saved data could not be read; playing on defaults without saving", false},
        {"directory", [](const fs::path& p) { fs::create_directory(p); },
         "saved data could not be read; playing on defaults without saving", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::string("hostile_") + c.name;
        freshRunDir(tag);
        const fs::path userJson = runDir(tag) / "data" / "documents" / "user.json";
        // Runs before the start, so the game finds the odd entry where its save belongs. Opening a
        // fifo to read normally waits for a writer, which is how a careless load would hang.
        c.make(userJson);
        GameRun r = runPrepared(tag, "--quit-after-ms 1500");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The first and last match coincide only for a single occurrence, or for none, which the
        // check before this one rules out.
        EXPECT_EQ(r.err.find(c.message), r.err.rfind(c.message)) << "said once: " << r.err;
        EXPECT_EQ(fs::exists(r.data / "user.json.corrupt-1"), c.keptAside);
    }
}

TEST(Smoke, AnUnknownPopupKindIsAUsageError) {
    GameRun r = runGame("popup_unknown", "--popup nonsense --quit-after-ms 1500");
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_NE(r.err.find("unknown popup kind \"nonsense\""), std::string::npos) << r.err;
}

TEST(Smoke, ACredentialsFileThatCannotBeKeptIsReportedAndNeverBlocks) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& credentialsJson)> make;
    };
    const Case cases[] = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix keeps this "fifo" run out of the folder of the save-file test's "fifo" run.
        const std::string tag = std::string("credentials_") + c.name;
        freshRunDir(tag);
        c.make(runDir(tag) / "data" / "documents" / "credentials.json");
        GameRun r = runPrepared(tag, "--quit-after-ms 1500");
        // Exit code 0 also shows that the run was not cut off by the timeout, so the fifo did not
        // block it.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("wokaroo: device id could not be stored"), std::string::npos) << r.err;
    }
}
