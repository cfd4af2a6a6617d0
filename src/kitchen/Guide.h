#pragma once

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class Engine;
class Sprite;

// The kitchen's step pointer: an arrow at the next drawer item, the wok or
// the plate, or a stirring sign over the wok.
class Guide {
public:
    explicit Guide(Engine& engine) : engine_(engine) {}

    // Builds the pointer under `parent`: on "STIR", paused and hidden.
    Group& init(Node& parent);
    // The stirring sign at (x, y); direction 1 clockwise, -1 mirrored.
    void stir(double x, double y, int direction);
    // The arrow at a drawer item, turned by `rotation` degrees. With flip the
    // pointer is mirrored and its x moves left by the pointer's width.
    void dragFrom(double x, double y, double rotation = 0, bool flip = false);
    // The arrow at a drop target. Only the first call after any other
    // placement moves it, so one drag points at one target.
    void dropTo(double x, double y);
    // Hides and stops the pointer.
    void free();

    bool dropped() const { return dropped_; }
    Group* group() const { return group_.get(); }
    Sprite* sprite() const { return sprite_.get(); }

private:
    void show(const char* sequence, double rotation);
    // Moves the pointer in just far enough to show it whole on the visible screen.
    void keepOnScreen();

    Engine& engine_;
    Ref<Group> group_;
    Ref<Sprite> sprite_;
    bool dropped_ = false;
};

}  // namespace wok
