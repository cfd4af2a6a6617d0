#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "kitchen/Cooking.h"
#include "restaurant/Game.h"
#include "support/AppOnTestHost.h"
#include "support/ResOverlay.h"

using namespace wok;
using nlohmann::json;

namespace {

json order(double patience, json add = json::array(), int dishPrice = 0) {
    return {{"id", "fried_rice"}, {"price", 5}, {"dish_price", dishPrice},
            {"fried_egg", "0"},   {"tip", 1},   {"pickle", "false"},
            {"cracker", "false"}, {"add", add}, {"patience", patience}};
}

json level(int queque, double delay, json orders) {
    return {
        {"customer", orders.size()},
        {"queque", queque},
        {"delay", delay},
        {"max_coin", 20},
        {"guide",
         {{"show", "false"}, {"repeat", 0}, {"fried_egg", "false"}, {"base", "fried_rice"}, {"dish", ""}}},
        {"order", orders}};
}

// The whole app on the test backend; touches only after the level has started.
// The overlay is a base so that it is made before the host that reads it.
struct WithRes {
    wok::testing::ResOverlay res{WOKAROO_RES_DIR};
};

struct RestaurantApp : ::testing::Test, WithRes, wok::testing::AppOnTestHost {
    RestaurantApp() : AppOnTestHost(res.str()) {}

    // Starts the app on the shipped data (unless it runs), then plays stage 2 level 1 as the fixture writes
    // it.
    void playLevel(const json& lvl) {
        if (!app) launch();
        ASSERT_TRUE(app->gameStarted());
        res.put("dat/stage_2.json", json::array({lvl}).dump());
        startLevel(*app, 2, 1);
        host.advance(20);
        ASSERT_EQ(host.engine.scenes().currentName(), "Game");
    }
    Game& game() { return *app->game(); }
    Cooking& kitchen() { return *host.engine.scenes().get<Cooking>("Cooking"); }
    std::string counter() {
        auto* t = dynamic_cast<Text*>(host.find("hud_customer_text"));
        return t ? t->text() : "";
    }
    int ordering(int slot) {
        const Customer* c = game().slot(slot);
        return c && c->ready() ? c->getICustom() : 0;
    }
};

}  // namespace

TEST_F(RestaurantApp, SevenCustomersNobodyServedEveryoneLeavesAngryAndTheLevelEndsOnce) {
    json orders = json::array();
    for (int i = 0; i < 7; ++i) orders.push_back(order(12));
    playLevel(level(5, 1000, orders));
    EXPECT_TRUE(app->vars().in_game);
    EXPECT_EQ(app->vars().level, 1);
    EXPECT_EQ(app->vars().stage, 2);
    EXPECT_EQ(counter(), "7");
    auto* lvl = dynamic_cast<Text*>(host.find("hud_level_text"));
    ASSERT_NE(lvl, nullptr);
    EXPECT_EQ(lvl->text(), "LVL 1");

    host.advance(8000);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ordering(i), i);
    ASSERT_EQ(game().line().size(), 2u);
    EXPECT_EQ(game().line()[0]->getICustom(), 4);
    EXPECT_EQ(game().line()[1]->getICustom(), 5);

    // The first lost customer turns angry; after its wait it walks off and 4 takes its place.
    Customer* lost = nullptr;
    ASSERT_TRUE(host.advanceUntil(
        [&] {
            for (int i = 1; i <= 3 && !lost; ++i)
                if (Customer* c = game().slot(i); c && !c->ready()) lost = c;
            return lost != nullptr;
        },
        30000));
    const int freed = lost->getSlot();
    EXPECT_EQ(lost->figure()->sequenceName(), "angry");
    EXPECT_FALSE(lost->barShown());
    host.advance(Customer::kEndWaitMs + 20);
    EXPECT_EQ(lost->figure()->sequenceName(), "walk");
    EXPECT_GT(lost->group()->x, app->game()->clock().getTargetPosByIDX(lost->getPos()));
    ASSERT_TRUE(host.advanceUntil([&] { return ordering(freed) == 4; }, 10000));

    // Every customer is lost in turn; the counter counts down to 0 and the level ends once.
    std::vector<std::string> counts{"7", "6"};
    ASSERT_TRUE(host.advanceUntil(
        [&] {
            if (counter() != counts.back()) counts.push_back(counter());
            return app->vars().is_game_over;
        },
        200000));
    EXPECT_EQ(counts, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(game().levelEnds(), 1);
    host.advance(20000);
    EXPECT_EQ(game().levelEnds(), 1);
    EXPECT_EQ(game().pool().size(), 6u);
    EXPECT_EQ(game().clock().arrivals(), 7);
}

