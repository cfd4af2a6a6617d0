#include "kitchen/Gesture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Utils.h"
#include "core/Vector2D.h"
#include "kitchen/KitchenTween.h"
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
    for (int slot = 0; slot < kSlots; ++slot) endFollow(Slot(slot));
    if (Node* obj = object_.get()) obj->onTouch = nullptr;
}

void Gesture::store(const GestureParams& p) {
    Node* next = p.object;
    if (next != object_.get()) dropAll();
    object_ = next ? next->ref() : Ref<Node>();
    cx_ = p.x;
    cy_ = p.y;
    onswipe_ = p.onswipe;
    oncomplete_ = p.oncomplete;
    ontap_ = p.ontap;
}

void Gesture::init(const GestureParams& p) {
    store(p);
    yoyo_ = p.yoyo.value_or(true);
}

double Gesture::turns() const { return accum_ * 180 / std::numbers::pi / 360; }

Gesture::Mode Gesture::mode() const {
    if (switch_ == &Gesture::onRotateTouch) return Mode::Rotate;
    if (switch_ == &Gesture::onSideTouch) return Mode::Side;
    return Mode::None;
}

bool Gesture::following() const {
    for (const auto& f : follow_)
        if (f.on) return true;
    return false;
}

// One listener on the object hands each event to every attached recogniser.
void Gesture::attachListener() {
    Node* obj = object_.get();
    if (!obj) return;
    if (!switch_ && !updown_ && !tap_) {
        obj->onTouch = nullptr;
        return;
    }
    // The object's node, not this recogniser, decides how long the handler lives.
    auto life = lifeToken();
    obj->onTouch = [life, this](Node& n, const TouchEvent& ev) {
        if (life.expired()) return false;
        return dispatch(n, ev);
    };
}

bool Gesture::dispatch(Node& node, const TouchEvent& ev) {
    // A recogniser's callback may free or destroy this Gesture.
    auto life = lifeToken();
    bool handled = false;
    if (switch_) handled = (this->*switch_)(node, ev) || handled;
    if (!life.expired() && updown_) handled = onUpDownTouch(node, ev) || handled;
    if (!life.expired() && tap_) handled = onTapTouch(node, ev) || handled;
    return handled;
}

// The previous object keeps nothing: its recognisers and followed touches end silently.
void Gesture::dropAll() {
    for (int slot = 0; slot < kSlots; ++slot) endFollow(Slot(slot));
    if (Node* obj = object_.get()) obj->onTouch = nullptr;
    switch_ = nullptr;
    updown_ = tap_ = false;
}

void Gesture::switchTo(Handler h) {
    if (switch_ == h || !object_.get()) return;
    free();
    switch_ = h;
    attachListener();
}

void Gesture::rotate() { switchTo(&Gesture::onRotateTouch); }

void Gesture::side() { switchTo(&Gesture::onSideTouch); }

void Gesture::free() {
    if (!switch_) return;
    const bool touching = follow_[kSwitchable].on;
    const int result = switch_ == &Gesture::onRotateTouch ? whole_ : count_;
    endFollow(kSwitchable);
    switch_ = nullptr;
    attachListener();
    // A stir touch must always end: whoever paused something for it waits for
    // the completion. Last, as the callback may destroy this Gesture.
    if (touching)
        if (auto cb = oncomplete_) cb(result);
}

void Gesture::updown(const GestureParams& p) {
    store(p);
    yoyo_ = p.yoyo.value_or(true);
    startPos_ = p.start_pos.empty() ? "down" : p.start_pos;
    if (!object_.get()) return;
    updown_ = true;
    attachListener();
}

void Gesture::tap(const GestureParams& p) {
    store(p);
    yoyo_ = p.yoyo.value_or(false);
    startPos_ = p.start_pos.empty() ? "left" : p.start_pos;
    if (!object_.get()) return;
    tap_ = true;
    attachListener();
}

void Gesture::beginFollow(Node& node, Slot slot, int touchId) {
    follow_[slot] = {true, touchId};
    input_.setFocus(&node);
}

void Gesture::endFollow(Slot slot) {
    if (!follow_[slot].on) return;
    follow_[slot].on = false;
    if (!following() && input_.focus() == object_.get()) input_.setFocus(nullptr);
}

bool Gesture::onRotateTouch(Node& node, const TouchEvent& ev) {
    Follow& f = follow_[kSwitchable];
    if (ev.phase == TouchPhase::Began) {
        beginFollow(node, kSwitchable, ev.id);
        refX_ = ev.x - cx_;
        refY_ = ev.y - cy_;
        pressAngle_ = Utils::angleOfPoint({refX_, refY_});
        accum_ = 0;
        whole_ = 0;
        return true;
    }
    if (!f.on || ev.id != f.id) return true;
    if (ends(ev)) {
        const int w = whole_;
        endFollow(kSwitchable);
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
            if (armed_) {
                ++count_;
                armed_ = false;
            }
        } else {
            armed_ = true;
        }
        refAlong_ = along;
    }
    if (auto cb = onswipe_) cb(count_, count_);
}

bool Gesture::onSideTouch(Node& node, const TouchEvent& ev) {
    return strokeTouch(node, ev, kSwitchable, false);
}

bool Gesture::onUpDownTouch(Node& node, const TouchEvent& ev) { return strokeTouch(node, ev, kUpDown, true); }

// The side-swipe and up-down recognisers: the same strokes, along x or along y.
bool Gesture::strokeTouch(Node& node, const TouchEvent& ev, Slot slot, bool vertical) {
    if (ev.phase == TouchPhase::Began) {
        beginFollow(node, slot, ev.id);
        count_ = 0;
        refAlong_ = vertical ? ev.y : ev.x;
        // Screen y grows downward: for up-down strokes the bottom is high.
        startHigh_ = vertical ? startPos_ != "up" : ev.x > cx_;
        armed_ = !yoyo_;
        return true;
    }
    if (!follow_[slot].on || ev.id != follow_[slot].id) return true;
    if (ends(ev)) {
        const int c = count_;
        endFollow(slot);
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
        beginFollow(node, kTap, ev.id);
        tweens_.to(node, tweenSpec({{Prop::XScale, 1.1}, {Prop::YScale, 1.1}}, 100));
        return true;
    }
    if (!follow_[kTap].on || ev.id != follow_[kTap].id) return true;
    if (ends(ev)) {
        endFollow(kTap);
        tweens_.to(node, tweenSpec({{Prop::XScale, 1}, {Prop::YScale, 1}}, 100));
        if (auto cb = ontap_) cb(node.name);
    }
    return true;
}

}  // namespace wok
