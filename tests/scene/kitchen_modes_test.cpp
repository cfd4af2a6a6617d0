/*
 * Plays the kitchen scene as a challenge, as free cook and through its share panel, with simulated
 * taps, drags and time, and checks what appears, what is counted and what is posted. Modes brings
 * the app into a challenge or a free cook and leaves the running kitchen in k; Share builds on it
 * with a plated free-cook dish. The order matters: launch the app, set its vars or mode, enter the
 * kitchen, let some simulated time pass, then use k. Expectations that differ between the two
 * kitchen variants are picked with unloaded(), so one test body serves both.
 */
#include <gtest/gtest.h>

#include "app/kitchen_app_fixture.h"
#include "core/AppState.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

struct Modes : KitchenApp {
    // Borrowed from the running app and null until challenge(), freeCook() or the test itself sets
    // it. Those helpers launch the app anew, so a test that loops over cases has to take k again
    // in each round, as they do.
    Cooking* k = nullptr;

    // Counts the play entries recorded since the trace was last cleared. The slash before the id
    // and the dot after it pin the whole file name, so "cook" does not also count "correct_cook".
    int played(const std::string& id) {
        int n = 0;
        for (const auto& e : audio.trace())
            if (e.op == "play" && e.detail.find("/" + id + ".") != std::string::npos) ++n;
        return n;
    }
    // Gives a running total for the current restaurant, so a test that expects 0 and later 1 is
    // watching a single list grow.
    int calls(const std::string& name) {
        const auto& c = restaurant().calls;
        return int(std::count(c.begin(), c.end(), name));
    }
    // A node that does not exist and one that is hidden both give false. Where a test has to tell
    // them apart it uses host.find() and looks at the node's visible flag.
    bool shown(const std::string& name) {
        Node* n = host.find(name);
        return n && n->isShown();
    }
    // A challenge run entered as the restaurant starts one, `stage` played last.
    void challenge(int stage = 2) {
        launch();
        // The mode vars go in after launch(), which sets up the app that holds them, and before
        // init(), which starts the run. Set any later, they would miss the entry into the kitchen.
        app->vars().stage = stage;
        app->vars().is_challenge = true;
        app->vars().is_freecook = false;
        restaurant().init();
        host.advance(400);
        k = &kitchen();
    }
    void freeCook() {
        launch();
        startFreeCook(*app);
        host.advance(400);
        k = &kitchen();
    }
    // The open recipe with rice, up to the dish lying on the plate (the chili, not the spice,
    // which lies under the challenge's menu button at some shapes).
    void openDishPlated() {
        hands.riceDishToPlate(1);
        // A fatal assert in a helper leaves just the helper: the calling test runs on with the
        // failure recorded. The message gives the recipe cursor and the number of ingredients,
        // which tell how far the cook got.
        ASSERT_TRUE(k->plated()) << k->recipe().getIDX() << " " << dish().ingredients.size();
    }
};

TEST_F(Modes, ChallengeEntryAsksReadyAndGoStartsTheStopwatchFromZero) {
    challenge();
    ASSERT_TRUE(shown("popup_go"));
    EXPECT_FALSE(k->hud().running());
    // These 3000 ms pass with the popup still up and must not count. After the tap and 1500 ms
    // more the stopwatch has to read about 1500, not 4500.
    host.advance(3000);
    ASSERT_TRUE(host.tap("popup_go"));
    host.advance(1500);
    EXPECT_TRUE(k->hud().running());
    EXPECT_NEAR(k->hud().elapsed(), 1500, 40);
    EXPECT_FALSE(shown("popup_go"));
}

TEST_F(Modes, ChallengeExitGoesToTheStageMap) {
    challenge();
    // The run is left from the ready popup, so Go was not tapped and the stopwatch must still
    // stand. k is read after the scene change, which works because the kitchen object outlives
    // leaving its scene.
    ASSERT_TRUE(host.tap("popup_exit"));
    host.advance(600);
    EXPECT_EQ(scene(), "StageSelection");
    EXPECT_FALSE(k->hud().running());
}

