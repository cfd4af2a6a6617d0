/*
 * Sends customers one by one to the lowest free standing position at a fixed interval. init sends
 * the first and starts a repeating timer, and each tick then brings another, holds the clock or
 * stops it. The full-cart and level-pause flags are kept apart, and sync turns them into a paused
 * or running timer. Counts and positions outlast a stop, so CustomerLine can still use them while
 * the last customers are served.
 */
#include "restaurant/CustomerManager.h"

#include <algorithm>
#include <cmath>

namespace wok {

CustomerManager::~CustomerManager() { timers_.cancel(timer_); }

void CustomerManager::init(double scale, int customer, int queque, double delay, OnArrive onArrive) {
    free();
    // With the centre at 480, a visible width of 960 and a scale of 1, c is 384: the counter
    // places are 384, 544 and 704, the waiting ones 224, 64 and -96.
    const double c = geometry_.contentCenterX() - 0.1 * geometry_.visibleWidth();
    const double w = kSpacing * scale;
    constexpr std::array<int, kPositions> steps{0, 1, 2, -1, -2, -3};
    for (int i = 0; i < kPositions; ++i) xs_[i] = std::round(c + steps[i] * w);
    taken_.fill(false);
    present_ = arrivals_ = 0;
    customer_ = customer;
    queque_ = queque;
    delay_ = delay;
    onArrive_ = std::move(onArrive);
    heldFull_ = levelPaused_ = false;
    stopped_ = customer_ < 1;
    if (stopped_) return;
    taken_[0] = true;
    present_ = arrivals_ = 1;
    startTimer();
    if (onArrive_) onArrive_(xs_[0], 1, 1);
}

CustomerManager::Tick CustomerManager::tick() {
    if (present_ >= queque_) {
        heldFull_ = true;
        sync();
        return Tick::Held;
    }
    if (arrivals_ >= customer_) {
        free();
        return Tick::Stopped;
    }
    auto freePos = std::find(taken_.begin(), taken_.end(), false);
    if (freePos == taken_.end()) {
        heldFull_ = true;
        sync();
        return Tick::Held;
    }
    const int p = static_cast<int>(freePos - taken_.begin()) + 1;
    *freePos = true;
    ++present_;
    ++arrivals_;
    // An arrival proves the cart had room.
    heldFull_ = false;
    sync();
    if (onArrive_) onArrive_(xs_[p - 1], p, arrivals_);
    return Tick::Arrived;
}

void CustomerManager::nextCustomer() {
    if (stopped_) return;
    // The arrival callback may have freed the clock, so stopped_ is read again before a new timer
    // starts.
    if (tick() != Tick::Arrived || stopped_) return;
    startTimer();
}

void CustomerManager::startTimer() {
    timers_.cancel(timer_);
    timer_ = timers_.every(
        delay_, 0, [this](const TimerEvent&) { tick(); }, lifeToken());
    // A timer started during a level pause is paused at once.
    sync();
}

void CustomerManager::sync() {
    if (stopped_) return;
    if (heldFull_ || levelPaused_) timers_.pause(timer_);
    else timers_.resume(timer_);
}

void CustomerManager::clearQueque(int position) {
    if (position >= 1 && position <= kPositions) taken_[position - 1] = false;
    // The count drops even for a position out of range, but not below 0.
    present_ = std::max(0, present_ - 1);
}

void CustomerManager::moveUp(int from, int to) {
    if (from >= 1 && from <= kPositions) taken_[from - 1] = false;
    if (to >= 1 && to <= kPositions) taken_[to - 1] = true;
}

void CustomerManager::cartFreed() {
    // Lifts only the full-cart hold; a paused level still keeps the timer waiting.
    heldFull_ = false;
    sync();
}

void CustomerManager::pause() {
    levelPaused_ = true;
    sync();
}

void CustomerManager::resume() {
    levelPaused_ = false;
    sync();
}

void CustomerManager::free() {
    timers_.cancel(timer_);
    timer_ = {};
    stopped_ = true;
}

double CustomerManager::getTargetPosByIDX(int position) const {
    if (position < 1 || position > kPositions) return 0;
    return xs_[position - 1];
}

}  // namespace wok
