#include <gtest/gtest.h>

#include "app/kitchen_app_fixture.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

// Records the dishes the stand-in asks for.
struct RecordingKitchen final : KitchenPort {
    struct Dish {
        std::string base;
        bool friedEgg;
        std::string dish;
        bool guided;
        // Lets EXPECT_EQ compare whole lists of dishes.
        bool operator==(const Dish&) const = default;
    };
    std::vector<Dish> dishes;
    // Holds calls in the order made. Only the view change and two of the resets are noted, so a
    // test comparing the full list does not see the empty overrides below.
    std::vector<std::string> calls;
    void newDish(const std::string& base, bool egg, const std::string& dish, bool guided) override {
        dishes.push_back({base, egg, dish, guided});
    }
    void changeView(bool served) override {
        calls.push_back(served ? "changeView(true)" : "changeView(false)");
    }
    void addMiniOrder(const OrderRecord&, int, bool) override {}
    void updateBar(int, double) override {}
    void delMiniOrder() override {}
    void resetMiniMap() override { calls.push_back("resetMiniMap"); }
    void resetServeGroup() override { calls.push_back("resetServeGroup"); }
    void resetDragObject() override {}
    void removeEffect() override {}
    void stopTimer() override {}
    void pauseTimer() override {}
    void resumeTimer() override {}
    void challengeNextCook(bool) override {}
    double challengeCompleted() override { return 0; }
};

struct StandIn : KitchenApp {
    RecordingKitchen kitchen;
    wok::testing::RestaurantStandIn& r() { return restaurant(); }
    void SetUp() override {
        launch();
        r().attach(&kitchen);
    }
};

TEST_F(StandIn, ResetServeClearsExactlyThePlate) {
    // A reference to the app's own record, so the changes made by resetServe() show through it.
    DishRecord& d = app->vars().dishRecord;
    // Fields start away from their empty values; otherwise one that was kept could not be told
    // from one that was cleared.
    d = DishRecord{.base_order = "fried_rice",
                   .dish = "ayam",
                   .ingredients = {"oil"},
                   .n_egg = 2,
                   .n_chili = 1,
                   .use_dish = true,
                   .double_dish = true,
                   .cracker = true,
                   .pickle = true,
                   .fried_egg = true,
                   .is_egg_fried = true};
    r().resetServe();
    EXPECT_EQ(d.base_order, "");
    EXPECT_TRUE(d.ingredients.empty());
    EXPECT_EQ(d.n_egg, 0);
    EXPECT_EQ(d.n_chili, 0);
    EXPECT_FALSE(d.use_dish);
    EXPECT_FALSE(d.cracker);
    EXPECT_FALSE(d.pickle);
    // left to the serve and the next dish
    EXPECT_EQ(d.dish, "ayam");
    EXPECT_TRUE(d.double_dish);
    EXPECT_TRUE(d.fried_egg);
    EXPECT_TRUE(d.is_egg_fried);
}

TEST_F(StandIn, LevelStartSetsTheTutorialStep) {
    struct Case {
        int stage, level;
        GuideStep before, after;
    };
    // Level 1-1 must move the step from none to firstOrder, 1-2 must end on hint, and 1-3 and both
    // stage 2 levels must drop a leftover step to none.
    for (const Case c :
         {Case{1, 1, GuideStep::none, GuideStep::firstOrder}, Case{1, 2, GuideStep::hint, GuideStep::hint},
          Case{1, 3, GuideStep::hint, GuideStep::none}, Case{2, 1, GuideStep::plateDish, GuideStep::none},
          Case{2, 2, GuideStep::plateDish, GuideStep::none}}) {
        SCOPED_TRACE(std::to_string(c.stage) + "-" + std::to_string(c.level));
        // The variables outlive each round, so all that the case depends on is set again before
        // init().
        app->vars().guide_step = c.before;
        app->vars().is_freecook = false;
        app->vars().stage = c.stage;
        app->vars().level = c.level;
        app->vars().dishRecord.base_order = "fried_rice";
        r().init(GuideRecord{});
        EXPECT_EQ(app->vars().guide_step, c.after);
        EXPECT_EQ(app->vars().dishRecord.base_order, "");  // the plate was emptied
    }
    // The list has grown over all five starts; only its first entry is checked.
    EXPECT_EQ(kitchen.calls.front(), "resetServeGroup");
}

TEST_F(StandIn, GuidedCooksThenTheOpenRecipe) {
    app->vars().stage = 2;
    app->vars().level = 3;
    // With this ingredient at 0, the guided dishes below are expected with an empty dish name
    // although the guide names "ayam".
    app->gameData().updateIngredient("ayam", 0);
    r().init(GuideRecord{.show = true, .repeat = 2, .fried_egg = true, .base = "mie_tektek", .dish = "ayam"});
    EXPECT_TRUE(app->vars().cook_hint);
    // Two calls lead to three dishes because init() already asks for the first. With repeat at 2,
    // the first two are guided and the third is the open "default" recipe.
    r().newCook();
    r().newCook();
    using D = RecordingKitchen::Dish;
    EXPECT_EQ(kitchen.dishes, (std::vector<D>{{"mie_tektek", true, "", true},
                                              {"mie_tektek", true, "", true},
                                              {"default", false, "", false}}));
}

TEST_F(StandIn, FreeCookGoesStraightToTheKitchen) {
    app->vars().is_freecook = true;
    r().init();
    host.advance(100);
    EXPECT_EQ(scene(), "Cooking");
    // The whole list is compared, so both the order and the absence of further recorded calls
    // matter.
    EXPECT_EQ(kitchen.calls,
              (std::vector<std::string>{"resetServeGroup", "resetMiniMap", "changeView(true)"}));
    EXPECT_EQ(kitchen.dishes.front().base, "default");
    EXPECT_FALSE(app->vars().is_game_over);
}

// Two rounds of serving() and cartTap() must record exactly two view changes, their flags in the
// order given to serving().
TEST_F(StandIn, CartTapHandsOverAPlateBroughtBackReady) {
    r().serving(true);
    r().cartTap();
    r().serving(false);
    r().cartTap();
    EXPECT_EQ(kitchen.calls, (std::vector<std::string>{"changeView(true)", "changeView(false)"}));
}

}  // namespace
