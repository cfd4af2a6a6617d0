/*
 * Drives one Customer on the test host and checks how it looks, how its patience runs out and
 * which calls it makes on the recording kitchen and level; a separate table test covers the
 * characters' animations. A test typically calls init with an order and a customer number, then
 * orderStart, and moves simulated time with host.advance. Results are read from the customer's
 * getters and from kitchen.calls, kitchen.bars and level.calls. Many timing checks come in pairs,
 * one just before a change and one at it, so a changed delay fails on one side or the other.
 */
#include <gtest/gtest.h>

#include "restaurant/Customer.h"
#include "restaurant_fixture.h"

using namespace wok;
using namespace wok::restaurant_test;

namespace {

// Side dishes, egg, pickle and cracker keep the OrderRecord defaults; a test that needs them sets
// them on the returned copy. Patience is in seconds, so 30 stands for 30000 ms before the constant
// and the character's factor are applied.
OrderRecord plainOrder(double patience = 30) {
    OrderRecord o;
    o.id = "fried_rice";
    o.price = 6;
    o.tip = 2;
    o.patience = patience;
    return o;
}

// RestaurantHost is a base class, so the engine exists before the layer and the customer are built
// from it, and it outlives both.
struct CustomerFixture : ::testing::Test, RestaurantHost {
    Group& layer = host.engine.stage().add<Group>();
    Customer customer{2, 2, ctx};

