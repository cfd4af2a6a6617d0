/*
 * Carries a challenge plate from its last garnish to the empty plate for the next dish. A complete
 * plate is reported to the restaurant through updateChallenge; a verdict comes in through
 * challengeNextCook, which marks the dish, waits, slides plate and food off the screen and raises
 * the empty plate from below. Those later steps run from a timer and a tween, so they look their
 * nodes up again through refs and the view and stop short when one they need is gone.
 */
#include "kitchen/ChallengeJudge.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/RestaurantPort.h"
#include "core/SharedVars.h"
#include "kitchen/Hud3.h"
#include "kitchen/KitchenPlate.h"
#include "kitchen/KitchenView.h"
#include "platform/loop/Engine.h"

namespace wok {

ChallengeJudge::ChallengeJudge(Engine& engine, SharedVars& vars, AudioManager& audio, RestaurantPort& game,
                               KitchenView& view, KitchenPlate& plate, Hud3& hud)
    : engine_(engine), vars_(vars), audio_(audio), game_(game), view_(view), plate_(plate), hud_(hud) {}

// The waiting callback uses this object, so it must not outlive it.
ChallengeJudge::~ChallengeJudge() { engine_.timers().cancel(verdictTimer_); }

// Runs after each garnish; the first finds the other one missing, and nothing is reported until
// both are there.
void ChallengeJudge::checkChallengePlate() {
    if (vars_.is_challenge && plate_.cracker() && plate_.pickle()) game_.updateChallenge();
}

void ChallengeJudge::challengeNextCook(bool correct) {
    // A verdict on garnishes alone stands on an empty group at the plate.
    Group* g = plate_.verdictGroup();
    Image* plate = view_.plate();
    if (!g || !plate) return;
    auto& mark = g->insert(
        engine_.makeImage(correct ? "img/cook/correct_cook.png" : "img/cook/wrong_cook.png", 32, 32));
    // y points down, so the negative value lifts the mark above the dish: 120 units for a plate
    // 100 high.
    mark.y = -1.2 * plate->height();
    mark.name = "verdict";
    audio_.playSfx(correct ? "correct_cook" : "wrong_cook");
    // The mark stands above the plate, where the shelf would hide it: the
    // judged dish leaves the plate layer for a place in front of the shelf.
    Group& v = view_.root();
    for (size_t i = 0; i < v.numChildren(); ++i)
        if (v.child(i).name == "shelf" && g->parent()) {
            // One place after the shelf puts the dish directly in front of it. The loop has to end
            // here, since the insertion has changed the list it walks.
            v.insert(g->parent()->detach(*g), int(i + 1));
            break;
        }

    // The next dish forgets this plate at once; the slide keeps hold of it.
    const Ref<Group> group = g->ref<Group>();
    const Ref<Image> cracker = plate_.cracker(), pickle = plate_.pickle();
    // A second verdict during the wait replaces the first, so only one slide is ever pending.
    engine_.timers().cancel(verdictTimer_);
    verdictTimer_ = engine_.timers().after(
        kVerdictWaitMs,
        [this, group, cracker, pickle] {
            verdictTimer_ = {};
            Image* pl = view_.plate();
            if (!pl) return;
            // The screen's width plus the plate's own, so that the plate is wholly out of view at
            // the end.
            const double away = engine_.geometry().visibleWidth() + pl->width();
            auto& tw = engine_.tweens();
            for (Image* n : {pl, cracker.get(), pickle.get()})
                if (n) tw.to(*n, TweenSpec{.to = {{Prop::X, away}}, .time = kPlateSlideMs});
            Group* gr = group.get();
            if (!gr) return;
            // The completion hangs on the group because its 500 ms outlast the 400 ms of the plate
            // and garnishes; everything has left the screen before the plate is put back.
            tw.to(*gr,
                  TweenSpec{.to = {{Prop::X, away}},
                            .time = kGroupSlideMs,
                            .onComplete =
                                [this, group, cracker, pickle] {
                                    Image* p = view_.plate();
                                    if (!p) return;
                                    // The plate returns to its home column just below the screen
                                    // while out of sight, and rises only after the old food is
                                    // removed.
                                    p->x = view_.plateHome().x;
                                    p->y = engine_.geometry().visibleHeight() + p->height();
                                    for (Node* n :
                                         {static_cast<Node*>(group.get()), static_cast<Node*>(cracker.get()),
                                          static_cast<Node*>(pickle.get())})
                                        if (n) n->removeSelf();
                                    plate_.clear();
                                    engine_.tweens().to(*p, TweenSpec{.to = {{Prop::Y, view_.plateHome().y}},
                                                                      .time = kPlateRiseMs});
                                },
                            .owner = lifeToken()});
        },
        lifeToken());
}

double ChallengeJudge::challengeCompleted() {
    // Stopped before it is read, so the time returned is the final one.
    hud_.stop();
    return std::min(hud_.timer(), AppState::CHALLENGE_LIMIT);
}

}  // namespace wok
