/*
 * Checks when and where customers arrive, using the test host's clock so that each tick falls on
 * an exact millisecond. Clock starts a CustomerManager and records every arrival its callback
 * reports; leave() plays a departure. The first customer comes inside init(), later ones on
 * interval ticks or through nextCustomer(). A tick that finds the cart full holds the clock until
 * a departure, and pausing the level is a second, separate hold.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/test/TestHost.h"
#include "restaurant/CustomerManager.h"

using namespace wok;

namespace {

struct Arrival {
    double at, x;
    int position, n;
    // Compares the doubles exactly, which works because start() rounds the time before storing it.
    bool operator==(const Arrival&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Arrival. It
// makes a failed comparison readable.
void PrintTo(const Arrival& a, std::ostream* os) {
    *os << "{t " << a.at << ", x " << a.x << ", p " << a.position << ", n " << a.n << "}";
}

struct Clock {
    TestHost host;
    // Declared after host, whose timers and geometry it is given, so it is also destroyed before
    // them.
    CustomerManager clock{host.engine.timers(), host.engine.geometry()};
    std::vector<Arrival> arrivals;

    void start(int customers, int queque, double delay = 1000) {
        clock.init(1, customers, queque, delay, [this](double x, int p, int n) {
            arrivals.push_back({std::round(host.engine.timers().now()), x, p, n});
        });
    }
    // A customer at position p has gone.
    void leave(int p) {
        // The position is emptied before the hold is lifted. Both calls make up a departure: one
        // frees the place, the other lets the clock run again.
        clock.clearQueque(p);
        clock.cartFreed();
    }
    std::vector<int> ns() const {
        std::vector<int> v;
        for (auto& a : arrivals) v.push_back(a.n);
        return v;
    }
};

struct ClockFixture : ::testing::Test, Clock {};

}  // namespace

TEST(RestaurantCustomerManager, StandingPositionsPerScreen) {
    struct Case {
        const char* name;
        int w, h;
        double scale;
        std::array<double, 6> xs;
    } cases[] = {
        // c = centre - 0.1 x width; 2, 3 right of the counter's first place, 4-6 to the left (5 and 6 off
        // screen).
        {"16:9 at scale 1", 1136, 640, 1, {227, 387, 547, 67, -93, -253}},
        {"4:3 at scale 1", 1024, 768, 1, {192, 352, 512, 32, -128, -288}},
        {"16:9 at its layout scale", 1136, 640, 568.0 / 680, {227, 361, 494, 94, -40, -174}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host(c.w, c.h);
        CustomerManager clock(host.engine.timers(), host.engine.geometry());
        double first = 0;
        // The callback runs before init() returns, so first is already set on the next line. All
        // six positions can be queried although the queue is 3.
        clock.init(c.scale, 3, 3, 1000, [&](double x, int, int) { first = x; });
        EXPECT_EQ(first, c.xs[0]);
        for (int p = 1; p <= 6; ++p) EXPECT_EQ(clock.getTargetPosByIDX(p), c.xs[p - 1]) << p;
    }
}

TEST_F(ClockFixture, OneAtATimeWithQueueOne) {
    start(3, 1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0], (Arrival{0, 227, 1, 1}));
    host.advance(1000);  // full: the clock holds
    EXPECT_FALSE(clock.running());
    // The clock now stands at 6000. The departure starts a whole new interval, which puts the
    // second arrival at 7000 and not straight after the customer leaves.
    host.advance(5000);
    EXPECT_EQ(arrivals.size(), 1u);
    leave(1);
    EXPECT_TRUE(clock.running());
    host.advance(999);
    EXPECT_EQ(arrivals.size(), 1u) << "not at once: on the next tick";
    host.advance(1);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[1], (Arrival{7000, 227, 1, 2}));
    host.advance(1000);
    leave(1);
    host.advance(1000);
    EXPECT_EQ(ns(), (std::vector<int>{1, 2, 3}));
    host.advance(1000);
    leave(1);
    EXPECT_FALSE(clock.stopped());
    host.advance(1000);
    EXPECT_TRUE(clock.stopped()) << "the first tick after the last arrival that finds room stops it";
    // Once stopped, even a forced tick brings nobody, so the count stays at the three customers
    // asked for.
    clock.nextCustomer();
    host.advance(5000);
    EXPECT_EQ(arrivals.size(), 3u);
}

TEST_F(ClockFixture, AFullCartHoldsTheClockUntilADeparture) {
    start(6, 3);
    host.advance(2000);
    EXPECT_EQ(ns(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(arrivals[2].position, 3);
    // The tick at 3000 finds all three places taken and holds. After customer 2 leaves, the next
    // arrival comes at 4000 and takes place 2, not a new place 4.
    host.advance(1000);
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(clock.present(), 3);
    leave(2);
    host.advance(999);
    EXPECT_EQ(arrivals.size(), 3u);
    host.advance(1);
    ASSERT_EQ(arrivals.size(), 4u);
    EXPECT_EQ(arrivals[3].position, 2) << "the lowest free position";
}

TEST_F(ClockFixture, NextCustomerRestartsTheInterval) {
    start(5, 4);
    host.advance(400);
    // Brings a customer at 400 and moves the next tick to 1400; without the restart it would come
    // at 1000.
    clock.nextCustomer();
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[1].at, 400);
    host.advance(999);
    EXPECT_EQ(arrivals.size(), 2u);
    host.advance(1);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[2].at, 1400);

    // Full: the forced tick holds the clock and restarts nothing.
    clock.nextCustomer();
    EXPECT_EQ(arrivals.size(), 4u);
    clock.nextCustomer();
    EXPECT_EQ(arrivals.size(), 4u);
    EXPECT_FALSE(clock.running());
    host.advance(5000);
    EXPECT_EQ(arrivals.size(), 4u);
}

// The clock runs only when neither hold is on. Each hold has its own release: cartFreed() for the
// full cart, resume() for the pause, and neither lifts the other.
TEST_F(ClockFixture, AFullCartAndAPausedLevelHoldTheClockApart) {
    struct Case {
        const char* name;
        std::function<void(Clock&)> steps;
        bool running;
    } cases[] = {
        // Queue 2: the second customer comes at 1000 ms, the tick at 2000 ms finds the cart full.
        {"level paused", [](Clock& f) { f.clock.pause(); }, false},
        {"paused, then resumed", [](Clock& f) { f.clock.pause(), f.clock.resume(); }, true},
        {"a departure does not end a level pause",
         [](Clock& f) { f.clock.pause(), f.clock.clearQueque(1), f.clock.cartFreed(); }, false},
        {"cart full", [](Clock& f) { f.host.advance(2000); }, false},
        {"resume does not end a full cart's hold", [](Clock& f) { f.host.advance(2000), f.clock.resume(); },
         false},
        {"a departure ends a full cart's hold", [](Clock& f) { f.host.advance(2000), f.leave(1); }, true},
        {"full, then paused: a departure alone is not enough",
         [](Clock& f) { f.host.advance(2000), f.clock.pause(), f.leave(1); }, false},
        {"full, then paused: a departure and resume",
         [](Clock& f) { f.host.advance(2000), f.clock.pause(), f.leave(1), f.clock.resume(); }, true},
        {"freed", [](Clock& f) { f.clock.free(), f.clock.resume(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Clock per row, so no hold or arrival carries over. With five customers and at
        // most three arrivals in a row, silence can only come from the clock and not from running
        // out of customers.
        Clock f;
        f.start(5, 2);
        c.steps(f);
        EXPECT_EQ(f.clock.running(), c.running);
        const size_t before = f.arrivals.size();
        f.host.advance(1000);
        // Checks that running() tells the truth: a running clock must bring someone within 1000
        // ms, and a held or freed one nobody.
        EXPECT_EQ(f.arrivals.size() > before, c.running) << "an arrival within the interval";
    }
}
