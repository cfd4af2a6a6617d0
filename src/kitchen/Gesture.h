#pragma once

#include <functional>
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
    bool yoyo = true;
    std::string start_pos;  // up-down: "up"/"down" (default "down")
};

// Finger gestures on one display object. The kitchen uses the rotation
// recogniser: turns made around a centre in the set direction within one
// touch. A recognised touch keeps the touch focus from its press, so a finger
// that leaves the object is still followed and its release always reports.
class Gesture : public Living {
public:
    Gesture(Input& input, Tweens& tweens) : input_(input), tweens_(tweens) {}
    ~Gesture() override;
    Gesture(const Gesture&) = delete;
    Gesture& operator=(const Gesture&) = delete;

    // Each recogniser replaces the one attached before, as free() does.
    void init(const GestureParams& params);
    void rotate();
    void side();
    // Detaches whatever recogniser is attached. A rotation, side or up-down
    // touch being followed reports its completion first.
    void free();
    void updown(const GestureParams& params);
    void tap(const GestureParams& params);
    void enable(bool on) { tapEnabled_ = on; }

    // 1 clockwise, -1 counter-clockwise, 0 counts nothing.
    int directionSet = 0;
    double angle = 0;  // degrees, a(current) - a(press), not unwrapped
    double diff = 0;   // fractional part of the counted turns, one decimal

    enum class Mode { None, Rotate, Side, UpDown, Tap };
    // The recogniser attached now.
    Mode mode() const;
    bool following() const { return followed_; }
    int whole() const { return whole_; }
    double turns() const;

    // The recognisers, public so tests can feed synthetic touches.
    bool onRotateTouch(Node& node, const TouchEvent& ev);
    bool onSideTouch(Node& node, const TouchEvent& ev);
    bool onUpDownTouch(Node& node, const TouchEvent& ev);
    bool onTapTouch(Node& node, const TouchEvent& ev);

private:
    using Handler = bool (Gesture::*)(Node&, const TouchEvent&);
    bool strokeTouch(Node& node, const TouchEvent& ev, Handler self, bool vertical);
    void attach(Handler h);
    void detach();
    void beginFollow(Node& node, int touchId);
    void endFollow();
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
    Handler attached_ = nullptr;
    bool tapEnabled_ = true;

    // the touch being followed
    bool followed_ = false;
    int touchId_ = 0;
    Handler followedBy_ = nullptr;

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
