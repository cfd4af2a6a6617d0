/*
 * Plays the restaurant's side of the kitchen's calls without a restaurant scene. Starting play
 * sets the shared flags and asks for the first dish; later dishes follow from newCook, guided
 * while the guide lasts and default after that. Calls are noted by name in order, including those
 * it makes on itself, so a normal start logs init, resetServe, newCook. The kitchen pointer may be
 * null, and the kitchen steps are then skipped.
 */
#include "app/RestaurantStandIn.h"

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/KitchenPort.h"
#include "core/SharedVars.h"
#include "platform/scene/SceneManager.h"

namespace wok {

void RestaurantStandIn::init(const GuideRecord& guide) {
    calls.push_back("init");
    resetServe();
    if (kitchen_) kitchen_->resetServeGroup();
    vars_.is_game_over = false;
    if (vars_.is_freecook || vars_.is_challenge) {
        if (kitchen_) kitchen_->resetMiniMap();
        guide_ = GuideRecord{};
        guidesLeft_ = false;
        newCook();
        scenes_.gotoScene("Cooking");
        if (kitchen_) kitchen_->changeView(true);
        return;
    }
    // Level 1-1 starts the tutorial at step 1 and other levels clear it, but 1-2 keeps the step it
    // finds.
    if (vars_.stage == 1 && vars_.level == 1) {
        vars_.guide_step = 1;
        vars_.cook_hint = false;
    } else if (!(vars_.stage == 1 && vars_.level == 2)) {
        vars_.guide_step = 0;
    }
    guide_ = guide;
    guidesLeft_ = true;
    guidedCount_ = 1;
    newCook();
}

void RestaurantStandIn::enterKitchen(bool served) {
    calls.push_back(served ? "enterKitchen(true)" : "enterKitchen(false)");
    scenes_.gotoScene("Cooking");
    if (kitchen_) kitchen_->changeView(served);
    // The first level's tutorial moves on from the cart tap to the oil.
    if (vars_.guide_step == 1) vars_.guide_step = 2;
    audio_.playSfx("tap");
}

void RestaurantStandIn::cartTap() {
    // The flag is copied and cleared first, so one ready plate counts for one tap; a second tap
    // enters with false.
    const bool served = plateReady_;
    plateReady_ = false;
    if (served) resetServe();
    enterKitchen(served);
}

void RestaurantStandIn::newCook() {
    calls.push_back("newCook");
    if (!kitchen_) return;
    if (guide_.show && guidesLeft_) {
        vars_.cook_hint = false;
        // With repeat 2 the count runs 1, 2: both dishes are guided and may have the egg, and the
        // second ends the guide. With repeat 0 the count never matches, so dishes stay guided,
        // without egg.
        const bool egg = guide_.fried_egg && !(guide_.repeat < guidedCount_);
        // A named dish is passed on only if getIngredient gives more than zero for it; otherwise
        // the kitchen gets an empty name.
        const std::string dish = guide_.dish.empty() || data_.getIngredient(guide_.dish) > 0 ? guide_.dish : "";
        kitchen_->newDish(guide_.base, egg, dish, true);
        if (guide_.repeat == guidedCount_) guidesLeft_ = false;
        ++guidedCount_;
        vars_.cook_hint = true;
        return;
    }
    vars_.cook_hint = true;
    kitchen_->newDish("default", false, "", false);
}

void RestaurantStandIn::serving(bool ready) {
    calls.push_back(ready ? "serving(true)" : "serving(false)");
    plateReady_ = ready;
}

void RestaurantStandIn::servingView() { calls.push_back("servingView"); }

void RestaurantStandIn::resetServe() {
    calls.push_back("resetServe");
    vars_.dishRecord.clearServed();
}

void RestaurantStandIn::pause() { calls.push_back("pause"); }
void RestaurantStandIn::resume() { calls.push_back("resume"); }
void RestaurantStandIn::updateChallenge() {
    calls.push_back("updateChallenge");
    if (!kitchen_) return;
    // As the judge does: the verdict, the next dish, and the card off when right.
    kitchen_->challengeNextCook(nextVerdict);
    newCook();
    if (nextVerdict) kitchen_->delMiniOrder();
}
void RestaurantStandIn::resetChallenge() { calls.push_back("resetChallenge"); }

}  // namespace wok
