/*
 * Takes one dish from its order to the plate. begin clears the last dish, startCooking picks a
 * recipe after a short delay, and then drops and counted stirs move the recipe on through
 * nextStep. When the steps run out, the phase decides the ending: a cooking main dish goes to
 * finishCheck, an egg fried after it to finishCheck2. serving then plates whichever of the two is
 * in the wok. The phase, the current step and the dish record are shared by nearly all of this, so
 * the order in which they change matters.
 */
#include "kitchen/DishFlow.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/LevelRules.h"
#include "core/Random.h"
#include "core/SharedVars.h"
#include "kitchen/Effect.h"
#include "kitchen/Gesture.h"
#include "kitchen/Ingredients.h"
#include "kitchen/KitchenItems.h"
#include "kitchen/KitchenPlate.h"
#include "kitchen/KitchenView.h"
#include "kitchen/MiniMap.h"
#include "kitchen/StepPointer.h"
#include "kitchen/StirCounter.h"
#include "platform/loop/Engine.h"

namespace wok {

DishFlow::DishFlow(Engine& engine, SharedVars& vars, AudioManager& audio, Random& random, DishModules modules,
                   KitchenView& view, KitchenPlate& plate, StepPointer& pointer, DishEvents& events)
    : engine_(engine), vars_(vars), audio_(audio), random_(random), m_(modules), view_(view), plate_(plate),
      pointer_(pointer), events_(events),
      burn_(engine.timers(), [this](const TimerEvent& ev) { onBurnTick(ev); }) {}

// Both timer callbacks capture this, so neither may stay pending once the object is gone.
DishFlow::~DishFlow() {
    engine_.timers().cancel(startTimer_);
    engine_.timers().cancel(armTimer_);
}

// The gesture is freed while the phase is still starting, so a stir end that this brings on
// returns in onStirEnd before it can finish a dish. Only then does the phase become cooking.
void DishFlow::begin(const std::string& base, bool friedEgg, const std::string& dish, bool guided) {
    phase_ = DishPhase::starting;
    timerHeld_ = latch_ = stirDone_ = false;
    sideCount_ = 0;
    m_.gesture.free();
    phase_ = DishPhase::cooking;
    // The last dish must not reach into this one: its timer, its counts and
    // its pending starts go.
    stopTimer();
    engine_.timers().cancel(startTimer_);
    engine_.timers().cancel(armTimer_);
    startTimer_ = armTimer_ = {};
    plate_.forget();
    base_ = base.empty() ? "default" : base;
    order_ = DishOrder{.dish = dish, .friedEgg = friedEgg, .guided = guided};

    DishRecord& rec = vars_.dishRecord;
    rec.is_egg_fried = false;
    rec.base_order = base_;
    rec.dish = dish;
    rec.pickle = rec.cracker = rec.fried_egg = false;
    rec.double_dish = false;
    rec.n_egg = rec.n_chili = 0;
    rec.use_dish = false;
    marks_.clear();
}

void DishFlow::startCooking() {
    engine_.timers().cancel(startTimer_);
    startTimer_ = engine_.timers().after(
        kStartDelayMs,
        [this] {
            startTimer_ = {};
            // The game may have ended during the delay; the dish then never gets its first step.
            if (vars_.is_game_over) return;
            m_.effect.smokes(1);
            if (Node* f = view_.fire()) f->visible = true;
            view_.switchOff(kCookItems);
            // Soy too: a burnt dish's soy would otherwise finish the next at once.
            view_.setEnabled("soy", false);
            firstStep(base_, order_.dish);
            m_.wok.init();
            if (Group* g = m_.wok.group()) g->xScale = g->yScale = view_.scale();
        },
        lifeToken());
}

// Chooses between a fixed recipe and the open one, then hands out the first step. An unguided
// fried_rice challenge, for example, gets the open recipe with openRecipe_ set, so its drops move
// the cursor through resync.
void DishFlow::firstStep(const std::string& base, const std::string& dish) {
    // An unguided challenge dish cooks the open recipe that offers its base:
    // the fixed recipes take one chili, and an order may ask for two or none.
    const bool openChallenge = vars_.is_challenge && !order_.guided;
    if (base == "fried_rice" && !openChallenge) {
        recipe_.friedRice(dish);
    } else if (base == "mie_tektek" && !openChallenge) {
        recipe_.mieTektek(dish);
    } else {
        // Any other base cooks the open recipe.
        recipe_.defaultRecipe(dish, openRecipeStage(base));
        // defaultRecipe leaves the list alone for a stage outside 1 to 3. If there is no earlier
        // list to keep, stage 3 with all the bases stands in.
        if (recipe_.steps().empty()) recipe_.defaultRecipe(dish, 3);
    }
    openRecipe_ = openChallenge || (base != "fried_rice" && base != "mie_tektek");
    step_ = recipe_.nextStep();
    if (!step_) step_ = RecipeStep::object("oil");
    enableStep(*step_);
    setGuide(order_.guided);
}

int DishFlow::openRecipeStage(const std::string& base) const {
    if (vars_.is_freecook) return 3;
    // A challenge cooks the week's base whatever stage was played last:
    // stage 1's recipe offers rice, stage 2's noodles. The dish's own base
    // names it; an open dish ("default") takes the card's.
    if (vars_.is_challenge) {
        if (base == "fried_rice" || base == "mie_tektek") return base == "mie_tektek" ? 2 : 1;
        const auto card = m_.cards.getCurrData();
        // Without a current card the open dish falls back to stage 1, which is rice.
        return card && card->base == "mie_tektek" ? 2 : 1;
    }
    return vars_.stage;
}

// Every id of a group is switched on, but the pointer can aim at one only, so the first becomes
// the target.
void DishFlow::enableStep(const RecipeStep& step) {
    const auto ids = step.ids();
    for (const auto& id : ids) view_.setEnabled(id, true);
    target_ = ids.empty() ? std::nullopt : std::optional<std::string>(ids.front());
    mode_ = target_.value_or("");
}

void DishFlow::nextStep(const std::string&) {
    step_ = recipe_.nextStep();
    // The main dish is already done here only when the steps that ran out were the fried egg's.
    if (!step_ && mainDone()) {
        finishCheck2();
        return;
    }
    if (!step_) {
        finishCheck();
        return;
    }
    latch_ = false;
    const RecipeStep st = *step_;
    if (st.isObject()) {
        enableStep(st);
        setGuide(order_.guided);
    } else if (st.isSwipe()) {
        // A stir can follow a stir when a drop moves the open recipe's cursor back: a second chili
        // before the egg sets it from 4 to 3, and the next step is the stir at 4 again. That stir
        // is armed after a delay, with its own copy of the step because step_ may change
        // meanwhile.
        if (prevType_ == StepType::swipe) {
            engine_.timers().cancel(armTimer_);
            armTimer_ = engine_.timers().after(
                kStirArmDelayMs,
                [this, st] {
                    armTimer_ = {};
                    armStir(st);
                },
                lifeToken());
        } else {
            armStir(st);
        }
    }
    prevType_ = st.type;
}

void DishFlow::armStir(const RecipeStep& step) {
    // A stir has no item to point at; without this, currStep would still show the item dropped
    // before it.
    target_.reset();
    m_.gesture.directionSet = step.direct;
    mode_ = "stir";
    setGuide(order_.guided);
    latch_ = false;
    m_.gesture.rotate();
}

// Ends the main dish, and only with soy in it. It can be reached twice for one dish, from nextStep
// and from the end of the same touch, so the first check makes the second call do nothing.
void DishFlow::finishCheck() {
    if (mainDone()) return;
    if (!contains(vars_.dishRecord.ingredients, "soy")) return;
    // Set before the gesture is freed below, so a stir end coming from there finds the main dish
    // done.
    phase_ = DishPhase::cooked;
    if (Image* p = view_.plate()) m_.wok.done(*p);
    view_.setEnabled("cracker", true);
    view_.setEnabled("pickle", true);
    target_.reset();
    mode_ = "serve";
    setGuide(order_.guided);
    stirDone_ = false;
    view_.switchOff(kCookItems);
    m_.gesture.free();
    audio_.playSfx("ting", 1);
    events_.dishCooked();
}

// Ends the fried egg. The phase stays plated and no event is sent, since the main dish has already
// reported both cooked and plated.
void DishFlow::finishCheck2() {
    m_.wok.removeSomeItems("oil");
    if (Image* p = view_.plate()) m_.wok.done(*p);
    // Only the garnishes not yet on the plate.
    view_.setEnabled("cracker", !vars_.dishRecord.cracker);
    view_.setEnabled("pickle", !vars_.dishRecord.pickle);
    target_.reset();
    mode_ = "serve";
    setGuide(order_.guided);
    stirDone_ = false;
    audio_.playSfx("ting", 1);
}

// With no target the pointer shows serving, but only once the main dish is done; during a stir of
// the main dish it stays hidden.
void DishFlow::currStep() {
    pointer_.free();
    if (!order_.guided) return;
    if (target_) {
        if (plated() && !order_.friedEgg) pointer_.from(*target_, true, 45.0);
        else pointer_.from(*target_, isGarnish(*target_));
    } else if (dishDone()) {
        pointer_.serve();
    }
}

void DishFlow::setGuide(bool show, const std::string& override) {
    pointer_.show(override.empty() ? mode_ : override, show);
}

void DishFlow::setNextGuide() {
    // The override leaves mode_ as it is, so the next plain setGuide shows the current step again.
    if (dishDone()) setGuide(order_.guided, "plate");
}

void DishFlow::pointAt(const std::string& id) {
    // currStep reads target_ and setGuide reads mode_, so both must name the same item.
    target_ = mode_ = id;
    setGuide(order_.guided);
}

// ---------------------------------------------------------------- plating

void DishFlow::serving() {
    DishRecord& rec = vars_.dishRecord;
    audio_.stopAllSfx();
    audio_.playSfx("serve");
    // is_egg_fried tells the two servings apart. It is false for the main dish, and startFriedEgg
    // sets it, so the next serving plates the egg.
    if (!rec.is_egg_fried) {
        if (friedEgg(vars_.is_freecook, vars_.stage, vars_.level)) {
            view_.setEnabled("oil", true);
            // The main dish has left its own marks for oil and egg. They are cleared so that
            // stirMark answers for the fried egg's oil and egg.
            marks_["oil"] = marks_["egg"] = false;
        }
        plate_.plateDish(base_, rec.ingredients);
        plate_.garnishesToFront();
        stopTimer();
        m_.gesture.free();
        phase_ = DishPhase::plated;
        // With an egg on order the garnishes wait; finishCheck2 switches the missing ones on
        // again.
        if (order_.friedEgg) view_.switchOff({"cracker", "pickle"});
        pointAt(order_.friedEgg ? "oil" : "pickle");
        events_.dishPlated();
        return;
    }
    rec.fried_egg = true;
    plate_.addEgg();
    plate_.garnishesToFront();
    stopTimer();
    m_.gesture.free();
    phase_ = DishPhase::plated;
    if (!rec.pickle) pointAt("pickle");
    else if (!rec.cracker) pointAt("cracker");
    else pointer_.free();
}

void DishFlow::servingCracker() { garnishServed(true); }
void DishFlow::servingPickle() { garnishServed(false); }

// The record is updated before the event goes out, so the scene already sees the new garnish. With
// the cracker placed first, the pointer goes to the pickle; with both placed, it is hidden.
void DishFlow::garnishServed(bool cracker) {
    DishRecord& rec = vars_.dishRecord;
    if (cracker) plate_.addCracker();
    else plate_.addPickle();
    (cracker ? rec.cracker : rec.pickle) = true;
    // The pointer moves on to the other garnish while it is missing.
    if (cracker ? rec.pickle : rec.cracker) pointer_.free();
    else pointAt(cracker ? "pickle" : "cracker");
    events_.garnished();
}

// ---------------------------------------------------------------- drops

void DishFlow::startFriedEgg() {
    recipe_.friedEgg();
    step_ = recipe_.nextStep();
    // Marks that the egg has been started, not that it is served; fried_egg is set when it reaches
    // the plate.
    vars_.dishRecord.is_egg_fried = true;
}

void DishFlow::dropped(const std::string& id) {
    if (id == "rice") base_ = "fried_rice";
    else if (id == "noodle") base_ = "mie_tektek";
    if (isSideDish(id) && ++sideCount_ > 1) vars_.dishRecord.double_dish = true;
    // An egg dropped after the main dish belongs to the four-step egg recipe. Jumping to afterEgg,
    // position 5, would run past its end, and the next nextStep would finish the egg unstirred.
    if (openRecipe_ && !(id == "egg" && mainDone())) resync(id);
}

// Sets the cursor to the item that fell in, so the next step is the stir after it. Chili before
// the egg gives 3 and then the stir at 4; chili after the egg gives 5 and then the egg's stir at
// 6.
void DishFlow::resync(const std::string& id) {
    const auto& ings = vars_.dishRecord.ingredients;
    if (id == "spice" || id == "chili")
        jumpTo(contains(ings, "egg") ? OpenStep::afterEgg : OpenStep::afterSpice);
    else if (id == "egg") jumpTo(OpenStep::afterEgg);
    else if (id == "rice" || id == "noodle") jumpTo(OpenStep::afterBase);
    else jumpTo(contains(ings, "soy") ? OpenStep::afterSoy : OpenStep::afterToppings);
}

// ---------------------------------------------------------------- stirring and burning

bool DishFlow::stirMark(const std::string& id) const {
    // Uses find because an id never stirred has no entry; it counts as false and none is added.
    auto it = marks_.find(id);
    return it != marks_.end() && it->second;
}

std::optional<std::string> DishFlow::lastInWok() const { return m_.wok.getCurrIng(); }

void DishFlow::stirSound() {
    if (sound_ == StirSound::playing) return;
    const bool first = sound_ == StirSound::none;
    sound_ = StirSound::playing;
    std::string id;
    int loops = 0;
    if (first) {
        id = random_.range(0, 1) == 0 ? "stir_3" : "stir_4";
        loops = random_.range(0, 1);
    } else {
        id = random_.range(0, 1) == 0 ? "stir_1" : "stir_2";
    }
    audio_.stopSfx();
    auto life = lifeToken();
    audio_.playSfx(id, loops, [life, this](bool) {
        // A sound's end takes no owner.
        if (!life.expired() && sound_ == StirSound::playing) sound_ = StirSound::played;
    });
}

void DishFlow::onStir(int whole, double turns) {
    // onStir runs many times in a touch, but the burn timer is paused only on the first.
    if (!timerHeld_) {
        timerHeld_ = true;
        pauseTimer();
    }
    stirSound();
    m_.wok.stirring(m_.gesture.diff);
    if (!step_) return;
    if (!step_->isSwipe()) return;
    const double n = step_->turns;
    if (n <= 0) return;
    if (Group* r = m_.ring.group()) r->toFront();
    // With n = 2, turns of 0.5 fills the ring to 25, and anything over 2 stays at 100.
    m_.ring.start(std::min(turns / n * 100, 100.0));
    m_.wok.stirring(m_.gesture.angle);
    // The step counts on whole turns: with n = 2, turns at 1.9 shows 95 but whole at 1 does not
    // finish it. latch_ keeps one stir from counting twice; nextStep clears it when there is
    // another step.
    if (whole >= n && !latch_) {
        markStir();
        latch_ = true;
        pointer_.free();
        nextStep();
        // Set after nextStep, because the finish checks it may run clear this flag.
        stirDone_ = true;
        m_.ring.reset();
    }
}

// While the main dish cooks, only the last ingredient is marked: a stir after spice and chili
// marks chili. Afterwards the wok's own last item decides, and fried_egg is stored under the key
// egg, the one serving resets.
void DishFlow::markStir() {
    if (!mainDone()) {
        const auto& ings = vars_.dishRecord.ingredients;
        if (!ings.empty()) marks_[ings.back()] = true;
        return;
    }
    const auto last = m_.wok.getCurrIng();
    if (last == "oil") marks_["oil"] = true;
    else if (last == "fried_egg") marks_["egg"] = true;
}

void DishFlow::onStirEnd(int) {
    audio_.stopSfx();
    timerHeld_ = false;
    resumeTimer();
    sound_ = StirSound::none;
    m_.ring.reset();
    m_.wok.unstir();
    // A dish being replaced takes no finish from its last touch.
    if (phase_ == DishPhase::starting) return;
    if (!step_) {
        if (stirDone_) finishCheck();
        return;
    }
    // The stir is not finished yet, so the next touch must be able to count it.
    if (step_->isSwipe()) latch_ = false;
}

void DishFlow::onBurnTick(const TimerEvent& ev) {
    // Ticks below kBurnTicks do nothing; the one that reaches 60 burns the wok.
    if (ev.count < kBurnTicks) return;
    stopTimer();
    audio_.stopAllSfx();
    // The stir touch ends before the wok burns, so its end cannot undo the look.
    m_.gesture.free();
    pointer_.free();
    audio_.stopAllSfx();
    m_.wok.overcooked();
    m_.effect.smokes(3);
    if (Group* p = view_.burntPopup()) {
        p->visible = true;
        p->toFront();
    }
}

// Starts the egg again from its oil step. The phase and is_egg_fried are left alone, so the next
// serving still plates an egg beside the dish already there.
void DishFlow::refryEgg() {
    view_.switchOff(kCookItems);
    view_.setEnabled("soy", false);
    view_.setEnabled("oil", true);
    recipe_.friedEgg();
    step_ = recipe_.nextStep();
    m_.wok.reset();
    startTimer();
}

}  // namespace wok
