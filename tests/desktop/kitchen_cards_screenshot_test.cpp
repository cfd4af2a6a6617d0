// Renders the order cards, pointers, tutorial hands and mode bar with the SDL
// renderer, so their art can be looked at in build/kitchen_shots/.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenShooter.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/GuideAnim.h"
#include "kitchen/Guide.h"
#include "kitchen/Hud3.h"
#include "kitchen/MiniMap.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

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
            if (i) {
                EXPECT_TRUE(shot.save((shotDir() / ("cards_" + std::to_string(i / 3) + ".png")).string()));
            }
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

namespace {

struct NoMenu final : ModeMenu {
    void pauseChallenge() override {}
    void pauseFreeCook() override {}
};

}  // namespace

// The step pointer, the tutorial hands with their bubbles, a trail and the
// mode bar: build/kitchen_shots/pointers_{1,2}.png.
TEST(KitchenCardsScreenshot, PointersHandsAndModeBar) {
    Shooter shot;
    ASSERT_TRUE(shot.sdl) << SDL_GetError();
    Engine& e = shot.host.engine;
    auto& desk = e.stage().add<Rect>(2000, 2000, Color{0.78f, 0.55f, 0.33f, 1});
    desk.anchorX = desk.anchorY = 0;
    desk.x = desk.y = -500;
    TestAudio audio{shot.host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    SharedVars vars;
    GameData data{store, creds, shot.host.assets, vars};
    AudioManager am{audio, e.timers(), shot.host.assets, data};
    NoMenu menu;
    Hud3 hud{e, vars, am, menu};
    hud.create(e.stage());
    hud.start();
    Guide arrow{e}, stir{e};
    arrow.init(e.stage());
    stir.init(e.stage());
    arrow.dragFrom(90, 200, 30);
    stir.stir(420, 200, -1);
    GuideAnim hand{e, vars};
    auto& target = e.stage().add<Rect>(80, 40, Color{0.2f, 0.5f, 0.9f, 1});
    target.x = 300;
    target.y = 120;
    hand.guide1(e.stage(), 260, 140, 80, 40);
    shot.host.advance(65070);
    EXPECT_TRUE(shot.save((shotDir() / "pointers_1.png").string()));

    hud.hideTimer();
    target.y = 260;
    hand.guide4(e.stage(), 300, 260, 80, 40);
    GuideAnim trail{e, vars};
    trail.guide2(e.stage(), 60, 140, 260, 100, 1000);
    shot.host.advance(700);
    EXPECT_TRUE(shot.save((shotDir() / "pointers_2.png").string()));
}
