// Renders order cards of every kind with the SDL renderer, so their art can be
// looked at: build/kitchen_shots/cards_{1,2,3}.png.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScreenShooter.h"
#include "kitchen/MiniMap.h"

using namespace wok;

TEST(KitchenCardsScreenshot, EveryWishAndBarColour) {
    Shooter shot;
    ASSERT_TRUE(shot.sdl) << SDL_GetError();
    Engine& e = shot.host.engine;
    struct Card {
        const char* base;
        std::vector<std::string> add;
        bool egg, pickle, cracker;
        double ratio;
        int count;
    } cards[] = {
        {"fried_rice", {}, false, true, true, 1.0, 1},
        {"mie_tektek", {"double_chili"}, true, false, false, 0.5, 2},
        {"fried_rice", {"ayam", "no_chili"}, true, true, true, 0.2, 3},
        {"mie_tektek", {"sosis", "double_egg"}, false, true, false, 0.8, 4},
        {"fried_rice", {"baso"}, true, false, true, 0.45, 5},
        {"mie_tektek", {"pete"}, false, false, false, 0.1, 6},
        {"fried_rice", {"lamb", "double_chili"}, true, true, true, 0.7, 2},
        {"fried_rice", {"double_egg"}, false, false, false, 1.0, 1},
    };
    // Three cards to a picture along the bottom edge, as in the kitchen, each
    // with the counter of its stack; cards at rest lie below the screen.
    std::vector<std::unique_ptr<MiniMap>> maps;
    // A warm counter behind, as the kitchen's desk will be.
    auto& desk = e.stage().add<Rect>(2000, 2000, Color{0.78f, 0.55f, 0.33f, 1});
    desk.anchorX = desk.anchorY = 0;
    desk.x = desk.y = -500;
    Group& sheet = e.stage().add<Group>();
    int i = 0;
    for (const auto& c : cards) {
        if (i % 3 == 0) {
            if (i) EXPECT_TRUE(shot.save((shotDir() / ("cards_" + std::to_string(i / 3) + ".png")).string()));
            maps.clear();
            sheet.clear();
        }
        auto map = std::make_unique<MiniMap>(e);
        Group& g = map->create(sheet);
        g.x += (i % 3) * 185;
        OrderRecord o;
        o.id = c.base;
        o.add = c.add;
        o.fried_egg = c.egg;
        o.pickle = c.pickle;
        o.cracker = c.cracker;
        for (int k = 0; k < c.count; ++k) map->add(o, k + 1);
        map->updateBar(1, c.ratio);
        shot.host.advance(300);  // one module in the game: let its slide end
        maps.push_back(std::move(map));
        ++i;
    }
    EXPECT_TRUE(shot.save((shotDir() / "cards_3.png").string()));
}
