#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Assets.h"
#include "platform/display/DrawList.h"
#include "platform/display/Geometry.h"
#include "platform/display/Node.h"
#include "platform/input/Input.h"
#include "platform/loop/Clock.h"
#include "platform/loop/Pollable.h"
#include "platform/particle/EmitterConfig.h"
#include "platform/scene/SceneManager.h"
#include "platform/timer/Timers.h"
#include "platform/tween/Tweens.h"

namespace wok {

class Emitter;

// One thread, one loop. A frame runs: input (services polled, then touches)
// -> timers -> tweens -> sprite animations and particles -> per-frame
// listeners -> deferred scene changes. Drawing follows from the draw list.
class Engine {
public:
    Engine(const Clock& clock, ScreenGeometry geometry, const Assets& assets,
           const TextMeasurer* measurer = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The root and its three layers: scenes, the overlay above them, and an
    // app-wide layer above both (popups, busy layer) that no scene owns.
    Group& stage() { return stage_; }
    Group& sceneLayer() { return *sceneLayer_; }
    Group& overlayLayer() { return *overlayLayer_; }
    Group& appLayer() { return *appLayer_; }

    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return *scenes_; }
    const Assets& assets() const { return assets_; }
    const TextMeasurer* textMeasurer() const { return measurer_; }
    // Texts made from now on measure with `m` (the screenshot tests' real fonts).
    void setTextMeasurer(const TextMeasurer* m) { measurer_ = m; }
    const ScreenGeometry& geometry() const { return geometry_; }
    void setGeometry(const ScreenGeometry& g) { geometry_ = g; }

    // Milliseconds on the platform clock as the frame (or the firing timer) sees it.
    double now() const { return now_; }
    uint64_t frameCount() const { return frame_; }
    double lastDelta() const { return lastDt_; }

    // Runs one frame up to the clock's present time.
    void frame();
    // After a resume from suspend the next frame's delta is zero.
    void suspend();
    void resume();
    bool suspended() const { return suspended_; }

    void addPollable(Pollable* p);
    void removePollable(Pollable* p);

    using FrameListener = std::function<void(double dtMs)>;
    int addFrameListener(FrameListener l, Owner owner = {});
    void removeFrameListener(int id);
    // Runs once at the start of the next frame's timer phase.
    void nextFrame(std::function<void()> f, Owner owner = {});

    DrawList buildDrawList() const;

    // Convenience makers that fill sizes from the asset index and measurer.
    std::unique_ptr<Image> makeImage(const std::string& file, double w = -1, double h = -1) const;
    std::unique_ptr<Text> makeText(const std::string& text, TextStyle style) const;
    // A sheet that cannot be read makes a blank sprite (its sequences kept) and a problem.
    std::unique_ptr<Sprite> makeSprite(const std::string& sheet, std::vector<Sequence> seqs = {}) const;
    // The emitter of "eff/<name>.json"; a file that cannot be read makes none (nullptr) and a problem.
    std::unique_ptr<Emitter> makeEmitter(const std::string& file, std::uint32_t seed = 1) const;

    // Resource problems met at run time, each said once to the log and kept.
    // The build checks the shipped resources, so these are a broken install's.
    void setProblemLog(std::function<void(const std::string&)> log) { problemLog_ = std::move(log); }
    const std::set<std::string>& problems() const { return problems_; }

private:
    void setTime(double t);
    void animate(Node& root, double dt);
    void problem(const std::string& text) const;

    const Clock& clock_;
    ScreenGeometry geometry_;
    const Assets& assets_;
    const TextMeasurer* measurer_;
    Group stage_;
    Group* sceneLayer_;
    Group* overlayLayer_;
    Group* appLayer_;
    Timers timers_;
    Tweens tweens_;
    Input input_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Pollable*> pollables_;
    struct Listener {
        FrameListener fn;
        Owner owner;
    };
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
    std::vector<std::pair<std::function<void()>, Owner>> nextFrame_;
    double now_ = 0;
    double last_ = 0;
    double lastDt_ = 0;
    uint64_t frame_ = 0;
    bool started_ = false;
    bool suspended_ = false;
    bool skipDelta_ = false;
    std::function<void(const std::string&)> problemLog_;
    mutable std::set<std::string> problems_;
    // Each effect file read once: scenes make the same effects over and over (wok smoke).
    mutable std::unordered_map<std::string, EmitterConfigRead> effects_;
};

}  // namespace wok