TEST_F(RestaurantApp, TheKitchenCardsFollowTheCustomersAndASwipeCyclesThem) {
    json orders = json::array();
    for (int i = 0; i < 5; ++i) orders.push_back(order(20));
    playLevel(level(5, 1000, orders));
    host.advance(6000);
    ASSERT_TRUE(host.tap("cooking_area"));
    host.advance(400);
    ASSERT_EQ(host.engine.scenes().currentName(), "Cooking");
    MiniMap& map = kitchen().miniMap();
    EXPECT_EQ(map.stack(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(map.shownSlot(), 1);
    EXPECT_EQ(map.barColour(1), MiniMap::BarColour::Green);

    // Swipe the card in view to the left: the next one comes into view, and the next again.
    // The card in view: its bottom on the screen's bottom edge, 140 x 112.
    const Point c = map.group()->localToContent({70, -56});
    for (int next : {2, 3, 1}) {
        host.drag(c, {c.x - 60, c.y});
        host.advance(600);
        EXPECT_EQ(map.shownSlot(), next);
    }

    // Customer 1's bar in the kitchen turns yellow, then red, as its patience runs.
    Customer* first = game().slot(1);
    ASSERT_TRUE(host.advanceUntil([&] { return first->colour() == PatienceColour::Yellow; }, 20000));
    host.advance(200);
    EXPECT_EQ(map.barColour(1), MiniMap::BarColour::Yellow);
    ASSERT_TRUE(host.advanceUntil([&] { return first->colour() == PatienceColour::Red; }, 20000));
    host.advance(200);
    EXPECT_EQ(map.barColour(1), MiniMap::BarColour::Red);
    // Lost: its card leaves the stack, and the customer who moves up brings a new one.
    ASSERT_TRUE(host.advanceUntil([&] { return !first->ready(); }, 20000));
    host.advance(100);
    EXPECT_EQ(map.stack(), (std::vector<int>{2, 3}));
    ASSERT_TRUE(host.advanceUntil([&] { return ordering(1) == 4; }, 20000));
    const std::vector<int> stack = map.stack();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), 4), 1);
    EXPECT_EQ(std::count(stack.begin(), stack.end(), 1), 0);
}

TEST_F(RestaurantApp, AnUnownedSideDishIsLostAfterThreeSecondsAndTheNextCustomerComesAtOnce) {
    playLevel(level(3, 60000, json::array({order(30, json::array({"lamb"}), 2), order(30), order(30)})));
    ASSERT_EQ(app->gameData().getIngredient("lamb"), 0);
    ASSERT_TRUE(host.advanceUntil([&] { return game().slot(1) && game().slot(1)->barShown(); }, 10000));
    const double orderedAt = host.engine.now();
    EXPECT_FALSE(game().slot(1)->ready());
    ASSERT_TRUE(host.advanceUntil([&] { return game().clock().arrivals() == 2; }, 10000));
    EXPECT_NEAR(host.engine.now() - orderedAt, 3000, 20);
    host.advance(Customer::kEndWaitMs + 20);
    EXPECT_EQ(counter(), "2");
}

