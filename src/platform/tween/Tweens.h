#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/tween/Easing.h"

namespace wok {

enum class Prop { X, Y, XScale, YScale, Rotation, Alpha };

struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

struct TweenSpec {
    std::vector<std::pair<Prop, double>> to;
    double time = 500;  // ms per iteration
    double delay = 0;   // ms before the start values are read
    Easing easing = ease::linear;
    int iterations = 1;  // <= 0 endless
    bool delta = false;  // `to` values are offsets from the start values
    std::string tag;
    std::function<void()> onComplete;
    // The object the completion belongs to: gone, and the completion is
    // skipped (the node still moves to its end; the node is not the owner).
    Owner owner;
};

double& propRef(Node& n, Prop p);

// Tweens of node properties. A tween holds a weak handle to its node: when the
// node is removed the tween ends silently, without its completion. So does
// the completion alone when the owner it was given is gone by the time it is due. A tween runs
// from the platform time at which it was made or resumed, not from its frame's start.
class Tweens {
public:
    TweenHandle to(Node& target, TweenSpec spec);
    // Sets the `to` values now and tweens back to the node's current ones.
    TweenHandle from(Node& target, TweenSpec spec);

    bool pause(TweenHandle h);
    bool resume(TweenHandle h);
    bool cancel(TweenHandle h);
    bool isActive(TweenHandle h) const;

    // A paused tag stays paused: tweens created under it start paused until
    // the tag is resumed.
    void pauseTag(const std::string& tag);
    void resumeTag(const std::string& tag);
    void cancelTag(const std::string& tag);
    bool isTagPaused(const std::string& tag) const { return pausedTags_.count(tag) > 0; }
    // Pause or resume only the tweens of a tag that exist now; tweens made
    // later under the tag run as usual.
    void pauseRunning(const std::string& tag);
    void resumeRunning(const std::string& tag);

    void pauseOwner(const Node& target);
    void resumeOwner(const Node& target);
    void cancelOwner(const Node& target);

    void pauseAll();
    void resumeAll();
    void cancelAll();

    size_t count() const;

    // Driven by the engine: the platform time as the code making, pausing and
    // resuming tweens sees it, and the frame's end, up to which every running tween advances.
    void setTime(double now) { now_ = now; }
    void update(double frameEnd);

private:
    struct Channel {
        Prop prop;
        double start = 0, end = 0, target = 0;
    };
    struct Tween {
        uint64_t id;
        Ref<Node> node;
        TweenSpec spec;
        std::vector<Channel> channels;
        double elapsed = 0;
        double since = 0;    // platform time it has been running from
        double pending = 0;  // ms it ran before a pause, not yet applied
        int iteration = 0;
        bool started = false;
        bool paused = false;
        bool dead = false;
    };
    void start(Tween& t);
    void setPaused(Tween& t, bool paused);
    template <class F>
    void each(F f);

    std::vector<Tween> tweens_;
    std::set<std::string> pausedTags_;
    uint64_t nextId_ = 1;
    double now_ = 0;
};

}  // namespace wok