    void SetUp() override {
        // Customer 1 takes the first id and is character 4, customer 2 is character 1. The sounds
        // char_4b and char_1a expected further down depend on this order.
        vars.char_ids = {4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
        customer.create(layer);
        // Position 2 and slot 1 differ, so a recorded moveQueque(1,1,2,...) shows which of the two
        // went into which argument.
        customer.setPos(2);
        customer.setSlot(1);
    }
    // Keeps the order of the children, so a comparison checks the stacking of the pictures as well
    // as their presence. Children that are not an Image are skipped.
    std::vector<std::string> bubbleFiles() const {
        std::vector<std::string> f;
        for (auto& c : customer.bubble()->children())
            if (auto* img = dynamic_cast<Image*>(c.get())) f.push_back(img->file());
        return f;
    }
};

}  // namespace

TEST(RestaurantCharacters, SequencesAndPatienceFactors) {
    struct Row {
        int id;
        int walkFrom, walkFrames;
        double walkMs;
        int impatientFrom;
        double impatientMs;
        double factor;
    } rows[] = {
        {1, 4, 8, 500, 12, 500, 1},      {2, 4, 8, 500, 12, 500, 1},      {3, 4, 8, 500, 12, 500, 1},
        {4, 4, 8, 500, 12, 500, 1.1},    {5, 4, 8, 1000, 12, 1000, 1},    {6, 4, 8, 500, 12, 500, 1},
        {7, 4, 8, 1000, 12, 2000, 1},    {8, 4, 10, 500, 14, 500, 0.9},   {9, 4, 8, 500, 12, 500, 1},
        {10, 4, 8, 1000, 12, 2000, 0.9}, {11, 4, 8, 1000, 12, 1000, 1.1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("character " + std::to_string(r.id));
        const auto seqs = Characters::sequences(r.id);
        // Has to end the test on a wrong size, because the loop below indexes five entries.
        ASSERT_EQ(seqs.size(), 5u);
        struct Want {
            const char* name;
            std::vector<int> frames;
            double time;
            int loops;
        };
        // For character 8 this gives walk frames 4 to 13 and idle_2 frames 14 to 22; rows with
        // eight walk frames get 4 to 11 and 12 to 20.
        std::vector<int> walk, impatient;
        for (int f = 0; f < r.walkFrames; ++f) walk.push_back(r.walkFrom + f);
        for (int f = 0; f < 9; ++f) impatient.push_back(r.impatientFrom + f);
        const Want want[] = {{"idle", {1}, 500, 1},
                             {"angry", {2}, 500, 1},
                             {"happy", {3}, 500, 1},
                             {"walk", walk, r.walkMs, 0},
                             {"idle_2", impatient, r.impatientMs, 0}};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(seqs[i].name, want[i].name);
            EXPECT_EQ(seqs[i].frames, want[i].frames) << want[i].name;
            EXPECT_EQ(seqs[i].time, want[i].time) << want[i].name;
            EXPECT_EQ(seqs[i].loopCount, want[i].loops) << want[i].name;
        }
        EXPECT_EQ(Characters::patienceFactor(r.id), r.factor);
    }
}

// T = (patience + patience_const x patience) x factor x 1000 ms, ticked every 100 ms.
TEST_F(CustomerFixture, PatienceColoursAndLossFollowTheTicksExactly) {
    // Worked example: (30 + 6) x 1.1 x 1000 = 39600 ms, and the share left after k ticks is 1 -
    // 100k / 39600. It drops below 0.6 at k = 159 (15900 > 15840), below 0.3 at 278 (27800 >
    // 27720) and below 0.01 at 393 (39300 > 39204). In the 1000 ms case the share is exactly 0.6
    // after 4 ticks and 0.3 after 7, and the colour turns one tick later.
    struct Case {
        const char* name;
        double patience, patienceConst;
        int character;
        long long total;
        int yellowAt, redAt, lostAt;
    } cases[] = {
        {"the worked example", 30, 0.2, 4, 39600, 159, 278, 393},
        {"exactly 0.6 and 0.3 keep their colour", 1, 0, 1, 1000, 5, 8, 10},
        {"a less patient character", 50, 0, 8, 45000, 181, 316, 446},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first entry decides who customer 1 is; the repeated ids behind it play no part.
        vars.char_ids = {c.character, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        vars.patience_const = c.patienceConst;
        level.calls.clear();
        customer.init(plainOrder(c.patience), 1);
        customer.orderStart();
        EXPECT_TRUE(customer.ready());
        EXPECT_EQ(am.lastSfx(), "order");
        EXPECT_EQ(customer.patienceTotal(), c.total);
        EXPECT_EQ(kitchen.calls.back(), "addMiniOrder(fried_rice,2)");
        // Halfway between ticks, so the frame clock's rounding cannot move a tick across.
        double at = 0;
        // Takes a tick number counted from orderStart and advances by the difference: to(158)
        // moves 15850 ms, a following to(159) another 100 ms. Calls must go up in k.
        auto to = [&](int k) {
            host.advance(k * 100.0 + 50 - at);
            at = k * 100.0 + 50;
        };
        to(c.yellowAt - 1);
        EXPECT_EQ(customer.colour(), PatienceColour::Green);
        to(c.yellowAt);
        EXPECT_EQ(customer.colour(), PatienceColour::Yellow);
        to(c.redAt - 1);
        EXPECT_EQ(customer.colour(), PatienceColour::Yellow);
        EXPECT_EQ(customer.figure()->sequenceName(), "idle");
        to(c.redAt);
        EXPECT_EQ(customer.colour(), PatienceColour::Red);
        EXPECT_EQ(customer.figure()->sequenceName(), "idle_2") << "red turns the idle figure impatient";
        to(c.lostAt - 1);
        EXPECT_TRUE(level.calls.empty());
        EXPECT_TRUE(customer.barShown());
        EXPECT_GT(kitchen.bars.back(), 0.01);
        // Counted right before the losing tick, since bars keeps growing from case to case.
        const size_t bars = kitchen.bars.size();
        to(c.lostAt);
        EXPECT_EQ(level.calls, std::vector<std::string>{"moveQueque(1,1,2,0,0,lost,walkOff)"});
        EXPECT_EQ(kitchen.bars.size(), bars) << "the lost tick sends no share";
        EXPECT_FALSE(customer.barShown());
        EXPECT_DOUBLE_EQ(customer.barLength(), 0.01);
        host.advance(1000);
        EXPECT_EQ(level.calls.size(), 1u) << "the ticks stop";
    }
}

// Time from orderStart: the full bubble stands for 1000 ms, then ayam with its no_have mark for
// 2000 ms, and at 3000 ms the customer is lost and the next one is called.
TEST_F(CustomerFixture, AnUnownedSideDishIsShownMissingThenTheCustomerIsLost) {
    OrderRecord o = plainOrder();
    o.add = {"ayam", "double_chili"};
    customer.init(o, 1);
    customer.orderStart();
    EXPECT_FALSE(customer.ready());
    EXPECT_EQ(kitchen.calls.back(), "addMiniOrder(fried_rice,2)");
    host.advance(999);
    // The frame, the rice, two pictures for ayam, and the chili with its twice mark.
    EXPECT_EQ(bubbleFiles().size(), 6u);
    EXPECT_TRUE(kitchen.bars.empty()) << "no patience ticks";
    host.advance(1);
    EXPECT_EQ(bubbleFiles(), (std::vector<std::string>{"img/order/bubble.png", "img/order/ayam.png",
                                                       "img/order/no_have.png"}));
    EXPECT_TRUE(customer.barShown());
    EXPECT_EQ(customer.barLength(), 1);
    host.advance(1999);
    EXPECT_TRUE(level.calls.empty());
    host.advance(1);
    EXPECT_EQ(level.calls,
              (std::vector<std::string>{"moveQueque(1,1,2,0,0,lost,walkOff)", "forceNextCustomer"}));
    EXPECT_FALSE(customer.barShown());

    // With ayam in stock the same order becomes a normal one. Its 3000 ms give 30 ticks of 100 ms,
    // and as the refused order sent no share, these are all the entries in bars.
    data.updateIngredient("ayam", 1);
    level.calls.clear();
    customer.init(o, 2);
    customer.orderStart();
    EXPECT_TRUE(customer.ready());
    host.advance(3000);
    EXPECT_TRUE(level.calls.empty());
    EXPECT_EQ(kitchen.bars.size(), 30u);
}

TEST_F(CustomerFixture, EachWishHasItsPictureAndANewOrderReplacesThemAll) {
    data.updateIngredient("pete", 1);
    // An owned side dish has two pictures: pete2 lies right above the rice, pete comes after the
    // egg, pickle and cracker. A wish about chili or egg adds the ingredient followed by its mark,
    // such as twice or no_use.
    struct Case {
        const char* name;
        std::vector<std::string> add;
        bool friedEgg, pickle, cracker;
        std::vector<std::string> files;  // after the bubble frame
    } cases[] = {
        {"everything",
         {"pete", "no_chili"},
         true,
         true,
         true,
         {"img/order/fried_rice.png", "img/order/pete2.png", "img/order/fried_egg.png",
          "img/order/pickle.png", "img/order/cracker.png", "img/order/pete.png", "img/order/chili.png",
          "img/order/no_use.png"}},
        {"a plain plate after it", {}, false, false, false, {"img/order/fried_rice.png"}},
        {"double egg",
         {"double_egg"},
         false,
         true,
         false,
         {"img/order/fried_rice.png", "img/order/pickle.png", "img/order/egg.png", "img/order/twice.png"}},
        {"double chili",
         {"double_chili"},
         false,
         false,
         true,
         {"img/order/fried_rice.png", "img/order/cracker.png", "img/order/chili.png", "img/order/twice.png"}},
        {"an empty wish shows nothing", {""}, false, false, false, {"img/order/fried_rice.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderRecord o = plainOrder();
        o.add = c.add;
        o.fried_egg = c.friedEgg;
        o.pickle = c.pickle;
        o.cracker = c.cracker;
        // The same customer runs through the cases, so a picture left from the previous order
        // would appear as an extra entry. The plain plate right after the fullest order is the
        // case that shows it.
        customer.init(o, 1);
        std::vector<std::string> want{"img/order/bubble.png"};
        want.insert(want.end(), c.files.begin(), c.files.end());
        EXPECT_EQ(bubbleFiles(), want);
        // init only prepares the card; bubble and bar stay hidden until orderStart.
        EXPECT_FALSE(customer.bubble()->visible);
        EXPECT_FALSE(customer.barShown());
        EXPECT_EQ(customer.colour(), PatienceColour::Green);
    }
}

TEST_F(CustomerFixture, TheTwelfthCustomerLooksLikeTheFirst) {
    // Customer n gets entry (n - 1) % 11: 11 gives the last entry, character 10, while 12 wraps to
    // index 0, character 7, and 13 to index 1, character 3.
    vars.char_ids = {7, 3, 11, 1, 2, 4, 5, 6, 8, 9, 10};
    // The first pair is spelled out to give the list its element type, which the bare braces after
    // it cannot do.
    for (auto [n, id] : {std::pair{1, 7}, {2, 3}, {11, 10}, {12, 7}, {13, 3}}) {
        customer.init(plainOrder(), n);
        EXPECT_EQ(customer.character(), id) << n;
    }
}

TEST_F(CustomerFixture, OrderEndClosesTheCardAndWaitsOnItsOwnTimer) {
    customer.init(plainOrder(), 1);
    customer.orderStart();
    host.advance(600);
    int done = 0;
    // The flag picks figure and sound: true gives angry and a sound ending in b, false gives happy
    // and one ending in a. The number in the sound is the character's.
    customer.orderEnd(true, [&] { ++done; });
    EXPECT_EQ(customer.figure()->sequenceName(), "angry");
    EXPECT_EQ(am.lastSfx(), "char_4b");
    EXPECT_EQ(kitchen.calls.back(), "updateBar(2,0.01)");
    EXPECT_FALSE(customer.ready());
    EXPECT_FALSE(customer.barShown());
    host.advance(80);
    EXPECT_TRUE(customer.bubble()->visible);
    host.advance(20 + TestHost::kFrameMs);  // the shrink ends within the frame after 100 ms
    EXPECT_FALSE(customer.bubble()->visible);
    const size_t bars = kitchen.bars.size();

    // Reused before the wait ends: the new order's patience ticks leave the wait alone.
    host.advance(900 - TestHost::kFrameMs);
    // The advances so far add up to 1000 ms of the wait, as the frame time cancels out. 999 more
    // leave it 1 ms short of 2000. Neither init nor orderStart may cancel a running wait, or the
    // earlier order's callback would never come.
    customer.init(plainOrder(), 2);
    customer.orderStart();
    host.advance(999);
    EXPECT_EQ(done, 0);
    host.advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_GT(kitchen.bars.size(), bars);

    customer.orderEnd(false, [&] { ++done; });
    EXPECT_EQ(customer.figure()->sequenceName(), "happy");
    EXPECT_EQ(am.lastSfx(), "char_1a");
    host.advance(500);
    // 500 ms of the wait have run and the 5000 ms of pause do not count, so 1499 more reach 1999
    // and the last one completes 2000.
    customer.pause();
    host.advance(5000);
    EXPECT_EQ(done, 1) << "the wait pauses with the customer";
    customer.resume();
    host.advance(1499);
    EXPECT_EQ(done, 1);
    host.advance(1);
    EXPECT_EQ(done, 2);

    customer.pause();
    customer.orderEnd(false, [&] { ++done; });
    host.advance(3000);
    EXPECT_EQ(done, 2) << "a wait started during a pause waits for the resume";
    customer.resume();
    host.advance(2000);
    EXPECT_EQ(done, 3);

    customer.orderEnd(false, [&] { ++done; });
    customer.free();
    // Runs past the 2000 ms at which the callback would have come.
    host.advance(3000);
    EXPECT_EQ(done, 3) << "freed with the customer";
}

TEST_F(CustomerFixture, PauseHoldsPatienceAndTheBubblePop) {
    customer.init(plainOrder(1), 1);
    customer.orderStart();
    // Ticks fall at 100 and 200 ms, and the bubble is still growing. After the pause another 250
    // ms make 500 ms of running time, hence five ticks. The half tick before the pause has to be
    // kept: a tick timer restarted on resume would give only four.
    host.advance(250);
    customer.pause();
    const double scale = customer.bubble()->xScale;
    EXPECT_LT(scale, 1);
    host.advance(5000);
    EXPECT_EQ(customer.bubble()->xScale, scale);
    EXPECT_EQ(kitchen.bars.size(), 2u);
    customer.resume();
    host.advance(250);
    EXPECT_EQ(customer.bubble()->xScale, 1);
    EXPECT_EQ(kitchen.bars.size(), 5u);
}

TEST_F(CustomerFixture, CreatedOffTheLeftEdgeWithItsFeetLow) {
    const auto& geo = host.engine.geometry();
    // Less than one unit of the customer may reach past the left edge into view.
    EXPECT_LT(customer.group()->contentBounds().xMax, geo.leftEdge() + 1);
    EXPECT_DOUBLE_EQ(customer.group()->y, geo.screenOriginY() + 0.9 * geo.visibleHeight());
    EXPECT_FALSE(customer.bubble()->visible);
}
