/*
 * Plays levels of the Game scene on the simulated host, with a recorder in place of the kitchen.
 * Many tests call play(), which writes a stage 2 level and runs game->init(); tutorial and tip
 * tests write a stage 1 file themselves and set vars.stage and vars.level before init. Simulated
 * time then moves through host.advance or advanceUntil, and the outcome is read from state(),
 * ordering(), the game's getters and kitchen.calls. Some tests build a local GameHost h for a
 * fresh scene, and the fixture's own game then stays idle.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/display/DrawList.h"
#include "restaurant_game_fixture.h"

using namespace wok;
using namespace wok::restaurant_test;
using nlohmann::json;

namespace {

struct GameFixture : ::testing::Test, GameHost {
    // Matches the whole string against the calls since the last clear. Before a test expects a
    // call to be absent, it must clear kitchen.calls if the same call was made earlier.
    bool saw(const std::string& call) const {
        return std::find(kitchen.calls.begin(), kitchen.calls.end(), call) != kitchen.calls.end();
    }
};

}  // namespace

TEST_F(GameFixture, InitStartsTheLevelWithSixPooledCustomersAndTheBar) {
    // Starts from leftovers of another run: init has to lift the pause and draw new characters by
    // itself.
    vars.is_pause = true;
    vars.char_ids.clear();
    play(plainLevel(7, 5, 1000, 300));
    EXPECT_FALSE(game->loadError());
    EXPECT_FALSE(vars.is_game_over);
    EXPECT_FALSE(vars.is_pause);
    EXPECT_EQ(vars.guide_step, GuideStep::none);
    EXPECT_EQ(game->customersLeft(), 7);
    EXPECT_EQ(game->customersInLevel(), 7);
    EXPECT_EQ(game->customers().size(), 6u);
    EXPECT_EQ(vars.char_ids.size(), 11u);
    // The first customer is taken from the pool at once, the other five wait in it by number.
    ASSERT_EQ(game->pool().size(), 5u);
    // Customer 1 is already out, so pool entry 0 is number 2 and entry 4 is number 6.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game->pool()[i]->getIdx(), i + 2);
    EXPECT_EQ(game->clock().arrivals(), 1);
    for (const char* c : {"resetServeGroup", "resetMiniMap", "newDish(default,,,)"}) EXPECT_TRUE(saw(c)) << c;
    ASSERT_TRUE(game->hud().group());
    EXPECT_TRUE(game->hud().group()->visible);
    host.advance(Hud2::kSlideMs + 20);
    EXPECT_EQ(game->hud().group()->y, game->hud().shownY());
    // Customers stand scaled by the layout scale.
    EXPECT_DOUBLE_EQ(game->customers().front()->group()->xScale, game->scale());
}

TEST_F(GameFixture, AMissingLevelBringsNoCustomers) {
    // The file parses but holds no level 1, which init reports through loadError instead of
    // starting the clock.
    res.put("dat/stage_2.json", "[]");
    vars.stage = 2;
    vars.level = 1;
    game->init();
    EXPECT_TRUE(game->loadError());
    host.advance(5000);
    EXPECT_EQ(game->clock().arrivals(), 0);
    EXPECT_EQ(state(), "slots[- - -] line[]");
}

TEST_F(GameFixture, ArrivalsWalkInAfterASecondThenOrderOrWait) {
    play(plainLevel(7, 5, 1000, 300));
    Customer* first = game->customers().front().get();
    const double startX = first->group()->x;
    EXPECT_LT(startX, host.engine.geometry().leftEdge());
    EXPECT_EQ(first->figure()->sequenceName(), "walk");
    host.advance(990);
    EXPECT_DOUBLE_EQ(first->group()->x, startX);  // the walk starts after 1000 ms
    // With a delay of 1000 ms the five customers are sent at 0, 1000, 2000, 3000 and 4000 ms,
    // which leaves the fifth enough time to reach its place by now. Three stand at the counter and
    // order, two wait in line.
    host.advance(7000);
    EXPECT_EQ(state(), "slots[1@1 2@2 3@3] line[4@4 5@5]");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ordering(i), i);
    for (const Customer* c : game->line()) {
        EXPECT_FALSE(c->ready());
        EXPECT_FALSE(c->barShown());
    }
    EXPECT_EQ(game->clock().arrivals(), 5);  // queque 5 holds the sixth back
    for (const char* c :
         {"addMiniOrder(fried_rice,1)", "addMiniOrder(fried_rice,2)", "addMiniOrder(fried_rice,3)"})
        EXPECT_TRUE(saw(c)) << c;
    EXPECT_EQ(game->slot(1)->group()->x, game->clock().getTargetPosByIDX(1));
}

// One case per row: queque 5 with two waiting; a customer who moved up and is
// lost in turn; the waiting line moves in the order customers reached it.
TEST_F(GameFixture, TheFirstWaitingCustomerMovesUpToTheFreedPlaceAndOrders) {
    play(plainLevel(7, 5, 1000, 300));
    host.advance(8000);
    ASSERT_EQ(state(), "slots[1@1 2@2 3@3] line[4@4 5@5]");

    // Customer 2 leaves, 4 moves from place 4 to counter place 2, and the sixth customer is sent
    // to the empty place 4. The line then reads 5@5 6@4: it is sorted by who reached it first, not
    // by place.
    lose(2);
    ASSERT_TRUE(host.advanceUntil([&] { return ordering(2) == 4; }, 10000));
    EXPECT_EQ(game->slot(2)->group()->x, game->clock().getTargetPosByIDX(2));
    // The freed waiting place went to the sixth customer, who joined the line after 5.
    host.advance(4000);
    EXPECT_EQ(state(), "slots[1@1 4@2 3@3] line[5@5 6@4]");

    // Now 5 heads the line and moves up, although 6 stands at the lower place number. Customer 7
    // takes over place 5.
    lose(2);  // the customer who moved up
    ASSERT_TRUE(host.advanceUntil([&] { return ordering(2) == 5; }, 10000));
    EXPECT_TRUE(game->clock().taken(2));
    host.advance(4000);
    EXPECT_EQ(state(), "slots[1@1 5@2 3@3] line[6@4 7@5]");
    // Seven in the level less the two lost; moving up does not change the count.
    EXPECT_EQ(game->customersLeft(), 5);
}

// A customer sent to a waiting place while the counter was full arrives after
// a counter customer has gone.
TEST_F(GameFixture, ALateWaitingArrivalMovesUpOnlyWhenNobodyElseWillCome) {
    struct Case {
        int customers;
        const char* after;  // once the late customer has arrived and the clock has had its turn
    };
    const Case cases[] = {
        {4, "slots[4@1 2@2 3@3] line[]"},     // every customer sent: it moves up at once
        {5, "slots[5@1 2@2 3@3] line[4@4]"},  // more to come: it waits, the next one takes the place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customers);
        // A fresh scene for each row, so that no customer or timer of the first row reaches into
        // the second.
        GameHost h;
        // The scene has already run for a moment when the level starts, so times are counted from
        // t0. Subtracting now() from each target keeps the separate advances from adding up an
        // error.
        const double t0 = h.host.engine.now();
        h.play(plainLevel(c.customers, 4, 8000, 300));
        // The fourth is sent at 24000 ms; customer 1 is gone 300 ms later, before the fourth arrives.
        const double endAt = 24000 + 300 - Customer::kEndWaitMs - h.walkOffMs(1);
        h.host.advance(t0 + endAt - h.host.engine.now());
        ASSERT_EQ(h.state(), "slots[1@1 2@2 3@3] line[]");
        h.lose(1);
        h.host.advance(t0 + 24400 - h.host.engine.now());
        // The narrow window the test is about: the fourth is on its way to a waiting place while
        // counter place 1 is already free.
        ASSERT_EQ(h.game->clock().arrivals(), 4);
        EXPECT_EQ(h.game->slot(1), nullptr);
        h.host.advance(12000);
        EXPECT_EQ(h.state(), c.after);
        EXPECT_EQ(h.ordering(1), c.customers == 4 ? 4 : 5);
    }
}

TEST_F(GameFixture, EveryOrderEndLowersTheCountAfterItsWaitAndTheLastEndsTheLevelOnce) {
    play(plainLevel(3, 3, 1000, 300));
    host.advance(6000);
    ASSERT_EQ(state(), "slots[1@1 2@2 3@3] line[]");
    lose(1);
    // The count drops when the 2000 ms wait ends, not when the order does: 1990 ms is just before
    // it, 20 ms more is past it.
    host.advance(1990);
    EXPECT_EQ(game->customersLeft(), 3);
    host.advance(20);
    EXPECT_EQ(game->customersLeft(), 2);
    // A served customer walks off once its 6 coins have flown, while its 2000 ms wait runs.
    Customer* second = game->slot(2);
    // Pay 5 and tip 1 make the 6 coins. The last two flags say served and no walk-off yet, so the
    // walk has to start from the coins.
    game->moveQueque(2, 2, 2, 5, 1, false, false);
    // Ends in the same instant as the served order, so both waits run out together and the level
    // end is reached with two customers at once.
    lose(3);
    host.advance(100);
    EXPECT_EQ(second->group()->x, game->clock().getTargetPosByIDX(2));
    EXPECT_EQ(second->figure()->sequenceName(), "angry");  // not a perfect plate
    host.advance(6 * Coins::kFlyMs + 100);
    EXPECT_GT(second->group()->x, game->clock().getTargetPosByIDX(2));
    EXPECT_EQ(second->figure()->sequenceName(), "walk");
    EXPECT_EQ(game->customerLayer()->indexOf(*second->group()), 0);  // behind the others
    // Brings the time since both order ends to 1990 ms. The amount stays positive only while 6 x
    // kFlyMs is below 1790, so a much longer coin flight needs new numbers here.
    host.advance(1990 - 100 - 6 * Coins::kFlyMs - 100);
    EXPECT_EQ(game->customersLeft(), 2);
    host.advance(20);
    EXPECT_EQ(game->customersLeft(), 0);
    EXPECT_TRUE(vars.is_game_over);
    EXPECT_EQ(game->levelEnds(), 1);
    // Leaves time for a second level end to show up and for the last customers to walk off and
    // return to the pool.
    host.advance(10000);
    EXPECT_EQ(game->levelEnds(), 1);
    EXPECT_EQ(state(), "slots[- - -] line[]");
    EXPECT_EQ(game->pool().size(), 6u);
}

TEST_F(GameFixture, AnOrderEndForAnEmptySlotOrOneOutsideTheCounterDoesNothing) {
    play(plainLevel(3, 3, 1000, 300));
    host.advance(300);
    // Slots 0 and 4 lie outside the counter. Slot 1 is still empty, because at 300 ms the first
    // customer has not begun to walk.
    for (int slot : {0, 1, 4}) game->moveQueque(1, slot, 1, 0, 0, true, true);
    // Longer than the 2000 ms wait, so an order end that had been accepted would have lowered the
    // count by now.
    host.advance(3000);
    EXPECT_EQ(game->customersLeft(), 3);
}

TEST_F(GameFixture, PauseHoldsWalksClockAndPatienceUntilResume) {
    play(plainLevel(5, 5, 1000, 10));
    host.advance(1500);  // customer 1 is walking in
    Customer* first = game->customers().front().get();
    const double x = first->group()->x;
    game->pause();
    // Pausing twice must not nest: the single resume below has to be enough.
    game->pause();
    EXPECT_TRUE(vars.is_pause);
    EXPECT_TRUE(game->paused());
    host.advance(20000);
    EXPECT_DOUBLE_EQ(first->group()->x, x);
    EXPECT_EQ(game->clock().arrivals(), 2);  // the second came at 1000 ms, none since
    game->resume();
    EXPECT_FALSE(vars.is_pause);
    EXPECT_FALSE(game->paused());
    ASSERT_TRUE(host.advanceUntil([&] { return ordering(1) == 1; }, 5000));
    // Its patience (10 s) runs only while the level runs.
    host.advance(5000);
    game->pause();
    host.advance(20000);
    EXPECT_EQ(ordering(1), 1);
    EXPECT_EQ(game->customersLeft(), 5);
    game->resume();
    // More than 13 s of running time have now passed since the order began. The order has 10 s, at
    // most 11 with a character's factor, before patience_const is added. If the two pauses of 20 s
    // counted, it would have ended before the check above.
    host.advance(8000);
    EXPECT_NE(ordering(1), 1);
}

TEST_F(GameFixture, CancelStopsEverythingAndALaterInitStartsAfresh) {
    play(plainLevel(5, 5, 1000, 300));
    host.advance(4000);
    game->cancel();
    EXPECT_TRUE(saw("stopTimer"));
    EXPECT_TRUE(game->customers().empty());
    EXPECT_EQ(game->customerLayer()->numChildren(), 0u);
    host.advance(10000);
    EXPECT_EQ(game->clock().arrivals(), 5);
    // Without a running level pause must leave vars.is_pause alone, or the flag would stay set
    // with nothing to resume.
    game->pause();  // a cancelled level stays put
    EXPECT_FALSE(vars.is_pause);
    // cancel removed the customers, so init has to build all six again and restart the arrival
    // count at 1.
    play(plainLevel(5, 5, 1000, 300));
    EXPECT_EQ(game->customers().size(), 6u);
    EXPECT_EQ(game->customerLayer()->numChildren(), 6u);
    EXPECT_EQ(game->clock().arrivals(), 1);
}

TEST_F(GameFixture, NoGoalCardNoConfirmationAndALevelThatGoesOnWithoutItsBar) {
    play(plainLevel(2, 2, 1000, 300));
    ASSERT_TRUE(host.advanceUntil([&] { return ordering(1) == 1; }, 5000));
    const std::string before = state();
    const size_t layers = game->view().numChildren();
    // done counts the callback. It has to run inside showGoal itself, as no time is advanced
    // before the check, and an empty callback has to be accepted too.
    int done = 0;
    game->showGoal([&] { ++done; });
    EXPECT_EQ(done, 1) << "at once, without a frame";
    game->showGoal({});
    game->resetConfirm();
    EXPECT_EQ(game->view().numChildren(), layers);
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(game->paused());

    // Takes the bar away in the middle of a level. The two serves below must still count and end
    // the level with hud().group() being null.
    game->resetHud();
    EXPECT_EQ(host.find("hud2"), nullptr);
    EXPECT_EQ(game->hud().group(), nullptr);
    // Serves and the level end find no bar and go on.
    game->moveQueque(1, 1, 1, 10, 0, false, false);
    ASSERT_TRUE(host.advanceUntil([&] { return ordering(2) == 2; }, 5000));
    game->moveQueque(2, 2, 2, 10, 0, false, false);
    EXPECT_TRUE(host.advanceUntil([&] { return vars.is_game_over; }, 5000));
    EXPECT_EQ(game->platesServed(), 2);
}

TEST_F(GameFixture, TheCartTapEntersTheKitchenOnRelease) {
    play(plainLevel(3, 3, 1000, 300));
    host.advance(200);
    Node* area = game->cookingArea();
    ASSERT_NE(area, nullptr);
    const Bounds b = area->contentBounds();
    const Point at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    // The press alone must not enter the kitchen; the call comes with the release.
    host.touch(TouchPhase::Began, at);
    host.advance(20);
    EXPECT_FALSE(saw("changeView(false)"));
    // Any release counts, also far from the press.
    host.touch(TouchPhase::Ended, {at.x + 200, at.y - 100});
    host.advance(20);
    EXPECT_TRUE(saw("changeView(false)"));
    EXPECT_EQ(am.lastSfx(), "tap");

    // Cleared because the tap above already recorded changeView(false), which saw() would find
    // again.
    kitchen.calls.clear();
    vars.is_game_over = true;
    host.tap(at);
    host.advance(20);
    EXPECT_FALSE(saw("changeView(false)"));
}

// Most of the wok on the stove lies left of the cooking area; the tutorial
// lights up the stove and the cook and points there.
TEST(GameTutorial, StepFiveDemonstratesTheServeOnceFromThePlateToSlotOne) {
    const struct {
        const char* name;
        GuideStep step;
        bool customerAtSlot1, demo;
    } rows[] = {
        {"step 5 with a customer at slot 1", GuideStep::serve, true, true},
        {"step 5 with slot 1 empty", GuideStep::serve, false, false},
        {"step 4", GuideStep::garnish, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new host per row, so a demonstration already given in one row cannot suppress the one
        // in the next.
        GameHost h;
        h.play(plainLevel(3, 3, 1000, 300));
        if (r.customerAtSlot1) {
            ASSERT_TRUE(h.host.advanceUntil([&] { return h.ordering(1) == 1; }, 5000));
        }
        // Step and dish are set by hand: a stage 2 level starts with no tutorial step, and the
        // recording kitchen cooks nothing that could be served.
        h.vars.guide_step = r.step;
        h.vars.dishRecord.base_order = "fried_rice";
        h.game->serving(true);
        EXPECT_EQ(h.hand.onShow(), r.demo);
        if (!r.demo) continue;
        // From the plate to the customer in 1000 ms.
        Sprite* finger = h.hand.hand();
        ASSERT_NE(finger, nullptr);
        EXPECT_DOUBLE_EQ(finger->x, h.game->plate()->x);
        h.host.advance(1000);
        EXPECT_NEAR(finger->x, h.game->slot(1)->group()->x, 1e-6);
        // Once a level: the next plate drawn shows none.
        h.hand.free();
        h.game->serving(true);
        EXPECT_FALSE(h.hand.onShow());
    }
}

TEST_F(GameFixture, TheStoveAndTheCookTakeTheCartTapOutsideTheCookingArea) {
    play(plainLevel(3, 3, 1000, 300));
    host.advance(200);
    const Bounds area = game->cookingArea()->contentBounds();
    for (const char* name : {"stove", "cook"}) {
        SCOPED_TRACE(name);
        const Bounds b = host.find(name)->contentBounds();
        // A quarter of the way in from the left side. The assertion below makes sure this point
        // lies outside the cooking area, so the stove or the cook itself has to take the tap.
        const Point at{b.xMin + 0.25 * b.width(), (b.yMin + b.yMax) / 2};
        ASSERT_LT(at.x, area.xMin);
        // Cleared on each pass, or the stove's entry would satisfy the check for the cook.
        kitchen.calls.clear();
        host.tap(at);
        host.advance(20);
        EXPECT_TRUE(saw("changeView(false)"));
    }
    kitchen.calls.clear();
    vars.is_game_over = true;
    host.tap("stove");
    host.advance(20);
    EXPECT_FALSE(saw("changeView(false)"));
}

TEST_F(GameFixture, TutorialStepOneEndsWithATapOnTheLitStove) {
    // Written and started by hand, since play() always uses stage 2, where this step does not run.
    GameHost h;
    h.res.put("dat/stage_1.json", json::array({plainLevel(3, 1, 1000, 300)}).dump());
    h.vars.stage = 1;
    h.vars.level = 1;
    h.game->init();
    ASSERT_TRUE(h.host.advanceUntil([&] { return h.game->guideShadeShown(); }, 6000));
    // The shade dims the top bar too; the lit stove, the popup and the hand stand in front of it.
    Node& v = h.game->view();
    // A higher child index is drawn later and so lies further in front. The expected order from
    // back to front is hud_layer, guide_shade, stove_layer, popup_layer and, as the last child,
    // guide_anim.
    auto at = [&](const char* name) { return v.indexOf(*h.host.find(name)); };
    EXPECT_LT(at("hud_layer"), at("guide_shade"));
    EXPECT_LT(at("guide_shade"), at("stove_layer"));
    EXPECT_LT(at("stove_layer"), at("popup_layer"));
    EXPECT_EQ(at("guide_anim"), int(v.numChildren()) - 1);
    const Bounds b = h.host.find("stove")->contentBounds();
    h.host.tap(Point{b.xMin + 0.3 * b.width(), b.yMin + 0.4 * b.height()});
    h.host.advance(20);
    EXPECT_EQ(h.vars.guide_step, GuideStep::pourOil);
    EXPECT_FALSE(h.game->paused());
    EXPECT_FALSE(h.game->guideShadeShown());
    EXPECT_LT(at("stove_layer"), at("hud_layer"));  // back under the top bar
}

TEST_F(GameFixture, AReplayDuringTutorialStepOneTakesItsDarkLayerAway) {
    GameHost h;
    h.res.put("dat/stage_1.json", json::array({plainLevel(3, 1, 1000, 300)}).dump());
    h.vars.stage = 1;
    h.vars.level = 1;
    h.game->init();
    ASSERT_TRUE(h.host.advanceUntil([&] { return h.game->guideShadeShown(); }, 6000));
    // Starts the level again while the shade is up and the level is held. The node has to be gone,
    // not just hidden, or it would lie over the new run.
    h.game->init();
    EXPECT_FALSE(h.game->guideShadeShown());
    EXPECT_EQ(h.host.find("guide_shade"), nullptr);
}

TEST_F(GameFixture, InitSetsTheTutorialStepByStageAndLevel) {
    // The step survives only in level 2 of stage 1: garnish stays garnish there, while level 3 and
    // stage 2 clear whatever step was left. Level 1 starts at firstOrder even from none.
    struct Case {
        int stage, level;
        GuideStep before, after;
    };
    const Case cases[] = {
        {1, 1, GuideStep::none, GuideStep::firstOrder},  // the tutorial starts
        {1, 2, GuideStep::garnish, GuideStep::garnish},  // it carries over into level 2
        {1, 3, GuideStep::garnish, GuideStep::none},
        {2, 1, GuideStep::plateDish, GuideStep::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + "-" + std::to_string(c.level));
        // Three levels per file, because level counts from 1 and the third row asks for level 3.
        res.put("dat/stage_" + std::to_string(c.stage) + ".json",
                json::array(
                    {plainLevel(3, 3, 1000, 300), plainLevel(3, 3, 1000, 300), plainLevel(3, 3, 1000, 300)})
                    .dump());
        vars.stage = c.stage;
        vars.level = c.level;
        vars.guide_step = c.before;
        game->init();
        EXPECT_EQ(vars.guide_step, c.after);
    }
}

TEST_F(GameFixture, GuidedCooksThenTheOpenRecipe) {
    struct Case {
        const char* repeat;
        const char* egg;
        bool ownPete;
        std::vector<std::string> dishes;  // the first four dishes of the level
    };
    // With repeat 2 the first two dishes are guided and the rest are open. If pete is not owned,
    // the dish stays guided but its name is left empty.
    const Case cases[] = {
        {"2",
         "true",
         true,
         {"newDish(fried_rice,egg,pete,guided)", "newDish(fried_rice,egg,pete,guided)", "newDish(default,,,)",
          "newDish(default,,,)"}},
        {"2",
         "true",
         false,
         {"newDish(fried_rice,egg,,guided)", "newDish(fried_rice,egg,,guided)", "newDish(default,,,)",
          "newDish(default,,,)"}},
        // repeat 0: every dish guided, none with its fried egg.
        {"0",
         "true",
         true,
         {"newDish(fried_rice,,pete,guided)", "newDish(fried_rice,,pete,guided)",
          "newDish(fried_rice,,pete,guided)", "newDish(fried_rice,,pete,guided)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("repeat ") + c.repeat + (c.ownPete ? " pete owned" : ""));
        data.updateIngredient("pete", c.ownPete ? 1 : 0);
        json lvl = plainLevel(3, 3, 1000, 300);
        lvl["guide"] = {{"show", "true"},
                        {"repeat", c.repeat},
                        {"fried_egg", c.egg},
                        {"base", "fried_rice"},
                        {"dish", "pete"}};
        kitchen.calls.clear();
        play(lvl);
        // init asks for the first dish and each newCook for one more, which makes the four that
        // are compared.
        for (int i = 0; i < 3; ++i) game->newCook();
        std::vector<std::string> dishes;
        // Keeps only entries that begin with newDish; init also records calls such as
        // resetMiniMap.
        for (const auto& call : kitchen.calls)
            if (call.rfind("newDish", 0) == 0) dishes.push_back(call);
        EXPECT_EQ(dishes, c.dishes);
        EXPECT_TRUE(vars.cook_hint);
    }
}

TEST_F(GameFixture, EachLevelDrawsTheElevenCharactersAnew) {
    play(plainLevel(3, 3, 1000, 300));
    // Sorts a copy and compares it with 1 to 11, so the test holds for any drawn order and fails
    // on a missing or repeated character.
    std::vector<int> ids = vars.char_ids;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(game->hud().getNStar(), 0);
}

TEST_F(GameFixture, AStageOneTipPausesTheLevelUntilContinue) {
    res.put("dat/stage_1.json",
            json::array({plainLevel(3, 3, 1000, 300), plainLevel(3, 3, 1000, 300)}).dump());
    vars.stage = 1;
    vars.level = 2;
    game->init();
    host.advance(500);
    EXPECT_TRUE(game->paused());
    auto* msg = dynamic_cast<Text*>(host.find("popup_message"));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->text(),
              "Some customers like spicy food, but some don't. Pay attention to the customers' orders.");
    // The arrival clock has to stand still behind the popup: with a delay of 1000 ms these 5000 ms
    // would otherwise bring in the other two customers.
    host.advance(5000);
    EXPECT_EQ(game->clock().arrivals(), 1);
    ASSERT_TRUE(host.tap("popup_continue"));
    host.advance(500);
    EXPECT_FALSE(game->paused());
    EXPECT_FALSE(vars.is_pause);
    // With the level running again the remaining two are sent, which makes all three.
    host.advance(5000);
    EXPECT_EQ(game->clock().arrivals(), 3);
}

// The result lifts the top bar over its shade; the next level's tip must still
// stand over the top bar, not under its star bar and counters.
TEST_F(GameFixture, AfterAResultTheReplayedLevelsTipStandsOverTheTopBar) {
    res.put("dat/stage_1.json",
            json::array({plainLevel(3, 3, 1000, 300), plainLevel(3, 3, 1000, 300)}).dump());
    vars.stage = 1;
    vars.level = 2;
    // The second pass is the one that matters: it begins after showResult has changed the layers
    // at the end of the first.
    for (int run : {1, 2}) {
        SCOPED_TRACE(run == 1 ? "first play" : "replay after a result");
        game->init();
        host.advance(500);
        Node* hud = host.find("hud_layer");
        Node* panel = host.find("popup_panel");
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(panel, nullptr);
        DrawList dl;
        buildDrawList(host.engine.stage(), dl);
        int lastHud = -1, firstPanel = -1;
        // Draw commands run from back to front. If the first command of the panel comes after the
        // last one of the top bar, the whole panel lies over the whole bar. The panel node is
        // compared as well, since it can draw something itself.
        for (int i = 0; i < static_cast<int>(dl.cmds.size()); ++i) {
            const Node* n = dl.cmds[i].node;
            if (hud->isAncestorOf(*n)) lastHud = i;
            if (firstPanel < 0 && (n == panel || panel->isAncestorOf(*n))) firstPanel = i;
        }
        ASSERT_GE(firstPanel, 0);
        EXPECT_GT(firstPanel, lastHud);
        ASSERT_TRUE(host.tap("popup_continue"));
        host.advance(100);
        // Shows the result long enough to settle and closes it again, so the next init starts from
        // the state a replay would find.
        game->showResult(true);
        host.advance(600);
        game->showResult(false);
    }
}

TEST_F(GameFixture, TutorialStepOnePointsAtTheStoveUntilTheCartTap) {
    for (bool tapEarly : {false, true}) {
        SCOPED_TRACE(tapEarly ? "tap before the hand shows" : "tap on the hand");
        GameHost h;
        h.res.put("dat/stage_1.json", json::array({plainLevel(3, 1, 1000, 300)}).dump());
        h.vars.stage = 1;
        h.vars.level = 1;
        h.game->init();
        ASSERT_EQ(h.vars.guide_step, GuideStep::firstOrder);
        ASSERT_TRUE(h.host.advanceUntil([&] { return h.ordering(1) == 1; }, 5000));
        Node* area = h.game->cookingArea();
        const Bounds b = area->contentBounds();
        const Point at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        if (tapEarly) {
            // 500 ms is before the hand is due. The tap must also drop the pending hand, or shade
            // and pause would still arrive during the 1000 ms that follow.
            h.host.advance(500);
            h.host.tap(at);
            h.host.advance(1000);
            EXPECT_EQ(h.vars.guide_step, GuideStep::pourOil);
            EXPECT_FALSE(h.game->guideShadeShown());
            EXPECT_FALSE(h.game->paused());
            continue;
        }
        // The hand comes 1000 ms after the customer starts to order: 990 is still too early, 1020
        // is past it.
        h.host.advance(990);
        EXPECT_FALSE(h.game->guideShadeShown());
        h.host.advance(30);
        EXPECT_TRUE(h.game->guideShadeShown());
        EXPECT_TRUE(h.game->paused());
        EXPECT_TRUE(h.game->guideAnim().onShow());
        h.host.advance(10000);
        EXPECT_TRUE(h.game->paused());  // until the tap
        h.host.tap(at);
        h.host.advance(20);
        EXPECT_EQ(h.vars.guide_step, GuideStep::pourOil);
        EXPECT_FALSE(h.game->paused());
        EXPECT_FALSE(h.game->guideShadeShown());
        EXPECT_FALSE(h.game->guideAnim().onShow());
        // Searches the calls of h directly, because saw() looks at the kitchen of the fixture's
        // own host.
        EXPECT_TRUE(std::find(h.kitchen.calls.begin(), h.kitchen.calls.end(), "changeView(false)") !=
                    h.kitchen.calls.end());
    }
}

TEST_F(GameFixture, FreeCookGoesStraightToTheKitchenWithoutCustomers) {
    // An empty scene stands in for Cooking, so the switch has a target to go to.
    host.engine.scenes().registerScene("Cooking", [] { return std::make_unique<Scene>(); });
    vars.is_freecook = true;
    vars.is_game_over = true;
    game->init();
    host.advance(5000);
    EXPECT_FALSE(vars.is_game_over);
    EXPECT_EQ(host.engine.scenes().currentName(), "Cooking");
    // Compares the complete list, so the order counts: the kitchen is reset and given its dish
    // before the view changes. A further call, for instance a mini order from a customer, would
    // fail the test.
    EXPECT_EQ(kitchen.calls, (std::vector<std::string>{"resetServeGroup", "resetMiniMap",
                                                       "newDish(default,,,)", "changeView(true)"}));
    EXPECT_EQ(game->clock().arrivals(), 0);
    EXPECT_TRUE(game->customers().empty());
}
