/*
 * Runs the frame loop and owns the display tree, timers, tweens, input and scenes it drives.
 * frame() turns clock readings into a clamped step and adds it to now_, the engine's own time,
 * which setTime() shares with timers and tweens. Within a frame that time goes to the end for
 * input, back to the start for timers, and to the end again for the rest. The makers build nodes
 * from assets and report unreadable resources through problem().
 */
#include "platform/loop/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/particle/Emitter.h"

namespace wok {

namespace {
// Frames longer than this (a stall, a debugger) are clamped so timers and
// tweens don't leap; the manual test clock never steps more than 1000/60 ms.
constexpr double kMaxFrameMs = 250;
}  // namespace

Engine::Engine(const Clock& clock, ScreenGeometry geometry, const Assets& assets,
               const TextMeasurer* measurer)
    : clock_(clock), geometry_(geometry), assets_(assets), measurer_(measurer), timers_([this](double t) {
          now_ = t;
          tweens_.setTime(t);
      }) {
    stage_.name = "stage";
    sceneLayer_ = &stage_.add<Group>();
    sceneLayer_->name = "layer:scenes";
    overlayLayer_ = &stage_.add<Group>();
    overlayLayer_->name = "layer:overlay";
    appLayer_ = &stage_.add<Group>();
    appLayer_->name = "layer:app";
    scenes_ = std::make_unique<SceneManager>(*this, *sceneLayer_, *overlayLayer_);
    last_ = clock_.nowMs();
    setTime(last_);
}

void Engine::setTime(double t) {
    now_ = t;
    timers_.setTime(t);
    tweens_.setTime(t);
}

Engine::~Engine() {
    // Scenes go while the frame listeners and queued callbacks still exist; those members are
    // declared after scenes_ and would otherwise be destroyed before it.
    scenes_->destroyAll();
    timers_.cancelAll();
    tweens_.cancelAll();
}

void Engine::suspend() { suspended_ = true; }

void Engine::resume() {
    suspended_ = false;
    skipDelta_ = true;
}

void Engine::addPollable(Pollable* p) {
    if (p && std::find(pollables_.begin(), pollables_.end(), p) == pollables_.end()) pollables_.push_back(p);
}

void Engine::removePollable(Pollable* p) {
    pollables_.erase(std::remove(pollables_.begin(), pollables_.end(), p), pollables_.end());
}

int Engine::addFrameListener(FrameListener l, Owner owner) {
    const int id = nextListener_++;
    listeners_[id] = {std::move(l), std::move(owner)};
    return id;
}

void Engine::removeFrameListener(int id) { listeners_.erase(id); }

void Engine::nextFrame(std::function<void()> f, Owner owner) {
    nextFrame_.push_back({std::move(f), std::move(owner)});
}

void Engine::frame() {
    const double t = clock_.nowMs();
    double dt = started_ ? t - last_ : 0;
    started_ = true;
    last_ = t;
    if (skipDelta_) {
        dt = 0;
        skipDelta_ = false;
    }
    if (suspended_) return;
    // A 1000 ms stall moves now_ on by only 250, and the other 750 are never made up, so now_ can
    // trail the clock.
    dt = std::clamp(dt, 0.0, kMaxFrameMs);
    const double start = now_;
    const double end = start + dt;
    lastDt_ = dt;
    ++frame_;

    // Input: what came in since the last frame is read now, at the frame's end,
    // so the timers and tweens a handler starts count from there. Services
    // first, so network answers and audio completions land before touches.
    setTime(end);
    for (Pollable* p : std::vector<Pollable*>(pollables_)) p->poll(end);
    input_.dispatch(stage_, end);

    // Timers, each at its own due time since the frame's start.
    setTime(start);
    // Taken out whole first, so a callback that queues another gets it next frame; ones queued by
    // this frame's input run now.
    auto queued = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& [f, owner] : queued)
        if (!owner.gone()) f();
    timers_.fireDue(end, frame_);
    // Firing timers move now_ to their own times: with start 1000 and dt 16, a timer due at 1005
    // sets 1005, but the tweens need 1016.
    setTime(end);

    tweens_.update(end);
    animate(stage_, dt);

    // Ids are copied since a listener may add or remove others; one added during this pass first
    // runs next frame.
    std::vector<int> ids;
    for (auto& [id, l] : listeners_) ids.push_back(id);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        if (it->second.owner.gone()) {
            listeners_.erase(it);
            continue;
        }
        // Copied so that a listener removing itself does not destroy the function being run.
        FrameListener fn = it->second.fn;
        fn(dt);
    }

    scenes_->update(dt);
    scenes_->applyPending();
}

void Engine::animate(Node& root, double dt) {
    // Collect first: an animation's event may remove nodes from the tree.
    std::vector<Ref<Node>> live;
    struct Walk {
        static void go(Node& n, std::vector<Ref<Node>>& out) {
            if (n.animates()) out.push_back(n.ref());
            for (auto& c : n.children()) go(*c, out);
        }
    };
    Walk::go(root, live);
    for (auto& r : live)
        if (Node* n = r.get()) n->animate(dt);
}

DrawList Engine::buildDrawList() const {
    DrawList dl;
    wok::buildDrawList(stage_, dl);
    return dl;
}

std::unique_ptr<Image> Engine::makeImage(const std::string& file, double w, double h) const {
    // Each negative side is filled on its own, without keeping proportions: w 100 and h -1 with a
    // 64 by 32 picture give 100 by 32.
    if (w < 0 || h < 0) {
        auto size = assets_.imageSize(file);
        if (size) {
            if (w < 0) w = size->x;
            if (h < 0) h = size->y;
        } else {
            if (w < 0) w = 0;
            if (h < 0) h = 0;
        }
    }
    return std::make_unique<Image>(file, w, h);
}

std::unique_ptr<Text> Engine::makeText(const std::string& text, TextStyle style) const {
    return std::make_unique<Text>(text, std::move(style), measurer_);
}

std::unique_ptr<Sprite> Engine::makeSprite(const std::string& sheet, std::vector<Sequence> seqs) const {
    std::shared_ptr<const SpriteSheet> table;
    try {
        table = assets_.sheet(sheet);
    } catch (const std::runtime_error& e) {
        problem(e.what());
    }
    return std::make_unique<Sprite>(std::move(table), std::move(seqs));
}

std::unique_ptr<Emitter> Engine::makeEmitter(const std::string& file, std::uint32_t seed) const {
    auto it = effects_.find(file);
    // Failed reads are cached too, so a broken file is not read again on the next call.
    if (it == effects_.end()) it = effects_.emplace(file, readEffectFile(assets_, file)).first;
    const EmitterConfigRead& read = it->second;
    if (!read.config) {
        problem(file + ": " + read.error);
        return nullptr;
    }
    return std::make_unique<Emitter>(*read.config, seed);
}

void Engine::problem(const std::string& text) const {
    // The text is recorded even with no log set, so a log attached later is not told of it.
    if (problems_.insert(text).second && problemLog_) problemLog_(text);
}

}  // namespace wok
