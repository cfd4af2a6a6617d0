/*
 * Moves customers between a pool, the counter slots and a waiting line, driven by the arrival
 * clock. An arrival takes the front of the pool, walks in, and either orders at the counter or
 * waits. A customer who has walked off hands its slot to the first in line and goes back to the
 * pool. customers_ owns the objects, and the other containers hold plain pointers to them. fill
 * has to come before open, because the clock sends the first customer from inside open and an
 * empty pool turns it away.
 */
#include "restaurant/CustomerLine.h"

#include <cmath>
#include <utility>

#include "core/LevelRecord.h"
#include "core/Utils.h"
#include "platform/loop/Engine.h"

namespace wok {

CustomerLine::CustomerLine(Engine& engine, CustomerContext& ctx, const LevelRecord& record,
                           std::function<void()> atCounter)
    : engine_(engine), ctx_(ctx), record_(record), atCounter_(std::move(atCounter)),
      clock_(engine.timers(), engine.geometry()) {}

CustomerLine::~CustomerLine() {
    clock_.free();
    free();
}

// Walking speed is the same for any distance: with the right edge at 800, a walk of 400 takes 1000
// ms.
double CustomerLine::walkMs(double from, double to) const {
    const double r = engine_.geometry().rightEdge();
    return r > 0 ? std::abs(to - from) / r * kWalkMs : 0;
}

void CustomerLine::fill(Group* layer, double scale) {
    s_ = scale;
    for (int i = 1; i <= kCustomers; ++i) {
        auto c = std::make_unique<Customer>(i, i, ctx_);
        if (layer) c->create(*layer);
        if (Group* cg = c->group()) cg->xScale = cg->yScale = s_;
        pool_.push_back(c.get());
        customers_.push_back(std::move(c));
    }
}

void CustomerLine::open() {
    clock_.init(s_, record_.customer, record_.queque, record_.delay,
                [this](double x, int p, int n) { arrive(x, p, n); });
}

// The pool, line and slots point into customers_, so all of them are emptied together.
void CustomerLine::free() {
    for (auto& c : customers_) {
        c->free();
        if (Group* g = c->group()) g->removeSelf();
    }
    customers_.clear();
    pool_.clear();
    line_.clear();
    slots_.fill(nullptr);
}

void CustomerLine::pause() {
    clock_.pause();
    for (auto& c : customers_) c->pause();
}

void CustomerLine::resume() {
    clock_.resume();
    for (auto& c : customers_) c->resume();
}

int CustomerLine::freeSlot() const {
    for (int i = 0; i < kSlots; ++i)
        if (!slots_[i]) return i + 1;
    return 0;
}

// The lowest slot wins when `hit` touches several customers.
int CustomerLine::readyAt(const Node* hit) const {
    for (int i = 1; i <= kSlots; ++i) {
        const Customer* c = slots_[i - 1];
        if (c && c->ready() && Utils::hasCollided(hit, c->group())) return i;
    }
    return 0;
}

// The walk carries the customers' tag, so pausing or freeing them covers it too. Without a group
// there is no walk and onArrive does not run.
void CustomerLine::walkTo(Customer& c, double x, double delay, std::function<void()> onArrive) {
    Group* g = c.group();
    if (!g) return;
    engine_.tweens().to(*g, TweenSpec{.to = {{Prop::X, x}},
                                      .time = walkMs(g->x, x),
                                      .delay = delay,
                                      .tag = Customer::kTag,
                                      .onComplete = std::move(onArrive),
                                      .owner = lifeToken()});
}

void CustomerLine::arrive(double x, int position, int n) {
    if (pool_.empty() || n < 1 || n > static_cast<int>(record_.order.size())) return;
    Customer* c = pool_.front();
    pool_.pop_front();
    // init comes before the start x is set, because that needs the width of the new character's
    // figure.
    c->init(record_.order[n - 1], n);
    Group* g = c->group();
    if (!g) return;
    g->x = engine_.geometry().leftEdge() - c->width() * s_;
    g->toBack();
    c->walkAway();
    // The walk's time is read from its start x now: nothing moves the figure during the delay.
    walkTo(*c, x, kWalkInDelayMs, [this, c, position] { reachedStand(*c, position); });
}

void CustomerLine::reachedStand(Customer& c, int position) {
    if (Group* g = c.group()) g->toFront();
    // Slots go by order of arrival, so the number can differ from the position: the first to reach
    // the counter gets slot 1 even at position 2.
    const int slot = freeSlot();
    if (position <= CustomerManager::kCounterPositions && slot) {
        toCounter(c, slot, position);
    } else {
        c.setPos(position);
        // Everyone has been sent and a counter place stands free: nobody else
        // will take it, so this customer moves up at once.
        int freeAt = 0;
        // A free slot alone is not enough: the clock takes a position when it sends a customer,
        // but a slot is claimed only on arrival, so someone may still be walking towards it.
        for (int q = 1; q <= CustomerManager::kCounterPositions && !freeAt; ++q)
            if (!clock_.taken(q)) freeAt = q;
        if (slot && freeAt && clock_.arrivals() >= record_.customer) {
            clock_.moveUp(position, freeAt);
            slots_[slot - 1] = &c;
            c.setSlot(slot);
            c.setPos(freeAt);
            moveUp(c, freeAt);
            // Leaves before stopAnim, which would freeze the figure during its walk.
            return;
        }
        line_.push_back(&c);
        c.wait();
    }
    c.stopAnim();
}

// Slot and position are set first, since the order's timers pass them to the level.
void CustomerLine::toCounter(Customer& c, int slot, int position) {
    slots_[slot - 1] = &c;
    c.setSlot(slot);
    c.setPos(position);
    c.orderStart();
    if (atCounter_) atCounter_();
}

// The caller has already claimed the slot and position. The customer is not ready for a plate
// until orderStart runs at the end of the walk, and atCounter_ is not called on this path.
void CustomerLine::moveUp(Customer& w, int position) {
    w.walkAway();
    Customer* pw = &w;
    walkTo(w, clock_.getTargetPosByIDX(position), 0, [pw] {
        if (Group* wg = pw->group()) wg->toFront();
        pw->orderStart();
    });
}

// The slot and position stay taken until the walk ends, so nobody is sent there early.
void CustomerLine::walkOff(Customer& c) {
    Group* g = c.group();
    if (!g) return;
    c.walkAway();
    g->toBack();
    Customer* pc = &c;
    walkTo(c, engine_.geometry().rightEdge() + c.width() * s_, 0, [this, pc] { departed(*pc); });
}

void CustomerLine::departed(Customer& c) {
    const int slot = c.getSlot();
    const int position = c.getPos();
    if (slot >= 1 && slot <= kSlots && slots_[slot - 1] == &c) slots_[slot - 1] = nullptr;
    c.setSlot(0);
    pool_.push_back(&c);
    if (!line_.empty() && slot >= 1 && slot <= kSlots && !slots_[slot - 1]) {
        Customer* w = line_.front();
        line_.pop_front();
        // Frees the waiting place only; the leaver's position stays taken for w. If position 2
        // leaves and w stood at 4, then 4 opens up and the count drops by one.
        clock_.clearQueque(w->getPos());
        slots_[slot - 1] = w;
        w->setSlot(slot);
        w->setPos(position);
        if (Group* wg = w->group()) wg->toBack();
        moveUp(*w, position);
    } else {
        clock_.clearQueque(position);
    }
    // Comes after the place is cleared, so that the resumed clock finds room.
    clock_.cartFreed();
}

}  // namespace wok
