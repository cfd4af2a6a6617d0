#pragma once

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

class CartView;
class CustomerLine;
class Engine;
class GuideAnim;
class RestaurantPort;
struct SharedVars;

// The cart's part of the tutorial: the first order's dimmed screen with the stove lit and the
// hand on it (the level waits under it until the cart is tapped), and the serve step's stroke
// from the plate to the first customer.
class CartTutorial : public Living {
public:
    static constexpr double kGuideDelayMs = 1000;  // from a customer at the counter to the shade
    static constexpr double kShade = 0.7;
    static constexpr double kDemoStrokeMs = 1000;

    CartTutorial(Engine& engine, SharedVars& vars, GuideAnim& hand, CartView& view, const CustomerLine& line,
                 RestaurantPort& level)
        : engine_(engine), vars_(vars), hand_(hand), view_(view), line_(line), level_(level) {}
    ~CartTutorial() override;
    CartTutorial(const CartTutorial&) = delete;
    CartTutorial& operator=(const CartTutorial&) = delete;

    // The first order's shade, or the serve step's stroke once per level.
    void show();
    // A customer took a counter slot: the first order's shade follows.
    void customerAtCounter();
    // The plate was touched: the serve step's stroke has done its work.
    void plateTouched();
    // The cart was tapped: the first order's step ends and the level goes on.
    void kitchenEntered();
    // A new level: the serve stroke may show again.
    void reset() { demoShown_ = false; }
    // The hand, the shade and the pending shade go.
    void end();
    bool shadeShown() const { return shade_.get() != nullptr; }

private:
    void removeShade();

    Engine& engine_;
    SharedVars& vars_;
    GuideAnim& hand_;  // the app's one tutorial hand, shared with the kitchen
    CartView& view_;
    const CustomerLine& line_;
    RestaurantPort& level_;
    Ref<Rect> shade_;
    TimerHandle delay_;
    bool demoShown_ = false;
};

}  // namespace wok
