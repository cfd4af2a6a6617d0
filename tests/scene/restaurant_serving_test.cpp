/*
 * Plays a restaurant game through simulated touches and a stepped clock, and checks serving from
 * the finished dish to the coins that fly off afterwards. The usual path starts a level with play,
 * puts a dish on the plate with cooked, drags it with dropOn, then advances the host so that
 * glides, slides and flights can finish. The dish travels in vars.dishRecord, which serving(true)
 * turns into plate layers and a serve empties. Several tests call customerServed directly, so
 * payment, counters and coin flights are checked without a drag.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "restaurant_game_fixture.h"

using namespace wok;
using namespace wok::restaurant_test;
using nlohmann::json;

namespace {

struct Serving : ::testing::Test, GameHost {
    bool saw(const std::string& call) const {
        return std::find(kitchen.calls.begin(), kitchen.calls.end(), call) != kitchen.calls.end();
    }
    // A plate that is right for plainLevel's orders: fried rice, one chili, one egg.
    static DishRecord plainPlate() {
        DishRecord d;
        d.base_order = "fried_rice";
        d.ingredients = {"oil", "chili", "egg", "rice"};
        d.n_egg = 1;
        d.n_chili = 1;
        return d;
    }
    // The record has to be in vars before serving(true), which builds the plate's layers from it.
    void cooked(const DishRecord& d) {
        vars.dishRecord = d;
        game->serving(true);
    }
    static Point centre(const Node& n) {
        const Bounds b = n.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // Drags the plate from its hit circle onto the customer's figure.
    void dropOn(const Customer& c) {
        // Needs a cooked plate: with an empty base_order the plate has no plate_hit child to take
        // hold of.
        const Point from = centre(*game->plateHit());
        const Bounds b = c.figure()->contentBounds();
        // One move straight onto the customer: only the plate's touch focus keeps it in hand.
        host.drag(from, {(b.xMin + b.xMax) / 2, b.yMax - 20}, 1);
        // Far shorter than the 200 ms glide, so a refused plate is still on its way when this
        // returns. Tests wait for the glide before they ask atHome.
        host.advance(20);
    }
    std::vector<std::string> plateNames() const {
        std::vector<std::string> n;
        for (const auto& c : game->plate()->children()) n.push_back(c->name);
        return n;
    }
    // The default tolerance suits a plate at rest. Timing checks pass a much smaller one, so that
    // the last stretch of a glide does not count as home.
    bool atHome(double tolerance = 0.01) const {
        return std::abs(game->plate()->x - homeX) < tolerance &&
               std::abs(game->plate()->y - homeY) < tolerance;
    }
    double homeX = 0, homeY = 0;
    // Home is read before the test body runs, while no drag has moved the plate yet.
    void SetUp() override {
        homeX = game->plate()->x;
        homeY = game->plate()->y;
    }
};

}  // namespace

TEST_F(Serving, AWalkAndAMissedPlateTakeTheirTimes) {
    play(plainLevel(4, 4, 1000, 300));
    const double t0 = host.engine.now();
    // The first arrival sets off after 1000 ms and crosses the right edge's x in 2000 ms.
    Customer* first = game->customers().front().get();
    const double from = first->group()->x, to = game->clock().getTargetPosByIDX(1);
    // The speed is fixed, so the time depends on the distance. With a right edge at 480 and 240 to
    // go, the walk takes 240 / 480 * 2000 = 1000 ms, and the customer arrives 2000 ms after t0.
    const double walk = std::abs(to - from) / host.engine.geometry().rightEdge() * 2000;
    ASSERT_TRUE(host.advanceUntil([&] { return std::abs(first->group()->x - to) < 1e-9; }, 5000));
    EXPECT_NEAR(host.engine.now() - t0, 1000 + walk, TestHost::kFrameMs);

    // A plate that finds nobody ready glides home in 200 ms from its release.
    cooked(plainPlate());
    Customer* walking = game->customers()[1].get();
    // If the second customer had already arrived, the drop would be a serve and there would be no
    // glide to time.
    ASSERT_FALSE(walking->ready());
    const Bounds b = walking->figure()->contentBounds();
    host.drag(centre(*game->plateHit()), {(b.xMin + b.xMax) / 2, b.yMax - 20}, 1);
    const double released = host.engine.now();
    // Without this the wait below could end at once and measure nothing.
    ASSERT_FALSE(atHome());
    ASSERT_TRUE(host.advanceUntil([&] { return atHome(1e-9); }, 400));
    EXPECT_NEAR(host.engine.now() - released, 200, 1e-6);
}

TEST_F(Serving, ThePlateShowsTheDishLayersInTheirFixedOrder) {
    DishRecord d = plainPlate();
    // The ingredients are listed in another order than the expected layers, which shows that the
    // order of cooking has no influence. Oil and rice get no layer of their own.
    d.ingredients = {"oil", "leek", "sawi", "ayam", "kol", "baso", "pete", "lamb", "sosis", "rice"};
    d.cracker = d.pickle = d.fried_egg = true;
    cooked(d);
    EXPECT_EQ(plateNames(), (std::vector<std::string>{
                                "cart_plate", "plate_fried_rice", "plate_ayam", "plate_lamb", "plate_baso",
                                "plate_sosis", "plate_pete", "plate_sawi", "plate_kol", "plate_leek",
                                "plate_cracker", "plate_pickle", "plate_egg", "plate_hit"}));
    EXPECT_EQ(dynamic_cast<Image*>(game->plate()->find("plate_egg"))->file(), "img/serve/egg.png");
    EXPECT_TRUE(game->plateDraggable());
    // The hit circle is hidden, yet every drag in these tests starts on it, so it must take
    // touches while invisible.
    EXPECT_FALSE(game->plateHit()->visible);
    game->serving(false);  // changes nothing
    EXPECT_EQ(plateNames().size(), 14u);

    // Ingredients, cracker and pickle are still set here. The missing base alone is enough to keep
    // the plate bare and fixed.
    d.base_order = "";
    cooked(d);
    EXPECT_EQ(plateNames(), (std::vector<std::string>{"cart_plate"}));
    EXPECT_FALSE(game->plateDraggable());

    // resetServe empties the plate and its record but keeps dish, double_dish and fried_egg.
    d = plainPlate();
    d.dish = "ayam";
    d.double_dish = d.fried_egg = d.pickle = d.cracker = d.use_dish = true;
    cooked(d);
    game->resetServe();
    EXPECT_EQ(plateNames(), (std::vector<std::string>{"cart_plate"}));
    const DishRecord& r = vars.dishRecord;
    EXPECT_TRUE(r.ingredients.empty() && r.base_order.empty() && !r.pickle && !r.cracker && !r.use_dish &&
                r.n_egg == 0);
    EXPECT_TRUE(r.dish == "ayam" && r.double_dish && r.fried_egg);
}

TEST_F(Serving, OnlyAReadyCustomerAtTheCounterTakesThePlate) {
    play(plainLevel(4, 4, 1000, 300));
    cooked(plainPlate());
    // The first customer sets off at 1000 ms, so at 1500 ms it is on its way and not yet ready.
    host.advance(1500);
    Customer* walking = game->customers().front().get();
    ASSERT_FALSE(walking->ready());
    dropOn(*walking);
    host.advance(Game::kPlateGlideMs + 20);
    EXPECT_TRUE(atHome());
    EXPECT_EQ(game->platesServed(), 0);

    // Long enough for three customers to reach the counter and the fourth to queue. The plate
    // cooked above is still full, as a refused drop does not use it up.
    host.advance(7000);
    ASSERT_EQ(state(), "slots[1@1 2@2 3@3] line[4@4]");
    dropOn(*game->line().front());  // waiting in the line
    host.advance(Game::kPlateGlideMs + 20);
    EXPECT_TRUE(atHome());
    EXPECT_EQ(game->platesServed(), 0);

    Customer* second = game->slot(2);
    dropOn(*second);
    EXPECT_EQ(game->platesServed(), 1);
    EXPECT_FALSE(second->ready());
    EXPECT_FALSE(game->plateDraggable());
    // A served plate is moved past the bottom of the visible screen at once. It counts as home
    // again only after the back and slide times below.
    EXPECT_GT(game->plate()->y,
              host.engine.geometry().screenOriginY() + host.engine.geometry().visibleHeight());
    EXPECT_EQ(vars.dishRecord.base_order, "");
    EXPECT_TRUE(saw("resetServeGroup"));
    EXPECT_DOUBLE_EQ(game->levelCoins(), 6);  // a perfect plain plate: 5 and a tip of 1
    EXPECT_EQ(data.getAchievement("n_nasi_sold"), 1);
    EXPECT_EQ(second->figure()->sequenceName(), "happy");
    host.advance(Game::kPlateBackMs + Game::kPlateSlideMs + 40);
    EXPECT_TRUE(atHome());

    // A customer whose order has closed takes nothing; two overlapping: the lower slot is served.
    cooked(plainPlate());
    // The plate is full and the figure still stands there, so only the closed order can turn the
    // drop down.
    dropOn(*second);
    host.advance(Game::kPlateGlideMs + 20);
    EXPECT_EQ(game->platesServed(), 1);
    Customer* first = game->slot(1);
    Customer* third = game->slot(3);
    const double thirdX = third->group()->x;
    // Puts the third customer on top of the first, so that one drop point hits both figures.
    third->group()->x = first->group()->x;
    dropOn(*third);
    EXPECT_EQ(game->platesServed(), 2);
    EXPECT_FALSE(first->ready());
    EXPECT_TRUE(third->ready());
    // The third counter slot is served too.
    third->group()->x = thirdX;
    // The plate must have slid back before it is dragged again, since its hit circle is off the
    // screen until then.
    host.advance(Game::kPlateBackMs + Game::kPlateSlideMs + 40);
    cooked(plainPlate());
    dropOn(*third);
    EXPECT_EQ(game->platesServed(), 3);
    EXPECT_FALSE(third->ready());
}

TEST_F(Serving, ThirteenCoinsFlyOneByOneWithTheirSoundsInTurn) {
    play(plainLevel(3, 3, 1000, 300));
    host.advance(20);
    const double t0 = host.engine.now();
    // Stays at -1 if the callback never runs, which makes the time check fail.
    double doneAt = -1;
    game->customerServed(300, 150, 10, 3, [&] { doneAt = host.engine.now(); });
    ASSERT_EQ(game->flights().size(), 1u);
    // One coin for each unit of pay and tip: 10 + 3.
    EXPECT_EQ(game->flights().front()->count(), 13);
    host.advance(3000);
    // 13 flights of 200 ms, each next coin off as the last arrives.
    EXPECT_NEAR(doneAt - t0, 2600, 1e-6);
    std::vector<int> channels;
    for (const auto& e : audio.trace())
        if (e.op == "play" && e.channel >= 21 && e.channel <= 23) channels.push_back(e.channel);
    // Three channels in rotation: 13 coins make four full rounds and one more, so the last sound
    // is on 21 again.
    EXPECT_EQ(channels, (std::vector<int>{21, 22, 23, 21, 22, 23, 21, 22, 23, 21, 22, 23, 21}));
    EXPECT_DOUBLE_EQ(game->payTotal(), 10);
    EXPECT_DOUBLE_EQ(game->tipTotal(), 3);
}

TEST_F(Serving, CoinsFlyOnDuringAPauseAndANewLevelEndsAnOldFlight) {
    play(plainLevel(3, 3, 1000, 300));
    bool done = false;
    game->pause();
    game->customerServed(300, 150, 4, 0, [&] { done = true; });
    // Four coins need 4 * 200 = 800 ms, so the callback falls within the pause.
    host.advance(1000);
    EXPECT_TRUE(done);
    game->resume();
    done = false;
    game->customerServed(300, 150, 10, 0, [&] { done = true; });
    // Ten coins need 2000 ms, so the new level starts with the flight far from over. The 3000 ms
    // afterwards would have been enough to finish it, and the callback must still not run.
    host.advance(400);
    play(plainLevel(3, 3, 1000, 300));
    EXPECT_TRUE(game->flights().empty());
    host.advance(3000);
    EXPECT_FALSE(done);
}

TEST_F(Serving, AGuidedSideDishEarnsItsUpgradeOnThePayButNotOnTheCoins) {
    json catalogue = json::parse(*host.assets.readText(ShopData::kFile));
    for (auto& e : catalogue)
        if (e["id"] == "ayam") e["upgrade_val"] = {0.25, 0.5, 0.75, 1};
    ASSERT_TRUE(shop.initFromText(catalogue.dump()));
    data.updateIngredient("ayam", 2);
    play(plainLevel(3, 3, 1000, 300));
    vars.dishRecord.dish = "ayam";
    vars.dishRecord.double_dish = true;
    vars.tip_const = 0.75;
    game->customerServed(300, 150, 14, 3, {});
    // The flight carries the plain sums, 14 + 3 = 17, while the pay total grows by half, from 14
    // to 21.
    EXPECT_EQ(game->flights().front()->count(), 17);
    EXPECT_DOUBLE_EQ(game->payTotal(), 21);
    EXPECT_DOUBLE_EQ(game->tipTotal(), 3);  // never doubled at 0.75
    EXPECT_DOUBLE_EQ(game->levelCoins(), 24);
    // A serve uses up the side dish and its doubling, whereas resetServe leaves both in the
    // record.
    EXPECT_EQ(vars.dishRecord.dish, "");
    EXPECT_FALSE(vars.dishRecord.double_dish);
    // After 1100 ms five of the 17 coins have landed, so the bar must move before the flight is
    // over.
    host.advance(1100);
    EXPECT_GT(game->hud().fillLength(), 0);
}

TEST_F(Serving, EveryPlateHandedOverCountsItsBase) {
    play(plainLevel(3, 3, 1000, 300));
    struct Case {
        const char* base;
        long long nasi, mie;  // the counters after the serve
    };
    const Case cases[] = {{"mie_tektek", 0, 1}, {"fried_rice", 1, 1}, {"mie_tektek", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        DishRecord d = plainPlate();
        d.base_order = c.base;
        cooked(d);
        // Pay and tip are zero, so the counters depend on the base alone and not on coins earned.
        // They run on from case to case.
        game->customerServed(300, 150, 0, 0, {});
        EXPECT_EQ(data.getAchievement("n_nasi_sold"), c.nasi);
        EXPECT_EQ(data.getAchievement("n_mie_sold"), c.mie);
    }
}

TEST_F(Serving, APressBringsThePlateInFrontOfTheCart) {
    cooked(plainPlate());
    Node& cart = *game->plate()->parent();
    // Later children are drawn on top, so this group covers the plate until the press moves the
    // plate to the last index.
    cart.add<Group>().name = "drawn_over_the_plate";
    host.touch(TouchPhase::Began, centre(*game->plateHit()));
    host.advance(20);
    EXPECT_EQ(cart.indexOf(*game->plate()), static_cast<int>(cart.numChildren()) - 1);
    host.touch(TouchPhase::Ended, centre(*game->plateHit()));
    host.advance(20);
}
