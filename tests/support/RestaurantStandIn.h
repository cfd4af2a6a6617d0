// Plays the restaurant's part for the kitchen's tests: starts free cook and
// guided levels, picks each next dish, empties the plate, enters the kitchen
// as a cart tap does, and records every call the kitchen makes.
#pragma once

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/KitchenPort.h"
#include "core/LevelRecord.h"
#include "core/RestaurantPort.h"
#include "core/SharedVars.h"
#include "platform/scene/SceneManager.h"

namespace wok::testing {

class RestaurantStandIn final : public RestaurantPort {
public:
    RestaurantStandIn(SceneManager& scenes, SharedVars& vars, const GameData& data, AudioManager& audio)
        : scenes_(scenes), vars_(vars), data_(data), audio_(audio) {}

    // A kitchen of the test's own; without one, the kitchen scene as it stands.
    void attach(KitchenPort* kitchen) { attached_ = kitchen; }

    // Starts play in the mode of the shared flags: free cook goes straight to
    // the kitchen; a normal level prepares its first dish with `guide`.
    void init(const GuideRecord& guide = {}) {
        calls.push_back("init");
        resetServe();
        if (KitchenPort* k = kitchen()) k->resetServeGroup();
        vars_.is_game_over = false;
        if (vars_.is_freecook || vars_.is_challenge) {
            if (KitchenPort* k = kitchen()) k->resetMiniMap();
            guide_ = GuideRecord{};
            guidesLeft_ = false;
            newCook();
            scenes_.gotoScene("Cooking");
            if (KitchenPort* k = kitchen()) k->changeView(true);
            return;
        }
        if (vars_.stage == 1 && vars_.level == 1) {
            vars_.guide_step = GuideStep::firstOrder;
            vars_.cook_hint = false;
        } else if (!(vars_.stage == 1 && vars_.level == 2)) {
            vars_.guide_step = GuideStep::none;
        }
        guide_ = guide;
        guidesLeft_ = true;
        guidedCount_ = 1;
        newCook();
    }

    // The cart tap: enters the kitchen; served tells that a plate was handed over.
    void enterKitchen(bool served) {
        calls.push_back(served ? "enterKitchen(true)" : "enterKitchen(false)");
        scenes_.gotoScene("Cooking");
        if (KitchenPort* k = kitchen()) k->changeView(served);
        // The first level's tutorial moves on from the cart tap to the oil.
        if (vars_.guide_step == GuideStep::firstOrder) vars_.guide_step = GuideStep::pourOil;
        audio_.playSfx("tap");
    }

    // The stand-in cart's own tap: a plate brought back ready counts as handed over.
    void cartTap() {
        const bool served = plateReady_;
        plateReady_ = false;
        if (served) resetServe();
        enterKitchen(served);
    }

    void newCook() override {
        calls.push_back("newCook");
        KitchenPort* k = kitchen();
        if (!k) return;
        if (guide_.show && guidesLeft_) {
            vars_.cook_hint = false;
            const bool egg = guide_.fried_egg && !(guide_.repeat < guidedCount_);
            const std::string dish =
                guide_.dish.empty() || data_.getIngredient(guide_.dish) > 0 ? guide_.dish : "";
            k->newDish(guide_.base, egg, dish, true);
            if (guide_.repeat == guidedCount_) guidesLeft_ = false;
            ++guidedCount_;
            vars_.cook_hint = true;
            return;
        }
        vars_.cook_hint = true;
        k->newDish("default", false, "", false);
    }

    void serving(bool ready) override {
        calls.push_back(ready ? "serving(true)" : "serving(false)");
        plateReady_ = ready;
    }
    void servingView() override { calls.push_back("servingView"); }
    void resetServe() override {
        calls.push_back("resetServe");
        vars_.dishRecord.clearServed();
    }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void updateChallenge() override {
        calls.push_back("updateChallenge");
        KitchenPort* k = kitchen();
        if (!k) return;
        // As the judge does: the verdict, the next dish, and the card off when right.
        k->challengeNextCook(nextVerdict);
        newCook();
        if (nextVerdict) k->delMiniOrder();
    }
    void resetChallenge() override { calls.push_back("resetChallenge"); }

    // Every call, by name: "serving(true)", "servingView", ...
    std::vector<std::string> calls;
    // The verdict updateChallenge hands the kitchen for the next judged plate.
    bool nextVerdict = true;

private:
    KitchenPort* kitchen() const { return attached_ ? attached_ : scenes_.get<KitchenPort>("Cooking"); }

    SceneManager& scenes_;
    SharedVars& vars_;
    const GameData& data_;
    AudioManager& audio_;
    KitchenPort* attached_ = nullptr;
    GuideRecord guide_;
    bool guidesLeft_ = false;
    int guidedCount_ = 1;
    bool plateReady_ = false;
};

}  // namespace wok::testing
