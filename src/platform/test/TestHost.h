#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/loop/Engine.h"

namespace wok {

// What a frame drew, flattened for assertions.
struct DrawnItem {
    std::string name;
    NodeKind kind;
    Bounds bounds;  // content units
    float alpha;
    bool greyscale;
    std::string image;  // picture file or sprite sheet picture
    int frame = 0;      // sprite sheet frame
    std::string text;
    bool clipped;
};

class RecordingRenderer {
public:
    void render(const DrawList& dl);
    const std::vector<DrawnItem>& items() const { return items_; }
    const DrawnItem* find(const std::string& name) const;
    bool drew(const std::string& name) const { return find(name) != nullptr; }

private:
    std::vector<DrawnItem> items_;
};

// The whole platform core on a manual clock: tests advance time and touch the
// screen through the real hit tests and focus rules.
class TestHost {
public:
    explicit TestHost(int pixelW = 1136, int pixelH = 640, std::string resDir = {});

    ManualClock clock;
    Assets assets;
    ApproxTextMeasurer measurer;
    Engine engine;
    RecordingRenderer renderer;

    static constexpr double kFrameMs = 1000.0 / 60.0;

    // Runs every frame in the next `ms`, in steps of at most one 60 Hz frame.
    void advance(double ms);
    void frame(double ms = kFrameMs);
    // Advances until `cond` holds, at most `limitMs`; returns whether it held.
    bool advanceUntil(const std::function<bool()>& cond, double limitMs);

    void touch(TouchPhase phase, Point p);
    void tap(Point p);
    // Taps the centre of the named node's content bounds; false when not found.
    bool tap(const std::string& name);
    void drag(Point from, Point to, int steps = 8, double ms = 160, bool release = true);
    // Circles around `centre`, starting at twelve o'clock; clockwise when turns > 0.
    void stir(Point centre, double radius, double turns, double msPerTurn = 600, bool release = true);

    Node* find(const std::string& name) { return engine.stage().find(name); }
    const RecordingRenderer& draw();

    // Sees every touch this host sends, with the engine's time when it was sent
    // (a recorder writes them down to play them again in a real window).
    std::function<void(TouchPhase, Point, double nowMs)> onTouch;

private:
    void push(TouchPhase phase, Point p);
};

}  // namespace wok
