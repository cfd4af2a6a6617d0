#include <gtest/gtest.h>

#include "app/kitchen_app_fixture.h"
#include "core/AppState.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

struct Modes : KitchenApp {
    Cooking* k = nullptr;

    int played(const std::string& id) {
        int n = 0;
        for (const auto& e : audio.trace())
            if (e.op == "play" && e.detail.find("/" + id + ".") != std::string::npos) ++n;
        return n;
    }
    int calls(const std::string& name) {
        const auto& c = app->restaurant().calls;
        return int(std::count(c.begin(), c.end(), name));
    }
    bool shown(const std::string& name) {
        Node* n = host.find(name);
        return n && n->isShown();
    }
    // A challenge run entered as the restaurant starts one, `stage` played last.
    void challenge(int stage = 2) {
        launch();
        app->vars().stage = stage;
        app->vars().is_challenge = true;
        app->vars().is_freecook = false;
        app->restaurant().init();
        host.advance(400);
        k = &kitchen();
    }
    void freeCook() {
        launch();
        ASSERT_TRUE(host.tap("free_cook"));
        host.advance(400);
        k = &kitchen();
    }
    // The open recipe with rice, up to the dish lying on the plate.
    void openDishPlated() {
        for (const char* id : {"oil"}) toWok(id);
        stir(1);
        toWok("chili");  // the spice lies under the challenge's menu button
        stir(1);
        toWok("egg");
        stir(2);
        toWok("rice");
        stir(2);
        toWok("leek");
        stir(2);
        toWok("soy");
        stir(2);
        ASSERT_TRUE(k->dishDone()) << k->recipe().getIDX() << " " << dish().ingredients.size();
        dishToPlate();
        ASSERT_TRUE(k->plated());
    }
};

TEST_F(Modes, ChallengeEntryAsksReadyAndGoStartsTheStopwatchFromZero) {
    challenge();
    ASSERT_TRUE(shown("popup_go"));
    EXPECT_FALSE(k->hud().running());
    host.advance(3000);
    ASSERT_TRUE(host.tap("popup_go"));
    host.advance(1500);
    EXPECT_TRUE(k->hud().running());
    EXPECT_NEAR(k->hud().elapsed(), 1500, 40);
    EXPECT_FALSE(shown("popup_go"));
}

TEST_F(Modes, ChallengeExitGoesToTheStageMap) {
    challenge();
    ASSERT_TRUE(host.tap("popup_exit"));
    host.advance(600);
    EXPECT_EQ(scene(), "StageSelection");
    EXPECT_FALSE(k->hud().running());
}

TEST_F(Modes, ChallengeDishesCookTheRiceRecipeWhateverStageWasLast) {
    struct Case {
        const char* card;  // "" for none
        std::vector<std::string> base;
    };
    for (const Case& c : {Case{"", {"rice"}}, Case{"fried_rice", {"rice"}}, Case{"mie_tektek", {"water", "noodle"}}}) {
        SCOPED_TRACE(c.card);
        challenge(3);
        if (*c.card) {
            OrderRecord o;
            o.id = c.card;
            o.pickle = o.cracker = true;
            k->addMiniOrder(o, 1, true);
        }
        k->newDish("default", false, "", false);
        host.advance(300);
        ASSERT_EQ(k->recipe().steps().size(), 12u);
        EXPECT_EQ(k->recipe().steps()[6].ids(), c.base);
    }
}

TEST_F(Modes, JudgeIsCalledOnceBothGarnishesAreOnThePlate) {
    challenge();
    ASSERT_TRUE(host.tap("popup_go"));
    app->restaurant().nextVerdict = false;  // the stand-in judges without cards
    openDishPlated();
    toPlate("pickle");
    EXPECT_EQ(calls("updateChallenge"), 0);
    toPlate("cracker");
    EXPECT_EQ(calls("updateChallenge"), 1);
}

TEST_F(Modes, LevelPlatesAreNotJudged) {
    launch();
    host.engine.scenes().gotoScene("Cooking");
    k = &kitchen();
    k->newDish("default", false, "", false);
    host.advance(300);
    openDishPlated();
    toPlate("pickle");
    toPlate("cracker");
    EXPECT_EQ(calls("updateChallenge"), 0);
}

