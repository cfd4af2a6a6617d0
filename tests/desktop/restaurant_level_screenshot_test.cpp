// Renders the whole app at three screen shapes with the SDL renderer: the
// title, the start-of-level tips of stage 1 levels 2 to 9, a loaded plate,
// coins on their way, and the passed and failed results over a real level:
// <shotDir>/level_<shape>_<name>.png.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ScreenShooter.h"
#include "restaurant/Game.h"
#include "restaurant/LevelResult.h"
#include "support/AppOnTestHost.h"
#include "support/KitchenHands.h"
#include "support/ResOverlay.h"

using namespace wok;
using nlohmann::json;

namespace {

// One fried rice without extras, in the level file's form; just the patience differs between the
// passed and the failed run.
json plainOrder(double patience) {
    return {
        {"id", "fried_rice"}, {"price", 5},        {"dish_price", 0},      {"fried_egg", "2"},    {"tip", 1},
        {"pickle", "true"},   {"cracker", "true"}, {"add", json::array()}, {"patience", patience}};
}

// Stage 2 level 1 with one customer: passed with a right plate, failed when it leaves.
json oneCustomer(double patience) {
    return {
        {"customer", 1},
        {"queque", 1},
        {"delay", 1000},
        {"max_coin", 8},
        {"guide",
         {{"show", "false"}, {"repeat", 0}, {"fried_egg", "false"}, {"base", "fried_rice"}, {"dish", ""}}},
        {"order", json::array({plainOrder(patience)})}};
}

// Holds the resource overlay as a base class, not a member. Bases are built before members and in
// the order listed, so `res` exists by the time AppOnTestHost is given its path.
struct WithRes {
    wok::testing::ResOverlay res{WOKAROO_RES_DIR};
};

// The whole app on a test host with a canvas to draw it. Files put into `res` replace the app's
// own for this run, which is how the test swaps in its one-customer level.
struct AppShooter : WithRes, wok::testing::AppOnTestHost {
    Canvas canvas;
    std::string prefix;
    AppShooter(int w, int h, const std::string& shape)
        : AppOnTestHost(res.str(), w, h), canvas(host.engine, host.assets, w, h, true),
          prefix("level_" + shape + "_") {}
    // A failed save is reported with the picture's name, and the test goes on.
    void shoot(const std::string& name) {
        EXPECT_TRUE(canvas.save(host.engine, (shotDir() / (prefix + name + ".png")).string(),
                                SDL_Color{0, 0, 0, 255}))
            << name;
    }
    // Dereferences the app's game directly, so it may be called only once a level has been
    // started.
    Game& game() { return *app->game(); }
    std::string overlay() { return host.engine.scenes().overlayName(); }
    // Finds the customer in the lowest-numbered slot who is ready. Slots count from 1, and an
    // empty one gives null and is skipped; with nobody ready the result is null, which callers use
    // to keep waiting.
    Customer* orderingCustomer() {
        for (int i = 1; i <= Game::kSlots; ++i)
            if (Customer* c = game().slot(i); c && c->ready()) return c;
        return nullptr;
    }
};

}  // namespace

TEST(RestaurantLevelScreenshot, TitleTipsPlateCoinsAndResultsAtThreeShapes) {
    const struct {
        const char* name;
        int w, h;
    } shapes[] = {{"4x3", 1024, 768}, {"16x9", 1136, 640}, {"19.5x9", 1386, 640}};
    for (const auto& sh : shapes) {
        SCOPED_TRACE(sh.name);
        AppShooter s(sh.w, sh.h, sh.name);
        s.launch();
        s.host.advance(600);
        // Checked before the picture, so that a launch that ended on another scene isn't saved as
        // the title.
        ASSERT_EQ(s.host.engine.scenes().currentName(), "MainMenu");
        s.shoot("title");

        // Eight levels, each started afresh. The tap has to find the tip's button, which also
        // proves that the tip was on show in the picture.
        for (int level = 2; level <= 9; ++level) {
            startLevel(*s.app, 1, level);
            s.host.advance(500);
            s.shoot("tip_" + std::to_string(level));
            EXPECT_TRUE(s.host.tap("popup_continue")) << level;
            s.host.advance(300);
        }

        // A right plate for the one customer: loaded on the cart, then handed over.
        s.res.put("dat/stage_2.json", json::array({oneCustomer(60)}).dump());
        // The level file is replaced before this call, so the level starts with the one patient
        // customer.
        startLevel(*s.app, 2, 1);
        Customer* c = nullptr;
        // Polls until somebody is ready and keeps that customer in `c` for the drop below; gives
        // up after 20000 ms of host time.
        ASSERT_TRUE(s.host.advanceUntil([&] { return (c = s.orderingCustomer()) != nullptr; }, 20000));
        s.host.advance(600);  // the bubble grows to its full size
        // A reference to the app's live record: the plate is filled in place, without cooking, and
        // serving() then puts it on show.
        DishRecord& d = s.app->vars().dishRecord;
        d.base_order = "fried_rice";
        d.ingredients = {"oil", "spice", "chili", "egg", "rice", "leek", "soy"};
        d.n_egg = d.n_chili = 1;
        d.fried_egg = d.cracker = d.pickle = true;
        s.game().serving(true);
        s.host.advance(100);
        s.shoot("plate");
        // The plate is dropped on the customer's middle, 20 short of the figure's yMax edge:
        // bounds of x 100 to 200 and yMax 500 would give (150, 480).
        const Bounds b = c->figure()->contentBounds();
        s.host.drag(wok::testing::KitchenHands::centreOfNode(s.game().plateHit()),
                    {(b.xMin + b.xMax) / 2, b.yMax - 20});
        s.host.advance(700);
        // Confirms that the drop counted as a serve, without which no coins would be flying in the
        // picture.
        EXPECT_EQ(s.game().platesServed(), 1);
        s.shoot("coins");
        ASSERT_TRUE(s.host.advanceUntil([&] { return s.overlay() == LevelResult::kName; }, 10000));
        s.host.advance(600);
        EXPECT_TRUE(s.game().result().passed());
        s.shoot("result_passed");

        // Replayed, the customer left to go.
        s.res.put("dat/stage_2.json", json::array({oneCustomer(3)}).dump());
        // The button is looked up in the overlay now on show; the tap needs its node, so a missing
        // one ends the test.
        Node* replay = s.host.engine.scenes().overlay()->view().find("replay");
        ASSERT_NE(replay, nullptr);
        s.host.tap(wok::testing::KitchenHands::centreOfNode(replay));
        ASSERT_TRUE(s.host.advanceUntil([&] { return s.overlay() == LevelResult::kName; }, 30000));
        s.host.advance(600);
        // With patience 3 instead of 60 and nobody serving, the same level ends in a failure.
        EXPECT_FALSE(s.game().result().passed());
        s.shoot("result_failed");
    }
}
