// Renders each menu overlay with the SDL renderer at three screen shapes, so
// the layout can be looked at: build/menu_shots/<overlay>_<shape>.png.
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "menus/AchievementMenu.h"
#include "menus/Boards.h"
#include "menus/BonusMenu.h"
#include "menus/BuyCoin.h"
#include "menus/Challenge.h"
#include "menus/ChallengeResult.h"
#include "platform/sdl/display/SdlRenderer.h"
#include "scene/overlays_fixture.h"

using namespace wok;
using namespace wok::overlays_test;

namespace {

// A challenge source that answers inside load() itself, with five identical orders, so the overlay
// has its week without any waiting. The failure callback is left unnamed and isn't called.
struct FixedWeek final : ChallengeSource {
    void load(std::function<void(const LevelRecord&)> ok, std::function<void()>) override {
        LevelRecord r;
        for (int i = 0; i < 5; ++i) r.order.push_back(OrderRecord{.id = "mie_tektek"});
        ok(r);
    }
};

// An overlay host with the real SDL renderer behind it, and with each overlay registered by name
// so show() can open it. `week` is lent by reference to the Challenge scene, so it has to outlive
// that scene; the destructor sees to this by destroying the scenes first.
struct OverlayShooter : OverlayHost {
    FixedWeek week;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<sdl::FontCache> fonts;
    std::unique_ptr<sdl::SdlTextMeasurer> measurer;
    std::unique_ptr<sdl::SdlRenderer> renderer;

    OverlayShooter(int pw, int ph) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        // The base is built without a size, so the geometry is set here, ahead of the measurer
        // that is constructed from it.
        host.engine.setGeometry(ScreenGeometry::forScreen(pw, ph));
        surface = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        fonts = std::make_unique<sdl::FontCache>(WOKAROO_RES_DIR);
        renderer = std::make_unique<sdl::SdlRenderer>(sdl, host.assets, *fonts);
        measurer = std::make_unique<sdl::SdlTextMeasurer>(*fonts, host.engine.geometry());
        host.engine.setTextMeasurer(measurer.get());
        auto& sm = host.engine.scenes();
        // The factories capture `this` and run later, when an overlay is shown, so they are valid
        // just as long as this object lives.
        sm.registerScene(BonusMenu::kName, [this] { return std::make_unique<BonusMenu>(deps()); });
        sm.registerScene(BuyCoin::kName, [this] { return std::make_unique<BuyCoin>(deps()); });
        sm.registerScene(Leaderboard::kName, [this] { return std::make_unique<Leaderboard>(deps()); });
        sm.registerScene(Statistic::kName, [this] { return std::make_unique<Statistic>(deps()); });
        sm.registerScene(Challenge::kName, [this] { return std::make_unique<Challenge>(deps(), week); });
        sm.registerScene(ChallengeResult::kName,
                         [this] { return std::make_unique<ChallengeResult>(deps()); });
        sm.registerScene(AchievementMenu::kName,
                         [this] { return std::make_unique<AchievementMenu>(deps()); });
    }
    ~OverlayShooter() {
        // Scenes go first, while the things they were built with (deps, week, the measurer) still
        // exist.
        host.engine.scenes().destroyAll();
        // The engine outlives the measurer freed below, so it is pointed back at the host's own.
        host.engine.setTextMeasurer(&host.measurer);
        // The renderer borrows the fonts and the SDL renderer, and the SDL renderer draws into the
        // surface, so each is released before what it uses.
        renderer.reset();
        measurer.reset();
        fonts.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    // Opens an overlay with its fade, then runs 500 ms of host time so the picture isn't taken at
    // the start of that fade. Without params the scene gets an empty JSON object, not null.
    void show(const char* name, nlohmann::json params = nlohmann::json::object()) {
        host.engine.scenes().showOverlay(name,
                                         SceneOptions{.fadeMs = kOverlayFadeMs, .params = std::move(params)});
        host.advance(500);
    }
    // Writes the current frame under the given name, creating the directory on first use; false
    // when the PNG can't be written.
    bool save(const std::string& name) {
        const auto dir = std::filesystem::path(WOKAROO_RES_DIR).parent_path() / "menu_shots";
        std::filesystem::create_directories(dir);
        renderer->render(host.engine.buildDrawList(), host.engine.geometry(), SDL_Color{58, 44, 84, 255});
        return IMG_SavePNG(surface, (dir / (name + ".png")).string().c_str()) == 0;
    }
};

const struct {
    const char* name;
    int w, h;
} kShapes[] = {{"4x3", 1024, 768}, {"16x9", 1136, 640}, {"19x9", 1560, 720}};

}  // namespace

