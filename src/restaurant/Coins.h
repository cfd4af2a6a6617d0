#pragma once

#include <functional>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class AudioManager;
class Engine;

// One serve's coins: a pile where the customer stands whose coins fly one
// after another to the top bar, each with its own sound.
class Coins : public Living {
public:
    static constexpr double kFlyMs = 200;
    static constexpr double kPileStep = 0.16;  // of a coin's height between two coins of the pile
    // Flights are never paused with the level; a new level or a cancel ends them.
    static constexpr const char* kTag = "coins";

    Coins(Engine& engine, AudioManager& audio, int number, double pay, double tip);
    ~Coins() override;
    Coins(const Coins&) = delete;
    Coins& operator=(const Coins&) = delete;

    // Piles the coins in `parent` at (x, y) and starts their flight to the
    // target (content coordinates); onDone runs when the last has arrived, at
    // once for an empty pile.
    void create(Node& parent, double x, double y, double targetX, double targetY,
                std::function<void()> onDone);
    // Moves an object off the right edge after 500 ms; no caller uses it.
    void complete(Node& object);
    Point getPos() const { return pos_; }
    int getIdx() const { return number_; }
    // The pile's other operations do nothing.
    void onComplete() {}
    void move() {}
    void resetPos() {}
    void stopAnim() {}
    void init() {}
    void free() {}

    int count() const { return count_; }
    int left() const;
    bool done() const { return done_; }
    Group* group() const { return group_.get(); }

private:
    void step();

    Engine& engine_;
    AudioManager& audio_;
    int number_;
    int count_;
    Point pos_;
    Point target_;
    int firstChannel_ = 0;
    int channel_ = 0;
    bool done_ = false;
    std::function<void()> onDone_;
    Ref<Group> group_;
};

}  // namespace wok
