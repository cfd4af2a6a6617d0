/*
 * Checks the title screen: its music, its layout, what its two buttons do, and the order in which
 * it draws. The shared fixture does not register this scene, so a small wrapper adds it to a menu
 * host and offers lookups by node name. Tests enter the scene, send touches, advance the host and
 * read the current scene, the overlay, the sounds and the decoration. Table cases build a new
 * wrapper each, so no scene or state carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include "menus/MainMenu.h"
#include "scene/menus_fixture.h"

using namespace wok;
using namespace wok::menus_test;

namespace {

// A plain struct and not a gtest fixture, so a test can build one per table row and choose its
// screen size.
struct Title {
    MenuHost m;
    explicit Title(int pw = 1136, int ph = 640) : m(pw, ph) {
        m.scenes().registerScene(MainMenu::kName,
                                 [this] { return std::make_unique<MainMenu>(m.host.engine, m.state, m.am); });
    }
    void enter() {
        m.scenes().gotoScene(MainMenu::kName);
        m.host.advance(100);
        // Also drops the music entry that showing the scene has just made, so later checks see
        // only the sounds of touches.
        m.clearSounds();
    }
    // The decoration has two halves, a node in the app layer and a name in the state, and the
    // tests check both. The picture is just an existing one; the node is found by its name.
    void withDecor() {
        auto& d = m.host.engine.appLayer().insert(m.host.engine.makeImage("img/menu/main_menu.png", 100, 20));
        d.name = "decor_a";
        m.state.decor_a = "decor.png";
    }
    // Needs the scene to be loaded and the node to exist, as neither lookup is checked.
    Point centre(const std::string& name) {
        const Bounds b = m.scenes().get<MainMenu>(MainMenu::kName)->view().find(name)->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    Node* node(const std::string& name) {
        return m.scenes().get<MainMenu>(MainMenu::kName)->view().find(name);
    }
    Bounds bounds(const std::string& name) {
        return m.scenes().get<MainMenu>(MainMenu::kName)->view().find(name)->contentBounds();
    }
    void pressRelease(Point from, Point to) {
        m.host.touch(TouchPhase::Began, from);
        m.host.touch(TouchPhase::Ended, to);
        m.host.advance(600);
    }
};

TEST(MainMenu, WillShowStartsTheMusicOnItsChannel) {
    Title t;
    // Goes to the scene directly and not through enter(), which would clear the very entry this
    // test looks for.
    t.m.audio.clearTrace();
    t.m.scenes().gotoScene(MainMenu::kName);
    t.m.host.advance(100);
    bool music = false;
    for (const auto& e : t.m.audio.trace())
        if (e.op == "play" && e.channel == 1 && e.detail.find("bgm") != std::string::npos) music = true;
    EXPECT_TRUE(music);
}

TEST(MainMenu, LayoutAtTwoScreenShapes) {
    // The title's centre lies at 0.3 of the screen height: 96 of 320 and 108 of 360. The others
    // keep a fixed distance from the bottom at both shapes: the board 80.64, play 114.24 and
    // setting 47.04, so play is at 320 - 114.24 = 205.76 and at 360 - 114.24 = 245.76.
    struct Case {
        int pw, ph;
        double mapX0, mapY0, mapX1, mapY1, titleY, boardY, playY, settingY;
    };
    // 568 x 320: the map 568 x 340.8, 20.8 of overflow, 40 % above. 480 x 360: 600 x 360, cut on the left.
    for (const Case& c : {Case{1136, 640, 0, -8.32, 568, 332.48, 96, 239.36, 205.76, 272.96},
                          Case{1024, 768, -120, 0, 480, 360, 108, 279.36, 245.76, 312.96}}) {
        SCOPED_TRACE(c.pw);
        Title t(c.pw, c.ph);
        t.enter();
        const Bounds map = t.bounds("map");
        EXPECT_NEAR(map.xMin, c.mapX0, 1e-6);
        EXPECT_NEAR(map.yMin, c.mapY0, 1e-6);
        EXPECT_NEAR(map.xMax, c.mapX1, 1e-6);
        EXPECT_NEAR(map.yMax, c.mapY1, 1e-6);
        // The map's right edge is the screen's right edge in both cases, so half of it is the
        // screen's centre: 284 and 240. The middle of the map itself would be wrong for the second
        // shape, where it is 180.
        const double cx = c.mapX1 / 2;
        for (auto [name, y] : {std::pair{"title", c.titleY},
                               {"board", c.boardY},
                               {"play", c.playY},
                               {"setting", c.settingY}}) {
            SCOPED_TRACE(name);
            EXPECT_NEAR(t.centre(name).x, cx, 1e-6);
            EXPECT_NEAR(t.centre(name).y, y, 1e-6);
        }
        const Bounds title = t.bounds("title");
        // Wider than either screen, 568 or 480 units, so the title's bounds run past both sides.
        EXPECT_NEAR(title.xMax - title.xMin, 672, 1e-6);
        const Bounds play = t.bounds("play");
        EXPECT_NEAR(play.xMax - play.xMin, 320, 1e-6) << "the touch area";
        EXPECT_NEAR(play.yMax - play.yMin, 52, 1e-6);
    }
}

TEST(MainMenu, WhatEachTapDoes) {
    struct Case {
        const char* button;
        double dx, dy;  // from the button's centre; 150, 25 lies in the area, off the 176 x 32 picture
        bool decor;
        const char* scene;
        const char* overlay;
        bool decorAfter;
        double sceneFadeMs;  // until the scene is on screen in full
    };
    // The area is 320 x 52, so it reaches 160 and 26 from the centre, and a tap at 150, 25 is just
    // inside. Going to the map takes the decoration away and fades for 200 ms; opening the
    // settings keeps it and the scene below.
    for (const Case& c : {Case{"play", 0, 0, true, "StageSelection", "", false, 200},
                          Case{"play", 0, 0, false, "StageSelection", "", false, 200},
                          Case{"play", 150, 25, true, "StageSelection", "", false, 200},
                          Case{"setting", 0, 0, true, "MainMenu", "SettingMenu", true, 0},
                          Case{"setting", -150, -25, false, "MainMenu", "SettingMenu", false, 0}}) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.dx) + (c.decor ? " decor" : ""));
        Title t;
        if (c.decor) t.withDecor();
        t.enter();
        const Point p = t.centre(c.button);
        t.m.host.tap(Point{p.x + c.dx, p.y + c.dy});
        // Measured before any other advance, because the count starts at the call. For the
        // settings the main menu is already the current scene, hence 0; one frame of tolerance
        // covers the stepping of time.
        EXPECT_NEAR(t.m.msUntilShown(c.scene), c.sceneFadeMs, TestHost::kFrameMs);
        t.m.host.advance(600);
        EXPECT_EQ(t.m.scenes().currentName(), c.scene);
        EXPECT_EQ(t.m.scenes().overlayName(), c.overlay);
        EXPECT_EQ(t.m.sounds(), std::vector<std::string>{"tap"});
        // The name in the state and the node on the stage must go or stay together.
        EXPECT_EQ(t.m.state.decor_a.has_value(), c.decorAfter);
        EXPECT_EQ(t.m.host.find("decor_a") != nullptr, c.decorAfter);
    }
}

// Covers the whole round trip: neither opening the settings nor closing them may touch the node or
// the name.
TEST(MainMenu, SettingsOpenedAndClosedLeaveTheDecoration) {
    Title t;
    t.withDecor();
    t.enter();
    t.m.host.tap(t.centre("setting"));
    t.m.host.advance(600);
    ASSERT_TRUE(t.m.tapOverlay("ok"));
    t.m.host.advance(600);
    EXPECT_EQ(t.m.scenes().overlayName(), "");
    EXPECT_NE(t.m.host.find("decor_a"), nullptr);
    EXPECT_TRUE(t.m.state.decor_a);
}

TEST(MainMenu, AReleaseThirtyTwoAwayDoesNothingAndTheButtonShrinksBack) {
    // The limit is exclusive: 31.9 still taps and 32 does not. Both releases lie well inside the
    // area, which reaches 160 to each side, so it is the distance from the press that decides.
    for (auto [away, taps] : {std::pair{32.0, false}, {31.9, true}}) {
        SCOPED_TRACE(away);
        Title t;
        t.enter();
        const Point p = t.centre("play");
        t.m.host.touch(TouchPhase::Began, p);
        // Long enough for the button to reach its full pressed size of 1.1.
        t.m.host.advance(150);
        EXPECT_NEAR(t.node("play")->xScale, 1.1, 1e-9);
        t.m.host.touch(TouchPhase::Ended, Point{p.x + away, p.y});
        t.m.host.advance(600);
        // Holds after a tap as well: the main menu is then no longer the current scene, but it is
        // still loaded and its node can be read.
        EXPECT_NEAR(t.node("play")->xScale, 1, 1e-9);
        EXPECT_EQ(t.m.scenes().currentName(), taps ? "StageSelection" : "MainMenu");
        EXPECT_EQ(t.m.sounds().size(), taps ? 1u : 0u);
    }
}

TEST(MainMenu, TheDarkLayerSwallowsTouches) {
    Title t;
    t.enter();
    const auto& g = t.m.host.engine.geometry();
    // The top left corner, 4 units in, is away from both buttons, so only the dark layer can take
    // the touch.
    t.m.host.tap(Point{g.leftEdge() + 4, g.screenOriginY() + 4});
    t.m.host.advance(600);
    EXPECT_EQ(t.m.scenes().currentName(), "MainMenu");
    EXPECT_EQ(t.m.scenes().overlayName(), "");
    EXPECT_TRUE(t.m.sounds().empty());
}

}  // namespace

// Back to front: the dark layer over the whole screen, the map, the title, the
// board and the two button pictures; the buttons' touch areas are not drawn.
TEST(MainMenu, WhatItDrawsBackToFront) {
    Title t;
    t.enter();
    const auto& g = t.m.host.engine.geometry();
    struct Drawn {
        NodeKind kind;
        std::string image;
        // Lets the vectors be compared as a whole, so an extra, missing or reordered item fails
        // the test. A touch area that began to draw would show up as such an extra item.
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> drawn;
    for (const DrawnItem& i : t.m.host.draw().items()) drawn.push_back({i.kind, i.image});
    EXPECT_EQ(drawn, (std::vector<Drawn>{{NodeKind::Rect, ""},
                                         {NodeKind::Image, "img/menu/map_2.jpg"},
                                         {NodeKind::Image, "img/menu/main_title.png"},
                                         {NodeKind::Image, "img/menu/main_menu.png"},
                                         {NodeKind::Image, "img/menu/main_play.png"},
                                         {NodeKind::Image, "img/menu/main_setting.png"}}));
    const DrawnItem* bg = t.m.host.draw().find("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->alpha, 0.5f);
    // The layer may reach past the screen but must not stop short of either side.
    EXPECT_LE(bg->bounds.xMin, g.leftEdge());
    EXPECT_GE(bg->bounds.xMax, g.rightEdge());
    const Node* layer = t.node("bg");
    EXPECT_EQ(layer->fill.r + layer->fill.g + layer->fill.b, 0) << "black";
    EXPECT_EQ(layer->fill.a, 1) << "at half opacity through its alpha only";
}
