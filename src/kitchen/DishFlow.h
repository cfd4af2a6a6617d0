#pragma once

#include <map>
#include <optional>
#include <string>

#include "kitchen/BurnTimer.h"
#include "kitchen/CookingStep.h"
#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

class AudioManager;
class Effect;
class Engine;
class Gesture;
class Ingredients;
class KitchenPlate;
class KitchenView;
class MiniMap;
class Random;
class StepPointer;
class StirCounter;
struct SharedVars;

// Where the dish in the kitchen stands. The main dish is cooked, then plated; a fried egg,
// where the order has one, is fried and plated after it (the dish record tells how far).
enum class DishPhase {
    starting,  // a new dish is being set up: the last dish's stir end finishes nothing
    cooking,   // the main dish in the wok
    cooked,    // the main dish done in the wok, to be dragged onto the plate
    plated,    // the main dish on the plate; garnishes and the egg to come
};

// What the dish tells the kitchen scene.
class DishEvents {
public:
    virtual ~DishEvents() = default;
    // The main dish is done in the wok.
    virtual void dishCooked() = 0;
    // The main dish reached the plate.
    virtual void dishPlated() = 0;
    // A garnish reached the plate.
    virtual void garnished() = 0;
};

// What the dish was ordered as: its side dish, whether a fried egg goes with it, and whether
// the step pointer guides the cook.
struct DishOrder {
    std::string dish;
    bool friedEgg = false;
    bool guided = false;
};

// The modules the dish works: the wok's contents, the stir gesture and its ring, the smoke,
// and the order cards (an open challenge dish cooks the card's base).
struct DishModules {
    Ingredients& wok;
    Gesture& gesture;
    StirCounter& ring;
    Effect& effect;
    const MiniMap& cards;
};

// The dish's course: the recipe and its cursor, the steps handed out, stirring and the burn
// timer, the plating of the dish and the garnishes, and where the step pointer points.
class DishFlow : public Living {
public:
    static constexpr int kBurnTicks = 60;
    static constexpr double kStartDelayMs = 200;
    static constexpr double kStirArmDelayMs = 200;

    DishFlow(Engine& engine, SharedVars& vars, AudioManager& audio, Random& random, DishModules modules,
             KitchenView& view, KitchenPlate& plate, StepPointer& pointer, DishEvents& events);
    ~DishFlow() override;
    DishFlow(const DishFlow&) = delete;
    DishFlow& operator=(const DishFlow&) = delete;

    // A new dish in place of the last: its state, timers and record go.
    void begin(const std::string& base, bool friedEgg, const std::string& dish, bool guided);
    void startCooking();
    void firstStep(const std::string& base, const std::string& dish);
    void nextStep(const std::string& id = {});
    void finishCheck();
    void finishCheck2();
    // A drop missed: the pointer shows the step again.
    void currStep();
    void serving();
    void servingCracker();
    void servingPickle();
    // Places or hides the step pointer; override "pan" or "plate".
    void setGuide(bool show, const std::string& override = {});
    void setNextGuide();

    // What the drawer's drops change.
    // Oil poured on a plated dish starts the fried egg.
    void startFriedEgg();
    // An item other than a bottle or a garnish was dropped into the wok.
    void dropped(const std::string& id);
    void jumpTo(OpenStep at) { recipe_.jumpTo(at); }
    bool awaitsObject() const { return step_ && step_->isObject(); }

    // Stirring and the burn timer.
    void startTimer() { burn_.start(lifeToken()); }
    void stopTimer() { burn_.stop(); }
    void pauseTimer() { burn_.pause(); }
    void resumeTimer() { burn_.resume(); }
    void onStir(int whole, double turns);
    void onStirEnd(int whole);
    void onBurnTick(const TimerEvent& ev);
    // The burnt egg of a plated dish: the egg again, the dish stays.
    void refryEgg();
    void setSwipe(bool flag) { latch_ = flag; }

    DishPhase phase() const { return phase_; }
    bool mainDone() const { return phase_ == DishPhase::cooked || phase_ == DishPhase::plated; }
    bool dishDone() const { return mainDone(); }
    bool plated() const { return phase_ == DishPhase::plated; }
    bool guided() const { return order_.guided; }
    bool openRecipe() const { return openRecipe_; }
    bool wantsEgg() const { return order_.friedEgg; }
    const std::string& base() const { return base_; }
    const std::string& dish() const { return order_.dish; }
    const std::optional<RecipeStep>& step() const { return step_; }
    const std::optional<std::string>& target() const { return target_; }
    const std::string& mode() const { return mode_; }
    bool stirMark(const std::string& id) const;
    // The id that went into the wok last.
    std::optional<std::string> lastInWok() const;
    bool timerRunning() const { return burn_.running(); }
    bool timerPaused() const { return burn_.paused(); }
    CookingStep& recipe() { return recipe_; }

private:
    // The base group of the open recipe: the stage whose recipe it follows.
    int openRecipeStage(const std::string& base) const;
    void enableStep(const RecipeStep& step);
    void armStir(const RecipeStep& step);
    void markStir();
    void stirSound();
    // The open recipe's cursor after `id` fell in, so a group takes its items in any order.
    void resync(const std::string& id);
    void pointAt(const std::string& id);
    void garnishServed(bool cracker);

    Engine& engine_;
    SharedVars& vars_;
    AudioManager& audio_;
    Random& random_;
    DishModules m_;
    KitchenView& view_;
    KitchenPlate& plate_;
    StepPointer& pointer_;
    DishEvents& events_;

    CookingStep recipe_;
    DishPhase phase_ = DishPhase::cooking;
    DishOrder order_;
    // the dish's base: the order's, then the one put in
    std::string base_ = "default";
    // the open recipe, whose cursor follows what fell in (else a fixed one, step by step)
    bool openRecipe_ = false;
    int sideCount_ = 0;

    std::optional<RecipeStep> step_;
    std::optional<StepType> prevType_;  // the type of the step handed out last
    std::optional<std::string> target_;
    std::string mode_;
    std::map<std::string, bool> marks_;
    TimerHandle startTimer_, armTimer_;
    BurnTimer burn_;

    // The stir touch: it holds the burn timer while it lasts, and plays one sound at a time,
    // the first of a touch from its own pair.
    enum class StirSound { none, playing, played };
    bool timerHeld_ = false;
    StirSound sound_ = StirSound::none;
    bool latch_ = false;     // the stir counted for the step handed out
    bool stirDone_ = false;  // a stir handed out the last step: its touch's end finishes the dish
};

}  // namespace wok
