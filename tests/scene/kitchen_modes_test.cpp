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

TEST_F(Modes, ChallengePauseAddsNothingToTheRunTime) {
    challenge();
    ASSERT_TRUE(host.tap("popup_go"));
    toWok("oil");
    host.advance(1000);
    const int before = k->hud().elapsed();
    ASSERT_TRUE(host.tap("menu"));
    host.advance(50);
    ASSERT_TRUE(shown("popup_resume"));
    EXPECT_TRUE(shown("popup_restart"));
    EXPECT_FALSE(k->hud().running());
    EXPECT_TRUE(k->timerPaused());
    host.advance(30000);
    EXPECT_FALSE(k->burnt());
    ASSERT_TRUE(host.tap("popup_resume"));
    host.advance(1000);
    EXPECT_NEAR(k->hud().elapsed(), before + 50 + 1000, 60);
    EXPECT_FALSE(k->timerPaused());
}

TEST_F(Modes, ChallengeRestartWaitsForGoAtZero) {
    challenge();
    ASSERT_TRUE(host.tap("popup_go"));
    host.advance(4000);
    ASSERT_TRUE(host.tap("menu"));
    host.advance(50);
    ASSERT_TRUE(host.tap("popup_restart"));
    EXPECT_EQ(calls("resetChallenge"), 1);
    EXPECT_EQ(k->hud().elapsed(), 0);
    EXPECT_EQ(k->hud().text(), "00:00:00");
    host.advance(150);
    EXPECT_FALSE(shown("popup_go"));
    host.advance(100);
    ASSERT_TRUE(shown("popup_go"));
    host.advance(2000);
    EXPECT_EQ(k->hud().elapsed(), 0);
    ASSERT_TRUE(host.tap("popup_go"));
    host.advance(500);
    EXPECT_NEAR(k->hud().elapsed(), 500, 40);
}

TEST_F(Modes, PauseExitAsksFirstAndNoComesBack) {
    struct Case {
        bool freecook;
        const char* message;
    };
    for (const Case c : {Case{false, "Do you want to exit\nthe challenge?"},
                         Case{true, "Do you want to exit\nto Stage Selection?"}}) {
        SCOPED_TRACE(c.message);
        if (c.freecook) freeCook();
        else challenge();
        if (!c.freecook) ASSERT_TRUE(host.tap("popup_go"));
        ASSERT_TRUE(host.tap("menu"));
        host.advance(50);
        EXPECT_EQ(shown("popup_restart"), !c.freecook);
        ASSERT_TRUE(host.tap("popup_exit"));
        host.advance(150);
        EXPECT_FALSE(shown("popup_yes"));
        host.advance(100);
        ASSERT_TRUE(shown("popup_no"));
        EXPECT_EQ(static_cast<Text*>(host.find("popup_message"))->text(), c.message);
        ASSERT_TRUE(host.tap("popup_no"));
        host.advance(250);
        ASSERT_TRUE(shown("popup_resume"));
        ASSERT_TRUE(host.tap("popup_exit"));
        host.advance(250);
        ASSERT_TRUE(host.tap("popup_yes"));
        host.advance(600);
        EXPECT_EQ(scene(), "StageSelection");
    }
}

TEST_F(Modes, FreeCookRestartThrowsTheDishAwayAndStartsTheOpenRecipeLater) {
    freeCook();
    toWok("oil");
    stir(1);
    toWok("spice");
    ASSERT_TRUE(k->timerRunning());
    ASSERT_TRUE(host.tap("recook"));
    EXPECT_FALSE(k->timerRunning());
    EXPECT_EQ(calls("resetServe"), 2);  // the start's, then the restart's
    EXPECT_TRUE(dish().ingredients.empty());
    const int idx = k->recipe().getIDX();
    host.advance(170);
    EXPECT_EQ(k->recipe().getIDX(), idx);
    host.advance(40);
    EXPECT_EQ(k->recipe().getIDX(), 0);  // the new dish starts 200 ms after that
    host.advance(200);
    EXPECT_EQ(k->recipe().getIDX(), 1);
    EXPECT_EQ(k->step(), RecipeStep::object("oil"));
    EXPECT_TRUE(k->wok().items().empty());
    EXPECT_FALSE(k->timerRunning());
    toWok("oil");
    EXPECT_TRUE(k->timerRunning());
}