TEST_F(Modes, ChallengeDishesCookTheRiceRecipeWhateverStageWasLast) {
    // Later dishes name the week's base: still the open recipe, whose chili
    // group takes two or none as an order may ask.
    struct Case {
        const char* card;  // "" for none
        const char* dish;  // the base the dish is started with
        std::vector<std::string> base;
    };
    // The base can come from the order card or from the name the dish is started with. With the
    // card "mie_tektek" and the dish "default" the card decides, giving water and noodle; without
    // a card the dish name "mie_tektek" gives the same group. When neither names a base, rice is
    // used.
    for (const Case& c : {Case{"", "default", {"rice"}}, Case{"fried_rice", "default", {"rice"}},
                          Case{"mie_tektek", "default", {"water", "noodle"}},
                          Case{"", "fried_rice", {"rice"}}, Case{"", "mie_tektek", {"water", "noodle"}}}) {
        SCOPED_TRACE(std::string(c.card) + " " + c.dish);
        // Stage 3 makes the check sharp: outside a challenge the open recipe there offers rice,
        // water and noodle as its base group. A group of rice alone therefore shows that the
        // challenge does not take its base from the stage.
        challenge(3);
        if (*c.card) {
            OrderRecord o;
            o.id = c.card;
            o.pickle = o.cracker = true;
            k->addMiniOrder(o, 1, true);
        }
        k->newDish(c.dish, false, "", false);
        host.advance(300);
        // This check is fatal because the next lines index steps 2 and 6: a shorter recipe has to
        // stop the test here rather than be read past its end.
        ASSERT_EQ(k->recipe().steps().size(), 12u);
        EXPECT_EQ(k->recipe().steps()[2].ids(), (std::vector<std::string>{"spice", "chili"}));
        EXPECT_EQ(k->recipe().steps()[6].ids(), c.base);
    }
}

TEST_F(Modes, JudgeIsCalledOnceBothGarnishesAreOnThePlate) {
    challenge();
    ASSERT_TRUE(host.tap("popup_go"));
    restaurant().nextVerdict = false;  // the stand-in judges without cards
    openDishPlated();
    toPlate("pickle");
    // The dish and one garnish are not enough to call the judge. The count goes from 0 to 1 with
    // the second garnish, so the call comes from the drop that completes the plate.
    EXPECT_EQ(calls("updateChallenge"), 0);
    toPlate("cracker");
    EXPECT_EQ(calls("updateChallenge"), 1);
}

TEST_F(Modes, LevelPlatesAreNotJudged) {
    launch();
    host.engine.scenes().gotoScene("Cooking");
    k = &kitchen();
    // The same plate as in the challenge test, but the challenge flag is not set. The open recipe
    // is started by hand because openDishPlated() cooks that recipe.
    k->newDish("default", false, "", false);
    host.advance(300);
    openDishPlated();
    toPlate("pickle");
    toPlate("cracker");
    EXPECT_EQ(calls("updateChallenge"), 0);
}

// Follows the judged plate along one time line. The verdict appears at 0 and the plate rests until
// 2000 ms; it is off to the right by 2400, stands below the screen at its home x shortly after
// 2500, and is home again within the next 400.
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
        // The verdict has to be chosen before the last garnish lands, because that drop is what
        // calls the judge.
        restaurant().nextVerdict = c.correct;
        openDishPlated();
        toPlate("pickle");
        Node* plate = host.find("plate_picture");
        // The home position and size are saved as numbers because the plate node itself moves
        // later; comparing the node with itself would prove nothing.
        const double homeX = plate->x, homeY = plate->y, plateH = plate->height(), plateW = plate->width();
        audio.clearTrace();
        // A bare drag followed by advanceUntil() stops at the moment the verdict first exists.
        // That moment is kept in `judged`, and the later waits are measured from it, so the length
        // of the drop does not blur them.
        host.drag(centreOf("cracker"), centreOfNode(plate));
        ASSERT_TRUE(host.advanceUntil([&] { return host.find("verdict") != nullptr; }, 400));
        const double judged = host.engine.now();
        Node* mark = host.find("verdict");
        EXPECT_EQ(static_cast<Image*>(mark)->file(), c.picture);
        EXPECT_EQ(played(c.sound), 1);
        Node* group = host.find("serve_group");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(mark->parent(), group);
        // Unscaled, as the corner buttons and popups are.
        EXPECT_NEAR(mark->contentBounds().width(), 32, 1e-9);
        EXPECT_NEAR(mark->contentBounds().height(), 32, 1e-9);
        // The bottom edge less half the height is the mark's centre, and y grows downwards. For a
        // plate 100 high, the centre has to lie 120 above the plate's own y.
        EXPECT_NEAR(mark->contentBounds().yMax - mark->height() / 2, homeY - 1.2 * plateH, 1e-6);
        {
            // Drawn in front of the shelf that stands over the plate.
            int i = 0, at = -1, shelf = -1;
            // Items come in drawing order, so a higher index lies in front. A verdict that is not
            // drawn leaves `at` at -1, and the check below then fails.
            for (const auto& it : host.draw().items()) {
                if (it.name == "verdict") at = i;
                if (it.name == "pic_egg") shelf = i;
                ++i;
            }
            EXPECT_GT(at, shelf);
        }
        // The next dish starts at once; the judged plate stays for 2000 ms.
        EXPECT_EQ(k->serveGroup(), nullptr);
        host.advanceUntil([&] { return host.engine.now() - judged >= 1970; }, 3000);
        EXPECT_NEAR(plate->x, homeX, 1e-9);
        // One plate width past the screen's right side. The plate gets there in 400 ms while its
        // group needs about 500, so at 2405 ms the plate has arrived and the group is still short
        // of the same x.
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
        // The plate jumps back to its home x while it is out of sight, and starts its rise from
        // below the bottom edge.
        EXPECT_GT(plate->y, host.engine.geometry().visibleHeight());
        host.advance(400);
        EXPECT_NEAR(plate->y, homeY, 1e-6);
        EXPECT_EQ(calls("updateChallenge"), 1);
    }
}

