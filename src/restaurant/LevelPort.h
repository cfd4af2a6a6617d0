#pragma once

namespace wok {

// What a customer asks of the level scene. Game implements it; customers are
// tested against a recording stand-in.
class LevelPort {
public:
    virtual ~LevelPort() = default;
    // Ends the order of the customer in a counter slot: pay and tip for a
    // plate; lost without one, walking off after the order-end wait.
    virtual void moveQueque(int n, int slot, int position, double pay, double tip, bool lost,
                            bool walkOff) = 0;
    // Brings the next customer at once when the cart has room.
    virtual void forceNextCustomer() = 0;
};

}  // namespace wok
