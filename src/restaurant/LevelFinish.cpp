/*
 * Settles a finished level into the player's data at once and shows the result after a delay.
 * finish() runs the tally through settle(), stores what the outcome carries, saves, and only then
 * starts the timer whose callback calls showResult(true). The save therefore does not depend on
 * the timer, and cancel() drops the display without undoing any progress. delay_ holds the one
 * pending result and shade_ the one shade on the cart.
 */
#include "restaurant/LevelFinish.h"

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneManager.h"
#include "restaurant/AchieveManager.h"
#include "restaurant/CartView.h"
#include "restaurant/Hud2.h"

namespace wok {

LevelFinish::~LevelFinish() { engine_.timers().cancel(delay_); }

void LevelFinish::finish(const LevelTally& tally, const std::string& scene) {
    // The standing is read before anything is written: settle() adds the earned coins to this
    // balance, so calling earn() first would count them twice in the record.
    const LevelOutcome o = settle(tally, LevelStanding{.coins = data_.getCoin(),
                                                       .best = data_.getStar(vars_.level),
                                                       .states = data_.getLocation()});
    data_.earn(o.earned);
    if (o.starCount) achieve_.set("star", *o.starCount);
    if (o.stars) data_.updateStar(vars_.level, *o.stars);
    if (o.stageCount) achieve_.set("stage", *o.stageCount);
    if (!o.states.empty()) data_.updateLocation(o.states);
    data_.save();
    vars_.in_result = true;
    result_ = o.result;
    const bool passed = o.passed();
    // A second finish() replaces a result still pending, so only the latest one opens.
    engine_.timers().cancel(delay_);
    // The outcome flag and the scene name are captured by value because the timer fires after
    // finish() has returned and its arguments may be gone.
    delay_ = engine_.timers().after(
        kDelayMs,
        [this, passed, scene] {
            auto& scenes = engine_.scenes();
            if (scenes.currentName() == kKitchenScene) scenes.gotoScene(scene);
            audio_.playSfx(passed ? "completed" : "failed");
            showResult(true);
        },
        lifeToken());
}

void LevelFinish::showResult(bool show) {
    // The previous shade goes first in both directions, so showing twice in a row does not stack
    // two of them.
    if (Rect* old = shade_.get()) old->removeSelf();
    shade_.reset();
    if (!show) {
        hud_.enableMenu(true);
        return;
    }
    Group* v = view_.view();
    if (!v) return;
    auto& shade = addScreenShade(*v, engine_.geometry(), Color{0, 0, 0, 0.5f});
    shade.visible = false;
    shade.name = "result_shade";
    shade_ = shade.ref<Rect>();
    if (Group* h = view_.hudLayer()) h->toFront();
    // The popup stays the front layer: the next level's tip opens over the top bar.
    if (Group* p = view_.popupLayer()) p->toFront();
    hud_.enableMenu(false);
    // The overlay is built at the frame's safe point and reads the record from levelResult().
    if (engine_.scenes().isRegistered(kOverlay))
        engine_.scenes().showOverlay(kOverlay, SceneOptions{.fadeMs = kFadeMs});
}

void LevelFinish::cancel() {
    engine_.timers().cancel(delay_);
    delay_ = {};
}

}  // namespace wok
