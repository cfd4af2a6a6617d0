/*
 * Joins the kitchen's parts into one scene and passes calls between them, holding little state
 * itself beyond the pending restart. Touches go to the drags and stirring to the dish, which
 * reports back through dishCooked, dishPlated and garnished; these move the tutorial, the share
 * buttons and the judge along. create has to run first, as it builds the view the others draw on.
 * Each dish then starts in newDish, and retry and recook clear away the previous one before
 * calling it.
 */
#include "kitchen/Cooking.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/Catalogue.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/RestaurantPort.h"
#include "core/SharedVars.h"
#include "platform/loop/Engine.h"

namespace wok {

// Members are built in the order the header declares them, whatever the order here, and later
// parts take references to earlier ones; reordering the declarations could hand out references to
// parts not yet built. ring_ is missing from the list because it is default-constructed. The parts
// that receive *this get a scene still under construction.
Cooking::Cooking(Engine& engine, SharedVars& vars, GameData& data, AudioManager& audio, Random& random,
                 RestaurantPort& game, KitchenPlatform platform, KitchenVariant variant)
    : engine_(engine), vars_(vars), data_(data), audio_(audio), game_(game), platform_(platform),
      variant_(std::move(variant)), wok_(engine, vars, *this, random),
      gesture_(engine.input(), engine.tweens()), guide_(engine), effect_(engine),
      hud_(engine, vars, audio, *this), miniMap_(engine), view_(engine, vars, variant_,
                                                                KitchenModules{.wok = wok_,
                                                                               .effect = effect_,
                                                                               .guide = guide_,
                                                                               .miniMap = miniMap_,
                                                                               .ring = ring_,
                                                                               .hud = hud_}),
      plate_(engine, view_), pointer_(guide_, view_, gesture_),
      dish_(
          engine, vars, audio, random,
          DishModules{.wok = wok_, .gesture = gesture_, .ring = ring_, .effect = effect_, .cards = miniMap_},
          view_, plate_, pointer_, *this),
      tutorial_(engine, vars, game, platform.hand,
                KitchenTutorial::Parts{
                    .view = view_, .guide = guide_, .pointer = pointer_, .dish = dish_, .cards = miniMap_},
                variant_.step6InFreeCook, [this] { return engine_.scenes().currentName() == sceneName(); }),
      drag_(engine, vars, data, audio, random,
            DrawerDrag::Parts{.view = view_, .dish = dish_, .tutorial = tutorial_, .wok = wok_}),
      share_(engine, vars, audio,
             KitchenShare::Platform{
                 .social = platform.social, .screenshot = platform.screenshot, .keyboard = platform.keyboard},
             variant_, KitchenShare::Parts{.view = view_, .plate = plate_, .dish = dish_},
             [this] { recook(); }),
      judge_(engine, vars, audio, game, view_, plate_, hud_) {}

// The restart callback uses the scene, so it is cancelled before the parts go.
Cooking::~Cooking() { engine_.timers().cancel(restartTimer_); }

void Cooking::create(const nlohmann::json&) {
    // The view comes first: the gesture below takes its circle and centre from it.
    view_.build(view(),
                KitchenViewHandlers{
                    .itemTouch = [this](Node& n, const TouchEvent& ev) { return onIngredientTouch(n, ev); },
                    .back = [this] { onBack(); },
                    .retry = [this] { retry(); },
                    .hint = [this] { onHint(); },
                    .recook = [this] { recook(); },
                });
    GestureParams gp;
    gp.object = view_.stirCircle();
    gp.x = view_.stirCentre().x;
    gp.y = view_.stirCentre().y;
    gp.onswipe = [this](int whole, double turns) { onStir(whole, turns); };
    gp.oncomplete = [this](int whole) { onStirEnd(whole); };
    gesture_.init(gp);
    // Stirring starts switched off and is left for the dish to enable.
    dish_.setSwipe(false);
    gesture_.directionSet = 1;
    gesture_.rotate();
}

// Sets the back button and the top bar for the mode. The challenge flag is tested first and wins
// if both are set; only the ordinary kitchen shows the back button and hides the bar.
void Cooking::willShow(const nlohmann::json&) {
    Group* bar = hud_.group();
    Image* back = view_.back();
    if (vars_.is_challenge) {
        // This only opens the popup; the clock starts when the player confirms it.
        showChallengeGo();
        if (back) back->visible = false;
        hud_.showTimer();
        if (bar) bar->visible = true;
    } else if (vars_.is_freecook) {
        if (back) back->visible = false;
        hud_.hideTimer();
        if (bar) bar->visible = true;
    } else {
        if (back) back->visible = true;
        if (bar) bar->visible = false;
    }
}

void Cooking::didShow(const nlohmann::json&) {
    if (vars_.is_freecook) share_.buildFreeCookButtons();
}

// There is no separate burnt flag: the popup's visibility is the state, so hiding the popup in
// newDish or retry also ends it. Before the view is built the answer is false.
bool Cooking::burnt() const {
    Group* p = view_.burntPopup();
    return p && p->visible;
}

// ---------------------------------------------------------------- the dish

void Cooking::newDish(const std::string& base, bool friedEgg, const std::string& dish, bool guided) {
    if (Group* p = view_.burntPopup()) p->visible = false;
    // The dish's data is set first, then the drawer, and cooking starts last, when the baskets
    // already match the stock.
    dish_.begin(base, friedEgg, dish, guided);
    view_.newDish(vars_.cook_hint);
    showOwnedBaskets();
    dish_.startCooking();
}

void Cooking::showOwnedBaskets() {
    for (const auto& e : kIngredients) {
        // Other ingredients keep whatever visibility they have; an owned one shows its picture
        // from a stock of 1 and hides it at 0.
        if (!isOwnedIngredient(e)) continue;
        if (Image* pic = view_.drawerPicture(e.id)) pic->visible = data_.getIngredient(e.id) > 0;
    }
}

void Cooking::retry() {
    if (Group* p = view_.burntPopup()) p->visible = false;
    effect_.forceRemove();
    // Once the dish is plated only the egg is fried again. Returning here skips the clean-up
    // below, which would clear the finished plate.
    if (dish_.plated()) return dish_.refryEgg();
    game_.resetServe();
    // newDish forgets the plate without removing it: garnishes dropped beside
    // the burnt dish would stay on the plate for good.
    plate_.clear();
    wok_.init();
    // An open recipe starts over as "default"; any other dish keeps its own base. Egg, dish and
    // guide are carried over from the burnt attempt.
    newDish(dish_.openRecipe() ? "default" : dish_.base(), dish_.wantsEgg(), dish_.dish(), dish_.guided());
    audio_.playSfx("tap");
}

// Stops and clears the running dish at once, then starts the new one after a short delay.
void Cooking::recook() {
    share_.showFreeCookButtons(false);
    stopTimer();
    audio_.stopAllSfx();
    resetServeGroup();
    guide_.free();
    gesture_.free();
    wok_.free();
    game_.resetServe();
    // A second tap during the delay replaces the pending restart, so only one new dish begins.
    engine_.timers().cancel(restartTimer_);
    restartTimer_ = engine_.timers().after(
        kRestartDelayMs,
        [this] {
            restartTimer_ = {};
            // Catches any effect still showing when the delay ends, before the recipe is rewound
            // and the wok set up anew.
            effect_.forceRemove();
            dish_.recipe().rewind();
            wok_.init();
            // Always the open recipe; the order's egg and guide stay as they were.
            newDish("default", dish_.wantsEgg(), dish_.dish(), dish_.guided());
        },
        lifeToken());
    audio_.playSfx("tap");
}

void Cooking::dishCooked() { tutorial_.tutorialStep3(); }

// The buttons appear when the dish reaches the plate; recook and the exit to the stage map hide
// them again.
void Cooking::dishPlated() {
    if (vars_.is_freecook) share_.showFreeCookButtons(true);
}

// Called for each garnish; the judge itself checks whether the plate is complete.
void Cooking::garnished() {
    tutorial_.tutorialStep4();
    judge_.checkChallengePlate();
}

// ---------------------------------------------------------------- the cart and back

void Cooking::onBack() {
    engine_.scenes().gotoScene("Game");
    // Paused and not stopped, so that resumeSounds can pick them up when the player returns.
    audio_.pauseAllSfx();
    tutorial_.onBack();
    game_.servingView();
    // Tells the restaurant whether the player arrives with a plated dish or has left one
    // unfinished.
    game_.serving(dish_.plated());
    audio_.playSfx("tap");
}

// After a serving the plate is emptied and the restaurant asked for the next cook; otherwise the
// dish is still as it was left, and only the tutorial is told of the return.
void Cooking::changeView(bool served) {
    if (served) {
        plate_.clear();
        game_.newCook();
    } else {
        tutorial_.tutorialOnEntry();
    }
    resumeSounds();
}

void Cooking::resumeSounds() {
    // Without sounds to resume, the gas is started, but not for a finished dish and not while
    // channel 2 is playing, which would double it.
    if (audio_.sfxActive) audio_.resumeAllSfx();
    else if (!dish_.dishDone() && !audio_.channelPlaying(2)) audio_.playSfx("gas", -1);
}

// ---------------------------------------------------------------- the parts' operations

void Cooking::disable() { view_.switchOff({"egg", "chili"}); }
void Cooking::currStep() { dish_.currStep(); }
// The hook's form, with an empty action for the closing.
void Cooking::showGuide(int step, bool show) { showGuide(step, show, {}); }
void Cooking::showGuide(int step, bool show, std::function<void()> closeAction) {
    // The number is cast unchecked, so it has to be a GuideStep value. Closing ignores both the
    // step and the action.
    if (show) tutorial_.open(GuideStep(step), std::move(closeAction));
    else tutorial_.close();
}
void Cooking::hideGuide3() { tutorial_.hideGuide3(); }
void Cooking::setNextGuide() { dish_.setNextGuide(); }
void Cooking::serving() { dish_.serving(); }
void Cooking::resetZOrder() { view_.resetZOrder(); }

void Cooking::onHint() {
    tutorial_.onHint();
    audio_.playSfx("tap");
}

void Cooking::addMiniOrder(const OrderRecord& order, int slot, bool noBar) {
    miniMap_.add(order, slot, noBar);
}
void Cooking::updateBar(int slot, double ratio) { miniMap_.updateBar(slot, ratio); }
void Cooking::delMiniOrder() { miniMap_.removeCard(); }
void Cooking::resetMiniMap() { miniMap_.reset(); }
void Cooking::resetServeGroup() { plate_.clear(); }
void Cooking::resetDragObject() { drag_.resetDragObject(); }
void Cooking::stopTimer() { dish_.stopTimer(); }
void Cooking::pauseTimer() { dish_.pauseTimer(); }
void Cooking::resumeTimer() { dish_.resumeTimer(); }
void Cooking::challengeNextCook(bool correct) { judge_.challengeNextCook(correct); }
double Cooking::challengeCompleted() { return judge_.challengeCompleted(); }

void Cooking::removeEffect() {
    effect_.remove();
    // The flame is a node of the view, not of the effect, and has to be hidden separately.
    if (Node* f = view_.fire()) f->visible = false;
}

// ---------------------------------------------------------------- pause popups

InfoPopup& Cooking::popup() {
    InfoPopup& p = platform_.popup;
    // The panel is shared with other screens, so it is created here only when it has no group yet.
    if (!p.group()) p.create(view());
    // Raised on each use, or kitchen nodes added since would cover it.
    if (Group* g = p.group()) g->toFront();
    return p;
}

// The timer's handle is not kept: a queued popup cannot be cancelled, but the life token ties it
// to the scene.
void Cooking::later(std::function<void()> f) {
    engine_.timers().after(kPopupChainMs, std::move(f), lifeToken());
}

void Cooking::showChallengeGo() {
    popup().challengeGo(
        "challenge_go",
        [this] {
            // The clock is reset and started only on confirming, so time spent reading the popup
            // does not count.
            hud_.reset();
            hud_.start();
        },
        [this] { engine_.scenes().gotoScene("StageSelection"); });
}

// Halts the burn timer, the sounds and the challenge clock; the popup's resume action sets the
// same three going again.
void Cooking::pauseChallenge() {
    showChallengePause();
    pauseTimer();
    audio_.pauseAllSfx();
    hud_.pause();
}

// Shows the popup without pausing anything, so it can be reopened after a declined exit while the
// kitchen is still paused.
void Cooking::showChallengePause() {
    popup().challengePaused(
        "challenge_paused",
        [this] {
            resumeTimer();
            resumeSounds();
            hud_.start();
        },
        [this] {
            game_.resetChallenge();
            hud_.reset();
            // Restarting leads back through the opening popup, which starts the clock.
            later([this] { showChallengeGo(); });
        },
        [this] {
            // The exit question waits for the chain's pause, and declining it returns to this
            // popup after another.
            later([this] {
                popup().yesno(
                    "confirm_exit", "Do you want to exit\nthe challenge?", [this] { exitToStageMap(); },
                    [this] { later([this] { showChallengePause(); }); });
            });
        });
}

// The counterpart of pauseChallenge, without a challenge clock to halt.
void Cooking::pauseFreeCook() {
    showFreeCookPause();
    pauseTimer();
    audio_.pauseAllSfx();
}

void Cooking::showFreeCookPause() {
    popup().freeCookPaused(
        "paused",
        [this] {
            resumeTimer();
            resumeSounds();
        },
        [this] {
            later([this] {
                popup().yesno(
                    "confirm_exit", "Do you want to exit\nto Stage Selection?",
                    [this] {
                        // These buttons belong to free cook alone, so they are hidden here and not
                        // in exitToStageMap, which the challenge also uses.
                        share_.showFreeCookButtons(false);
                        exitToStageMap();
                    },
                    [this] { later([this] { showFreeCookPause(); }); });
            });
        });
}

void Cooking::exitToStageMap() {
    engine_.scenes().hideOverlay(200);
    engine_.scenes().gotoScene("StageSelection");
}

}  // namespace wok
