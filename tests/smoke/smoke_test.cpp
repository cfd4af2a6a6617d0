#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>

namespace {

struct GameRun {
    int status;
    std::string shot;
};

GameRun runGame(const std::string& tag, const std::string& extra) {
    const std::string dir = std::string(WOKAROO_SMOKE_DIR) + "/" + tag;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string shot = dir + "/shot.png";
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(WOKAROO_BIN) +
                            "' --data-dir '" + dir + "/data' --screenshot '" + shot + "' " + extra + " > '" + dir +
                            "/out.log' 2>&1";
    return {std::system(cmd.c_str()), shot};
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
    for (int y = 0; y < rgba->h; y += 7)
        for (int x = 0; x < rgba->w; x += 7) {
            uint32_t px = *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4);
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