TEST_F(RestaurantApp,
       WithChairAndLampBoughtACharacterFourCustomerOfPatienceThirtyIsLost39300MsAfterOrdering) {
    launch();
    app->gameData().updateEquipment("chair", 1);
    app->gameData().updateEquipment("lamp", 1);
    app->gameData().save();
    EXPECT_EQ(app->vars().patience_const, 0) << "a purchase counts from the next start";
    // The next start over the same saved record.
    makeApp();
    app->start();
    host.advance(800);
    EXPECT_DOUBLE_EQ(app->vars().patience_const, 0.2);

    json orders = json::array();
    for (int i = 0; i < 11; ++i) orders.push_back(order(30));
    playLevel(level(3, 1000, orders));
    const auto& ids = app->vars().char_ids;
    const int four = static_cast<int>(std::find(ids.begin(), ids.end(), 4) - ids.begin()) + 1;
    ASSERT_LE(four, 11);

    // Every customer goes unserved; the one of character 4 is timed from its order to its loss.
    Customer* c = nullptr;
    double orderedAt = -1;
    ASSERT_TRUE(host.advanceUntil(
        [&] {
            for (int i = 1; i <= Game::kSlots && !c; ++i)
                if (Customer* s = game().slot(i); s && s->getICustom() == four && s->barShown()) c = s;
            return c != nullptr;
        },
        400000));
    orderedAt = host.engine.now();
    EXPECT_EQ(c->character(), 4);
    EXPECT_EQ(c->patienceTotal(), 39600);
    ASSERT_TRUE(host.advanceUntil([&] { return !c->ready(); }, 60000));
    EXPECT_NEAR(host.engine.now() - orderedAt, 39300, 20);
}

namespace {

int countNamed(Node& n, const std::string& name) {
    int k = n.name == name;
    for (auto& c : n.children()) k += countNamed(*c, name);
    return k;
}

}  // namespace

TEST_F(RestaurantApp, TheCartAndTheKitchenPointWithTheOneTutorialHand) {
    launch();
    startLevel(*app, 1, 1);
    GuideAnim& hand = app->guideAnim();
    EXPECT_EQ(&game().guideAnim(), &hand);
    ASSERT_TRUE(host.advanceUntil([&] { return hand.onShow(); }, 30000));
    EXPECT_EQ(countNamed(host.engine.stage(), "guide_anim"), 1);
    EXPECT_TRUE(game().view().find("guide_anim"));

    ASSERT_TRUE(host.tap("cooking_area"));
    host.advance(100);
    ASSERT_EQ(host.engine.scenes().currentName(), "Cooking");
    EXPECT_FALSE(hand.onShow());
    ASSERT_TRUE(host.advanceUntil([&] { return hand.onShow(); }, 2000));
    EXPECT_EQ(countNamed(host.engine.stage(), "guide_anim"), 1);
    EXPECT_TRUE(kitchen().view().find("guide_anim"));
    EXPECT_EQ(app->vars().guide_step, GuideStep::pourOil);
}

// The command line's --cook: the level runs as the level list starts it, and
// its kitchen opens at once on the level's first dish, guided.
TEST_F(RestaurantApp, TheCookEntryOpensTheLevelsKitchenOnItsGuidedDish) {
    launch();
    json lvl = level(1, 1000, json::array({order(60)}));
    lvl["guide"] = {
        {"show", "true"}, {"repeat", 1}, {"fried_egg", "false"}, {"base", "mie_tektek"}, {"dish", ""}};
    res.put("dat/stage_2.json", json::array({lvl}).dump());
    cookLevel(*app, 2, 1);
    host.advance(600);
    EXPECT_EQ(host.engine.scenes().currentName(), "Cooking");
    EXPECT_EQ(app->kitchenRoute().target, app->game()) << "the kitchen talks to the level";
    EXPECT_EQ(app->vars().stage, 2);
    EXPECT_EQ(app->vars().level, 1);
    EXPECT_TRUE(app->vars().in_game);
    EXPECT_EQ(app->vars().dishRecord.base_order, "mie_tektek");
}
