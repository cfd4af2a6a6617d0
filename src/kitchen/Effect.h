#pragma once

#include <vector>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

class Engine;

// The smoke over the wok: particle emitters from "eff/", oldest first. A new
// smoke over an old one replaces it 2000 ms later.
class Effect : public Living {
public:
    static constexpr double kReplaceMs = 2000;
    static constexpr int kSmallSmoke = 4;

    explicit Effect(Engine& engine) : engine_(engine) {}
    ~Effect() override;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Creates the group under `parent`.
    Group& init(Node& parent);
    // Adds a smoke of kind n (1-5) on top; false and nothing added for any
    // other n. A missing or broken definition adds nothing.
    bool smokes(int n);
    // Lets the smoke die down: a small smoke, then the oldest emitter goes
    // twice, 2000 ms apart.
    void remove();
    // Cancels every pending removal and removes every emitter now.
    void forceRemove();

    Group* group() const { return group_.get(); }
    size_t count() const;
    // The definition file of kind n, "" outside 1-5.
    static const char* definition(int n);

private:
    void addEmitter(Group& g, int n);
    void removeOldest();
    void schedule(double ms, void (Effect::*step)());
    void removeTwice();

    Engine& engine_;
    Ref<Group> group_;
    std::vector<TimerHandle> pending_;
    unsigned seed_ = 1;
};

}  // namespace wok
