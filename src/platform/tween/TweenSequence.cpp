#include "platform/tween/TweenSequence.h"

#include <memory>

namespace wok {

namespace {

struct Run {
    Tweens& tweens;
    Ref<Node> node;
    std::vector<TweenStep> steps;
    Owner owner;
    size_t next = 0;
};

// Runs the calls due now and starts the next tween; the tween's completion
// carries the run on. The run lives in that completion alone, so a tween
// that never completes frees it.
void carryOn(const std::shared_ptr<Run>& run) {
    while (run->next < run->steps.size() && !run->owner.gone()) {
        TweenStep& step = run->steps[run->next++];
        if (auto* call = std::get_if<std::function<void()>>(&step)) {
            if (*call) (*call)();
            continue;
        }
        Node* n = run->node.get();
        if (!n) return;
        TweenSpec spec = std::move(std::get<TweenSpec>(step));
        spec.onComplete = [run, done = std::move(spec.onComplete), doneOwner = std::move(spec.owner)] {
            if (done && !doneOwner.gone()) done();
            carryOn(run);
        };
        spec.owner = run->owner;
        run->tweens.to(*n, std::move(spec));
        return;
    }
}

}  // namespace

void sequence(Tweens& tweens, Node& target, std::vector<TweenStep> steps, Owner owner) {
    carryOn(std::make_shared<Run>(
        Run{.tweens = tweens, .node = target.ref(), .steps = std::move(steps), .owner = std::move(owner)}));
}

}  // namespace wok