TEST_F(Modes, VerdictWithoutAPlatedDishStandsOnAnEmptyGroup) {
    challenge();
    ASSERT_TRUE(host.tap("popup_go"));
    // The verdict is given directly, with nothing on the plate. A serve group is made to hold the
    // mark, and the usual 2000 ms rest and 500 ms slide must remove both, which 3000 ms covers.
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
    // Asking again 2000 ms later gives exactly the same number, because the first call stopped the
    // stopwatch. That makes repeated calls harmless to the result.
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
    // Oil in the wok starts the burn timer, so the pause below has a running timer to hold as well
    // as the stopwatch.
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
    // The 50 ms are those run between the menu tap and the look at the popup, and the 1000 ms
    // those after the resume. The 30000 ms spent in the pause must be missing from the sum.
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
    // The reset is immediate but the ready popup comes back about 200 ms later: absent at 150,
    // there at 250. The stopwatch then stays at zero for as long as the player waits before Go.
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
        // Only the challenge opens with the ready popup, which has to be answered before the menu
        // can be reached.
        if (!c.freecook) {
            ASSERT_TRUE(host.tap("popup_go"));
        }
        ASSERT_TRUE(host.tap("menu"));
        host.advance(50);
        EXPECT_EQ(shown("popup_restart"), !c.freecook);
        ASSERT_TRUE(host.tap("popup_exit"));
        // One popup gives way to the next after about 200 ms, so the question is absent at 150 ms
        // and there at 250. Answering no takes the same road back to the pause popup, from which
        // the exit can be asked for again.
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
        if (c.freecook) {
            EXPECT_FALSE(host.find("share")->visible);
        }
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
    EXPECT_TRUE(dish().ingredients.empty());
    // The cursor is read after the tap and must hold through the first 170 ms. By 210 ms it is
    // back at 0, and by 410 ms at 1 with the oil as the step, which means the new dish has
    // started.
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
    // Every smoke of the thrown dish went; the new dish has its own one.
    EXPECT_EQ(k->effect().count(), 1u);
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
    // The dish was started as a guided "mie_tektek" with "ayam". After the restart the side dish
    // and the guided flag are still there, but the base is "default" and the recipe has the open
    // one's 12 steps.
    ASSERT_TRUE(host.tap("recook"));
    host.advance(450);
    EXPECT_EQ(k->base(), "default");
    EXPECT_EQ(dish().base_order, "default");
    EXPECT_EQ(dish().dish, "ayam");
    EXPECT_TRUE(k->guided());
    EXPECT_EQ(k->recipe().steps().size(), 12u);
}

