// The overlays' title ribbons as the build renders them: nothing of a ribbon
// (its label's glyphs and their stroke included) runs off its picture, so a
// title at the screen's top edge shows whole.
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

// The most opaque pixel of row y.
Uint8 rowAlpha(SDL_Surface* s, int y) {
    Uint8 most = 0;
    for (int x = 0; x < s->w; ++x) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        most = std::max(most, p[3]);
    }
    return most;
}

TEST(MenuTitles, RibbonsDrawNothingOnTheirTopOrBottomRow) {
    for (const char* name :
         {"level_title", "option_title", "shop_title", "pause_title", "achievement_title", "bonus_menu_title",
          "buy_coins_title", "leaderboard_title", "statistic_title", "challenge_title"}) {
        for (const char* suffix : {"", "@2x"}) {
            const std::string file = std::string(WOKAROO_RES_DIR) + "/img/menu/" + name + suffix + ".png";
            SCOPED_TRACE(file);
            SDL_Surface* loaded = IMG_Load(file.c_str());
            ASSERT_NE(loaded, nullptr) << IMG_GetError();
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(rowAlpha(s, 0), 0) << "top row";
            EXPECT_EQ(rowAlpha(s, s->h - 1), 0) << "bottom row";
            SDL_FreeSurface(s);
        }
    }
}

}  // namespace
