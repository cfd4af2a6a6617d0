/*
 * Places a pointer sprite through Guide's calls and checks where it stands, how it is mirrored and
 * turned, and which animation it plays. The Pointer fixture registers a 25-frame sheet and lets
 * Guide build its group and sprite. Position and mirroring are read from the group, rotation and
 * animation from the sprite. dropTo moves the pointer only while its dropped flag is clear;
 * dragFrom, stir and free clear that flag again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kitchen/Guide.h"
#include "platform/sprite/SpriteSheet.h"
#include "platform/test/TestHost.h"

using namespace wok;

namespace {

struct Pointer {
    TestHost host{1136, 640};
    Guide guide{host.engine};
    Group* group = nullptr;
    Sprite* sprite = nullptr;

    Pointer() {
        // Registered before init, which builds the sprite. Frames 1 to 10 serve ARROW and 11 to 25
        // serve STIR; the flipped placement depends on the frame width of 40.
        host.assets.addSheet(
            "guide",
            SpriteSheet{
                .image = "ani/guide.png", .frameWidth = 40, .frameHeight = 30, .columns = 5, .frames = 25});
        group = &guide.init(host.engine.stage());
        sprite = guide.sprite();
    }
    Point at() const { return {group->x, group->y}; }
};

TEST(KitchenGuide, InitIsHiddenAndPausedOnStir) {
    Pointer p;
    // An ASSERT, because the lines below dereference the sprite.
    ASSERT_NE(p.sprite, nullptr);
    EXPECT_FALSE(p.sprite->visible);
    EXPECT_FALSE(p.sprite->isPlaying());
    EXPECT_EQ(p.sprite->sequenceName(), "STIR");
    EXPECT_FALSE(p.guide.dropped());
}

TEST(KitchenGuide, SequencesRunTheirFramesAtTheirPace) {
    // A loop of ARROW takes 10 * 50 = 500 ms, one of STIR 15 * 1000 / 15 = 1000 ms.
    struct Case {
        const char* name;
        int firstSheetFrame, lastSheetFrame;
        double msPerFrame;
    } cases[] = {{"ARROW", 1, 10, 50}, {"STIR", 11, 25, 1000.0 / 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pointer p;
        if (std::string(c.name) == "STIR") p.guide.stir(100, 100, 1);
        else p.guide.dragFrom(100, 100);
        EXPECT_TRUE(p.sprite->isPlaying());
        EXPECT_EQ(p.sprite->sheetFrame(), c.firstSheetFrame);
        // The extra millisecond keeps every later check just past a frame change, clear of
        // rounding in 1000 / 15. For ARROW the checks fall at 51, 451 and 501 ms, showing frames
        // 2, 10 and 1.
        p.host.advance(c.msPerFrame + 1);
        EXPECT_EQ(p.sprite->sheetFrame(), c.firstSheetFrame + 1);
        p.host.advance(c.msPerFrame * (c.lastSheetFrame - c.firstSheetFrame - 1));
        EXPECT_EQ(p.sprite->sheetFrame(), c.lastSheetFrame);
        p.host.advance(c.msPerFrame);
        EXPECT_EQ(p.sprite->sheetFrame(), c.firstSheetFrame) << "loops";
    }
}

// One drag points at one drop target; any other placement re-arms it.
TEST(KitchenGuide, DropToMovesOncePerDrag) {
    // Two distinct points, so the final position tells which dropTo took effect.
    const Point wok{200, 150}, plate{400, 250};
    struct Case {
        const char* name;
        void (*between)(Guide&);
        Point expected;
    } cases[] = {
        {"nothing between", [](Guide&) {}, wok},
        {"dragFrom", [](Guide& g) { g.dragFrom(10, 10, 30); }, plate},
        {"stir", [](Guide& g) { g.stir(10, 10, -1); }, plate},
        {"free", [](Guide& g) { g.free(); }, plate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pointer p;
        p.guide.dropTo(wok.x, wok.y);
        EXPECT_TRUE(p.guide.dropped());
        c.between(p.guide);
        p.guide.dropTo(plate.x, plate.y);
        EXPECT_DOUBLE_EQ(p.at().x, c.expected.x);
        EXPECT_DOUBLE_EQ(p.at().y, c.expected.y);
        // The "free" case hid the pointer, so dropTo has to show it again.
        EXPECT_TRUE(p.sprite->visible);
        EXPECT_EQ(p.sprite->sequenceName(), "ARROW");
        // The dragFrom case left a turn of 30 and the stir case a mirror of -1; a dropTo that
        // takes effect clears both.
        EXPECT_DOUBLE_EQ(p.sprite->rotation, 0);
        EXPECT_DOUBLE_EQ(p.group->xScale, 1);
    }
}

TEST(KitchenGuide, PlacementsSetPositionMirrorAndTurn) {
    struct Case {
        const char* name;
        void (*place)(Guide&);
        double x, y, xScale, rotation;
        const char* sequence;
    } cases[] = {
        {"drawer item", [](Guide& g) { g.dragFrom(120, 80, 30); }, 120, 80, 1, 30, "ARROW"},
        // The arrow is 40 wide: mirrored, it moves left by that much.
        {"flipped", [](Guide& g) { g.dragFrom(120, 80, 0, true); }, 80, 80, -1, 0, "ARROW"},
        {"beside the wok", [](Guide& g) { g.dragFrom(300, 90, 45); }, 300, 90, 1, 45, "ARROW"},
        {"stir clockwise",
         [](Guide& g) {
             // Leaves a turn and a mirror behind, which the stir that follows must reset to 0 and
             // 1.
             g.dragFrom(1, 1, 45, true);
             g.stir(284, 200, 1);
         },
         284, 200, 1, 0, "STIR"},
        {"stir counter-clockwise", [](Guide& g) { g.stir(284, 200, -1); }, 284, 200, -1, 0, "STIR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pointer p;
        c.place(p.guide);
        EXPECT_DOUBLE_EQ(p.group->x, c.x);
        EXPECT_DOUBLE_EQ(p.group->y, c.y);
        EXPECT_DOUBLE_EQ(p.group->xScale, c.xScale);
        EXPECT_DOUBLE_EQ(p.sprite->rotation, c.rotation);
        EXPECT_EQ(p.sprite->sequenceName(), c.sequence);
        // frame() counts within the sequence, so a restarted STIR also reads 1 although its sheet
        // frame is 11.
        EXPECT_EQ(p.sprite->frame(), 1);
        EXPECT_TRUE(p.sprite->visible);
        EXPECT_TRUE(p.sprite->isPlaying());
        EXPECT_FALSE(p.guide.dropped());
    }
}

TEST(KitchenGuide, FreeHidesAndStops) {
    Pointer p;
    p.guide.stir(100, 100, 1);
    p.guide.free();
    EXPECT_FALSE(p.sprite->visible);
    EXPECT_FALSE(p.sprite->isPlaying());
    // Looks at what was really drawn, not just at the visible flag.
    EXPECT_FALSE(p.host.draw().drew("guide.pointer"));
}

TEST(KitchenGuide, MissingSheetDrawsNothingAndStillPlaces) {
    TestHost host{1136, 640};
    Guide guide{host.engine};
    Group& g = guide.init(host.engine.stage());
    // The mirrored form shifts by the arrow's width, so this calls it with no sheet to supply one.
    guide.dragFrom(50, 60, 0, true);
    guide.dropTo(70, 80);
    EXPECT_DOUBLE_EQ(g.x, 70);
    // Nothing is compared here: a frame and a draw just have to get through without the sheet.
    host.frame();
    host.draw();
}

}  // namespace
