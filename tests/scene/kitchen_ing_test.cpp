#include <gtest/gtest.h>

#include "kitchen_wok_fixture.h"

using namespace wok;
using namespace wok::kitchen_test;

TEST(KitchenIng, MeatballsStepOneFramePerStirSignalInACycleOfSeven) {
    Wok w;
    w.add({"baso"});
    auto* baso = w.item("baso");
    Sprite* layers[] = {Wok::layer(baso, "anim_1"), Wok::layer(baso, "anim_2"), Wok::layer(baso, "anim_3")};
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        w.stirSignals(1);
        for (Sprite* l : layers) ASSERT_EQ(l->frame(), layers[0]->frame());
        seen.push_back(layers[0]->frame());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(layers[2]->sheetFrame(), 15);
}

TEST(KitchenIng, OilSpreadsAndHoldsWaterBoilsAndSettles) {
    Wok w;
    w.add({"oil"});
    Sprite* oil = Wok::layer(w.item("oil"), "anim_1");
    ASSERT_TRUE(oil && oil->isPlaying());
    w.host.advance(250);  // the pour ends
    EXPECT_EQ(oil->sequenceName(), "anim_2");
    EXPECT_FALSE(oil->isPlaying());
    w.stirSignals(20);
    EXPECT_EQ(oil->frame(), 15);
    EXPECT_EQ(oil->sheetFrame(), 22);

    w.add({"water"});
    Sprite* water = Wok::layer(w.item("water"), "anim_1");
    w.host.advance(250);
    EXPECT_EQ(water->sequenceName(), "anim_2");
    w.stirSignals(12);
    EXPECT_EQ(water->frame(), 11);
    w.wok.unstir();
    EXPECT_EQ(water->sequenceName(), "anim_3");
    EXPECT_TRUE(water->isPlaying());
    w.host.advance(250);
    EXPECT_EQ(water->sequenceName(), "anim_2");
    EXPECT_EQ(water->frame(), 1);
    w.stirSignals(1);  // the counter started again
    EXPECT_EQ(water->frame(), 1);
    w.stirSignals(1);
    EXPECT_EQ(water->frame(), 2);
}

TEST(KitchenIng, AnyStirPausesEveryPulseAndStopResumesThem) {
    Wok w;
    w.add({"baso", "chili"});
    w.host.advance(1020);  // the cooked fade ends and the pulse starts
    Sprite* burnt = Wok::layer(w.item("baso"), "anim_3");
    EXPECT_FALSE(Wok::layer(w.item("baso"), "anim_1"));  // the raw layer went
    w.host.advance(250);
    EXPECT_TRUE(burnt->visible);
    EXPECT_GT(burnt->alpha, 0.05);
    // the chili's own stir pauses the meatballs' pulse
    w.item("chili")->stir();
    w.item("baso")->stir();
    EXPECT_FALSE(burnt->visible);
    w.host.advance(2000);
    EXPECT_FALSE(burnt->visible);
    EXPECT_DOUBLE_EQ(burnt->alpha, 0.01);
    w.item("chili")->stop();
    // hidden until the pulse begins its next cycle, within 1000 ms
    w.host.advance(200);
    EXPECT_FALSE(burnt->visible);
    w.host.advance(800);
    EXPECT_TRUE(burnt->visible);
}

// A kind has one pulse: a second start, from a second item of the kind or from
// the end of a later fade, leaves one pulse on the kind's burnt layer.
TEST(KitchenIng, ASecondStartOfAPulseLeavesOnePulse) {
    Wok w;
    w.add({"baso"});
    w.host.advance(1020);  // the cooked fade ends and the pulse starts
    EXPECT_EQ(w.host.engine.tweens().count(), 1u);
    w.add({"baso"});  // takes the kind's layers over; its own fade starts the pulse again
    w.host.advance(1020);
    EXPECT_EQ(w.host.engine.tweens().count(), 1u);
    Sprite* burnt = Wok::layer(w.item("baso", 1), "anim_3");
    ASSERT_TRUE(burnt);
    bool rose = false;
    for (int i = 0; i < 40; ++i) {
        w.host.advance(50);
        EXPECT_EQ(w.host.engine.tweens().count(), 1u);
        EXPECT_GE(burnt->alpha, 0.01 - 1e-9);
        EXPECT_LE(burnt->alpha, 0.2 + 1e-9);
        rose = rose || burnt->alpha > 0.15;
    }
    EXPECT_TRUE(rose);

    // the egg starts its pulse when it settles and again when its cooked layer is in
    Wok e;
    e.add({"egg"});
    e.host.advance(100);
    e.stirSignals(1);
    e.wok.unstir();
    e.host.advance(2100);
    EXPECT_EQ(e.host.engine.tweens().count(), 1u);

    // the base's browning ends on a pulse already running
    Wok r;
    r.add({"rice"});
    r.host.advance(2100);
    r.add({"soy"});
    r.host.advance(3000);  // the soy rests
    r.stirSignals(1);
    r.wok.unstir();
    r.host.advance(2100);
    EXPECT_EQ(r.host.engine.tweens().count(), 1u);
}

