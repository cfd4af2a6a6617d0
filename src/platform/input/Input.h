#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/display/Node.h"

namespace wok {

// Touch dispatch: front to back through hit tests until a handler reports the
// touch handled. A focused node gets every later phase of its touch, wherever
// the finger is. One touch at a time: other fingers are ignored while one is down.
class Input {
public:
    using KeyListener = std::function<bool()>;  // returns true when handled

    void pushTouch(TouchPhase phase, double x, double y, int id = 0);
    void pushBack();

    void setFocus(Node* node);  // nullptr releases
    Node* focus() const { return focus_.get(); }
    bool touchActive() const { return active_; }
    // While blocked (scene transitions) new touches are dropped.
    void setBlocked(bool b) { blocked_ = b; }

    int addBackListener(KeyListener l);
    void removeBackListener(int id);

    // Front-to-back list of nodes with a touch handler under the point.
    static std::vector<Ref<Node>> hitTest(Node& root, Point p);

    void dispatch(Node& root, double now);

private:
    struct Pending {
        bool back = false;
        TouchPhase phase = TouchPhase::Began;
        double x = 0, y = 0;
        int id = 0;
    };
    void deliver(Node& root, TouchEvent ev);
    void deliverBack();

    std::deque<Pending> queue_;
    Ref<Node> focus_;
    bool focusSet_ = false;
    bool active_ = false;
    bool blocked_ = false;
    int activeId_ = 0;
    double xStart_ = 0, yStart_ = 0;
    std::map<int, KeyListener> backListeners_;
    int nextListener_ = 1;
};

}  // namespace wok
