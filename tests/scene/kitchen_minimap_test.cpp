/*
 * Runs a MiniMap on a simulated 1136 x 640 host and checks the stack of order cards it keeps at
 * the screen's lower left. Orders enter through add and leave through updateBar at a low ratio,
 * removeCard or reset, while touches sent through the host change which card is in view. Results
 * are read back both from the map's own state (stack, counter, shown slot, current data) and from
 * the nodes it builds. Slides run on the host's clock, so a test must advance it past a slide
 * before asking which card is in view, whereas the stack and the current data can be read at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kitchen/MiniMap.h"
#include "platform/sprite/SpriteSheet.h"
#include "platform/test/TestHost.h"

using namespace wok;

namespace {

// The base dish goes into the record's id, which getCurrData later returns as base. The other
// fields keep their defaults, so a test that wants a fried egg, a pickle or a cracker sets them on
// the result.
OrderRecord order(std::string base, std::vector<std::string> add = {}) {
    OrderRecord o;
    o.id = std::move(base);
    o.add = std::move(add);
    return o;
}

// The host is declared before the map because the map is built on host.engine: members are
// constructed in this order and destroyed in reverse, so the engine outlives the map.
struct Cards {
    TestHost host{1136, 640};
    MiniMap map{host.engine};
    Group* group = nullptr;

    Cards() {
        host.assets.addSheet(
            "num",
            SpriteSheet{
                .image = "ani/num.png", .frameWidth = 24, .frameHeight = 32, .columns = 10, .frames = 10});
        // The pointer refers to the group that create returns, which the map places at the left
        // end of the screen's bottom edge. Card positions are therefore relative to that corner,
        // with negative y going up.
        group = &map.create(host.engine.stage());
    }
    // Adds plain orders to the slots and lets the first slide in.
    void open(std::initializer_list<int> slots) {
        for (int s : slots) map.add(order("fried_rice"), s);
        // 250 ms outlasts the 200 ms slide, so the card ends at exactly 0, as inView requires.
        host.advance(250);
    }
    // Where the card in view lies: its bottom on the screen's bottom edge.
    Point middle() const { return {group->x + 70, group->y - 56}; }
    // Presses at the card's middle, moves halfway and releases at the full offset, so dx and dy
    // give the release distance. The final 450 ms lets the slides finish before the caller looks.
    void swipe(double dx, double dy = 0) {
        const Point p = middle();
        host.touch(TouchPhase::Began, p);
        host.touch(TouchPhase::Moved, {p.x + dx / 2, p.y + dy / 2});
        host.touch(TouchPhase::Ended, {p.x + dx, p.y + dy});
        host.advance(450);
    }
    // Slots whose card is in view.
    std::vector<int> inView() const {
        std::vector<int> out;
        // The comparison with 0 is exact on both axes: a resting card has y 112 and one swiped
        // away has moved in x, so a card still sliding counts as out of view. Slots come out in
        // ascending order, not in stack order.
        for (int s = 1; s <= MiniMap::kSlots; ++s)
            if (const Group* c = map.card(s); c && c->y == 0 && c->x == 0) out.push_back(s);
        return out;
    }
    // The files of the slot's pictures, bottom first; icons as "icons:<file>".
    std::vector<std::string> pictures(int slot) const {
        std::vector<std::string> out;
        // There is no null check here, so the slot must be 1 to 6, and the callers add an order to
        // it first.
        const Group* c = map.card(slot);
        // The card's second child holds the pictures. Direct images are listed by file, the bar
        // only as a marker, and the icon row is flattened; other nodes are skipped. Children are
        // drawn in list order, so the result also tells what covers what.
        const Node& pics = c->child(1);
        for (auto& n : pics.children()) {
            if (auto* img = dynamic_cast<const Image*>(n.get())) out.push_back(img->file());
            else if (n->name == "bar") out.push_back("bar");
            else if (n->name == "icons")
                for (auto& i : n->children()) out.push_back("icons:" + static_cast<const Image&>(*i).file());
        }
        return out;
    }
};

using Slots = std::vector<int>;

TEST(KitchenMiniMap, HoldersRestBelowTheScreenUntilAnOrderComes) {
    Cards c;
    const ScreenGeometry& geo = c.host.engine.geometry();
    EXPECT_DOUBLE_EQ(c.group->x, geo.leftEdge());
    EXPECT_DOUBLE_EQ(c.group->y, geo.screenOriginY() + geo.visibleHeight());
    for (int s = 1; s <= 6; ++s) {
        ASSERT_NE(c.map.card(s), nullptr);
        // 112 is the height of a card, so a holder at this y lies wholly below the bottom edge.
        EXPECT_DOUBLE_EQ(c.map.card(s)->y, 112);
    }
    EXPECT_EQ(c.map.card(0), nullptr);
    EXPECT_EQ(c.map.card(7), nullptr);
    EXPECT_EQ(c.map.counter(), 0);
    EXPECT_EQ(c.map.getCurrData(), std::nullopt) << "nothing shown yet";

    c.map.add(order("fried_rice"), 4);
    // Half of the 200 ms slide has passed, so the card has covered half of its 112 units and
    // stands at 56.
    c.host.advance(100);
    EXPECT_NEAR(c.map.card(4)->y, 56, 1e-6) << "slides up in 200 ms";
    c.host.advance(120);
    EXPECT_EQ(c.inView(), Slots{4});
    EXPECT_EQ(c.map.counter(), 1);
    EXPECT_EQ(c.map.shownSlot(), 4);
}

TEST(KitchenMiniMap, SwipesCycleThroughTheStack) {
    Cards c;
    c.open({1, 2, 3});
    EXPECT_EQ(c.inView(), Slots{1});
    EXPECT_EQ(c.map.counter(), 3);
    // The third swipe wraps from the last card to the first, and the fourth shows that the cycle
    // goes on after the wrap.
    for (int expected : {2, 3, 1, 2}) {
        c.swipe(-60);
        EXPECT_EQ(c.inView(), Slots{expected});
        EXPECT_EQ(c.map.shownSlot(), expected);
    }
    EXPECT_EQ(c.map.stack(), (Slots{1, 2, 3})) << "a swipe keeps the stack";
}

// The limit is exclusive: 32 does nothing and 33 swipes. The distance counts in either direction,
// as a purely vertical 33 swipes too. A release 300 to the right lands at x 370, past the 140 wide
// card, and is ignored however far it went.
TEST(KitchenMiniMap, OnlyAReleaseFartherThan32OnTheSameCardSwipes) {
    struct Case {
        const char* name;
        double dx, dy;
        int cards;
        int shown;
    } cases[] = {
        {"32 away", -32, 0, 2, 1},       {"33 away", -33, 0, 2, 2},
        {"diagonal 33", 0, -33, 2, 2},   {"released outside the card", 300, 0, 2, 1},
        {"a single card", -60, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cards m;
        // Slots are filled from 1 up, so shown 1 means that no swipe happened and shown 2 that one
        // did.
        for (int s = 1; s <= c.cards; ++s) m.map.add(order("fried_rice"), s);
        m.host.advance(250);
        m.swipe(c.dx, c.dy);
        EXPECT_EQ(m.inView(), Slots{c.shown});
        EXPECT_EQ(m.map.counter(), c.cards);
    }
}

TEST(KitchenMiniMap, EveryCardTouchIsConsumed) {
    for (int cards : {1, 3}) {
        SCOPED_TRACE(cards);
        TestHost host{1136, 640};
        int below = 0;
        // Added to the stage before the map's group, this large rectangle lies beneath the cards
        // and receives whatever they let through. Its handler counts each event and returns true
        // through the comma operator.
        auto& under = host.engine.stage().add<Rect>(2000, 2000);
        under.onTouch = [&](Node&, const TouchEvent&) { return ++below, true; };
        MiniMap map{host.engine};
        Group& g = map.create(host.engine.stage());
        for (int s = 1; s <= cards; ++s) map.add(order("fried_rice"), s);
        host.advance(250);
        host.tap(Point{g.x + 70, g.y - 56});
        // With three cards this 60 unit drag is a swipe; with one card it has nothing to turn to,
        // but must still not reach the rectangle.
        host.drag({g.x + 70, g.y - 56}, {g.x + 10, g.y - 56});
        EXPECT_EQ(below, 0);
        host.tap(Point{g.x + 300, g.y - 56});
        // The tap arrives as two events, the press and the release, hence 2.
        EXPECT_EQ(below, 2) << "beside the card the touch goes on";
    }
}

TEST(KitchenMiniMap, ANewOrderBringsTheOldestBack) {
    Cards c;
    c.open({1, 2, 3});
    c.swipe(-60);
    c.swipe(-60);
    ASSERT_EQ(c.inView(), Slots{3});
    c.map.add(order("mie_tektek"), 4);
    c.host.advance(250);
    EXPECT_EQ(c.inView(), Slots{1});
    EXPECT_EQ(c.map.counter(), 4);
    // The index is a 1-based position in the stack, not a slot number; here both happen to be 1.
    EXPECT_EQ(c.map.shownIndex(), 1);
}

// The limits are strict for colours: 0.6 is still green and 0.3 still yellow. The card leaves the
// stack at 0.01 itself, while 0.011 keeps it. The steps share one map and depend on their order,
// since the 0.9 after 0.29 must find the bar already red.
TEST(KitchenMiniMap, BarTurnsYellowThenRedAndNeverBack) {
    using C = MiniMap::BarColour;
    struct Step {
        double ratio;
        C colour;
        bool inStack;
    } steps[] = {{1.0, C::Green, true},  {0.6, C::Green, true}, {0.59, C::Yellow, true},
                 {0.3, C::Yellow, true}, {0.29, C::Red, true},  {0.9, C::Red, true},
                 {0.011, C::Red, true},  {0.01, C::Red, false}};
    Cards c;
    c.open({2, 5});
    for (const auto& s : steps) {
        SCOPED_TRACE(s.ratio);
        c.map.updateBar(2, s.ratio);
        EXPECT_EQ(c.map.barColour(2), s.colour);
        // The fill follows the ratio even where the colour does not: at 0.9 it grows again but
        // stays red. It can still be read after the card has left the stack.
        EXPECT_DOUBLE_EQ(*c.map.barFill(2), s.ratio);
        EXPECT_EQ(c.map.stack(), (s.inStack ? Slots{2, 5} : Slots{5}));
    }
    EXPECT_EQ(c.map.barColour(5), C::Green);
    c.map.add(order("fried_rice"), 2);
    EXPECT_EQ(c.map.barColour(2), C::Green) << "a new order builds a new bar";
    EXPECT_DOUBLE_EQ(*c.map.barFill(2), 1);
}

TEST(KitchenMiniMap, BarColoursAreTheirRgb) {
    struct Case {
        double ratio;
        Color colour;
    } cases[] = {{0.8, {0.4f, 0.8f, 0.4f, 1}}, {0.5, {1, 0.8f, 0, 1}}, {0.2, {1, 0.2f, 0, 1}}};
    // One card serves all three cases, so the ratios must fall from case to case; a colour once
    // passed would not return.
    Cards c;
    c.open({1});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.ratio);
        c.map.updateBar(1, k.ratio);
        // The draw list is read below, so a frame has to run after the bar changes.
        c.host.frame();
        const auto* fill = c.host.draw().find("bar.fill");
        ASSERT_NE(fill, nullptr);
        auto* rect = static_cast<Rect*>(c.host.find("bar.fill"));
        EXPECT_FLOAT_EQ(rect->fill.r, k.colour.r);
        EXPECT_FLOAT_EQ(rect->fill.g, k.colour.g);
        EXPECT_FLOAT_EQ(rect->fill.b, k.colour.b);
        // Shortened from the top: its bottom stays on the card's bottom.
        EXPECT_NEAR(fill->bounds.yMax, c.group->y, 1e-6);
        // The full bar is 96 high, so a ratio of 0.5 leaves 48.
        EXPECT_NEAR(fill->bounds.height(), 96 * k.ratio, 1e-6);
    }
}

TEST(KitchenMiniMap, RemovalsShowTheFirstRemainingCard) {
    Cards c;
    c.open({1, 2, 3});
    c.swipe(-60);
    ASSERT_EQ(c.inView(), Slots{2});
    // Slot 2 is in view and leaves at 0.01. The view goes to the front of the stack, slot 1,
    // rather than on to the next card, slot 3.
    c.map.updateBar(2, 0.01);
    c.host.advance(250);
    EXPECT_EQ(c.inView(), Slots{1});
    EXPECT_EQ(c.map.counter(), 2);
    // A card already gone takes no other card with it.
    c.map.updateBar(2, 0.005);
    // Slot 1 is in view at this point and must survive: the update concerns slot 2 alone.
    EXPECT_EQ(c.map.stack(), (Slots{1, 3}));
    // Both remaining cards leave within the same frame, with no time for a slide between the two
    // removals.
    c.map.updateBar(1, 0);
    c.map.updateBar(3, 0.01);
    c.host.advance(250);
    EXPECT_TRUE(c.map.stack().empty());
    EXPECT_EQ(c.map.counter(), 0) << "hidden with the last card";
    EXPECT_TRUE(c.inView().empty());
    EXPECT_EQ(c.map.getCurrData()->base, "fried_rice") << "the last card shown is still described";
    c.map.removeCard();  // an empty stack: nothing
    EXPECT_TRUE(c.map.stack().empty());
}

// A removal during a swipe's slide-out stops it: the card brought into view
// stands fully on screen.
TEST(KitchenMiniMap, ARemovalDuringASlideOutShowsTheCardWhole) {
    Cards c;
    c.open({1, 2});
    const Point p = c.middle();
    c.host.touch(TouchPhase::Began, p);
    // No move is sent: the distance from press to release, 60, is enough for a swipe.
    c.host.touch(TouchPhase::Ended, {p.x - 60, p.y});
    c.host.advance(100);
    ASSERT_LT(c.map.card(1)->x, 0) << "sliding out";
    // Slot 2 is the card the swipe was bringing in. Its removal leaves slot 1, which is partway
    // out to the left, as the only card to show.
    c.map.updateBar(2, 0.01);
    c.host.advance(500);
    // This holds only if x is back at exactly 0, so the old slide must neither leave its offset
    // behind nor go on moving the card.
    EXPECT_EQ(c.inView(), Slots{1});
}

TEST(KitchenMiniMap, ChallengeCardsGoInTheirOrder) {
    Cards c;
    c.map.add(order("fried_rice", {"ayam"}), 1, true);
    c.map.add(order("mie_tektek"), 2, true);
    c.map.add(order("fried_rice", {"double_egg"}), 3, true);
    c.host.advance(250);
    auto* bar = c.map.card(1)->find("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->visible) << "no patience bars";
    // Unlike updateBar, removeCard names no slot. The cards are taken off from the front here, so
    // slots 2 and 3 follow in the order they were added.
    c.map.removeCard();
    c.host.advance(250);
    EXPECT_EQ(c.inView(), Slots{2});
    EXPECT_EQ(c.map.counter(), 2);
    // The data follows the card now in view: dish and add are empty although the removed order had
    // a side dish.
    EXPECT_EQ(c.map.getCurrData(), (CardData{.base = "mie_tektek"}));
    c.map.removeCard();
    c.host.advance(250);
    EXPECT_EQ(c.inView(), Slots{3});
    EXPECT_EQ(c.map.counter(), 1);
}

TEST(KitchenMiniMap, CurrentDataNamesTheDishAndTheExtra) {
    struct Case {
        const char* name;
        std::vector<std::string> add;
        CardData expected;
    } cases[] = {
        {"side dish", {"ayam"}, {.base = "mie_tektek", .dish = "ayam"}},
        {"double egg", {"double_egg"}, {.base = "mie_tektek", .add = "double_egg"}},
        {"double chili", {"double_chili"}, {.base = "mie_tektek", .add = "double_chili"}},
        {"side dish and no chili",
         {"sosis", "no_chili"},
         {.base = "mie_tektek", .dish = "sosis", .add = "no_chili"}},
        {"nothing", {}, {.base = "mie_tektek"}},
        {"an empty extra", {""}, {.base = "mie_tektek"}},
        {"an empty extra first", {"", "no_chili"}, {.base = "mie_tektek", .add = "no_chili"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Cards c;
        c.map.add(order("mie_tektek", k.add), 3);
        // Read without advancing the clock, since the data is set by add and does not wait for the
        // slide.
        EXPECT_EQ(c.map.getCurrData(), k.expected);
        c.map.reset();
        // A reset forgets the last order, whereas removing the last card keeps it readable.
        EXPECT_EQ(c.map.getCurrData(), std::nullopt);
    }
}

// A side dish appears twice, as a large picture on the card and as an icon. A modifier takes two
// icons, its ingredient and then the sign over it: no_chili gives chili and no_use, double_egg
// gives egg and twice. The icon row comes last, so it lies over the other pictures.
TEST(KitchenMiniMap, CardPicturesInTheirDrawingOrder) {
    OrderRecord full = order("fried_rice", {"sosis", "no_chili"});
    full.fried_egg = true;
    full.pickle = true;
    full.cracker = true;
    OrderRecord plain = order("mie_tektek", {"double_chili"});
    struct Case {
        const char* name;
        OrderRecord order;
        std::vector<std::string> pictures;
    } cases[] = {
        {"everything",
         full,
         {"img/order/bubble2.png", "img/order/fried_rice.png", "bar", "img/order/sosis2.png",
          "img/order/fried_egg.png", "img/order/pickle.png", "img/order/cracker.png",
          "icons:img/order/sosis.png", "icons:img/order/chili.png", "icons:img/order/no_use.png"}},
        {"no fried egg, one modifier",
         plain,
         {"img/order/bubble2.png", "img/order/mie_tektek.png", "bar", "icons:img/order/chili.png",
          "icons:img/order/twice.png"}},
        {"double egg",
         order("fried_rice", {"double_egg"}),
         {"img/order/bubble2.png", "img/order/fried_rice.png", "bar", "icons:img/order/egg.png",
          "icons:img/order/twice.png"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Cards c;
        c.map.add(k.order, 1);
        EXPECT_EQ(c.pictures(1), k.pictures);
        // A later order in the slot replaces every picture.
        c.map.add(order("fried_rice"), 1);
        const std::vector<std::string> plainCard{"img/order/bubble2.png", "img/order/fried_rice.png", "bar"};
        EXPECT_EQ(c.pictures(1), plainCard);
    }
}

TEST(KitchenMiniMap, CardLayout) {
    Cards c;
    c.map.add(order("fried_rice", {"sosis", "no_chili"}), 1);
    const Node& pics = c.map.card(1)->child(1);
    const Node& bubble = pics.child(0);
    EXPECT_DOUBLE_EQ(bubble.alpha, 0.5);
    EXPECT_DOUBLE_EQ(bubble.width(), 140);
    EXPECT_DOUBLE_EQ(bubble.height(), 112);
    EXPECT_DOUBLE_EQ(pics.child(1).width(), 128);
    EXPECT_DOUBLE_EQ(pics.child(1).height(), 64);
    for (size_t i : {0u, 1u}) {
        EXPECT_DOUBLE_EQ(pics.child(i).x, 0);
        EXPECT_DOUBLE_EQ(pics.child(i).y, 0);
        EXPECT_DOUBLE_EQ(pics.child(i).anchorX, 0) << "lower-left at the card's origin";
        EXPECT_DOUBLE_EQ(pics.child(i).anchorY, 1);
    }
    // The bar: back and fill under the half-scale mask, the frame over them, right of the bubble.
    const Node& bar = pics.child(2);
    // The bar's x of 146 is the bubble's 140 plus half of the bar's 12, and its y of -48 is half
    // of its 96.
    ASSERT_EQ(bar.name, "bar");
    EXPECT_DOUBLE_EQ(bar.x, 146);
    EXPECT_DOUBLE_EQ(bar.y, -48);
    EXPECT_DOUBLE_EQ(bar.rotation, 180);
    ASSERT_EQ(bar.numChildren(), 2u);
    const Node& clip = bar.child(0);
    ASSERT_TRUE(clip.mask.has_value());
    EXPECT_EQ(clip.mask->image, "img/bar_mask.png");
    EXPECT_DOUBLE_EQ(clip.mask->width, 24);
    EXPECT_DOUBLE_EQ(clip.mask->height, 192);
    // Halving the 24 x 192 mask gives 12 x 96, the size of the pictures it clips.
    EXPECT_DOUBLE_EQ(clip.mask->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(clip.mask->scaleY, 0.5);
    EXPECT_EQ(static_cast<const Image&>(clip.child(0)).file(), "img/bar_back.png");
    EXPECT_EQ(clip.child(1).name, "bar.fill");
    EXPECT_EQ(static_cast<const Image&>(bar.child(1)).file(), "img/bar_front.png");
    for (const Node* n : {&clip.child(0), &clip.child(1), &bar.child(1)}) {
        EXPECT_DOUBLE_EQ(n->width(), 12);
        EXPECT_DOUBLE_EQ(n->height(), 96);
    }

    const Node* row = pics.children().back().get();
    ASSERT_EQ(row->name, "icons");
    // The side dish at 0, the chili 56 on; 104 wide, centred over the bubble.
    EXPECT_DOUBLE_EQ(row->x, 18);
    // The row is 56 + 48 = 104 wide, so centring it over the 140 wide bubble gives (140 - 104) / 2
    // = 18.
    EXPECT_DOUBLE_EQ(row->y, -67.2);
    EXPECT_DOUBLE_EQ(row->child(0).x, 0);
    EXPECT_DOUBLE_EQ(row->child(1).x, 56);
    // The third icon shares the chili's x because it is the crossing-out sign drawn over it, not a
    // further extra.
    EXPECT_DOUBLE_EQ(row->child(2).x, 56);
    EXPECT_DOUBLE_EQ(row->child(0).width(), 48);

    Cards two;
    two.map.add(order("fried_rice", {"", "ayam"}), 1);
    const Node& r2 = *two.map.card(1)->child(1).children().back();
    EXPECT_DOUBLE_EQ(r2.child(0).x, 72) << "a side dish second steps by 72";

    // The counter over the cards, 5 in from the corner.
    const auto* counter = c.host.find("minimap.counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_DOUBLE_EQ(counter->x, 5);
    EXPECT_DOUBLE_EQ(counter->y, -5);
    // As the group's last child the counter is drawn after the cards and stays visible over them.
    EXPECT_EQ(c.group->children().back().get(), counter);
}

TEST(KitchenMiniMap, SlotsOutsideOneToSixDoNothing) {
    Cards c;
    for (int slot : {0, 7, -1}) {
        c.map.add(order("fried_rice"), slot);
        c.map.updateBar(slot, 0.005);
    }
    c.map.updateBar(3, 0.005);  // a holder with no card yet
    EXPECT_TRUE(c.map.stack().empty());
    EXPECT_EQ(c.map.counter(), 0);
    // An empty holder has no bar, so the colour is nullopt rather than green.
    EXPECT_EQ(c.map.barColour(3), std::nullopt);
}

TEST(KitchenMiniMap, ResetEmptiesAndRestsEveryCard) {
    Cards c;
    c.open({1, 2});
    c.map.add(order("fried_rice"), 3);
    c.host.advance(50);  // the first card is sliding in again
    c.map.reset();
    // Far longer than a slide: one left running by the reset would have moved its card off the
    // resting 112 by now.
    c.host.advance(500);
    EXPECT_TRUE(c.map.stack().empty());
    EXPECT_EQ(c.map.counter(), 0);
    EXPECT_EQ(c.map.shownIndex(), 1);
    for (int s = 1; s <= 6; ++s) EXPECT_DOUBLE_EQ(c.map.card(s)->y, 112) << s;
    // Slot 2 was in use before the reset; taking an order again shows that its holder was emptied,
    // not lost.
    c.map.add(order("fried_rice"), 2);
    c.host.advance(250);
    EXPECT_EQ(c.inView(), Slots{2});
    EXPECT_EQ(c.map.counter(), 1);
}

}  // namespace