TEST(KitchenIng, SoyWaitsForTheFirstStirThenTheBaseBrowns) {
    Wok w;
    w.add({"rice"});
    auto* rice = w.item("rice");
    Sprite* cooked = Wok::layer(rice, "anim_2");
    Sprite* raw = Wok::layer(rice, "anim_1");
    w.host.advance(2100);
    EXPECT_NEAR(cooked->alpha, 0.1, 1e-9);
    w.add({"soy"});
    Sprite* soy = Wok::layer(w.item("soy"), "anim_1");
    w.host.advance(3000);
    EXPECT_NEAR(soy->alpha, 0.4, 1e-9);  // never stirred: it rests
    EXPECT_NEAR(cooked->alpha, 0.1, 1e-9);
    EXPECT_TRUE(raw->visible);
    // one stir signal, then the finger lifts at once
    w.stirSignals(1);
    w.wok.unstir();
    w.host.advance(210);
    EXPECT_EQ(w.item("soy")->group()->numChildren(), 0u);
    w.host.advance(1700);
    EXPECT_LT(cooked->alpha, 1);
    w.host.advance(200);
    EXPECT_NEAR(cooked->alpha, 1, 1e-9);
    EXPECT_FALSE(raw->visible);
}

TEST(KitchenIng, SoyWithoutABaseBrownsNothing) {
    Wok w;
    w.add({"oil", "soy"});
    w.host.advance(500);
    w.stirSignals(1);
    w.host.advance(300);
    EXPECT_EQ(w.item("soy")->group()->numChildren(), 0u);
}

TEST(KitchenIng, ScrambledEggCooksOnlyOnceStirringBegins) {
    Wok w;
    w.add({"egg"});
    auto* egg = w.item("egg");
    {
        // Its pulse starts when it settles, without a stir.
        Wok p;
        p.add({"egg"});
        p.host.advance(350);
        Sprite* burnt = Wok::layer(p.item("egg"), "anim_3");
        ASSERT_TRUE(burnt);
        EXPECT_TRUE(burnt->visible);
        EXPECT_GT(burnt->alpha, 0.05);
    }
    EXPECT_TRUE(Wok::layer(egg, "start_1"));
    EXPECT_TRUE(Wok::layer(egg, "start_3"));
    w.host.advance(100);
    Sprite* cooked = Wok::layer(egg, "anim_2");
    ASSERT_TRUE(cooked);
    EXPECT_TRUE(Wok::layer(egg, "anim_1"));
    EXPECT_TRUE(cooked->visible);
    w.host.advance(3000);
    EXPECT_DOUBLE_EQ(cooked->alpha, 0.01);
    w.stirSignals(1);
    EXPECT_EQ(cooked->frame(), 1);
    w.stirSignals(1);
    EXPECT_EQ(cooked->frame(), 2);
    w.wok.unstir();
    w.host.advance(2000);
    EXPECT_NEAR(cooked->alpha, 1, 1e-9);
    EXPECT_FALSE(Wok::layer(egg, "anim_1"));
}

TEST(KitchenIng, FriedEggAlternatesTwoFramesWhileStirred) {
    Wok w;
    w.vars.dishRecord.is_egg_fried = true;
    w.add({"oil", "egg"});
    Sprite* raw = Wok::layer(w.item("egg"), "anim_4");
    ASSERT_TRUE(raw);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        w.stirSignals(1);
        frames.push_back(raw->frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 2}));
    w.wok.unstir();
    EXPECT_EQ(raw->frame(), 1);
    EXPECT_EQ(raw->sheetFrame(), 26);
    w.host.advance(3000);  // no fade, no pulse
    EXPECT_TRUE(raw->visible);
    EXPECT_FALSE(Wok::layer(w.item("egg"), "anim_2")->visible);
}

