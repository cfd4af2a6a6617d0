#pragma once

#include <string>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

class CartView;
class Engine;
struct SharedVars;

// What the plate tells the level scene.
class PlateEvents {
public:
    virtual ~PlateEvents() = default;
    // A dish from the kitchen lies on the plate.
    virtual void dishOnPlate() = 0;
    // The player touched the plate.
    virtual void plateTouched() = 0;
    // The plate was let go with its hit area at `hit`: true when a customer took it.
    virtual bool plateDropped(Node* hit) = 0;
};

// The plate on the cart's counter: the kitchen's dish drawn on it, dragged to a customer,
// gliding back from a miss, and sent off and brought back empty once a customer took it.
class ServePlate : public Living {
public:
    static constexpr double kBackMs = 2000, kSlideMs = 200, kGlideMs = 200;
    static constexpr double kHitRadius = 10;

    ServePlate(Engine& engine, SharedVars& vars, CartView& view, PlateEvents& events, const char* tag)
        : engine_(engine), vars_(vars), view_(view), events_(events), tag_(tag) {}
    ~ServePlate() override;
    ServePlate(const ServePlate&) = delete;
    ServePlate& operator=(const ServePlate&) = delete;

    // Draws the dish record's served dish on the plate; an empty record leaves it bare.
    void serve();
    bool onTouch(const TouchEvent& e);
    // A customer took the dish: the plate goes below the screen, bare, and slides home later.
    void sendAway();
    // The level ended: the plate stands bare at home and takes no touch.
    void clear();
    // Back home, for a new level.
    void home();
    void cancelTimer();

    // The served dish's base ("" for none).
    const std::string& base() const { return base_; }
    Node* hit() const { return hit_.get(); }
    bool draggable() const { return draggable_; }

private:
    void bare();

    Engine& engine_;
    SharedVars& vars_;
    CartView& view_;
    PlateEvents& events_;
    const char* tag_;
    Ref<Node> hit_;
    std::string base_;
    bool draggable_ = false;
    Point grab_, start_;
    TimerHandle back_;
};

}  // namespace wok
