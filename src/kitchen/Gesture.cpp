#include "kitchen/KitchenTween.h"
#include "kitchen/Gesture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Utils.h"
#include "core/Vector2D.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"

namespace wok {

namespace {

constexpr double kDeadZone = 24;
constexpr double kStroke = 48;
constexpr double kOffLine = 32;

// One decimal, halves up. The epsilon absorbs the error of summing many
// small steps, so a quarter turn reads 0.3 and not 0.2.
double oneDecimal(double v) { return std::floor(v * 10 + 0.5 + 1e-7) / 10; }

bool ends(const TouchEvent& ev) { return ev.phase == TouchPhase::Ended || ev.phase == TouchPhase::Cancelled; }

}  // namespace

Gesture::~Gesture() {
    endFollow();
    detach();
}

void Gesture::init(const GestureParams& p) {
    object_ = p.object ? p.object->ref() : Ref<Node>();
    cx_ = p.x;
    cy_ = p.y;
    onswipe_ = p.onswipe;
    oncomplete_ = p.oncomplete;
    ontap_ = p.ontap;
    yoyo_ = p.yoyo;
}

double Gesture::turns() const { return accum_ * 180 / std::numbers::pi / 360; }

Gesture::Mode Gesture::mode() const {
    if (attached_ == &Gesture::onRotateTouch) return Mode::Rotate;
    if (attached_ == &Gesture::onSideTouch) return Mode::Side;
    if (attached_ == &Gesture::onUpDownTouch) return Mode::UpDown;
    if (attached_ == &Gesture::onTapTouch) return Mode::Tap;
    return Mode::None;
}

void Gesture::attach(Handler h) {
    Node* obj = object_.get();
    if (!obj) return;
    auto life = lifeToken();
    obj->onTouch = [life, this, h](Node& n, const TouchEvent& ev) {
        if (life.expired()) return false;
        return (this->*h)(n, ev);
    };
    attached_ = h;
}

void Gesture::detach() {
    if (Node* obj = object_.get()) obj->onTouch = nullptr;
    attached_ = nullptr;
}

void Gesture::rotate() {
    if (attached_ == &Gesture::onRotateTouch) return;
    free();
    attach(&Gesture::onRotateTouch);
}

void Gesture::side() {
    if (attached_ == &Gesture::onSideTouch) return;
    free();
    attach(&Gesture::onSideTouch);
}

void Gesture::free() {
    if (!attached_) return;
    // A stir touch must always end: whoever paused something for it waits for
    // the completion.
    if (followed_) {
        const Handler by = followedBy_;
        const int result = by == &Gesture::onRotateTouch ? whole_ : count_;
        endFollow();
        if (by != &Gesture::onTapTouch)
            if (auto cb = oncomplete_) cb(result);
    }
    detach();
}

void Gesture::updown(const GestureParams& p) {
    free();
    init(p);
    startPos_ = p.start_pos.empty() ? "down" : p.start_pos;
    attach(&Gesture::onUpDownTouch);
}

void Gesture::tap(const GestureParams& p) {
    free();
    init(p);
    attach(&Gesture::onTapTouch);
}

void Gesture::beginFollow(Node& node, int touchId) {
    followed_ = true;
    touchId_ = touchId;
    input_.setFocus(&node);
}

void Gesture::endFollow() {
    if (!followed_) return;
    followed_ = false;
    followedBy_ = nullptr;
    if (input_.focus() == object_.get()) input_.setFocus(nullptr);
}

bool Gesture::onRotateTouch(Node& node, const TouchEvent& ev) {
    if (ev.phase == TouchPhase::Began) {
        beginFollow(node, ev.id);
        followedBy_ = &Gesture::onRotateTouch;
        refX_ = ev.x - cx_;
        refY_ = ev.y - cy_;
        pressAngle_ = Utils::angleOfPoint({refX_, refY_});
        accum_ = 0;
        whole_ = 0;
        return true;
    }
    if (!followed_ || ev.id != touchId_) return true;
    if (ends(ev)) {
        const int w = whole_;
        endFollow();
        if (auto cb = oncomplete_) cb(w);
        return true;
    }
    const Vector2D prev{refX_, refY_}, now{ev.x - cx_, ev.y - cy_};
    angle = Utils::angleOfPoint({now.x, now.y}) - pressAngle_;
    refX_ = now.x;
    refY_ = now.y;
    // std::hypot rather than Vector2D::magnitude: the rounding of the sum of
    // steps decides whole turns, and two full turns must read 2.
    const double lr = std::hypot(now.x, now.y);
    if (lr <= kDeadZone) return true;

    const double lp = std::hypot(prev.x, prev.y);
    double step = 0;
    if (lp > 0 && lr > 0) step = std::acos(std::clamp(prev.dot(now) / (lp * lr), -1.0, 1.0));
    const int sign = prev.cross(now) > 0 ? 1 : -1;
    const int s = sign == 1 ? 0 : 1;
    if (sign == directionSet) {
        accum_ += sign * step;
        const double t = turns();
        whole_ = int(std::abs(std::floor(t))) - s;
        diff = oneDecimal(std::abs(t - s) - whole_);
    }
    if (auto cb = onswipe_) cb(whole_, turns());
    return true;
}

// Strokes along one axis: `along` is the coordinate that strokes, `across`
// the other one, which must stay near the centre line.
void Gesture::strokes(double along, double across, double centreAcross, bool startHigh) {
    if (std::abs(across - centreAcross) > kOffLine) count_ = 0;
    if (std::abs(along - refAlong_) > kStroke) {
        const bool towardHigh = along > refAlong_;
        const bool away = towardHigh != startHigh;
        if (away == !yoyo_) {
            if (armed_) { ++count_; armed_ = false; }
        } else {
            armed_ = true;
        }
        refAlong_ = along;
    }
    if (auto cb = onswipe_) cb(count_, count_);
}

bool Gesture::onSideTouch(Node& node, const TouchEvent& ev) {
    return strokeTouch(node, ev, &Gesture::onSideTouch, false);
}

bool Gesture::onUpDownTouch(Node& node, const TouchEvent& ev) {
    return strokeTouch(node, ev, &Gesture::onUpDownTouch, true);
}

// The side-swipe and up-down recognisers: the same strokes, along x or along y.
bool Gesture::strokeTouch(Node& node, const TouchEvent& ev, Handler self, bool vertical) {
    if (ev.phase == TouchPhase::Began) {
        beginFollow(node, ev.id);
        followedBy_ = self;
        count_ = 0;
        refAlong_ = vertical ? ev.y : ev.x;
        // Screen y grows downward: for up-down strokes the bottom is high.
        startHigh_ = vertical ? startPos_ != "up" : ev.x > cx_;
        armed_ = !yoyo_;
        return true;
    }
    if (!followed_ || ev.id != touchId_) return true;
    if (ends(ev)) {
        const int c = count_;
        endFollow();
        if (auto cb = oncomplete_) cb(c);
        return true;
    }
    if (vertical) strokes(ev.y, ev.x, cx_, startHigh_);
    else strokes(ev.x, ev.y, cy_, startHigh_);
    return true;
}

bool Gesture::onTapTouch(Node& node, const TouchEvent& ev) {
    if (!tapEnabled_) return false;
    if (ev.phase == TouchPhase::Began) {
        beginFollow(node, ev.id);
        followedBy_ = &Gesture::onTapTouch;
        tweens_.to(node, tweenSpec({{Prop::XScale, 1.1}, {Prop::YScale, 1.1}}, 100));
        return true;
    }
    if (!followed_ || ev.id != touchId_) return true;
    if (ends(ev)) {
        endFollow();
        tweens_.to(node, tweenSpec({{Prop::XScale, 1}, {Prop::YScale, 1}}, 100));
        if (auto cb = ontap_) cb(node.name);
    }
    return true;
}

}  // namespace wok
