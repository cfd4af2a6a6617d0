/*
 * Checks what a player sees and touches: screen geometry, node bounds, draw lists, touch and back
 * key delivery, scene switches, sprites and the draw list digest. Most tests build a small node
 * tree on a TestHost, push input or let time pass, and then compare a log of callbacks or the
 * resulting draw list. Input and scene switches are queued and take effect only when a frame runs,
 * so the order of pushes, frames and checks matters. The pure geometry and tree tests need no host
 * and work on a bare Group.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/sprite/SpriteSheet.h"
#include "platform/test/TestHost.h"
#include "support/TempDir.h"

using namespace wok;

TEST(ScreenGeometry, LogicalSizeFromTheScreenRatio) {
    struct Case {
        int w, h;
        double lw, lh;
    };
    // From 3:2 upwards these rows keep a height of 320 and take the width from the ratio: 2436 /
    // 1125 * 320 is 692.9, rounded to 693. The 4:3 rows keep a width of 480 instead and grow the
    // height: 480 * 3 / 4 = 360.
    const Case cases[] = {
        {1136, 640, 568, 320},   // ratio 1.775
        {1920, 1080, 569, 320},  // 16:9 rounds the width up
        {1024, 768, 480, 360},   // 4:3
        {960, 640, 480, 320},    // exactly 3:2
        {2436, 1125, 693, 320},  // 19.5:9
        {768, 1024, 480, 360},   // portrait pixels give the same landscape logic
    };
    for (auto& c : cases) {
        auto g = ScreenGeometry::forScreen(c.w, c.h);
        EXPECT_EQ(g.width, c.lw) << c.w << "x" << c.h;
        EXPECT_EQ(g.height, c.lh) << c.w << "x" << c.h;
    }
    auto g = ScreenGeometry::forScreen(1136, 640);
    // 1136 pixels over 568 logical units make 2 pixels a unit.
    EXPECT_DOUBLE_EQ(g.scale, 2.0);
    EXPECT_TRUE(g.useHd());
    EXPECT_FALSE(ScreenGeometry::forScreen(960, 480).fitWindow(568, 320).useHd());
    // A wider window letterboxes: the visible screen reaches past the content edges.
    auto wide = g.fitWindow(1336, 640);
    // At 2 pixels a unit, 1336 pixels show 668 units, 100 more than the content's 568. The extra
    // is split evenly, 50 on each side, which leaves the content's centre at 568 / 2 = 284.
    EXPECT_DOUBLE_EQ(wide.leftEdge(), -50);
    EXPECT_DOUBLE_EQ(wide.rightEdge(), 618);
    EXPECT_DOUBLE_EQ(wide.contentCenterX(), 284);
}

TEST(Display, BoundsAndPointsWithAnchorsRotationScale) {
    Group root;
    auto& g = root.add<Group>();
    g.x = 100;
    g.y = 50;
    g.xScale = 2;
    g.yScale = 2;
    auto& r = g.add<Rect>(20, 10);
    r.anchorX = 0;
    r.anchorY = 0;
    Bounds b = r.contentBounds();
    // With a top-left anchor the rectangle starts at the group's position, and the group's scale
    // doubles its size: x runs from 100 to 100 + 20 * 2, y from 50 to 50 + 10 * 2.
    EXPECT_DOUBLE_EQ(b.xMin, 100);
    EXPECT_DOUBLE_EQ(b.yMin, 50);
    EXPECT_DOUBLE_EQ(b.xMax, 140);
    EXPECT_DOUBLE_EQ(b.yMax, 70);
    // The way back undoes the group's shift and then its scale: (120 - 100) / 2 = 10 and (60 - 50)
    // / 2 = 5.
    Point local = r.contentToLocal({120, 60});
    EXPECT_NEAR(local.x, 10, 1e-9);
    EXPECT_NEAR(local.y, 5, 1e-9);

    // With y pointing down, a positive angle turns clockwise on the screen. The scaled width of 40
    // now runs down from y 50 to 90, and the scaled height of 20 runs left from x 100 to 80.
    r.rotation = 90;  // about its top-left anchor
    b = r.contentBounds();
    EXPECT_NEAR(b.xMin, 80, 1e-9);
    EXPECT_NEAR(b.xMax, 100, 1e-9);
    EXPECT_NEAR(b.yMin, 50, 1e-9);
    EXPECT_NEAR(b.yMax, 90, 1e-9);
    EXPECT_TRUE(r.containsContentPoint({90, 80}));
    // This point lay inside the bounds before the turn, so a hit test that left out the rotation
    // would still accept it.
    EXPECT_FALSE(r.containsContentPoint({110, 60}));

    // A group's bounds are its children's; mirroring keeps them positive.
    auto& m = root.add<Image>("img/x.png", 30, 30);
    // The default anchor is the centre, so an image 30 wide at 0 reaches from -15 to 15. The
    // negative scale swaps its edges, and the bounds have to put them back in order.
    m.x = 0;
    m.y = 0;
    m.xScale = -1;
    b = m.contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, -15);
    EXPECT_DOUBLE_EQ(b.xMax, 15);
}

TEST(Display, AlphaMultipliesDownAndInvisibleSubtreesAreNotDrawn) {
    TestHost h;
    auto& g = h.engine.stage().add<Group>();
    g.alpha = 0.5;
    auto& a = g.add<Rect>(10, 10);
    a.name = "a";
    a.alpha = 0.5;
    a.greyscale = true;
    auto& hidden = g.add<Group>();
    hidden.visible = false;
    // The child itself stays visible; it is its parent's flag alone that must keep it out of the
    // draw list.
    hidden.add<Rect>(10, 10).name = "hidden";
    auto& masked = g.add<Group>();
    masked.mask = Mask{"img/mask.png", 10, 10};
    masked.add<Rect>(100, 100).name = "clipped";
    const auto& d = h.draw();
    ASSERT_TRUE(d.drew("a"));
    // The group's 0.5 times the node's own 0.5.
    EXPECT_FLOAT_EQ(d.find("a")->alpha, 0.25f);
    EXPECT_TRUE(d.find("a")->greyscale);
    EXPECT_FALSE(d.drew("hidden"));
    EXPECT_TRUE(d.find("clipped")->clipped);
}

TEST(Display, TreeOrderOperations) {
    Group root;
    auto& a = root.add<Rect>(1, 1);
    a.name = "a";
    auto& b = root.add<Rect>(1, 1);
    b.name = "b";
    auto& c = root.add<Rect>(1, 1);
    c.name = "c";
    // Order a, b, c becomes b, c, a here and then c, b, a after the toBack below. A higher index
    // is nearer the front.
    a.toFront();
    EXPECT_EQ(root.indexOf(a), 2);
    c.toBack();
    EXPECT_EQ(root.indexOf(c), 0);
    auto& g = root.add<Group>();
    // adopt moves the same node under a new parent, so the reference b stays good, and a search
    // from root still finds it one level further down.
    g.adopt(b);
    EXPECT_EQ(b.parent(), &g);
    EXPECT_EQ(root.find("b"), &b);
    // Taken before the removal, since the point is that the ref turns false by itself. b must not
    // be used once removeSelf has run.
    auto ref = b.ref();
    b.removeSelf();
    EXPECT_FALSE(ref);
    EXPECT_EQ(root.find("b"), nullptr);
}

namespace {
// Collects touches as "who:phase" texts from several nodes in one list, which shows the order of
// delivery. The handlers keep a pointer to the log, so it must stay in place while touches are
// delivered.
struct TouchLog {
    std::vector<std::string> hits;
    TouchHandler handler(const std::string& who, bool claim) {
        return [this, who, claim](Node&, const TouchEvent& e) {
            // Indexed by the value of the phase, so the names must stand in the same order as the
            // TouchPhase enumerators.
            const char* ph[] = {"began", "moved", "ended", "cancelled"};
            hits.push_back(who + ":" + ph[int(e.phase)]);
            // The return value tells the input code whether the touch is handled; false lets it go
            // on to what lies behind.
            return claim;
        };
    }
};
}  // namespace

TEST(Input, FrontToBackUntilHandledAndInvisibleHitTestable) {
    TestHost h;
    TouchLog log;
    auto& back = h.engine.stage().add<Rect>(100, 100);
    back.x = 50;
    back.y = 50;
    back.onTouch = log.handler("back", true);
    auto& group = h.engine.stage().add<Group>();
    group.onTouch = log.handler("group", false);
    auto& front = group.add<Rect>(40, 40);
    front.x = 50;
    front.y = 50;
    front.onTouch = log.handler("front", false);
    auto& ghost = h.engine.stage().add<Rect>(10, 10);
    ghost.x = 90;
    ghost.y = 90;
    ghost.visible = false;
    ghost.onTouch = log.handler("ghost", true);

    h.touch(TouchPhase::Began, {50, 50});
    // front and group both decline, so the touch climbs from the node to its parent and then
    // reaches the rectangle behind them, which claims it.
    EXPECT_EQ(log.hits, (std::vector<std::string>{"front:began", "group:began", "back:began"}));
    // Ends the first touch, so that the tap below starts as a new one. Its own hits are of no
    // interest and are cleared.
    h.touch(TouchPhase::Ended, {50, 50});
    log.hits.clear();

    // back is 100 wide around 50, so it covers this point as well and takes the tap that the ghost
    // lets through.
    h.tap(Point{90, 90});  // invisible: passes through to the back
    EXPECT_EQ(log.hits, (std::vector<std::string>{"back:began", "back:ended"}));
    log.hits.clear();
    // Lets a node that is not drawn take touches. The ghost was added last, so it is asked before
    // back and claims the tap.
    ghost.hitTestable = true;
    h.tap(Point{90, 90});
    EXPECT_EQ(log.hits, (std::vector<std::string>{"ghost:began", "ghost:ended"}));
}

TEST(Input, FocusFollowsTheTouchOffTheNodeAndOneTouchAtATime) {
    TestHost h;
    TouchLog log;
    auto& knob = h.engine.stage().add<Circle>(20);
    knob.x = 100;
    knob.y = 100;
    auto& other = h.engine.stage().add<Rect>(50, 50);
    other.x = 300;
    other.y = 100;
    other.onTouch = log.handler("other", true);
    knob.onTouch = [&](Node& n, const TouchEvent& e) {
        // With the focus set, the later phases go to the knob even at 300, 100, where the other
        // rectangle lies. Without it, that rectangle would log the move.
        if (e.phase == TouchPhase::Began) h.engine.input().setFocus(&n);
        return log.handler("knob", true)(n, e);
    };
    h.engine.input().pushTouch(TouchPhase::Began, 100, 100, 1);
    // The last argument tells the fingers apart. This one lands on the other rectangle, so
    // "other:began" would show up in the log if it were let through.
    h.engine.input().pushTouch(TouchPhase::Began, 300, 100, 2);  // a second finger is ignored
    h.frame();
    h.engine.input().pushTouch(TouchPhase::Moved, 300, 100, 1);
    h.engine.input().pushTouch(TouchPhase::Cancelled, 300, 100, 1);
    h.frame();
    EXPECT_EQ(log.hits, (std::vector<std::string>{"knob:began", "knob:moved", "knob:cancelled"}));
    // The cancelled phase ends the touch and gives up the focus, which would otherwise keep later
    // touches on the knob.
    EXPECT_EQ(h.engine.input().focus(), nullptr);
}

TEST(Input, BackKeyNewestListenerFirst) {
    TestHost h;
    std::vector<int> calls;
    h.engine.input().addBackListener([&] {
        calls.push_back(1);
        return true;
    });
    int id = h.engine.input().addBackListener([&] {
        calls.push_back(2);
        return false;
    });
    h.engine.input().pushBack();
    h.frame();
    h.engine.input().removeBackListener(id);
    h.engine.input().pushBack();
    h.frame();
    // The first press asks listener 2, which declines, and then listener 1. With 2 removed, the
    // second press goes straight to 1.
    EXPECT_EQ(calls, (std::vector<int>{2, 1, 1}));
}

namespace {
// Writes each phase under the scene's own name into a list shared by the scenes, so that the order
// across scenes can be compared. The list is only pointed to and must outlive them.
struct PhaseScene : Scene {
    std::vector<std::string>* log;
    explicit PhaseScene(std::vector<std::string>* l) : log(l) {}
    void create(const nlohmann::json&) override { log->push_back(sceneName() + ".create"); }
    void willShow(const nlohmann::json&) override { log->push_back(sceneName() + ".willShow"); }
    void didShow(const nlohmann::json&) override { log->push_back(sceneName() + ".didShow"); }
    void willHide() override { log->push_back(sceneName() + ".willHide"); }
    void didHide() override { log->push_back(sceneName() + ".didHide"); }
    void destroy() override { log->push_back(sceneName() + ".destroy"); }
};
}  // namespace

TEST(Scenes, PhasesQueuedSwitchesFadesAndOverlays) {
    std::vector<std::string> log;  // outlives the host: scenes log their destroy at teardown
    TestHost h;
    auto& sm = h.engine.scenes();
    // One factory serves the three names: the log entries differ only through sceneName.
    for (auto n : {"A", "B", "Pop"}) sm.registerScene(n, [&] { return std::make_unique<PhaseScene>(&log); });
    sm.load("A");
    // load creates the scene without showing it, so the gotoScene that follows finds it already
    // made.
    EXPECT_EQ(log, (std::vector<std::string>{"A.create"}));
    sm.gotoScene("A");
    EXPECT_EQ(sm.current(), nullptr);  // queued until the frame's safe point
    h.frame();
    EXPECT_EQ(sm.currentName(), "A");
    log.clear();

    // The 500 ms cover both fading out and fading in: A has finished hiding by 300 ms, while B is
    // done only by 600 ms. B is created before A starts to hide.
    sm.gotoScene("B", {500});
    h.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B.create", "A.willHide", "B.willShow"}));
    h.advance(300);
    EXPECT_EQ(log.back(), "A.didHide");
    h.advance(300);
    EXPECT_EQ(log.back(), "B.didShow");
    EXPECT_NE(sm.get<PhaseScene>("A"), nullptr);  // stays loaded
    log.clear();

    sm.showOverlay("Pop", {400});
    h.advance(500);
    sm.hideOverlay(200);
    h.advance(300);
    sm.showOverlay("Pop");
    h.frame();
    // Unlike a scene left by gotoScene, an overlay is destroyed once hidden, so showing it again
    // goes through create a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"Pop.create", "Pop.willShow", "Pop.didShow", "Pop.willHide",
                                             "Pop.didHide", "Pop.destroy", "Pop.create", "Pop.willShow",
                                             "Pop.didShow"}));
    EXPECT_EQ(sm.overlayName(), "Pop");
}

TEST(Sprites, SequencesByRangeAndListWithEndedEvent) {
    TestHost h;
    SpriteSheet sheet = SpriteSheet::fromJson(nlohmann::json::parse(R"({
        "image": "ani/t.png", "frameWidth": 32, "frameHeight": 16, "columns": 4, "frames": 10,
        "sequences": [{"name": "raw", "start": 1, "count": 4, "time": 400},
                      {"name": "pick", "frames": [9, 2, 7], "time": 300, "loopCount": 2}]})"));
    double fx, fy, fw, fh;
    // Sheet frames count from 1 and fill rows of four: frame 6 is the second of the second row, so
    // it starts one frame across and one down.
    sheet.frameRect(6, fx, fy, fw, fh);
    EXPECT_EQ(fx, 32);
    EXPECT_EQ(fy, 16);
    auto& s = h.engine.stage().add<Sprite>(std::make_shared<SpriteSheet>(sheet));
    std::vector<std::string> ev;
    s.onEvent = [&](Sprite&, const SpriteEvent& e) {
        if (e.phase == SpritePhase::Ended) ev.push_back("ended:" + e.sequence);
    };
    s.play();
    // raw gives its 4 frames 400 ms, 100 each, so 250 ms falls in the third.
    h.advance(250);
    EXPECT_EQ(s.sheetFrame(), 3);
    s.setSequence("pick");
    s.play();
    // pick also has 100 ms a frame, and 150 ms falls in its second entry, which is sheet frame 2.
    h.advance(150);
    EXPECT_EQ(s.sheetFrame(), 2);
    // Two loops of 300 ms end at 600, and 650 have now passed. The earlier change from raw to pick
    // must not report an end for raw.
    h.advance(500);
    EXPECT_EQ(ev, (std::vector<std::string>{"ended:pick"}));
    EXPECT_FALSE(s.isPlaying());
    // setFrame takes a position in the current sequence, not a sheet frame: the third entry of
    // pick is 7.
    s.setFrame(3);
    EXPECT_EQ(s.sheetFrame(), 7);
    EXPECT_EQ(s.width(), 32);

    // Frame 3 does not exist on a sheet of two frames, so the sheet is refused while it is read,
    // before a sprite could show it.
    EXPECT_THROW(SpriteSheet::fromJson(nlohmann::json::parse(
                     R"({"image":"x","frameWidth":1,"frameHeight":1,"columns":1,"frames":2,
        "sequences":[{"name":"bad","frames":[3]}]})")),
                 std::runtime_error);
}

// The build checks the shipped sheets; an install missing one still plays.
TEST(Sprites, AnUnreadableSheetMakesABlankSpriteAndIsLoggedOnce) {
    wok::testing::TempDir res("wok-sheets");
    std::filesystem::create_directories(res.path / "ani");
    std::ofstream(res.path / "ani" / "broken.json") << "{ not json";
    TestHost h(1136, 640, res.str());
    std::vector<std::string> log;
    h.engine.setProblemLog([&](const std::string& p) { log.push_back(p); });
    // The second round asks for the same two sheets again, so a problem logged on each request
    // would give four lines instead of two.
    for (int i = 0; i < 2; ++i) {
        for (const char* name : {"gone", "broken"}) {
            auto s = h.engine.makeSprite(name, {{"spin", {2, 3}, 200, 0}});
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(s->sheet().image.empty()) << name << ": nothing to draw";
            EXPECT_EQ(s->width(), 0);
            EXPECT_EQ(s->sequenceName(), "spin") << "the sequences are kept";
        }
    }
    ASSERT_EQ(log.size(), 2u) << "once per sheet";
    EXPECT_EQ(log[0], "ani/gone.json: missing");
    // rfind from position 0 can match only at the very start. The rest of the line is the parser's
    // own wording and is left unchecked.
    EXPECT_EQ(log[1].rfind("ani/broken.json: ", 0), 0u) << log[1];
    EXPECT_EQ(h.engine.problems(), (std::set<std::string>(log.begin(), log.end())));
}

// The desktop loop skips drawing a frame whose list digests as the one on screen:
// every change a frame can show must change the digest.
TEST(DrawListDigest, EveryVisibleChangeChangesItAndNothingElseDoes) {
    TestHost h;
    auto sheet = std::make_shared<SpriteSheet>(
        SpriteSheet{.image = "img/s.png", .frameWidth = 10, .frameHeight = 10, .columns = 2, .frames = 4});
    // The nodes go under the scene layer, while the list is built from the stage, so the digest is
    // taken over the whole tree as a frame would draw it.
    Group& root = h.engine.sceneLayer();
    auto& img = root.add<Image>("img/a.png", 20, 20);
    auto& txt = root.add<Text>("12", TextStyle{});
    auto& rect = root.add<Rect>(10, 10, Color{1, 0, 0, 1});
    auto& sprite = root.add<Sprite>(sheet, std::vector<Sequence>{{"run", {1, 2, 3}}});
    auto& masked = root.add<Group>();
    masked.mask = Mask{"img/m.png", 16, 16};
    masked.add<Circle>(5.0);
    // The changes build on one another in this order. "shown again as it was" expects no change
    // only because the anchor row before it has already set that value.
    const struct {
        const char* name;
        std::function<void()> change;
        bool changes;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a node moved", [&] { img.x += 1; }, true},
        {"half a unit", [&] { img.y += 0.5; }, true},
        {"alpha", [&] { img.alpha = 0.5; }, true},
        {"greyscale", [&] { img.greyscale = true; }, true},
        {"another picture", [&] { img.setFile("img/b.png"); }, true},
        {"a picture's size", [&] { img.setSize(21, 20); }, true},
        {"a tint",
         [&] {
             img.fill = Color{1, 1, 0, 1};
         },
         true},
        {"a text", [&] { txt.setText("13"); }, true},
        {"a rectangle's size", [&] { rect.setSize(11, 10); }, true},
        {"a corner", [&] { rect.cornerRadius = 2; }, true},
        {"a sprite's frame", [&] { sprite.setFrame(2); }, true},
        {"an anchor", [&] { sprite.anchorX = 0; }, true},
        {"the mask moved", [&] { masked.mask->x = 3; }, true},
        {"shown again as it was", [&] { sprite.anchorX = 0; }, false},
        {"hidden", [&] { txt.visible = false; }, true},
    };
    DrawList dl;
    buildDrawList(h.engine.stage(), dl);
    uint64_t last = drawListDigest(dl);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        buildDrawList(h.engine.stage(), dl);
        const uint64_t now = drawListDigest(dl);
        EXPECT_EQ(now != last, c.changes);
        // Compares each row with the frame just before it and not with the first one, so a single
        // change has to show on its own.
        last = now;
    }
}