// Every picture group below builds its own shooter in its own block, so badges, login and HTTP
// routes set for one overlay can't show up in another, and each shooter is gone before the next
// starts.
TEST(OverlayScreenshots, EveryOverlayAtThreeShapes) {
    for (const auto& s : kShapes) {
        SCOPED_TRACE(s.name);
        {
            OverlayShooter f(s.w, s.h);
            f.show(BonusMenu::kName, {{"day", 7}});
            EXPECT_TRUE(f.save(std::string("bonus_") + s.name));
        }
        {
            OverlayShooter f(s.w, s.h);
            f.show(BuyCoin::kName);
            EXPECT_TRUE(f.save(std::string("buy_coin_") + s.name));
            // The confirmation picture means nothing unless the tap hit the button, so a miss ends
            // the test here.
            ASSERT_TRUE(f.host.tap("coin_1"));
            f.host.advance(200);
            EXPECT_TRUE(f.save(std::string("buy_coin_confirm_") + s.name));
        }
        {
            OverlayShooter f(s.w, s.h);
            // Two badges with different values, set before the menu is shown, so that the list has
            // more than one badge state to draw.
            f.data.updateBadge("a1", 2);
            f.data.updateBadge("a2", 1);
            f.show(AchievementMenu::kName);
            EXPECT_TRUE(f.save(std::string("achievements_") + s.name));
        }
        {
            OverlayShooter f(s.w, s.h);
            f.loggedIn();
            // Clock and stored time stamp are both fixed, with the stamp 120 behind the clock, so
            // anything the overlay derives from them is the same on each run.
            f.native.setWallTime(1798804800);
            f.data.setTimeStamp(1798804800 - 120);
            // The route is in place before show(), so a request made while the overlay opens
            // already finds its answer. The space in the statistic's name is written as %20, as it
            // stands in the URL.
            f.http.route({std::string(kBackend) + "/v1/leaderboard/around?statistic=Fastest%20Cook", false,
                          false, "GET", 200, R"({"Entries":[{"Position":3,"StatValue":534570}]})"});
            f.show(Challenge::kName);
            EXPECT_TRUE(f.save(std::string("challenge_") + s.name));
        }
        {
            OverlayShooter f(s.w, s.h);
            f.show(ChallengeResult::kName, toJson(ChallengeResultRecord{6, 5, 65430, 65430, true}));
            EXPECT_TRUE(f.save(std::string("challenge_result_") + s.name));
        }
        // The two boards are shown the same way and differ in the statistic they ask for.
        for (const char* board : {Leaderboard::kName, Statistic::kName}) {
            OverlayShooter f(s.w, s.h);
            f.loggedIn();
            // Comparing with a std::string compares the characters; two plain char pointers would
            // compare addresses.
            const std::string q =
                board == std::string(Leaderboard::kName) ? "Fastest%20Cook" : "Coin%20Balance";
            std::string top = "{\"Entries\":[";
            const char* names[] = {"Budi", "Sari",         "Wok Star", "Mie Queen", "Chef Joko",
                                   "Rina", "Tumis Master", "Agus",     "Dewi",      "Sambal Lover"};
            // Eight of the ten names are used. The comma goes before each entry except the first,
            // which keeps the JSON valid. Positions run from 0 to 7, and the scores fall by 9000 a
            // row, from 540000 to 477000.
            for (int i = 0; i < 8; ++i)
                top += std::string(i ? "," : "") + "{\"Position\":" + std::to_string(i) +
                       ",\"DisplayName\":\"" + names[i] +
                       "\",\"StatValue\":" + std::to_string(540000 - 9000 * i) + "}";
            top += "]}";
            f.http.route(
                {std::string(kBackend) + "/v1/leaderboard?statistic=" + q, false, false, "GET", 200, top});
            // The player's own entry, at position 13, lies outside the eight rows above, so the
            // board has to get it from this second answer.
            f.http.route({std::string(kBackend) + "/v1/leaderboard/around?statistic=" + q, false, false,
                          "GET", 200,
                          R"({"Entries":[{"Position":13,"DisplayName":"Me the Cook","StatValue":400000}]})"});
            f.http.route({std::string(kBackend) + "/v1/statistics", false, false, "POST", 200, "{}"});
            f.http.route(
                {std::string(kBackend) + "/v1/ranking", false, false, "GET", 200, R"({"Ranking": 9})"});
            f.show(board);
            // The scene's name goes into the file name, which keeps the two boards' pictures
            // apart.
            EXPECT_TRUE(f.save(std::string(board) + "_" + s.name));
        }
    }
}
