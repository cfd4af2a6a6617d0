/*
 * Presses one button per table row, reads its scale once it has grown, then releases far away and
 * checks that it shrinks back and nothing happened. Each row gets its own menu host, so an overlay
 * or a press from one row cannot affect the next.
 */
#include <gtest/gtest.h>

#include "restaurant/LevelResult.h"
#include "scene/menus_fixture.h"

using namespace wok;
using namespace wok::menus_test;

// How far each screen's buttons grow while pressed, and that a release far
// from the press shrinks them back without acting.
TEST(PressScales, ByScreenAndButton) {
    struct Case {
        const char* overlay;  // "" for the stage map itself
        const char* button;
        double scale;
    };
    const Case cases[] = {
        {"", "setting", 1.1},
        {"", "shop", 1.1},
        {LevelSelection::kName, "back", 1.2},
        {LevelSelection::kName, "play", 1.2},
        {SettingMenu::kName, "ok", 1.1},
        {SettingMenu::kName, "reset", 1.0},
        {PauseMenu::kName, "resume", 1.1},
        {AchievementMenu::kName, "back", 1.1},
        // A waiting reward's collect button does not grow.
        {AchievementMenu::kName, "collect_a1", 1.0},
        {LevelResult::kName, "replay", 1.2},
        {LevelResult::kName, "menu", 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.overlay) + " " + c.button);
        MenuHost m;
        // The host does not register the result overlay itself, so the two rows that show it
        // depend on this call.
        m.registerResult();
        // Gives a1 a waiting reward, which its collect button needs; the last check expects the
        // value still to be 1, so nothing was collected.
        m.data.updateBadge("a1", 1);
        m.enterMap();
        if (*c.overlay) m.show(c.overlay);
        // Searching the overlay's own view matters, because the map below has a "play" of its own.
        Scene* s = *c.overlay ? m.scenes().overlay() : m.scenes().find(StageSelection::kName);
        ASSERT_TRUE(s);
        Node* b = s->view().find(c.button);
        ASSERT_TRUE(b);
        const Bounds bb = b->contentBounds();
        const Point mid{(bb.xMin + bb.xMax) / 2, (bb.yMin + bb.yMax) / 2};
        m.host.touch(TouchPhase::Began, mid);
        m.host.advance(150);
        EXPECT_DOUBLE_EQ(b->xScale, c.scale);
        EXPECT_DOUBLE_EQ(b->yScale, c.scale);
        m.host.touch(TouchPhase::Ended, {mid.x, mid.y + 40});
        m.host.advance(150);
        EXPECT_DOUBLE_EQ(b->xScale, 1);
        // For the map the expected name is empty, so nothing opened; for an overlay it is its own
        // name, so nothing closed or replaced it.
        EXPECT_EQ(m.scenes().overlayName(), c.overlay) << "a far release does not act";
        EXPECT_EQ(m.data.getBadge("a1"), 1);
    }
}
