/*
 * Queues touches and back presses as they arrive and hands them out in that order when dispatch()
 * runs. A touch that begins fixes the active id and start point, and later phases pass only for
 * that id. Delivery goes to the focused node alone, or else along the hit-test list until a
 * handler claims the touch. Back presses bypass the display tree and go to the listeners.
 */
#include "platform/input/Input.h"

namespace wok {

void Input::pushTouch(TouchPhase phase, double x, double y, int id) {
    queue_.push_back({false, phase, x, y, id});
}

void Input::pushBack() { queue_.push_back({true}); }

void Input::setFocus(Node* node) {
    if (node) {
        focus_ = node->ref();
        // Kept apart from focus_, whose node may be destroyed mid-touch: the flag still stops the
        // touch from falling back to hit tests.
        focusSet_ = true;
    } else {
        focus_.reset();
        focusSet_ = false;
    }
}

int Input::addBackListener(KeyListener l) {
    const int id = nextListener_++;
    backListeners_[id] = std::move(l);
    return id;
}

void Input::removeBackListener(int id) { backListeners_.erase(id); }

namespace {

bool takesTouches(const Node& n) { return (n.visible && n.alpha > 0) || n.hitTestable; }

bool insideMask(const Node& n, Point p) {
    if (!n.mask) return true;
    const Mask& m = *n.mask;
    const Point local = n.contentToLocal(p);
    // The absolute scale keeps a mirrored mask's box positive: width 100 at scaleX -0.5 reaches 25
    // to each side of m.x.
    const double hw = m.width * std::abs(m.scaleX) / 2, hh = m.height * std::abs(m.scaleY) / 2;
    return local.x >= m.x - hw && local.x <= m.x + hw && local.y >= m.y - hh && local.y <= m.y + hh;
}

// Appends handlers front to back; returns whether the subtree is under the point.
bool collect(Node& n, Point p, std::vector<Ref<Node>>& out) {
    if (!takesTouches(n) || !insideMask(n, p)) return false;
    bool hit = false;
    auto& kids = n.children();
    // collect() stands left of the || so siblings behind a hit are still walked and can get the
    // touch if the front one declines it.
    for (size_t i = kids.size(); i-- > 0;) hit = collect(*kids[i], p, out) || hit;
    if (n.hasBox() && n.containsContentPoint(p)) hit = true;
    // Added after the children, so a parent's handler follows theirs; a group without a box
    // qualifies through a hit child.
    if (hit && n.onTouch) out.push_back(n.ref());
    return hit;
}

}  // namespace

std::vector<Ref<Node>> Input::hitTest(Node& root, Point p) {
    std::vector<Ref<Node>> out;
    collect(root, p, out);
    return out;
}

void Input::dispatch(Node& root, double now) {
    while (!queue_.empty()) {
        Pending e = queue_.front();
        queue_.pop_front();
        if (e.back) {
            deliverBack();
            continue;
        }
        if (e.phase == TouchPhase::Began) {
            if (active_ || blocked_) continue;
            active_ = true;
            activeId_ = e.id;
            xStart_ = e.x;
            yStart_ = e.y;
            setFocus(nullptr);
        } else {
            if (!active_ || e.id != activeId_) continue;
        }
        TouchEvent ev{e.phase, e.x, e.y, xStart_, yStart_, e.id, now};
        const bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
        deliver(root, ev);
        if (ends) {
            active_ = false;
            setFocus(nullptr);
        }
    }
}

void Input::deliver(Node& root, TouchEvent ev) {
    if (focusSet_) {
        // A focused touch goes only to its node; if that node is gone the touch goes nowhere.
        if (Node* f = focus_.get()) {
            if (f->onTouch) {
                TouchHandler h = f->onTouch;  // the handler may replace itself
                h(*f, ev);
            }
        }
        return;
    }
    for (auto& ref : hitTest(root, {ev.x, ev.y})) {
        // An earlier handler may have destroyed this node or cleared its onTouch.
        Node* n = ref.get();
        if (!n || !n->onTouch) continue;
        TouchHandler h = n->onTouch;
        if (h(*n, ev)) break;
        if (focusSet_) break;  // a handler took focus without claiming the touch
    }
}

void Input::deliverBack() {
    // Newest listener first, so an overlay's handler runs before its scene's.
    std::vector<KeyListener> ls;
    // Copies are called, so a listener can add or remove listeners, itself included, while it
    // runs.
    for (auto it = backListeners_.rbegin(); it != backListeners_.rend(); ++it) ls.push_back(it->second);
    for (auto& l : ls)
        if (l && l()) return;
}

}  // namespace wok
