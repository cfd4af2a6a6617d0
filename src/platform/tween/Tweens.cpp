/*
 * Animates node properties over time. A tween is added by to or from, waits out its delay, reads
 * its start values, and is then moved along by update once per frame. Cancelling only marks a
 * tween dead; update sweeps the marked ones out of the list. Pausing works per tween, tag, node or
 * for all, and goes through setPaused so that no running time is lost. Completions run last in
 * update, when the list is settled, so they may add new tweens.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/loop/Clock.h"

namespace wok {

double& propRef(Node& n, Prop p) {
    switch (p) {
        case Prop::X: return n.x;
        case Prop::Y: return n.y;
        case Prop::XScale: return n.xScale;
        case Prop::YScale: return n.yScale;
        case Prop::Rotation: return n.rotation;
        case Prop::Alpha: return n.alpha;
    }
    return n.x;
}

TweenHandle Tweens::to(Node& target, TweenSpec spec) {
    Tween t;
    t.id = nextId_++;
    t.node = target.ref();
    t.since = now_;
    // A tag paused earlier also holds back tweens created under it later.
    t.paused = !spec.tag.empty() && pausedTags_.count(spec.tag) > 0;
    t.spec = std::move(spec);
    // Start and end stay 0 until start fills them in, once the delay is over.
    for (auto& [p, v] : t.spec.to) t.channels.push_back({p, 0, 0, v});
    const TweenHandle h{t.id};
    tweens_.push_back(std::move(t));
    return h;
}

// Puts the node at the given values at once, even before a delay, and tweens back to where it was.
// With x = 10 and a delta of 5, x jumps to 15 and returns to 10.
TweenHandle Tweens::from(Node& target, TweenSpec spec) {
    std::vector<std::pair<Prop, double>> back;
    for (auto& [p, v] : spec.to) {
        back.push_back({p, propRef(target, p)});
        propRef(target, p) = spec.delta ? propRef(target, p) + v : v;
    }
    spec.to = std::move(back);
    // The recorded values are absolute, so they must not be added to the start again.
    spec.delta = false;
    return to(target, std::move(spec));
}

template <class F>
void Tweens::each(F f) {
    for (auto& t : tweens_)
        if (!t.dead) f(t);
}

void Tweens::setPaused(Tween& t, bool paused) {
    // A second pause must stop here: since is not moved by pausing, so the same stretch would be
    // added to pending twice. Paused at 130 with since 100, the tween keeps 30 ms for the next
    // update.
    if (t.paused == paused) return;
    // Code run by a timer may see an earlier time than the touch before it in the same frame.
    if (paused) t.pending += std::max(0.0, now_ - t.since);
    else t.since = now_;
    t.paused = paused;
}

bool Tweens::pause(TweenHandle h) {
    bool found = false;
    each([&](Tween& t) {
        if (t.id == h.id) {
            setPaused(t, true);
            found = true;
        }
    });
    return found;
}

bool Tweens::resume(TweenHandle h) {
    bool found = false;
    each([&](Tween& t) {
        if (t.id == h.id) {
            setPaused(t, false);
            found = true;
        }
    });
    return found;
}

bool Tweens::cancel(TweenHandle h) {
    bool found = false;
    each([&](Tween& t) {
        if (t.id == h.id) {
            // Only marked, so cancelling is possible while the list is being walked; a dead tween
            // is skipped by update and its completion does not run.
            t.dead = true;
            found = true;
        }
    });
    return found;
}

bool Tweens::isActive(TweenHandle h) const {
    auto alive = [&](const Tween& t) { return t.id == h.id && !t.dead && !t.node.expired(); };
    return std::any_of(tweens_.begin(), tweens_.end(), alive);
}

void Tweens::pauseTag(const std::string& tag) {
    pausedTags_.insert(tag);
    pauseRunning(tag);
}

void Tweens::resumeTag(const std::string& tag) {
    pausedTags_.erase(tag);
    resumeRunning(tag);
}

void Tweens::pauseRunning(const std::string& tag) {
    each([&](Tween& t) {
        if (t.spec.tag == tag) setPaused(t, true);
    });
}

void Tweens::resumeRunning(const std::string& tag) {
    each([&](Tween& t) {
        if (t.spec.tag == tag) setPaused(t, false);
    });
}

void Tweens::cancelTag(const std::string& tag) {
    each([&](Tween& t) {
        if (t.spec.tag == tag) t.dead = true;
    });
}

void Tweens::pauseOwner(const Node& n) {
    each([&](Tween& t) {
        // An expired node yields null here and so matches no owner.
        if (t.node.get() == &n) setPaused(t, true);
    });
}
void Tweens::resumeOwner(const Node& n) {
    each([&](Tween& t) {
        if (t.node.get() == &n) setPaused(t, false);
    });
}
void Tweens::cancelOwner(const Node& n) {
    each([&](Tween& t) {
        if (t.node.get() == &n) t.dead = true;
    });
}
void Tweens::pauseAll() {
    each([&](Tween& t) { setPaused(t, true); });
}
void Tweens::resumeAll() {
    // Without this, tweens created later under a paused tag would still begin paused.
    pausedTags_.clear();
    each([&](Tween& t) { setPaused(t, false); });
}
void Tweens::cancelAll() {
    each([](Tween& t) { t.dead = true; });
}

size_t Tweens::count() const {
    size_t n = 0;
    for (auto& t : tweens_) n += (!t.dead && !t.node.expired());
    return n;
}

void Tweens::start(Tween& t) {
    Node* n = t.node.get();
    for (auto& c : t.channels) {
        // Read only now, so changes made to the node during the delay count.
        c.start = propRef(*n, c.prop);
        c.end = t.spec.delta ? c.start + c.target : c.target;
    }
    t.started = true;
}

void Tweens::update(double frameEnd) {
    now_ = frameEnd;
    std::vector<std::pair<std::function<void()>, Owner>> completions;
    for (auto& t : tweens_) {
        if (t.dead) continue;
        Node* n = t.node.get();
        if (!n) {
            t.dead = true;
            continue;
        }
        // Time run before a pause is still applied once, even if the tween is paused by now.
        double step = t.pending;
        t.pending = 0;
        if (!t.paused) {
            step += std::max(0.0, frameEnd - t.since);
            t.since = frameEnd;
        } else if (step <= 0) {
            continue;
        }
        t.elapsed += step;
        if (t.elapsed < t.spec.delay - kDueSlackMs) continue;
        if (!t.started) start(t);
        const double dur = std::max(t.spec.time, 0.0);
        double run = std::max(0.0, t.elapsed - t.spec.delay);
        bool finished = false;
        // Uses up whole iterations, so a long frame may finish several. With time 100, three
        // iterations and run 250, two end here, run is left at 50 and progress is 0.5.
        while (true) {
            const bool iterDone = dur <= 0 || run >= dur - kDueSlackMs;
            if (!iterDone) break;
            t.iteration += 1;
            if (t.spec.iterations > 0 && t.iteration >= t.spec.iterations) {
                finished = true;
                break;
            }
            run -= dur;
            // Elapsed drops by one iteration but keeps the delay, so the delay is waited out only
            // once.
            t.elapsed -= dur;
            // Without a duration run never shrinks, so an endless tween would loop here forever;
            // it gets one iteration per frame instead.
            if (dur <= 0) break;
        }
        const double p = finished ? 1.0 : (dur <= 0 ? 1.0 : run / dur);
        const double e = t.spec.easing ? t.spec.easing(p) : p;
        // Worked out from the fixed start each frame, so rounding errors do not add up.
        for (auto& c : t.channels) propRef(*n, c.prop) = c.start + (c.end - c.start) * e;
        if (finished) {
            // The end value is exact, whatever the easing curve does at 1.
            if (t.spec.easing != ease::continuousLoop)
                for (auto& c : t.channels) propRef(*n, c.prop) = c.end;
            // Marked before its completion is queued, so the sweep below removes it and it is no
            // longer active when that completion runs.
            t.dead = true;
            if (t.spec.onComplete)
                completions.push_back({std::move(t.spec.onComplete), std::move(t.spec.owner)});
        }
    }
    // Swept before the completions run, since these may append to tweens_.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }),
                  tweens_.end());
    // Completions run after every tween of the frame has been applied, in creation order;
    // the owner is asked at its turn, as an earlier completion may have ended it.
    for (auto& [complete, owner] : completions)
        if (!owner.gone()) complete();
}

}  // namespace wok
