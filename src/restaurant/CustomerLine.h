#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "restaurant/Customer.h"
#include "restaurant/CustomerManager.h"

namespace wok {

class Engine;
struct LevelRecord;

// The level's customers: six figures reused for all of its orders, the three counter slots
// and the waiting line beside them, and the walks in, up to the counter and off that the
// arrival clock sets going.
class CustomerLine : public Living {
public:
    static constexpr int kCustomers = 6;
    static constexpr int kSlots = 3;
    static constexpr double kWalkInDelayMs = 1000;
    static constexpr double kWalkMs = 2000;  // to cross the visible screen's right-edge x

    // `record` is the level's, read as its customers arrive; `atCounter` runs as one takes a
    // counter slot on arriving.
    CustomerLine(Engine& engine, CustomerContext& ctx, const LevelRecord& record,
                 std::function<void()> atCounter);
    ~CustomerLine() override;
    CustomerLine(const CustomerLine&) = delete;
    CustomerLine& operator=(const CustomerLine&) = delete;

    // Six new customers in `layer`, on the cart's scale.
    void fill(Group* layer, double scale);
    // Starts the arrival clock on the level's record.
    void open();
    // The arrival clock's callback: the n-th customer is sent to position p at x.
    void arrive(double x, int position, int n);
    // The customer walks off the right edge; its slot goes to the first in line.
    void walkOff(Customer& c);
    void pause();
    void resume();
    // Frees every customer (the clock is freed on its own).
    void free();

    Customer* slot(int i) const { return i >= 1 && i <= kSlots ? slots_[i - 1] : nullptr; }
    // The counter slot (1-3) of a customer ready for a plate that `hit` touches; 0 for none.
    int readyAt(const Node* hit) const;
    const std::deque<Customer*>& line() const { return line_; }
    const std::deque<Customer*>& pool() const { return pool_; }
    const std::vector<std::unique_ptr<Customer>>& customers() const { return customers_; }
    CustomerManager& clock() { return clock_; }

private:
    double walkMs(double from, double to) const;
    void walkTo(Customer& c, double x, double delay, std::function<void()> onArrive);
    void reachedStand(Customer& c, int position);
    void toCounter(Customer& c, int slot, int position);
    // Sends `w` to the counter place at `position`, where it orders.
    void moveUp(Customer& w, int position);
    void departed(Customer& c);
    int freeSlot() const;

    Engine& engine_;
    CustomerContext& ctx_;
    const LevelRecord& record_;
    std::function<void()> atCounter_;
    CustomerManager clock_;
    double s_ = 1;
    std::vector<std::unique_ptr<Customer>> customers_;
    std::deque<Customer*> pool_;
    std::array<Customer*, kSlots> slots_{};
    std::deque<Customer*> line_;
};

}  // namespace wok
