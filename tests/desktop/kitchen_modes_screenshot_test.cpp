// Renders the kitchen's tutorial overlays, challenge verdicts and both share
// panels at 4:3, 16:9 and 19.5:9: build/kitchen_shots/modes_<ratio>_<state>.png.
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "ScreenShooter.h"
#include "app/kitchen_app_fixture.h"

using namespace wok;
using namespace wok::kitchen_test;

namespace {

// One kitchen run with a blending canvas attached to its engine. The member order matters: canvas
// is built from run's engine and assets, and its destructor hands the engine back its previous
// text measurer, so run must be declared first and destroyed last.
struct ModeShots {
    KitchenRun run;
    Canvas canvas;
    SDL_Renderer* sdl = canvas.sdl;
    std::string prefix;

    explicit ModeShots(const Screen& s)
        : run(s.w, s.h), canvas(run.host.engine, run.host.assets, s.w, s.h, true),
          prefix(std::string("modes_") + s.name + "_") {}
    void save(const std::string& state) {
        // State "share" at the 16x9 shape goes to modes_16x9_share.png. A failed save is reported
        // with its state, and the test carries on to the next picture.
        EXPECT_TRUE(canvas.save(run.host.engine, (shotDir() / (prefix + state + ".png")).string(),
                                SDL_Color{0, 0, 0, 255}))
            << state;
    }
    // Plays a recipe in order: a step starting with '~' stirs for the number after it, and any
    // other step is an ingredient id for the wok. So {"oil", "~1"} adds oil, then calls
    // run.stir(1.0).
    void play(std::initializer_list<const char*> steps) {
        for (const char* w : steps) {
            if (w[0] == '~') run.stir(std::atof(w + 1));
            else run.toWok(w);
        }
    }
    void freeCookPlated() {
        run.launch();
        startFreeCook(*run.app);
        run.host.advance(400);
        run.social.login({}, {});
        run.social.poll(0);
        play({"oil", "~1", "chili", "~1", "egg", "~2", "rice", "~2", "leek", "~2", "soy", "~2"});
        run.dishToPlate();
        run.toPlate("pickle");
        run.toPlate("cracker");
    }
};

TEST(KitchenModesScreenshot, TutorialOverlaysAtThreeRatios) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        ModeShots shot(screen);
        ASSERT_TRUE(shot.sdl) << SDL_GetError();
        KitchenRun& r = shot.run;
        r.launch();
        r.guidedCook(
            GuideRecord{.show = true, .repeat = 1, .fried_egg = false, .base = "fried_rice", .dish = ""}, 1,
            1);
        r.host.advance(1500);
        shot.save("tutorial_2");
        shot.play({"oil", "~1", "spice", "chili", "~1", "egg", "~2", "rice", "~2", "leek", "kol", "~1", "soy",
                   "~2"});
        r.host.advance(1500);
        shot.save("tutorial_3");
        r.dishToPlate();
        r.toPlate("pickle");
        r.toPlate("cracker");
        r.host.advance(1500);
        shot.save("tutorial_4");
        r.launch();
        // The step is set after launch and before guidedCook, so the kitchen is entered with the
        // hint step already in place.
        r.app->vars().guide_step = GuideStep::hint;
        r.guidedCook(GuideRecord{}, 1, 2);
        r.host.advance(1500);
        shot.save("tutorial_6");
    }
}

TEST(KitchenModesScreenshot, VerdictsAtThreeRatios) {
    for (const Screen& screen : kScreens) {
        for (bool correct : {true, false}) {
            SCOPED_TRACE(screen.name);
            ModeShots shot(screen);
            ASSERT_TRUE(shot.sdl) << SDL_GetError();
            KitchenRun& r = shot.run;
            r.launch();
            r.app->vars().is_challenge = true;
            r.restaurant().init();
            r.host.advance(400);
            // Both verdict runs pass through this same popup, and the file name carries no
            // verdict, so one picture per shape is enough.
            if (correct) shot.save("challenge_go");
            ASSERT_TRUE(r.host.tap("popup_go"));
            // The verdict is set here rather than earned: both runs cook and plate the same dish,
            // so the pictures differ by this value alone. It has to be in place before the plate
            // is finished.
            r.restaurant().nextVerdict = correct;
            shot.play({"oil", "~1", "chili", "~1", "egg", "~2", "rice", "~2", "leek", "~2", "soy", "~2"});
            r.dishToPlate();
            r.toPlate("pickle");
            r.toPlate("cracker");
            r.host.advance(500);
            shot.save(correct ? "verdict_correct" : "verdict_wrong");
        }
    }
}

TEST(KitchenModesScreenshot, SharePanelsAtThreeRatios) {
    for (const Screen& screen : kScreens) {
        for (bool unloaded : {false, true}) {
            SCOPED_TRACE(screen.name);
            // Set before the run is built, so that construction, launch and cooking all happen
            // with the variable in place.
            if (unloaded) setenv("WOKAROO_KITCHEN", "unloaded", 1);
            ModeShots shot(screen);
            ASSERT_TRUE(shot.sdl) << SDL_GetError();
            KitchenRun& r = shot.run;
            shot.freeCookPlated();
            // The next shape starts with its ordinary pass, which sets nothing itself, so the
            // variable must be gone by then.
            unsetenv("WOKAROO_KITCHEN");
            shot.save(unloaded ? "free_cook_plated_unloaded" : "free_cook_plated");
            ASSERT_TRUE(r.host.tap("share"));
            r.host.advance(600);
            r.keyboard.type("Midnight fried rice");
            r.host.advance(100);
            shot.save(unloaded ? "share_unloaded" : "share");
        }
    }
}

}  // namespace