TEST(KitchenIng, RemovingTheEggsStopsTheBasesTint) {
    Wok w;
    w.add({"oil", "egg"});
    w.host.advance(150);
    w.add({"rice"});  // the eggs leave: every "cook_anim" tween is cancelled
    Sprite* cooked = Wok::layer(w.item("rice"), "anim_2");
    w.host.advance(3000);
    EXPECT_DOUBLE_EQ(cooked->alpha, 0.01);
    EXPECT_TRUE(Wok::layer(w.item("rice"), "anim_1")->visible);
}

TEST(KitchenIng, ABurntDish) {
    Wok w;
    w.add({"oil", "water", "chili", "baso", "soy"});
    w.host.advance(1100);
    Sprite* soy = Wok::layer(w.item("soy"), "anim_1");
    const double soyAlpha = soy->alpha;
    Sprite* chiliBurnt = Wok::layer(w.item("chili"), "start_2");
    ASSERT_TRUE(chiliBurnt);
    w.wok.overcooked();
    EXPECT_TRUE(chiliBurnt->visible);  // never stirred: already opaque
    EXPECT_DOUBLE_EQ(chiliBurnt->alpha, 1);
    EXPECT_EQ(w.item("water")->group()->numChildren(), 0u);
    w.host.advance(510);
    Sprite* basoBurnt = Wok::layer(w.item("baso"), "anim_3");
    EXPECT_NEAR(basoBurnt->alpha, 1, 1e-9);
    EXPECT_FALSE(Wok::layer(w.item("baso"), "anim_2"));
    EXPECT_EQ(w.item("chili")->group()->numChildren(), 1u);  // the main layer went
    EXPECT_EQ(w.item("oil")->group()->numChildren(), 1u);
    EXPECT_DOUBLE_EQ(soy->alpha, soyAlpha);
    // no pulse comes back
    w.host.advance(2000);
    EXPECT_NEAR(basoBurnt->alpha, 1, 1e-9);
}

TEST(KitchenIng, ASecondChiliTakesOverTheFirstOnesLayers) {
    Wok w;
    w.add({"chili", "chili"});
    auto* first = w.item("chili", 0);
    auto* second = w.item("chili", 1);
    w.stirSignals(1);
    EXPECT_TRUE(Wok::layer(first, "start_1"));  // the first stays unstirred
    Sprite* main2 = Wok::layer(second, "anim_1");
    ASSERT_TRUE(main2);
    EXPECT_EQ(main2->frame(), 2);  // one step per chili item per signal
    w.stirSignals(2);
    EXPECT_EQ(main2->frame(), 6);
    w.wok.overcooked();
    w.host.advance(510);
    EXPECT_FALSE(Wok::layer(first, "start_2")->visible);
    EXPECT_NEAR(Wok::layer(second, "anim_2")->alpha, 1, 1e-9);
    EXPECT_EQ(first->group()->numChildren(), 2u);
    EXPECT_EQ(second->group()->numChildren(), 1u);
}

TEST(KitchenIng, TheEggsTimerEndsWithItsItem) {
    {
        Wok w;
        w.add({"egg"});
        w.wok.init();  // cleared within the 100 ms
        w.host.advance(500);
        EXPECT_EQ(w.host.engine.tweens().count(), 0u);
        EXPECT_EQ(w.host.engine.timers().count(), 0u);
    }
    {
        Wok w;
        w.add({"egg"});
        w.wok.overcooked();  // burnt within the 100 ms
        w.host.advance(600);
        EXPECT_FALSE(Wok::layer(w.item("egg"), "anim_2"));
        EXPECT_EQ(w.host.engine.timers().count(), 0u);
    }
    {
        Wok w;
        w.add({"egg"});
        w.wok.removeSomeItems("egg");
        w.host.advance(500);
        EXPECT_EQ(w.host.engine.timers().count(), 0u);
    }
}