TEST_F(Modes, VerdictSitsOnThePlateThenThePlateSlidesAwayAndRisesBack) {
    struct Case {
        bool correct;
        const char* picture;
        const char* sound;
    };
    for (const Case c : {Case{true, "img/cook/correct_cook.png", "correct_cook"},
                         Case{false, "img/cook/wrong_cook.png", "wrong_cook"}}) {
        SCOPED_TRACE(c.sound);
        challenge();
        ASSERT_TRUE(host.tap("popup_go"));
        app->restaurant().nextVerdict = c.correct;
        openDishPlated();
        toPlate("pickle");
        Node* plate = host.find("plate_picture");
        const double homeX = plate->x, homeY = plate->y, plateH = plate->height(), plateW = plate->width();
        audio.clearTrace();
        host.drag(centreOf("cracker"), centreOfNode(plate));
        ASSERT_TRUE(host.advanceUntil([&] { return host.find("verdict") != nullptr; }, 400));
        const double judged = host.engine.now();
        Node* mark = host.find("verdict");
        EXPECT_EQ(static_cast<Image*>(mark)->file(), c.picture);
        EXPECT_EQ(played(c.sound), 1);
        Node* group = host.find("serve_group");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(mark->parent(), group);
        EXPECT_NEAR(mark->contentBounds().yMax - mark->height() / 2, homeY - 1.2 * plateH, 1e-6);
        // The next dish starts at once; the judged plate stays for 2000 ms.
        EXPECT_EQ(k->serveGroup(), nullptr);
        host.advanceUntil([&] { return host.engine.now() - judged >= 1970; }, 3000);
        EXPECT_NEAR(plate->x, homeX, 1e-9);
        const double away = host.engine.geometry().visibleWidth() + plateW;
        host.advanceUntil([&] { return host.engine.now() - judged >= 2000 + 400 + 5; }, 1000);
        EXPECT_NEAR(plate->x, away, 1e-6);
        EXPECT_LT(group->x, away);
        EXPECT_NE(host.find("verdict"), nullptr);
        host.advanceUntil([&] { return host.engine.now() - judged >= 2000 + 500 + 20; }, 1000);
        EXPECT_EQ(host.find("verdict"), nullptr);
        EXPECT_EQ(host.find("serve_pickle"), nullptr);
        EXPECT_EQ(host.find("serve_cracker"), nullptr);
        EXPECT_NEAR(plate->x, homeX, 1e-9);
        EXPECT_GT(plate->y, host.engine.geometry().visibleHeight());
        host.advance(400);
        EXPECT_NEAR(plate->y, homeY, 1e-6);
        EXPECT_EQ(calls("updateChallenge"), 1);
    }
}

TEST_F(Modes, VerdictWithoutAPlatedDishStandsOnAnEmptyGroup) {
    challenge();
    ASSERT_TRUE(host.tap("popup_go"));
    k->challengeNextCook(true);
    Node* mark = host.find("verdict");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->parent()->name, "serve_group");
    host.advance(3000);
    EXPECT_EQ(host.find("verdict"), nullptr);
    EXPECT_EQ(host.find("serve_group"), nullptr);
}

TEST_F(Modes, CompletedStopsTheStopwatchAndKeepsItsCappedTime) {
    challenge();
    ASSERT_TRUE(host.tap("popup_go"));
    host.advance(5000);
    const double t = k->challengeCompleted();
    EXPECT_NEAR(t, 5000, 40);
    host.advance(2000);
    EXPECT_EQ(k->challengeCompleted(), t);
    EXPECT_FALSE(k->hud().running());
    // Past the cap: the limit, on every call.
    k->hud().reset();
    k->hud().start();
    host.advance(AppState::CHALLENGE_LIMIT + 5000);
    EXPECT_EQ(k->challengeCompleted(), AppState::CHALLENGE_LIMIT);
    EXPECT_EQ(k->challengeCompleted(), AppState::CHALLENGE_LIMIT);
}

}  // namespace