TEST_F(Modes, RestartKeepsTheFlagsButCooksTheOpenRecipe) {
    launch();
    app->vars().cook_hint = true;
    host.engine.scenes().gotoScene("Cooking");
    k = &kitchen();
    k->newDish("mie_tektek", true, "ayam", true);
    host.advance(300);
    ASSERT_TRUE(host.tap("recook"));
    host.advance(450);
    EXPECT_EQ(k->base(), "default");
    EXPECT_EQ(dish().base_order, "default");
    EXPECT_EQ(dish().dish, "ayam");
    EXPECT_TRUE(k->guided());
    EXPECT_EQ(k->recipe().steps().size(), 12u);
}

TEST_F(Modes, FreeCookButtonsShowWithThePlateAndTheRestartHidesThem) {
    freeCook();
    ASSERT_NE(host.find("share"), nullptr);
    EXPECT_FALSE(host.find("share")->visible);
    openDishPlated();
    EXPECT_TRUE(shown("share"));
    Node* bottom = nullptr;
    for (auto& c : k->view().children())
        if (c->name == "recook" && c->width() == 128) bottom = c.get();
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(bottom->isShown());
    host.tap(centreOfNode(bottom));
    EXPECT_FALSE(bottom->visible);
    EXPECT_FALSE(host.find("share")->visible);
    EXPECT_EQ(k->serveGroup(), nullptr);
}

struct Share : Modes {
    // Free cook with a plated dish and both garnishes, the share button showing.
    void plated() {
        freeCook();
        openDishPlated();
        toPlate("pickle");
        toPlate("cracker");
        ASSERT_TRUE(shown("share"));
    }
    std::vector<std::string> layers() {
        std::vector<std::string> out;
        Group* p = k->sharePanel();
        if (!p) return out;
        for (auto& c : p->children()) {
            out.push_back(c->name);
            if (c->name == "share_content")
                for (auto& cc : static_cast<Group&>(*c).children()) out.push_back(cc->name);
        }
        return out;
    }
};

TEST_F(Share, RoadsToThePanel) {
    struct Case {
        const char* name;
        bool ready, hasToken, refuse;
        int logins;  // asked for "publish_actions"
        bool panel;
    };
    for (const Case c : {Case{"token", true, true, false, 0, true}, Case{"login", true, false, false, 1, true},
                         Case{"refused", true, false, true, 1, false}, Case{"not ready", false, false, false, 0, false}}) {
        SCOPED_TRACE(c.name);
        social = TestSocial{};
        social.ready = c.ready;
        social.refuseLogin = c.refuse;
        if (c.hasToken) {
            social.login({"publish_actions"}, {});
            social.poll(0);
            social.logins.clear();
        }
        plated();
        ASSERT_TRUE(host.tap("share"));
        host.advance(100);
        EXPECT_EQ(int(social.logins.size()), c.logins);
        for (const auto& l : social.logins) EXPECT_EQ(l, std::vector<std::string>{"publish_actions"});
        EXPECT_EQ(k->sharePanel() != nullptr, c.panel);
        if (!c.panel) {
            // The button can be tapped again: a refused login is asked once more.
            ASSERT_TRUE(host.tap("share"));
            host.advance(100);
            EXPECT_EQ(int(social.logins.size()), 2 * c.logins);
        }
    }
}

TEST_F(Share, ALoginWithoutATokenRerunsOnlyOnce) {
    social.token = "";  // the login succeeds but brings no token
    plated();
    ASSERT_TRUE(host.tap("share"));
    host.advance(500);
    EXPECT_EQ(social.logins.size(), 1u);
    EXPECT_EQ(k->sharePanel(), nullptr);
}