TEST(KitchenIng, LateCallbacksAfterTheWokIsGoneDoNothing) {
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    SharedVars vars;
    RecordingHooks hooks;
    Random random{1};
    auto wok = std::make_unique<Ingredients>(host.engine, vars, hooks, random);
    Group& g = wok->create(host.engine.stage(), 100, 100);
    wok->init();
    for (auto id : {"oil", "egg", "baso", "rice", "soy", "water", "chili"}) wok->add(id);
    wok->stirring(1);
    wok->overcooked();
    wok.reset();
    EXPECT_EQ(g.numChildren(), 0u);
    host.advance(3000);
    EXPECT_EQ(host.engine.tweens().count(), 0u);
}

TEST(KitchenIng, EveryKindAnswersEveryOperation) {
    for (auto id : {"oil", "water", "soy", "spice", "chili", "egg", "rice", "noodle", "leek", "kol", "sawi",
                    "pete", "sosis", "baso", "ayam", "lamb"}) {
        Wok w;
        w.add({id});
        auto* item = w.item(id);
        ASSERT_TRUE(item) << id;
        EXPECT_EQ(item->kindName(), std::string("ing.") + id);
        const double sy = std::string(id) == "spice" || std::string(id) == "chili" ? 0.8 : 0.9;
        EXPECT_DOUBLE_EQ(item->group()->yScale, sy) << id;
        EXPECT_DOUBLE_EQ(item->group()->xScale, 0.9) << id;
        for (auto* s : {Wok::layer(item, "anim_1"), Wok::layer(item, "start_1")})
            if (s) {
                EXPECT_NE(s->sheet().frames, 0) << id << ": the sheet is missing";
            }
        w.host.advance(300);
        w.stirSignals(3);
        item->pauseBlink();
        item->setSoy();
        item->ready();
        w.wok.unstir();
        w.host.advance(2500);
        w.wok.overcooked();
        w.host.advance(600);
        item->free();
        EXPECT_EQ(item->group()->numChildren(), 0u) << id;
        w.host.advance(1500);
    }
    Wok w;
    w.add({"plate"});  // not an ingredient the wok takes
    EXPECT_TRUE(w.wok.items().empty());
}

// The sheet frames each layer shows after stir signals 1, 2, ...: one row per
// kind and layer.
TEST(KitchenIng, FramesEachLayerShowsAfterEveryStirSignal) {
    using F = std::vector<int>;
    const F standardRaw{1, 2, 3, 4, 5, 6, 7, 1}, standardCooked{8, 9, 10, 11, 12, 13, 14, 8},
        standardBurnt{15, 16, 17, 18, 19, 20, 21, 15};
    const struct {
        const char* id;
        const char* seq;  // the layer's sequence after start
        F sheetFrames;
    } rows[] = {
        {"baso", "anim_1", standardRaw},
        {"baso", "anim_2", standardCooked},
        {"baso", "anim_3", standardBurnt},
        {"leek", "anim_1", standardRaw},
        {"leek", "anim_2", standardCooked},
        {"leek", "anim_3", standardBurnt},
        {"sawi", "anim_1", standardRaw},
        {"sawi", "anim_2", standardCooked},
        {"sawi", "anim_3", standardBurnt},
        {"sosis", "anim_1", standardRaw},
        {"sosis", "anim_2", standardCooked},
        {"sosis", "anim_3", standardBurnt},
        {"kol", "anim_1", standardRaw},
        {"kol", "anim_2", standardCooked},
        {"kol", "anim_3", standardBurnt},
        {"lamb", "anim_1", standardRaw},
        {"lamb", "anim_2", standardCooked},
        {"lamb", "anim_3", standardBurnt},
        {"pete", "anim_1", standardRaw},
        {"pete", "anim_2", standardCooked},
        {"pete", "anim_3", standardBurnt},
        {"ayam", "anim_1", standardRaw},
        {"ayam", "anim_3", {8, 9, 10, 11, 12, 13, 14, 8}},
        {"spice", "anim_1", {2, 3, 4, 5, 6, 7, 2}},
        {"spice", "anim_2", {9, 10, 11, 12, 13, 14, 9}},
        {"spice", "anim_3", {16, 17, 18, 19, 20, 21, 16}},
        {"chili", "anim_1", {9, 10, 11, 12, 13, 14, 9}},
        {"chili", "anim_2", {19, 20, 21, 16, 17, 18, 19}},
        {"egg", "anim_1", {6, 7, 8, 9, 10, 6}},
        {"egg", "anim_2", {11, 12, 13, 14, 15, 11}},
        {"egg", "anim_3", {18, 19, 20, 21, 22, 18}},
        {"rice", "anim_1", standardRaw},
        {"rice", "anim_2", standardRaw},
        {"rice", "anim_3", standardRaw},
        {"noodle", "anim_1", standardRaw},
        {"noodle", "anim_2", standardRaw},
        {"noodle", "anim_3", standardRaw},
        {"oil", "anim_2", {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 22, 22}},
        {"water", "anim_2", {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 25, 25}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.id) + " " + r.seq);
        Wok w;
        w.add({r.id});
        w.host.advance(300);  // the pours and the chili's and egg's starts are over
        F seen;
        for (size_t i = 0; i < r.sheetFrames.size(); ++i) {
            w.stirSignals(1);
            Sprite* layer = Wok::layer(w.item(r.id), r.seq);
            ASSERT_TRUE(layer);
            seen.push_back(layer->sheetFrame());
        }
        EXPECT_EQ(seen, r.sheetFrames);
    }
    // Water settles from 25 down to 14 when the stir ends, then boils from 15 again.
    Wok w;
    w.add({"water"});
    w.host.advance(300);
    w.stirSignals(5);
    w.wok.unstir();
    Sprite* water = Wok::layer(w.item("water"), "anim_3");
    ASSERT_TRUE(water);
    F settle;
    for (int k = 1; k <= 12; ++k) {
        water->setFrame(k);
        settle.push_back(water->sheetFrame());
    }
    EXPECT_EQ(settle, (F{25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14}));
}

