/*
 * Checks the guide hand: where the hand, bubble and text stand, when frames and dots change, and
 * what is left after it is freed. Most tests build a Hand, call one of the guide methods on its
 * layer, advance the host's time and then read node positions and child counts. `guide_active` in
 * the shared variables is the state both sides see: a guide call sets it, and freeing a guide on
 * show clears it. Advances add up, so a check inside a test depends on the steps before it.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/GuideAnim.h"
#include "core/SharedVars.h"
#include "platform/sprite/SpriteSheet.h"
#include "platform/test/TestHost.h"

using namespace wok;

namespace {

// Everything a guide needs, in an order that matters: `anim` refers to the engine and `vars`, so
// both are declared ahead of it. `layer` belongs to the stage and is the parent the guides are
// added to, so its child count tells what is on show.
struct Hand {
    TestHost host{1136, 640};
    SharedVars vars;
    GuideAnim anim{host.engine, vars};
    Group& layer = host.engine.stage().add<Group>();

    // The sheet has to be known before a guide is shown. Its frame size matters to the numbers
    // below: 32 wide for the guide4 bubble, 48 high for the dots.
    Hand() {
        host.assets.addSheet(
            "hand",
            SpriteSheet{
                .image = "ani/hand.png", .frameWidth = 32, .frameHeight = 48, .columns = 2, .frames = 2});
    }
    Node* find(const std::string& name) { return host.find(name); }
    // Without a dot group the count is 0, so tests may ask at any time.
    size_t dots() const { return anim.dots() ? anim.dots()->numChildren() : 0; }
};

TEST(CoreGuideAnim, PointingHandsPlaceHandBubbleAndText) {
    struct Case {
        const char* name;
        // The three pointing guides share one signature, so a member pointer lets one test body
        // run them all.
        Group& (GuideAnim::*show)(Node&, double, double, double, double);
        // Offsets come from half the target's size: for guide1 the bubble's corner lies at 100 +
        // 80 / 2 = 140 and 200 - 40 / 2 = 180.
        double x, y;  // target 80 x 40
        double handX, handY, handAnchorX, handAnchorY, handRotation;
        double bubbleX, bubbleY, bubbleXScale, bubbleYScale;
        const char* text;
        double box, textX, textY;
    } cases[] = {
        {"guide1", &GuideAnim::guide1, 100, 200, 100, 200, 0, 1, 0, 140, 180, 1, 1,
         "TAP HERE\nTO START COOKING", 120, 246, 124},
        {"guide3", &GuideAnim::guide3, 300, 200, 260, 200, 0.5, 0, 90, 260, 172, -1, 1,
         "TAP HERE\nTO SERVE CUSTOMER", 140, 154, 116},
        // The hand is 32 wide: the bubble's corner lies 80 + 32 left of x.
        {"guide4", &GuideAnim::guide4, 300, 200, 276, 208, 0.5, 0, 90, 188, 200, -1, -1,
         "TAP THIS BUTTON \nTO HINT COOKING STEP", 180, 82, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hand h;
        (h.anim.*c.show)(h.layer, c.x, c.y, 80, 40);
        EXPECT_TRUE(h.vars.guide_active);
        auto* hand = h.anim.hand();
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->isPlaying());
        EXPECT_EQ(hand->sequenceName(), "anim");
        EXPECT_DOUBLE_EQ(hand->x, c.handX);
        EXPECT_DOUBLE_EQ(hand->y, c.handY);
        EXPECT_DOUBLE_EQ(hand->anchorX, c.handAnchorX);
        EXPECT_DOUBLE_EQ(hand->anchorY, c.handAnchorY);
        EXPECT_DOUBLE_EQ(hand->rotation, c.handRotation);
        auto* bubble = dynamic_cast<Image*>(h.find("guide_anim.bubble"));
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->file(), "img/guide_bubble.png");
        EXPECT_DOUBLE_EQ(bubble->width(), 192);
        EXPECT_DOUBLE_EQ(bubble->height(), 112);
        EXPECT_DOUBLE_EQ(bubble->anchorX, 0);
        EXPECT_DOUBLE_EQ(bubble->anchorY, 1);
        EXPECT_DOUBLE_EQ(bubble->x, c.bubbleX);
        EXPECT_DOUBLE_EQ(bubble->y, c.bubbleY);
        // A scale of -1 mirrors the bubble about its lower left anchor. In guide3 it runs left
        // from 260 to 68, and in guide4 also down from 200 to 312. The text sits at mid-height
        // each time, (200 + 312) / 2 = 256 for guide4, and 10 off the middle in x.
        EXPECT_DOUBLE_EQ(bubble->xScale, c.bubbleXScale);
        EXPECT_DOUBLE_EQ(bubble->yScale, c.bubbleYScale);
        auto* text = dynamic_cast<Text*>(h.find("guide_anim.text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->style().font, "SRF2.ttf");
        EXPECT_DOUBLE_EQ(text->style().size, 16);
        EXPECT_DOUBLE_EQ(text->style().boxWidth, c.box);
        EXPECT_DOUBLE_EQ(text->x, c.textX);
        EXPECT_DOUBLE_EQ(text->y, c.textY);
        EXPECT_FLOAT_EQ(text->fill.r + text->fill.g + text->fill.b, 0) << "black";
    }
}

TEST(CoreGuideAnim, HandFramesAlternateEverySecond) {
    Hand h;
    h.anim.guide1(h.layer, 0, 0, 10, 10);
    EXPECT_EQ(h.anim.hand()->sheetFrame(), 1);
    // Each frame lasts 500 ms, so a full cycle takes 1000. The extra millisecond puts the checks
    // just past the change instead of on it.
    h.host.advance(501);
    EXPECT_EQ(h.anim.hand()->sheetFrame(), 2);
    h.host.advance(500);
    EXPECT_EQ(h.anim.hand()->sheetFrame(), 1);
}

// A hand asked for while another is on show replaces it.
TEST(CoreGuideAnim, EachHandFreesTheOneOnShowFirst) {
    Hand h;
    // The drag is cut off halfway through its stroke, while its tween and dots are still live.
    h.anim.guide2(h.layer, 10, 10, 200, 100, 1000);
    h.host.advance(500);
    h.anim.guide1(h.layer, 50, 60, 20, 20);
    // A guide hangs its parts under a single child of the layer, so a count of 1 means that the
    // old guide is gone and the new one is there.
    EXPECT_EQ(h.layer.numChildren(), 1u);
    EXPECT_TRUE(h.vars.guide_active);
    EXPECT_EQ(h.anim.dots(), nullptr);
    EXPECT_EQ(h.host.engine.tweens().count(), 0u) << "the old stroke is cancelled";
    h.anim.guide3(h.layer, 50, 60, 20, 20);
    h.anim.guide4(h.layer, 50, 60, 20, 20);
    EXPECT_EQ(h.layer.numChildren(), 1u);
    h.anim.free();
    EXPECT_EQ(h.layer.numChildren(), 0u);
    EXPECT_FALSE(h.vars.guide_active);
}

TEST(CoreGuideAnim, DragDemonstrationLaysDotsAndLoops) {
    Hand h;
    h.anim.guide2(h.layer, 100, 200, 300, 200, 1000);
    Sprite* hand = h.anim.hand();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(h.vars.guide_active);
    EXPECT_FALSE(hand->isPlaying());
    EXPECT_EQ(hand->frame(), 1);
    EXPECT_DOUBLE_EQ(hand->anchorX, 0.5);
    EXPECT_DOUBLE_EQ(hand->anchorY, 0.5);
    EXPECT_DOUBLE_EQ(hand->x, 100);
    EXPECT_DOUBLE_EQ(hand->y, 200);

    // At 505 of 1000 ms an even stroke has covered 200 * 0.505, so x is about 201; easing would
    // show as a larger gap.
    h.host.advance(505);
    EXPECT_NEAR(hand->x, 200, 4) << "even speed";
    // Has to stop the test when it fails, because the next line indexes the last dot.
    ASSERT_GE(h.dots(), 4u);
    auto& dot = h.anim.dots()->child(h.dots() - 1);
    EXPECT_EQ(static_cast<Image&>(dot).file(), "img/dot.png");
    EXPECT_DOUBLE_EQ(dot.width(), 8);
    // Dots lie one hand height, 48, above the stroke's line.
    EXPECT_DOUBLE_EQ(dot.y, 200 - 48);

    // 1005 ms in all: the stroke is over, and the hand stands exactly on its end point.
    h.host.advance(500);
    EXPECT_DOUBLE_EQ(hand->x, 300);
    EXPECT_NEAR(double(h.dots()), 10, 1) << "about one dot per 100 ms";
    const size_t laid = h.dots();
    h.host.advance(2000);
    EXPECT_EQ(h.dots(), laid) << "no dots while the hand waits";
    EXPECT_DOUBLE_EQ(hand->x, 300);
    // At 3405 ms the hand is on its way back; by 3555 ms it has arrived and the dots are cleared,
    // and at 3855 ms the next stroke is running.
    h.host.advance(400);
    EXPECT_EQ(h.dots(), laid) << "dots stay while the hand returns";
    EXPECT_LT(hand->x, 300);
    h.host.advance(150);
    EXPECT_LE(h.dots(), 1u) << "gone once the hand is back";
    h.host.advance(300);
    EXPECT_GT(hand->x, 100) << "the next stroke";
    EXPECT_GE(h.dots(), 2u);
}

TEST(CoreGuideAnim, DefaultStrokeLastsTwoSeconds) {
    Hand h;
    // With no duration given the stroke takes 2000 ms: half the way after 1000, and the end by
    // 2010.
    h.anim.guide2(h.layer, 0, 0, 200, 0);
    h.host.advance(1000);
    EXPECT_NEAR(h.anim.hand()->x, 100, 2);
    h.host.advance(1010);
    EXPECT_DOUBLE_EQ(h.anim.hand()->x, 200);
}

TEST(CoreGuideAnim, FreeRemovesEverythingOnceOnly) {
    Hand h;
    // Freeing before anything was shown has to be harmless.
    h.anim.free();
    EXPECT_FALSE(h.vars.guide_active);
    h.anim.guide2(h.layer, 0, 0, 200, 0, 1000);
    h.host.advance(300);
    h.anim.free();
    EXPECT_FALSE(h.vars.guide_active);
    EXPECT_FALSE(h.anim.onShow());
    EXPECT_EQ(h.layer.numChildren(), 0u);
    EXPECT_EQ(h.host.engine.tweens().count(), 0u);
    // A drag uses timers as well as tweens; one left running would go on after its nodes are gone.
    EXPECT_EQ(h.host.engine.timers().count(), 0u);
    // A second free leaves a flag someone else set alone.
    h.vars.guide_active = true;
    h.anim.free();
    EXPECT_TRUE(h.vars.guide_active);
    // Long enough for a leftover timer to show itself by adding a node.
    h.host.advance(5000);
    EXPECT_EQ(h.layer.numChildren(), 0u);
}

TEST(CoreGuideAnim, MissingHandSheetStillRuns) {
    // Built by hand, not through Hand, whose constructor would register the sheet.
    TestHost host{1136, 640};
    SharedVars vars;
    GuideAnim anim{host.engine, vars};
    anim.guide4(host.engine.stage(), 100, 100, 40, 40);
    anim.guide2(host.engine.stage(), 0, 0, 100, 0, 500);
    // More than six times the 500 ms stroke, so the drag also gets past its end without a sheet,
    // and draw() then has to cope with the missing picture.
    host.advance(3100);
    host.draw();
    EXPECT_TRUE(vars.guide_active);
    anim.free();
    EXPECT_FALSE(vars.guide_active);
}

}  // namespace
