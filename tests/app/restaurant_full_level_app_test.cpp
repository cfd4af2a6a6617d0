/*
 * Plays one shipped level from the title screen to its result and then replays it badly, checking
 * coins, stars, level states, the saved record and the server uploads after each run. The fixture
 * prepares an online player and turns touches into short helpers: enterLevel6 walks the menus,
 * then cook and serve alternate once for each customer. cook leaves its plate in the app's dish
 * record and serve hands that plate over, so a serve without a cook before it has nothing to give.
 * Time moves only when the helpers advance the host, so each wait has to cover the scene change or
 * animation that follows a touch.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "menus/BonusMenu.h"
#include "menus/LevelSelection.h"
#include "menus/PauseMenu.h"
#include "menus/StageSelection.h"
#include "restaurant/Game.h"
#include "restaurant/LevelResult.h"
#include "support/AppOnTestHost.h"
#include "support/KitchenHands.h"

using namespace wok;

namespace {

// What the player puts on one plate, cooked on stage 1's open recipe.
struct Plate {
    // A default Plate is the plain dish with one egg, and a double egg is eggs = 2. Designated
    // initialisers must follow the order of these fields, so moving a field breaks the order table
    // in the test.
    int eggs = 1;
    // Must not be null: cook() reads its first character to decide whether there is a side dish.
    const char* side = "";  // a side dish into the wok, or ""
    bool friedEgg = false, cracker = false, pickle = false;
};

// The shipped stage 1 level 6 played from the title by touches only, on the
// test backend with the app's fixed seed.
struct FullLevel : ::testing::Test, wok::testing::AppOnTestHost {
    FullLevel() : AppOnTestHost(WOKAROO_RES_DIR) {}
    // Built from the base's host, which exists by then because bases are constructed before
    // members.
    wok::testing::KitchenHands hands{host};

    SceneManager& scenes() { return host.engine.scenes(); }
    // Dereferences the app, so it is usable only after launch() in SetUp.
    Game& game() { return *app->game(); }
    GameData& data() { return app->gameData(); }
    Cooking& kitchen() { return hands.kitchen(); }
    std::string overlayText(const std::string& name) {
        auto* t = scenes().overlay() ? dynamic_cast<Text*>(scenes().overlay()->view().find(name)) : nullptr;
        return t ? t->text() : "<none>";
    }
    // Taps the centre of the named node of `scene`.
    bool tapIn(Scene* scene, const std::string& name) {
        // The search stays inside the given scene, which matters because the title and the stage
        // map both have a node named "play". True means that the node was found and its centre
        // touched, not that anything reacted.
        Node* n = scene ? scene->view().find(name) : nullptr;
        if (!n) return false;
        host.tap(wok::testing::KitchenHands::centreOfNode(n));
        host.advance(50);
        return true;
    }
    // The value of `key` in the last records upload.
    std::string lastUploaded(const std::string& key) const {
        // Later matches overwrite earlier ones, so the result comes from the newest upload that
        // carries the key, even if a newer upload without it followed.
        std::string v = "<none>";
        for (const auto& r : http.requests()) {
            if (r.url != "http://backend.test/v1/records" || r.method != "POST") continue;
            const nlohmann::json body = nlohmann::json::parse(r.body);
            for (const auto& rec : body["Records"])
                if (rec["Key"] == key) v = rec["Value"].get<std::string>();
        }
        return v;
    }
    // One entry per records POST, oldest first, each with its keys in the order sent. The tests
    // compare that order exactly and also count the entries.
    std::vector<std::vector<std::string>> uploads() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& r : http.requests()) {
            if (r.url != "http://backend.test/v1/records" || r.method != "POST") continue;
            std::vector<std::string> keys;
            const nlohmann::json body = nlohmann::json::parse(r.body);
            for (const auto& rec : body["Records"]) keys.push_back(rec["Key"].get<std::string>());
            out.push_back(keys);
        }
        return out;
    }

    // Online (the start logs in), with levels 1 to 5 completed, level 6 open and pete bought.
    void SetUp() override {
        // The routes have to stand before launch(), since the start already logs in and talks to
        // the backend.
        http.route(
            {.url = "http://backend.test/v1/login", .body = R"({"PlayerId":"p1","SessionToken":"t1"})"});
        http.route(
            {.url = "http://backend.test/v1/records", .method = "POST", .body = R"({"DataVersion":2})"});
        http.route({.url = "http://backend.test/v1/records?keys=stage",
                    .method = "GET",
                    .body = R"({"DataVersion":0})"});
        launch();
        ASSERT_TRUE(app->gameStarted());
        ASSERT_EQ(scenes().currentName(), "MainMenu");
        // Pairs of level and state: 2 is completed, 1 is open. Level 6 gets no stars here, so its
        // first win must add all three to the achievement count.
        data().updateLocation({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 1}});
        for (int l = 1; l <= 5; ++l) data().updateStar(l, {1, 1, 1});
        data().updateIngredient("pete", 1);
        data().save();
    }

    // Title, stage map (closing the day's bonus), stage 1's panel, level list, level 6.
    void enterLevel6() {
        ASSERT_TRUE(tapIn(scenes().current(), "play"));
        host.advance(400);
        ASSERT_EQ(scenes().currentName(), StageSelection::kName);
        // The bonus overlay is closed only if it came up; left open, it would still lie over the
        // map when the stage is tapped.
        if (scenes().overlayName() == BonusMenu::kName) {
            ASSERT_TRUE(tapIn(scenes().overlay(), "close"));
            host.advance(500);
        }
        auto* map = scenes().get<StageSelection>(StageSelection::kName);
        const Point a = map->anchorOnScreen(1);
        host.tap(Point{a.x, a.y - 30});
        host.advance(50);
        ASSERT_TRUE(tapIn(map, "play"));
        host.advance(500);
        ASSERT_EQ(scenes().currentName(), "Game");
        ASSERT_EQ(scenes().overlayName(), LevelSelection::kName);
        ASSERT_TRUE(tapIn(scenes().overlay(), "level_6_face"));
        host.advance(600);
        ASSERT_EQ(app->vars().level, 6);
        ASSERT_EQ(app->vars().stage, 1);
        // The level's tip holds it until continue.
        ASSERT_TRUE(game().paused());
        ASSERT_TRUE(host.tap("popup_continue"));
        host.advance(100);
        ASSERT_FALSE(game().paused());
    }

    // From the cart to the kitchen, the plate cooked as `p` says, and back.
    void cook(const Plate& p) {
        // A failed ASSERT leaves only this helper, and the test body carries on with the next
        // call.
        ASSERT_TRUE(host.tap("cooking_area"));
        host.advance(600);
        ASSERT_EQ(scenes().currentName(), "Cooking");
        hands.toWok("oil");
        hands.stir(1);
        hands.toWok("spice");
        hands.toWok("chili");
        hands.stir(1);
        for (int i = 0; i < p.eggs; ++i) hands.toWok("egg");
        hands.stir(2);
        hands.toWok("rice");
        hands.stir(2);
        hands.toWok("leek");
        if (*p.side) hands.toWok(p.side);
        hands.stir(2);
        hands.toWok("soy");
        hands.stir(2);
        // The dish must be done before it goes to the plate, and the plate must be filled before
        // the wok is used again for a fried egg.
        ASSERT_TRUE(kitchen().dishDone());
        hands.dishToPlate();
        ASSERT_TRUE(kitchen().plated());
        if (p.friedEgg) {
            hands.toWok("oil");
            hands.stir(1);
            hands.toWok("egg");
            hands.stir(2);
            hands.dishToPlate();
        }
        if (p.cracker) hands.toPlate("cracker");
        if (p.pickle) hands.toPlate("pickle");
        const DishRecord& d = app->vars().dishRecord;
        EXPECT_EQ(d.base_order, "fried_rice");
        // The fried egg is counted apart: with eggs = 1 and friedEgg set, two eggs go into the
        // wok, yet n_egg stays 1.
        EXPECT_EQ(d.n_egg, p.eggs);
        EXPECT_EQ(d.n_chili, 1);
        EXPECT_EQ(d.use_dish, *p.side != 0);
        EXPECT_EQ(d.fried_egg, p.friedEgg);
        EXPECT_EQ(d.cracker, p.cracker);
        EXPECT_EQ(d.pickle, p.pickle);
        ASSERT_TRUE(host.tap("custom_view"));
        host.advance(300);
        ASSERT_EQ(scenes().currentName(), "Game");
    }

    // Drags the plate onto the customer who arrived n-th, once they order.
    void serve(int n) {
        Customer* c = nullptr;
        ASSERT_TRUE(host.advanceUntil(
            [&] {
                // Customers are matched by arrival number, not by slot, since a freed slot is
                // taken by a later arrival. The search stops at the first match, and c stays null
                // until that customer is ready.
                for (int i = 1; i <= Game::kSlots && !c; ++i)
                    if (Customer* s = game().slot(i); s && s->ready() && s->getICustom() == n) c = s;
                return c != nullptr;
            },
            60000))
            << "customer " << n << " never ordered";
        const Point from = wok::testing::KitchenHands::centreOfNode(game().plateHit());
        const Bounds b = c->figure()->contentBounds();
        // Drops at the middle of the figure's width, 20 units inside its yMax edge.
        host.drag(from, {(b.xMin + b.xMax) / 2, b.yMax - 20});
        host.advance(20);
        // Holds only when customers are served in arrival order from 1 with none skipped, because
        // the running count is compared with n.
        ASSERT_EQ(game().platesServed(), n) << "customer " << n << " was not served";
        // The handed-over plate leaves an empty record.
        const DishRecord& d = app->vars().dishRecord;
        EXPECT_TRUE(d.ingredients.empty() && d.base_order.empty() && !d.pickle && !d.cracker && !d.use_dish &&
                    d.n_egg == 0 && d.n_chili == 0);
    }
};

TEST_F(FullLevel, EveryOrderCookedToItsWishesEarnsThreeStarsAndAReplayThatFailsKeepsOnlyTheCoins) {
    enterLevel6();
    // Read after the menus, so whatever the way into the level changed is already included and
    // later checks measure the level alone.
    const int64_t coinsBefore = data().getCoin();
    const int64_t starsBefore = data().getAchievement("n_star_completed");

    // The five orders as the level file writes them, each pay + tip.
    const struct {
        Plate plate;
        double pay, tip;
    } orders[] = {
        {{.eggs = 2, .side = "pete", .cracker = true}, 9, 2},       // pete, double egg, cracker
        {{.cracker = true, .pickle = true}, 6, 1},                  // pickle and cracker
        {{.friedEgg = true, .cracker = true}, 8, 1},                // fried egg (2), cracker
        {{.pickle = true}, 6, 1},                                   // pickle
        {{.side = "pete", .cracker = true, .pickle = true}, 9, 2},  // pete, pickle, cracker
    };
    double pay = 0, tip = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("order " + std::to_string(i + 1));
        cook(orders[i].plate);
        serve(i + 1);
        pay += orders[i].pay;
        tip += orders[i].tip;
        EXPECT_EQ(game().payTotal(), pay);
        EXPECT_EQ(game().tipTotal(), tip);
    }
    // In the second between the level end and its result the top bar's menu does nothing.
    ASSERT_TRUE(host.advanceUntil([&] { return app->vars().is_game_over; }, 20000));
    // The tap itself must succeed; the empty overlay name then shows that no menu opened. The wait
    // is short so that the result has not come up yet.
    ASSERT_TRUE(host.tap("hud_menu"));
    host.advance(100);
    EXPECT_EQ(scenes().overlayName(), "");
    ASSERT_TRUE(host.advanceUntil([&] { return scenes().overlayName() == LevelResult::kName; }, 20000));
    host.advance(500);

    const ResultRecord& r = game().result();
    EXPECT_EQ(r.level, 6);
    EXPECT_EQ(r.stars, (std::array<int, 3>{1, 1, 1}));
    // 9 + 6 + 8 + 6 + 9 = 38 in pay and 2 + 1 + 1 + 1 + 2 = 7 in tips. With the bonus of 10 the
    // balance grows by 55.
    EXPECT_EQ(r.earn, 38);
    EXPECT_EQ(r.tip, 7);
    EXPECT_EQ(r.bonus, 10);
    EXPECT_EQ(r.served, 5);
    EXPECT_EQ(r.lost, 0);
    EXPECT_EQ(r.balance, coinsBefore + 45 + 10);
    EXPECT_EQ(data().getCoin(), coinsBefore + 55);
    EXPECT_EQ(data().getStar(6), (std::array<int, 3>{1, 1, 1}));
    // The list counts from 0, so index 5 is level 6 and index 6 is level 7.
    EXPECT_EQ(data().getLocation()[5], 2);
    EXPECT_EQ(data().getLocation()[6], 1) << "level 7 opens";
    EXPECT_EQ(data().getAchievement("n_star_completed"), starsBefore + 3);
    ASSERT_NE(store.stored("user"), nullptr);
    EXPECT_NE(store.stored("user")->dump().find("[2,2,2,2,2,2,1,0"), std::string::npos)
        << "saved at the level end";
    EXPECT_EQ(overlayText("result_level"), "LEVEL 6 COMPLETED");
    ASSERT_NE(host.find("result_shade"), nullptr);
    EXPECT_FALSE(host.find("result_shade")->visible)
        << "the level's dark layer stays hidden under the result";
    EXPECT_FALSE(game().plateDraggable());
    // The panel shows pay and tips as one sum, 38 + 7, while the record keeps them apart.
    EXPECT_EQ(overlayText("result_earn_num"), "45");
    EXPECT_EQ(overlayText("result_bonus_num"), "10");
    EXPECT_EQ(overlayText("result_total_num"), std::to_string(coinsBefore + 55));
    EXPECT_EQ(app->audio().lastSfx(), "completed");
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(uploads().empty());
    EXPECT_EQ(uploads().back(),
              (std::vector<std::string>{"stagelog", "star", "achievement", "badge", "coin"}));
    EXPECT_EQ(lastUploaded("coin"), std::to_string(coinsBefore + 55));
    // The first 20 characters cover two brackets and nine levels: six completed, level 7 open,
    // levels 8 and 9 still 0.
    EXPECT_EQ(lastUploaded("stagelog").substr(0, 20), "[[2,2,2,2,2,2,1,0,0,");
    const auto& log = app->appServices().debugLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "server data update"), log.end());

    // Replay: the first customer gets a plain plate (no pete, no second egg, no
    // cracker; 6 coins, under the first star's 30 % of 29), the rest go unserved.
    const auto locations = data().getLocation();
    const size_t sent = uploads().size();
    ASSERT_TRUE(tapIn(scenes().overlay(), "replay"));
    host.advance(500);
    EXPECT_EQ(scenes().overlayName(), "");
    EXPECT_EQ(app->vars().level, 6);
    // The count starts again from 0, which serve(1) below relies on.
    EXPECT_EQ(game().platesServed(), 0);
    ASSERT_TRUE(host.tap("popup_continue"));
    host.advance(100);
    // The top bar's menu, off since the level end, works again.
    ASSERT_TRUE(host.tap("hud_menu"));
    host.advance(500);
    ASSERT_EQ(scenes().overlayName(), PauseMenu::kName);
    ASSERT_TRUE(tapIn(scenes().overlay(), "resume"));
    host.advance(500);
    ASSERT_EQ(scenes().overlayName(), "");
    cook(Plate{});
    serve(1);
    // The long limit leaves time for the four unserved customers to arrive and lose patience.
    ASSERT_TRUE(host.advanceUntil([&] { return scenes().overlayName() == LevelResult::kName; }, 400000));
    host.advance(500);
    const ResultRecord& f = game().result();
    EXPECT_EQ(f.stars, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(f.earn, 6);
    EXPECT_EQ(f.tip, 0);
    EXPECT_EQ(f.bonus, 0);
    EXPECT_EQ(f.served, 1);
    EXPECT_EQ(f.lost, 4);
    EXPECT_EQ(f.balance, coinsBefore + 55 + 6);
    EXPECT_EQ(data().getCoin(), coinsBefore + 61) << "a failed level keeps its coins";
    // The replay's zero stars do not replace the better result, and the star achievement does not
    // move either.
    EXPECT_EQ(data().getStar(6), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(data().getLocation(), locations);
    EXPECT_EQ(data().getAchievement("n_star_completed"), starsBefore + 3);
    EXPECT_EQ(overlayText("result_level"), "LEVEL 6 FAILED");
    EXPECT_EQ(app->audio().lastSfx(), "failed");
    EXPECT_EQ(uploads().size(), sent + 1);
}

}  // namespace
