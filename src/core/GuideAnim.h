#pragma once

#include <string>

#include "platform/display/Geometry.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

class Engine;
class Sprite;
struct SharedVars;

// The tutorial hand: a hand with a speech bubble pointing at a target, or a
// hand repeating a drag while it leaves a dotted trail. One hand is on show
// at a time; `guide_active` is true exactly while one is.
class GuideAnim : public Living {
public:
    static constexpr double kDefaultStrokeMs = 2000;
    static constexpr double kDotPeriodMs = 100;
    static constexpr double kReturnWaitMs = 2000;
    static constexpr double kReturnMs = 500;
    static constexpr double kDotLift = 48;  // a dot lies this far above the hand

    GuideAnim(Engine& engine, SharedVars& vars) : engine_(engine), vars_(vars) {}
    ~GuideAnim() override;
    GuideAnim(const GuideAnim&) = delete;
    GuideAnim& operator=(const GuideAnim&) = delete;

    // Each call frees the hand on show first, then builds a new group under
    // `parent`. x, y, w, h describe the target: its position and size.
    // Hand's lower-left corner at (x, y); the bubble rises to the upper right.
    Group& guide1(Node& parent, double x, double y, double w, double h);
    // The looping drag demonstration from (x1, y1) to (x2, y2), one stroke
    // lasting `time` ms.
    Group& guide2(Node& parent, double x1, double y1, double x2, double y2, double time = kDefaultStrokeMs);
    // Hand turned by 90° left of the target; the bubble spreads up and left.
    Group& guide3(Node& parent, double x, double y, double w, double h);
    // Hand turned by 90°; the bubble spreads down and left.
    Group& guide4(Node& parent, double x, double y, double w, double h);
    // Removes the hand on show; nothing when none is.
    void free();
    // One stroke of the drag demonstration (the demonstration calls it for each).
    void start();

    bool onShow() const { return onShow_; }
    Group* group() const { return group_.get(); }
    Sprite* hand() const { return hand_.get(); }
    Group* dots() const { return dots_.get(); }

private:
    Group& begin(Node& parent);
    Sprite& addHand(Group& g);
    void addBubble(Group& g, double x, double y, double xScale, double yScale, const std::string& text,
                   double boxWidth);
    void dropDot();
    void returnHand();

    Engine& engine_;
    SharedVars& vars_;
    bool onShow_ = false;
    Ref<Group> group_;
    Ref<Sprite> hand_;
    Ref<Group> dots_;
    TimerHandle dotTimer_;
    Point from_, to_;
    double strokeMs_ = kDefaultStrokeMs;
};

}  // namespace wok