// The burnt layer's pulse: its peak per kind, and the cooked layer's fade:
// how long, to what alpha and under which tag.
TEST(KitchenIng, PulsePeakAndCookedFadePerKind) {
    const struct {
        const char* id;
        double peak;    // 0: no pulse
        double fadeMs;  // 0: no cooked fade
        double fadeTo;
        const char* tag;
    } rows[] = {
        {"baso", 0.2, 1000, 1, "cook_anim"},
        {"leek", 0.2, 1000, 1, "cook_anim"},
        {"sawi", 0.2, 1000, 1, "cook_anim"},
        {"sosis", 0.2, 1000, 1, "cook_anim"},
        {"kol", 0.4, 1000, 1, "cook_anim"},
        {"lamb", 0.4, 1000, 1, "cook_anim"},
        {"pete", 0.4, 1000, 1, "cook_anim"},
        {"ayam", 0.2, 0, 0, ""},
        {"spice", 0.4, 2000, 1, "stir_anim"},
        {"rice", 0.2, 2000, 0.1, "cook_anim"},
        {"noodle", 0.2, 2000, 0.1, "cook_anim"},
        {"egg", 0.2, 2000, 1, "cook_anim"},
        {"chili", 0, 0, 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        const bool egg = std::string(r.id) == "egg";
        Wok w;
        w.add({r.id});
        if (egg) {
            w.host.advance(100);  // settled; its fade waits for a stir signal
            w.stirSignals(1);
            w.wok.unstir();
        }
        auto* item = w.item(r.id);
        Sprite* cooked = Wok::layer(item, "anim_2");
        if (r.fadeMs > 0) {
            ASSERT_TRUE(cooked);
            w.host.advance(r.fadeMs - 50);
            EXPECT_LT(cooked->alpha, r.fadeTo - 0.001);
            w.host.advance(50);
            EXPECT_NEAR(cooked->alpha, r.fadeTo, 1e-9);
            EXPECT_TRUE(cooked->visible);
        }
        Sprite* burnt = Wok::layer(item, egg                            ? "anim_3"
                                         : std::string(r.id) == "chili" ? "start_2"
                                                                        : "anim_3");
        ASSERT_TRUE(burnt);
        double top = 0;
        for (int i = 0; i < 60; ++i) {
            w.host.advance(50);
            if (burnt->visible) top = std::max(top, burnt->alpha);
        }
        EXPECT_NEAR(top, r.peak, 0.01);

        if (r.fadeMs == 0) continue;
        // Pausing the fade's own tag holds it; pausing the other tag does not.
        const std::string other = std::string(r.tag) == "cook_anim" ? "stir_anim" : "cook_anim";
        for (const std::string& paused : {std::string(r.tag), other}) {
            Wok p;
            p.add({r.id});
            if (egg) {
                p.host.advance(100);
                p.stirSignals(1);
            }
            p.host.engine.tweens().pauseRunning(paused);
            p.host.advance(r.fadeMs + 100);
            Sprite* c = Wok::layer(p.item(r.id), "anim_2");
            ASSERT_TRUE(c);
            if (paused == r.tag) EXPECT_LT(c->alpha, 0.05) << "held by " << paused;
            else EXPECT_NEAR(c->alpha, r.fadeTo, 1e-9) << "not held by " << paused;
        }
    }
}

TEST(KitchenIng, SoyOnTheBaseCancelsEveryCookFade) {
    Wok w;
    w.add({"rice", "baso"});
    w.host.advance(300);
    Sprite* basoCooked = Wok::layer(w.item("baso"), "anim_2");
    const double at = basoCooked->alpha;
    w.add({"soy"});
    w.host.advance(1500);
    EXPECT_DOUBLE_EQ(basoCooked->alpha, at) << "the meatballs' fade ended where it was";
    EXPECT_TRUE(Wok::layer(w.item("baso"), "anim_1")) << "and never replaced the raw layer";
}

TEST(KitchenIng, AFriedEggStartsItsTwoFramesAgainAfterEachStir) {
    Wok w;
    w.vars.dishRecord.is_egg_fried = true;
    w.add({"oil", "egg"});
    Sprite* raw = Wok::layer(w.item("egg"), "anim_4");
    ASSERT_TRUE(raw);
    Sprite* burnt = Wok::layer(w.item("egg"), "start_3");
    ASSERT_TRUE(burnt);
    EXPECT_EQ(burnt->sheetFrame(), 16);
    w.stirSignals(3);  // frames 1, 2, 1: the next would be 2
    w.wok.unstir();
    w.stirSignals(1);
    EXPECT_EQ(raw->frame(), 1);
}

// A second egg takes the kind's pulse over: the half running on the first egg's
// burnt layer ends where it was going, and each layer has at most one pulse.
TEST(KitchenIng, ASecondEggLetsTheFirstEggsPulseHalfFinish) {
    Wok w;
    w.add({"oil", "egg"});
    w.host.advance(100);  // the first egg settles: its pulse rises until 600
    Sprite* burnt1 = Wok::layer(w.item("egg", 0), "anim_3");
    ASSERT_TRUE(burnt1);
    w.host.advance(250);
    w.add({"egg"});
    w.host.advance(100);  // the second egg settles and starts its own pulse
    Sprite* burnt2 = Wok::layer(w.item("egg", 1), "anim_3");
    ASSERT_TRUE(burnt2);
    EXPECT_LT(burnt1->alpha, 0.19);
    w.host.advance(160);
    EXPECT_NEAR(burnt1->alpha, 0.2, 1e-9) << "the first layer's half ran to its end";
    w.host.advance(1800);  // the glides into the wok are over
    // From here the eggs' cooked fades (paused) and one pulse, on the second layer.
    bool rose = false;
    for (int i = 0; i < 40; ++i) {
        w.host.advance(50);
        EXPECT_EQ(w.host.engine.tweens().count(), 3u);
        EXPECT_NEAR(burnt1->alpha, 0.2, 1e-9);
        EXPECT_LE(burnt2->alpha, 0.2 + 1e-9);
        rose = rose || burnt2->alpha > 0.15;
    }
    EXPECT_TRUE(rose);
    // Both fades end and start the pulse once more: it stays one pulse.
    w.stirSignals(1);
    w.wok.unstir();
    w.host.advance(2100);
    EXPECT_EQ(w.host.engine.tweens().count(), 1u);
}

TEST(KitchenIng, ABurntEggLosesItsRawAndCookedLayersWhenTheBurntOneIsIn) {
    Wok w;
    w.add({"egg"});
    w.host.advance(150);
    auto* egg = w.item("egg");
    w.wok.overcooked();
    Sprite* burnt = Wok::layer(egg, "anim_3");
    ASSERT_TRUE(burnt);
    EXPECT_TRUE(burnt->visible);
    EXPECT_DOUBLE_EQ(burnt->alpha, 0.01);
    EXPECT_TRUE(Wok::layer(egg, "anim_1"));
    EXPECT_TRUE(Wok::layer(egg, "anim_2"));
    w.host.advance(510);
    EXPECT_NEAR(burnt->alpha, 1, 1e-9);
    EXPECT_FALSE(Wok::layer(egg, "anim_1"));
    EXPECT_FALSE(Wok::layer(egg, "anim_2"));
}