TEST_F(Share, PanelLayersInOrder) {
    social.token = "t";
    plated();
    ASSERT_TRUE(host.tap("share"));
    host.advance(100);
    const std::vector<std::string> want = {
        "bg", "share_content", "share_panel_picture", "share_plate", "share_fried_rice", "share_leek",
        "share_cracker", "share_pickle", "share_title", "share_msg", "share_field", "cancel_share",
        "confirm_share", "share_confetti"};
    EXPECT_EQ(layers(), want);
    const auto& g = host.engine.geometry();
    Node* bg = k->sharePanel()->find("bg");
    EXPECT_NEAR(bg->alpha, 0.75, 1e-9);
    EXPECT_NEAR(bg->contentBounds().width(), g.visibleWidth(), 1e-6);
    Node* panel = host.find("share_panel_picture");
    Node* plate = host.find("share_plate");
    const double fit = static_cast<Image*>(panel)->contentBounds().width() / 480;
    EXPECT_LE(fit, 1.0);
    EXPECT_NEAR(panel->contentBounds().height(), 320 * fit, 1e-6);
    EXPECT_NEAR((panel->contentBounds().yMin + panel->contentBounds().yMax) / 2, g.visibleCenterY() + 24 * fit, 1e-6);
    const double s = k->scale();
    EXPECT_NEAR(plate->contentBounds().width(), 144 * 1.5 * s * fit, 1e-6);
    EXPECT_NEAR(plate->contentBounds().yMax, g.visibleCenterY() + 72 * 1.5 * s * fit, 1e-6);
    EXPECT_NEAR(host.find("share_msg")->contentBounds().yMax, panel->contentBounds().yMin, 1e-6);
    EXPECT_EQ(static_cast<TextField*>(host.find("share_field"))->placeholder(), "Type your message here..");
    EXPECT_EQ(static_cast<Image*>(host.find("confirm_share"))->file(), "img/popup/btn_fshare.png");
    // The whole panel stays on the screen.
    for (const char* n : {"share_panel_picture", "share_msg", "cancel_share"}) {
        const Bounds b = host.find(n)->contentBounds();
        EXPECT_GE(b.yMin, g.screenOriginY() - 1e-6) << n;
        EXPECT_LE(b.yMax, g.screenOriginY() + g.visibleHeight() + 1e-6) << n;
    }
    // The blocker swallows touches: the drawer below takes nothing.
    host.tap(centreOf("oil"));
    EXPECT_FALSE(k->dragging());
}

TEST_F(Share, ConfirmPostsTheTypedTextAndCancelPostsNothing) {
    struct Case {
        const char* button;
        bool posted, shareButtonAfter;
    };
    for (const Case c : {Case{"confirm_share", true, false}, Case{"cancel_share", false, true}}) {
        SCOPED_TRACE(c.button);
        social = TestSocial{};
        social.login({}, {});
        social.poll(0);
        screenshot.saved.clear();
        plated();
        ASSERT_TRUE(host.tap("share"));
        host.advance(100);
        ASSERT_TRUE(host.tap("share_field"));
        keyboard.type("Fried rice at midnight, the best!");
        keyboard.pressReturn();
        EXPECT_FALSE(keyboard.open);
        ASSERT_TRUE(host.tap(c.button));
        host.frame();
        // The capture comes 100 ms later, of the panel without its controls.
        EXPECT_EQ(host.find("share_field"), nullptr);
        EXPECT_EQ(k->sharePanel()->find("bg"), nullptr);
        EXPECT_EQ(host.find("share_msg"), nullptr);
        EXPECT_TRUE(screenshot.saved.empty());
        host.advance(150);
        ASSERT_EQ(screenshot.saved.size(), 1u);
        EXPECT_EQ(screenshot.saved[0].fileName, "shared_cook.png");
        EXPECT_EQ(screenshot.saved[0].nodeName, "share_panel");
        EXPECT_EQ(k->sharePanel(), nullptr);
        ASSERT_EQ(social.requests.size(), c.posted ? 1u : 0u);
        if (c.posted) {
            EXPECT_EQ(social.requests[0].path, "me/photos");
            EXPECT_EQ(social.requests[0].method, "POST");
            EXPECT_EQ(social.requests[0].params.at("message"), "Fried rice at midnight, the best!");
            EXPECT_EQ(social.requests[0].params.at("source"), "shared_cook.png");
        }
        EXPECT_EQ(host.find("share")->visible, c.shareButtonAfter);
    }
}

TEST_F(Share, AFailedCapturePostsNothingAndTheButtonReturns) {
    social.login({}, {});
    social.poll(0);
    screenshot.fail = true;
    plated();
    ASSERT_TRUE(host.tap("share"));
    host.advance(100);
    ASSERT_TRUE(host.tap("confirm_share"));
    host.advance(300);
    EXPECT_TRUE(social.requests.empty());
    EXPECT_EQ(k->sharePanel(), nullptr);
    EXPECT_TRUE(shown("share"));
}

}  // namespace
