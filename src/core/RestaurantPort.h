#pragma once

namespace wok {

// What the kitchen asks of the restaurant scene. Game implements it; until it
// does, and in kitchen tests, a recording stand-in does.
class RestaurantPort {
public:
    virtual ~RestaurantPort() = default;
    // Starts the kitchen's next dish (calls KitchenPort::newDish).
    virtual void newCook() = 0;
    // Draws the plate from the dish record when ready is true.
    virtual void serving(bool ready) = 0;
    // The restaurant is on screen again.
    virtual void servingView() = 0;
    // Empties the plate.
    virtual void resetServe() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Challenge runs: a dish is finished (both garnishes on the plate); restart the run.
    virtual void updateChallenge() = 0;
    virtual void resetChallenge() = 0;
};

}  // namespace wok