TEST_F(Modes, PlateStandsRightOfTheDrawerByVariant) {
    launch();
    host.engine.scenes().gotoScene("Cooking");
    host.advance(50);
    k = &kitchen();
    // Dividing by the scale turns the distance on screen into layout units, so one expected number
    // fits any screen shape. Both 160 / 0.6 and 136 / 0.51 give a drawer about 266.7 units wide.
    const double right = (host.find("plate_picture")->x - host.find("drawer")->x) / k->scale();
    // The layout's 160 units stand for 0.6 drawer widths; the unloaded kitchen's 0.51 for 136.
    EXPECT_NEAR(right, unloaded() ? 136 : 160, 1e-6);
}

TEST_F(Modes, FreeCookButtonsShowWithThePlateAndTheRestartHidesThem) {
    freeCook();
    ASSERT_NE(host.find("share"), nullptr);
    EXPECT_FALSE(host.find("share")->visible);
    openDishPlated();
    EXPECT_TRUE(shown("share"));
    // The name "recook" alone does not pin down this button, so its width of 128 is tested too.
    // For the same reason the tap below goes to the node's centre and not to a name.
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

// Needs the fake social, keyboard and screenshot services arranged before the share button is
// tapped, since the tap decides at once between a login and the panel.
struct Share : Modes {
    // Free cook with a plated dish and both garnishes, the share button showing.
    void plated() {
        freeCook();
        openDishPlated();
        toPlate("pickle");
        toPlate("cracker");
        ASSERT_TRUE(shown("share"));
    }
    // Flattens the panel to names in child order, with the children of share_content listed right
    // behind it. Nothing deeper is listed, and a closed panel gives an empty list.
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
    using Logins = std::vector<std::vector<std::string>>;
    struct Case {
        const char* name;
        bool ready, hasToken, refuse;
        Logins logins;  // in the kitchen, then in the unloaded one
        bool panel;
        Logins unloadedLogins;
        bool unloadedPanel;
    };
    // The normal kitchen asks for publish_actions alone; the unloaded one asks for user_events
    // first and goes on to publish_actions if that is granted. With a token at hand neither asks
    // anything.
    const Logins none, publish = {{"publish_actions"}}, events = {{"user_events"}},
                       both = {{"user_events"}, {"publish_actions"}};
    for (const Case& c : {Case{"token", true, true, false, none, true, none, true},
                          Case{"login", true, false, false, publish, true, both, false},
                          Case{"refused", true, false, true, publish, false, events, true},
                          Case{"not ready", false, false, false, none, false, none, true}}) {
        SCOPED_TRACE(c.name);
        social = TestSocial{};
        social.ready = c.ready;
        social.refuseLogin = c.refuse;
        if (c.hasToken) {
            // The login is asked for and poll(0) completes it, so a token is there before the
            // share tap. Its entry is then cleared, leaving just the logins that the button causes
            // to be counted.
            social.login({"publish_actions"}, {});
            social.poll(0);
            social.logins.clear();
        }
        plated();
        const bool u = unloaded();
        ASSERT_TRUE(host.tap("share"));
        host.advance(100);
        EXPECT_EQ(social.logins, u ? c.unloadedLogins : c.logins);
        EXPECT_EQ(k->sharePanel() != nullptr, u ? c.unloadedPanel : c.panel);
        if (!u && !c.panel) {
            // The button can be tapped again: a refused login is asked once more.
            ASSERT_TRUE(host.tap("share"));
            host.advance(100);
            // The second tap has to double the count: 1 becomes 2 after a refusal, and 0 stays 0
            // while the service is not ready.
            EXPECT_EQ(social.logins.size(), 2 * c.logins.size());
        }
    }
}

TEST_F(Share, ALoginWithoutATokenRerunsOnlyOnce) {
    social.token = "";  // the login succeeds but brings no token
    plated();
    ASSERT_TRUE(host.tap("share"));
    // After the login the share runs again and still finds no token. If that run asked anew the
    // logins would go on without end, so 500 ms are given for extra ones to turn up.
    host.advance(500);
    EXPECT_EQ(social.logins.size(), unloaded() ? 2u : 1u);
    EXPECT_EQ(k->sharePanel(), nullptr);
}

TEST_F(Share, PanelLayersInOrder) {
    // Holds what differs between the two kitchens' panels, in unscaled layout units or in
    // fractions of the panel; the checks below multiply by the fit.
    struct Style {
        const char* panel;
        double panelH, panelDy;  // the panel's centre below the screen's
        double plateDrop;        // the copy's bottom below the centre, in copy heights
        double titleRise;        // in panel heights above the panel's centre
        const char* placeholder;
        double fieldW, fieldSize;
        bool centred, keyboardOpen;
        const char* confirm;
    };
    const Style kitchenStyle{"img/popup/share_panel.png", 320, 24, 1,     0.3,
                             "Type your message here..",  460, 18, false, false,
                             "img/popup/btn_fshare.png"};
    const Style unloadedStyle{
        "img/menu/leaderboard_panel.png", 420, 0, 0.5, 0.375, "Give it a name", 320, 20, true, true,
        "img/popup/btn_share.png"};
    social.login({}, {});
    social.poll(0);
    plated();
    const Style& st = unloaded() ? unloadedStyle : kitchenStyle;
    ASSERT_TRUE(host.tap("share"));
    host.advance(100);
    std::vector<std::string> want = {
        "bg",         "share_content", "share_panel_picture", "share_plate", "share_fried_rice",
        "share_leek", "share_cracker", "share_pickle",        "share_title"};
    if (!unloaded()) want.push_back("share_msg");
    for (const char* n : {"share_field", "cancel_share", "confirm_share", "share_confetti"})
        want.push_back(n);
    ASSERT_EQ(layers(), want);
    struct Layer {
        const char* name;
        const char* file;
    };
    for (const Layer l :
         {Layer{"share_plate", "img/plate.png"}, Layer{"share_fried_rice", "img/serve/fried_rice.png"},
          Layer{"share_leek", "img/serve/leek.png"}, Layer{"share_cracker", "img/serve/cracker.png"},
          Layer{"share_pickle", "img/serve/pickle.png"}, Layer{"share_title", "img/popup/mini_title.png"},
          Layer{"cancel_share", "img/popup/btn_cancel.png"}})
        EXPECT_EQ(static_cast<Image*>(host.find(l.name))->file(), l.file) << l.name;
    const auto& g = host.engine.geometry();
    Node* bg = k->sharePanel()->find("bg");
    EXPECT_NEAR(bg->alpha, 0.75, 1e-9);
    EXPECT_NEAR(bg->contentBounds().width(), g.visibleWidth(), 1e-6);
    auto* panel = static_cast<Image*>(host.find("share_panel_picture"));
    EXPECT_EQ(panel->file(), st.panel);
    const Bounds pb = panel->contentBounds();
    // The panel is 480 wide at full size and shrinks on narrow screens. At a width of 360 the fit
    // is 0.75, so a height of 320 becomes 240 and an offset of 24 becomes 18.
    const double fit = pb.width() / 480;
    EXPECT_LE(fit, 1.0);
    EXPECT_NEAR(pb.height(), st.panelH * fit, 1e-6);
    const double pcy = (pb.yMin + pb.yMax) / 2;
    EXPECT_NEAR(pcy, g.visibleCenterY() + st.panelDy * fit, 1e-6);
    const double s = k->scale();
    Node* plate = host.find("share_plate");
    EXPECT_NEAR(plate->contentBounds().width(), 144 * 1.5 * s * fit, 1e-6);
    // The copy is the 144 by 72 plate at one and a half times its kitchen size. A plateDrop of 1
    // puts its top edge on the screen's centre line, and 0.5 puts its middle there.
    EXPECT_NEAR(plate->contentBounds().yMax, g.visibleCenterY() + st.plateDrop * 72 * 1.5 * s * fit, 1e-6);
    const Bounds tb = host.find("share_title")->contentBounds();
    EXPECT_NEAR((tb.yMin + tb.yMax) / 2, pcy - st.titleRise * st.panelH * fit, 1e-6);
    if (Node* msg = host.find("share_msg")) {
        EXPECT_NEAR(msg->contentBounds().yMax, pb.yMin, 1e-6);
    }
    auto* field = static_cast<TextField*>(host.find("share_field"));
    EXPECT_EQ(field->placeholder(), st.placeholder);
    // The field's own width is compared, not its bounds on screen, so the fit plays no part here.
    EXPECT_EQ(field->width(), st.fieldW);
    EXPECT_EQ(field->textSize(), st.fieldSize);
    EXPECT_EQ(keyboard.open, st.keyboardOpen);
    EXPECT_EQ(static_cast<Image*>(host.find("confirm_share"))->file(), st.confirm);
    const Bounds cb = host.find("confirm_share")->contentBounds();
    EXPECT_NEAR((cb.xMin + cb.xMax) / 2, g.visibleCenterX() + 0.25 * 480 * fit, 1e-6);
    // In the normal kitchen the button sits 120 right of the screen's centre and 128 below the
    // panel's (0.4 of 320), both before the fit.
    EXPECT_NEAR((cb.yMin + cb.yMax) / 2, pcy + 0.4 * st.panelH * fit, 1e-6);
    // The whole panel stays on the screen.
    for (const char* n : {"share_panel_picture", "share_msg", "cancel_share"}) {
        Node* node = host.find(n);
        if (!node) continue;
        const Bounds b = node->contentBounds();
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
        // The fake services are members of the fixture and keep their records from one round to
        // the next, so both are emptied before the new kitchen is set up.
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
        // Cancel goes through the same capture as confirm. The difference lies afterwards: confirm
        // posts the picture and leaves the share button hidden, cancel posts nothing and shows it
        // again.
        ASSERT_EQ(screenshot.saved.size(), 1u);
        EXPECT_EQ(screenshot.saved[0].fileName, "shared_cook.png");
        EXPECT_EQ(screenshot.saved[0].nodeName, "share_panel");
        EXPECT_EQ(k->sharePanel(), nullptr);
        ASSERT_EQ(social.requests.size(), c.posted ? 1u : 0u);
        if (c.posted) {
            EXPECT_EQ(social.requests[0].path, "me/photos");
            EXPECT_EQ(social.requests[0].method, "POST");
            EXPECT_EQ(social.requests[0].params.at("message"),
                      unloaded() ? "You shared from Wokaroo!" : "Fried rice at midnight, the best!");
            EXPECT_EQ(social.requests[0].params.at("source"), "shared_cook.png");
        }
        EXPECT_EQ(host.find("share")->visible, c.shareButtonAfter);
    }
}

TEST_F(Share, TheUnloadedKitchenWritesTheNameOnThePictureBeforeTheCapture) {
    // The name on the picture is the first 72 characters typed, not 72 bytes.
    const struct {
        const char* name;
        std::string typed, shown;
    } cases[] = {
        {"ASCII", "Nasi goreng kampung with a crispy fried egg, extra chili, cracker and pickle on the side",
         "Nasi goreng kampung with a crispy fried egg, extra chili, cracker and pi"},
        {"accents and four-byte emoji",
         "Nasi goreng kampung à la crème, pédas sekali 🌶🌶🌶 with a crispy fried egg, cracker and "
         "pickle",
         "Nasi goreng kampung à la crème, pédas sekali 🌶🌶🌶 with a crispy fried egg"},
    };
    social.login({}, {});
    social.poll(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plated();  // a new app each time
        // The records grow from round to round, so the checks at the end compare against the
        // counts taken here.
        const size_t saved = screenshot.saved.size(), posted = social.requests.size();
        if (!unloaded()) GTEST_SKIP() << "the kitchen captures no name";
        ASSERT_TRUE(host.tap("share"));
        host.advance(100);
        // The field needs no tap first: the unloaded kitchen's panel opens with the keyboard
        // already up.
        keyboard.type(c.typed);
        // Taken before the confirm, which removes the field; the name is then measured against
        // where the field stood.
        const Bounds fb = host.find("share_field")->contentBounds();
        ASSERT_TRUE(host.tap("confirm_share"));
        auto* text = static_cast<Text*>(host.find("share_name"));
        ASSERT_NE(text, nullptr);
        // The accented example has 72 characters in 84 bytes, because three letters take two bytes
        // and three emoji take four. A cut at 72 bytes would lose 12 more characters and end at
        // "cris".
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(text->style().font, "SRF2.ttf");
        EXPECT_EQ(text->style().size, 32);
        const double fit = host.find("share_panel_picture")->contentBounds().width() / 480;
        EXPECT_NEAR(text->contentBounds().yMin + text->contentBounds().height() / 2,
                    (fb.yMin + fb.yMax) / 2 - 4 * fit, 1e-6);
        host.advance(200);
        EXPECT_EQ(screenshot.saved.size(), saved + 1);
        EXPECT_EQ(social.requests.size(), posted + 1);
    }
}

TEST_F(Share, AFailedCapturePostsNothingAndTheButtonReturns) {
    social.login({}, {});
    social.poll(0);
    // A capture that fails must still close the panel and bring the share button back, or the
    // player would be left without a second try.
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
