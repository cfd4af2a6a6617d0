/*
 * Keeps a group of smoke emitters in which new ones go on top and timers take old ones from the
 * bottom. Pending timer handles are held in pending_, so forceRemove and the destructor can cancel
 * removals that have not fired.
 */
#include "kitchen/Effect.h"

#include "core/Catalogue.h"
#include "platform/loop/Engine.h"
#include "platform/particle/Emitter.h"

namespace wok {

Effect::~Effect() {
    for (auto h : pending_) engine_.timers().cancel(h);
}

const char* Effect::definition(int n) {
    switch (n) {
        case 1: return Effects::kSmoke1;
        case 2: return Effects::kSmoke2;
        case 3: return Effects::kSmoke3;
        case 4: return Effects::kSmallSmoke;
        case 5: return Effects::kSmoke1;
        default: return "";
    }
}

Group& Effect::init(Node& parent) {
    auto& g = parent.add<Group>();
    g.name = "smoke";
    group_ = g.ref<Group>();
    return g;
}

size_t Effect::count() const {
    const Group* g = group_.get();
    return g ? g->numChildren() : 0;
}

void Effect::addEmitter(Group& g, int n) {
    // An effect file that cannot be read makes no smoke; the engine reports it.
    if (auto smoke = engine_.makeEmitter(definition(n), seed_++)) g.insert(std::move(smoke));
}

// The result tells only whether n is a known kind: it is true even with no group to draw in.
bool Effect::smokes(int n) {
    if (!*definition(n)) return false;
    Group* g = group_.get();
    if (!g) return true;
    addEmitter(*g, n);
    if (g->numChildren() > 1) schedule(kReplaceMs, &Effect::removeOldest);
    return true;
}

// With one smoke burning, the small one makes two; the old one goes after 2000 ms and the small
// one after 4000.
void Effect::remove() {
    Group* g = group_.get();
    if (!g) return;
    addEmitter(*g, kSmallSmoke);
    if (g->numChildren() > 1) schedule(kReplaceMs, &Effect::removeTwice);
}

void Effect::removeTwice() {
    removeOldest();
    schedule(kReplaceMs, &Effect::removeOldest);
}

void Effect::forceRemove() {
    // Also the removals a smoke scheduled: one firing later would take the
    // smoke of the next dish.
    for (auto h : pending_) engine_.timers().cancel(h);
    pending_.clear();
    if (Group* g = group_.get()) g->clear();
}

// The handle exists only once after() returns, so the callback shares a pointer to it.
void Effect::schedule(double ms, void (Effect::*step)()) {
    auto handle = std::make_shared<TimerHandle>();
    *handle = engine_.timers().after(
        ms,
        [this, step, handle] {
            // Forgotten before the step runs, as the step may schedule another.
            std::erase(pending_, *handle);
            (this->*step)();
        },
        lifeToken());
    pending_.push_back(*handle);
}

void Effect::removeOldest() {
    Group* g = group_.get();
    if (!g || g->numChildren() == 0) return;
    g->removeChild(g->child(0));
}

}  // namespace wok
