#pragma once

#include <array>
#include <functional>

#include "platform/display/Geometry.h"
#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

// The arrival clock of a level: brings its customers every `delay` ms to six
// standing positions (1-3 the counter, 4-6 the waiting line to its left) and
// holds back arrivals while the cart is full. Two things hold it apart: the
// cart being full (a departure ends it) and the level being paused (resume
// ends it); it runs when neither holds.
class CustomerManager : public Living {
public:
    static constexpr int kPositions = 6;
    static constexpr int kCounterPositions = 3;
    static constexpr double kSpacing = 160;  // between positions, times the level's layout scale
    // x of the standing position, its number (1-6) and the arrival number.
    using OnArrive = std::function<void(double x, int position, int n)>;

    CustomerManager(Timers& timers, const ScreenGeometry& geometry) : timers_(timers), geometry_(geometry) {}
    ~CustomerManager() override;

    // Starts the clock of a level; the first customer comes at once.
    void init(double scale, int customer, int queque, double delay, OnArrive onArrive);
    // One arrival tick now; when it brings a customer the interval restarts.
    void nextCustomer();
    // Frees a standing position: one customer fewer at the cart.
    void clearQueque(int position);
    // A customer moves from one standing position to another; the count stays.
    void moveUp(int from, int to);
    // A customer has gone: arrivals held back for a full cart go on.
    void cartFreed();
    // The level pauses or resumes.
    void pause();
    void resume();
    // Cancels the clock (the level is left or restarted).
    void free();

    // The x of a standing position, to the nearest whole unit; no caller uses it.
    double getTargetPosByIDX(int position) const;

    int present() const { return present_; }
    int arrivals() const { return arrivals_; }
    bool stopped() const { return stopped_; }
    bool running() const { return timers_.isActive(timer_) && !timers_.isPaused(timer_); }
    bool taken(int position) const { return position >= 1 && position <= kPositions && taken_[position - 1]; }

private:
    enum class Tick { Arrived, Held, Stopped };
    Tick tick();
    void startTimer();
    void sync();  // the timer runs exactly when nothing holds it

    Timers& timers_;
    const ScreenGeometry& geometry_;
    std::array<double, kPositions> xs_{};
    std::array<bool, kPositions> taken_{};
    int present_ = 0;
    int arrivals_ = 0;
    int customer_ = 0;
    int queque_ = 0;
    double delay_ = 0;
    OnArrive onArrive_;
    TimerHandle timer_;
    bool heldFull_ = false;
    bool levelPaused_ = false;
    bool stopped_ = true;
};

}  // namespace wok
