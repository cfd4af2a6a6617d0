#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class Input;
class Tweens;

struct GestureParams {
    Node* object = nullptr;
    double x = 0, y = 0;  // centre, content units
    // Rotation: (whole, turns). Side and up-down: (count, count).
    std::function<void(int whole, double turns)> onswipe;
    // Rotation: whole; side and up-down: count.
    std::function<void(int)> oncomplete;
    // Tap: the object's name.
    std::function<void(const std::string&)> ontap;
    // Absent: each recogniser's own default (on, but off for tap).
    std::optional<bool> yoyo;
    std::string start_pos;  // "up"/"down"; absent: "down" (up-down), "left" (tap)
};

// Finger gestures on one display object. The kitchen uses the rotation
// recogniser: turns made around a centre in the set direction within one
// touch. A recognised touch keeps the touch focus from its press, so a finger
// that leaves the object is still followed and its release always reports.
// One of the two switchable recognisers (rotation, side) and the up-down and
// tap recognisers can be attached together; each sees every touch event.
// Recognisers belong to the stored object: storing another drops them.
class Gesture : public Living {
public:
    Gesture(Input& input, Tweens& tweens) : input_(input), tweens_(tweens) {}
    ~Gesture() override;
    Gesture(const Gesture&) = delete;
    Gesture& operator=(const Gesture&) = delete;

    void init(const GestureParams& params);
    // Attach the rotation or the side recogniser in place of the other one.
    void rotate();
    void side();
    // Detaches the rotation or side recogniser; up-down and tap stay. A touch
    // it is following reports its completion first.
    void free();
    void updown(const GestureParams& params);
    void tap(const GestureParams& params);
    void enable(bool on) { tapEnabled_ = on; }

    // 1 clockwise, -1 counter-clockwise, 0 counts nothing.
    int directionSet = 0;
    double angle = 0;  // degrees, a(current) - a(press), not unwrapped
    double diff = 0;   // fractional part of the counted turns, one decimal

    enum class Mode { None, Rotate, Side };
    // The switchable recogniser attached now.
    Mode mode() const;
    bool upDownAttached() const { return updown_; }
    bool tapAttached() const { return tap_; }
    // Some recogniser follows a touch.
    bool following() const;
    int whole() const { return whole_; }
    double turns() const;

    // The recognisers, public so tests can feed synthetic touches.
    bool onRotateTouch(Node& node, const TouchEvent& ev);
    bool onSideTouch(Node& node, const TouchEvent& ev);
    bool onUpDownTouch(Node& node, const TouchEvent& ev);
    bool onTapTouch(Node& node, const TouchEvent& ev);

private:
    using Handler = bool (Gesture::*)(Node&, const TouchEvent&);
    // Who follows a touch: the switchable recogniser, up-down or tap.
    enum Slot { kSwitchable, kUpDown, kTap, kSlots };
    struct Follow {
        bool on = false;
        int id = 0;
    };
    bool strokeTouch(Node& node, const TouchEvent& ev, Slot slot, bool vertical);
    bool dispatch(Node& node, const TouchEvent& ev);
    void store(const GestureParams& p);
    void attachListener();
    void dropAll();
    void switchTo(Handler h);
    void beginFollow(Node& node, Slot slot, int touchId);
    void endFollow(Slot slot);
    void strokes(double along, double across, double centreAcross, bool startHigh);

    Input& input_;
    Tweens& tweens_;
    Ref<Node> object_;
    double cx_ = 0, cy_ = 0;
    std::function<void(int, double)> onswipe_;
    std::function<void(int)> oncomplete_;
    std::function<void(const std::string&)> ontap_;
    bool yoyo_ = true;
    std::string startPos_ = "down";
    Handler switch_ = nullptr;  // onRotateTouch, onSideTouch or none
    bool updown_ = false;
    bool tap_ = false;
    bool tapEnabled_ = true;
    Follow follow_[kSlots];

    // rotation
    double refX_ = 0, refY_ = 0;
    double pressAngle_ = 0;  // degrees, of the press around the centre
    double accum_ = 0;       // radians, positive clockwise
    int whole_ = 0;

    // swipes
    double refAlong_ = 0;
    int count_ = 0;
    bool armed_ = false;
    bool startHigh_ = false;  // started right of the centre (side) or at the bottom (up-down)
};

}  // namespace wok
