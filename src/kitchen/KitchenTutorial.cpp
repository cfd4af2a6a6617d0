/*
 * Runs the tutorial overlays in the kitchen: a dim rectangle is laid over the view, chosen nodes
 * are moved above it, and close() puts them back. The step lives in the shared vars_.guide_step,
 * while state_ tells whether an opening waits on the timer or an overlay is up. The entry and
 * plate steps pause the dish timer and the game and leave the resume to the close action, so a
 * path that drops that action has to resume by itself. Apart from this, setGuideByStep() reads the
 * dish's record and aims the pointer at the next move.
 */
#include "kitchen/KitchenTutorial.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GuideAnim.h"
#include "core/RestaurantPort.h"
#include "core/SharedVars.h"
#include "kitchen/DishFlow.h"
#include "kitchen/Guide.h"
#include "kitchen/KitchenItems.h"
#include "kitchen/KitchenView.h"
#include "kitchen/MiniMap.h"
#include "kitchen/StepPointer.h"
#include "platform/loop/Engine.h"

namespace wok {

KitchenTutorial::KitchenTutorial(Engine& engine, SharedVars& vars, RestaurantPort& game, GuideAnim& hand,
                                 Parts parts, bool hintInFreeCook, std::function<bool()> inKitchen)
    : engine_(engine), vars_(vars), game_(game), hand_(hand), p_(parts), hintInFreeCook_(hintInFreeCook),
      inKitchen_(std::move(inKitchen)) {}

KitchenTutorial::~KitchenTutorial() { engine_.timers().cancel(guideTimer_); }

bool KitchenTutorial::at(GuideStep step) const { return vars_.guide_step == step; }

// An overlay already shown keeps its state; overlayFlag() is true for both pending and shown.
void KitchenTutorial::markPending() {
    if (state_ == Overlay::none) state_ = Overlay::pending;
}

// Does nothing for a null node, a node without a parent or a missing overlay, so callers can pass
// lookup results unchecked.
void KitchenTutorial::bringToOverlay(Node* n) {
    Group* o = overlay_.get();
    Node* parent = n ? n->parent() : nullptr;
    if (!o || !parent) return;
    // The index is read before the detach and counts what is left by then. From A B C, lifting A
    // stores 0 and C then stores 1; undone in reverse, C goes in at 1 and A at 0, which gives A B
    // C again.
    size_t index = 0;
    while (index < parent->numChildren() && &parent->child(index) != n) ++index;
    lifted_.push_back({n->ref(), parent->ref(), index});
    // Every layer of the kitchen lies at the view's origin: content places stay.
    o->insert(parent->detach(*n));
}

// Works in every state: a pending opening is cancelled, and the close action runs even if no
// overlay came up.
void KitchenTutorial::close() {
    engine_.timers().cancel(guideTimer_);
    guideTimer_ = {};
    p_.view.setButtonEnabled("custom_view", true);
    hand_.free();
    state_ = Overlay::none;
    // Back where they came from, front-most first so the indices hold.
    for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it) {
        Node* n = it->node.get();
        Node* parent = it->parent.get();
        if (!n || !parent || !n->parent()) continue;
        auto owned = n->parent()->detach(*n);
        // The parent may have lost children meanwhile, so the index is capped: 5 in a parent now
        // holding 3 goes in at 3, the end.
        parent->insert(std::move(owned), int(std::min(it->index, parent->numChildren())));
    }
    lifted_.clear();
    // The overlay goes after the lifted nodes have left it, or they would go with it.
    if (Group* o = overlay_.get()) o->removeSelf();
    overlay_.reset();
    for (const char* id : {"soy", "spice", "chili"})
        if (Node* pic = p_.view.root().find("pic_" + std::string(id))) pic->toFront();
    p_.view.resetZOrder();
    // The member is emptied before the call, so an action that itself closes or opens an overlay
    // cannot run twice.
    if (auto action = std::exchange(closeAction_, {})) action();
}

// With an overlay already up the new action is dropped and the first one stays.
void KitchenTutorial::open(GuideStep step, std::function<void()> closeAction) {
    if (overlay_) return;
    closeAction_ = std::move(closeAction);
    state_ = Overlay::shown;
    const auto& g = engine_.geometry();
    Group& v = p_.view.root();
    auto& o = v.add<Group>();
    o.name = "tutorial_overlay";
    // No touch handler: touches pass on to the kitchen.
    auto& dim = o.add<Rect>(g.visibleWidth(), g.visibleHeight());
    dim.x = g.visibleCenterX();
    dim.y = g.visibleCenterY();
    dim.fill = Color{0, 0, 0, 1};
    dim.alpha = 0.7;
    dim.name = "tutorial_dim";
    overlay_ = o.ref<Group>();
    Rect* pan = p_.view.pan();
    const Bounds zone = pan ? pan->contentBounds() : Bounds{};
    const double zoneX = (zone.xMin + zone.xMax) / 2;
    Group* hg = nullptr;
    // Later lifts lie in front of earlier ones, so the order of the bringToOverlay() calls is the
    // drawing order above the dim.
    if (step == GuideStep::pourOil) {
        p_.view.setButtonEnabled("custom_view", false);
        bringToOverlay(v.find("pic_oil"));
        bringToOverlay(p_.view.wokLayer());
        bringToOverlay(p_.guide.group());
        Rect* oilHit = p_.view.hit("oil");
        const Bounds oil = oilHit ? oilHit->contentBounds() : Bounds{};
        hg = &hand_.guide2(o, (oil.xMin + oil.xMax) / 2, oil.yMax, zoneX, zone.yMax - 0.2 * zone.height());
    } else if (step == GuideStep::plateDish) {
        Image* plate = p_.view.plate();
        bringToOverlay(plate);
        bringToOverlay(p_.view.plateLayer());
        bringToOverlay(p_.view.wokLayer());
        bringToOverlay(p_.guide.group());
        hg = &hand_.guide2(o, zoneX, zone.yMax, plate ? plate->x : zoneX, plate ? plate->y : zone.yMax);
    } else if (step == GuideStep::garnish) {
        Image* b = p_.view.back();
        bringToOverlay(b);
        if (b) hg = &hand_.guide3(o, b->x, b->y, b->width(), b->height());
    } else if (step == GuideStep::hint) {
        Image* h = p_.view.hint();
        bringToOverlay(h);
        if (h) hg = &hand_.guide4(o, h->x, h->y, h->width(), h->height());
    }
    if (hg) hg->toFront();
}

// The close action set in tutorialStep3() moves the step on to garnish, so a second call finds
// nothing to do.
void KitchenTutorial::hideGuide3() {
    if (overlay_ && at(GuideStep::plateDish)) close();
}

void KitchenTutorial::itemPicked() {
    if (overlay_ && at(GuideStep::pourOil)) close();
}

// One timer serves all steps: a new request replaces the one still waiting.
void KitchenTutorial::openLater(double ms, std::function<void()> open) {
    engine_.timers().cancel(guideTimer_);
    guideTimer_ = engine_.timers().after(
        ms,
        [this, open = std::move(open)] {
            guideTimer_ = {};
            // Left for the cart in the meantime: nothing opens there.
            if (!inKitchen_()) return;
            open();
        },
        lifeToken());
}

void KitchenTutorial::tutorialOnEntry() {
    const bool modeAllows = !vars_.is_challenge && (!vars_.is_freecook || hintInFreeCook_);
    if (at(GuideStep::hint) && vars_.level == 2 && vars_.cook_hint && modeAllows) {
        if (!overlay_) {
            p_.dish.pauseTimer();
            game_.pause();
            // Closed by anything but the hint (the dish dragged past it), the step
            // stays for the next visit but the level runs again.
            open(GuideStep::hint, [this] {
                game_.resume();
                p_.dish.resumeTimer();
            });
        }
    } else if (overlay_) {
        // This close runs before the level 1 block below reads guide_step, so a leftover oil
        // overlay has already moved the step to plateDish there.
        close();
    }
    if (vars_.stage == 1 && vars_.level == 1) {
        if (at(GuideStep::firstOrder) || at(GuideStep::pourOil)) {
            markPending();
            vars_.guide_active = true;
            // The dish timer stops at once, the game only when the overlay comes up after the
            // delay.
            p_.dish.pauseTimer();
            openLater(kTutorialDelayMs, [this] {
                game_.pause();
                open(GuideStep::pourOil, [this] {
                    vars_.guide_step = GuideStep::plateDish;
                    game_.resume();
                    p_.dish.resumeTimer();
                });
            });
        } else if (overlay_) {
            close();
        }
    }
}

void KitchenTutorial::tutorialStep3() {
    if (!at(GuideStep::plateDish) || overlayFlag()) return;
    markPending();
    vars_.guide_active = true;
    p_.dish.pauseTimer();
    game_.pause();
    auto done = [this] {
        vars_.guide_step = GuideStep::garnish;
        vars_.guide_active = false;
        game_.resume();
        p_.dish.resumeTimer();
    };
    // A touch on the dish before the overlay opens ends the step too, else the
    // level stays paused for good.
    closeAction_ = done;
    // open() stores the same action over the one set above, so it still runs once, whichever way
    // the step ends.
    openLater(kTutorialDelayMs, [this, done] { open(GuideStep::plateDish, done); });
}

// Needs both the cracker and the pickle on the dish; the game runs on until the overlay opens.
void KitchenTutorial::tutorialStep4() {
    if (!at(GuideStep::garnish) || !vars_.dishRecord.cracker || !vars_.dishRecord.pickle) return;
    markPending();
    vars_.guide_active = true;
    openLater(kServeTutorialDelayMs, [this] {
        game_.pause();
        // The step is already serve while the garnish overlay is up, which is what onBack() tests.
        // With no close action, the resume is left to onBack() and leaveTutorial().
        vars_.guide_step = GuideStep::serve;
        open(GuideStep::garnish);
    });
}

void KitchenTutorial::leaveTutorial() {
    // A pending opening is dropped and an overlay left up is closed, so the
    // level does not stay paused while the player is at the cart.
    if (!overlayFlag()) return;
    // Read before close() resets the overlay. The action is dropped because it would move the step
    // on; without it an unfinished plate step stays plateDish.
    const bool pending = !overlay_;
    closeAction_ = {};
    close();
    if (pending) vars_.guide_active = false;
    game_.resume();
    p_.dish.resumeTimer();
}

void KitchenTutorial::onBack() {
    if (p_.dish.dishDone() && at(GuideStep::serve)) {
        close();
        vars_.guide_step = GuideStep::serve;
        game_.resume();
    } else {
        leaveTutorial();
    }
}

void KitchenTutorial::onHint() {
    if (at(GuideStep::hint)) {
        closeAction_ = {};  // the hint ends the step itself
        close();
        vars_.guide_step = GuideStep::none;
        game_.resume();
        p_.dish.resumeTimer();
    }
    setGuideByStep();
}

// The last ingredient picks the branch: not stirred yet means stir, stirred means the next
// ingredient. With oil and spice in and no mark, the pointer goes to chili; with chili in too, it
// asks for a stir; once either is marked, it goes to the egg.
void KitchenTutorial::setGuideByStep() {
    const DishFlow& dish = p_.dish;
    StepPointer& ptr = p_.pointer;
    const auto& ings = vars_.dishRecord.ingredients;
    auto from = [&ptr](const std::string& id) { ptr.from(id, false); };
    auto stir = [&ptr] { ptr.stir(); };
    auto marked = [&dish](const char* id) { return dish.stirMark(id); };
    auto in = [&](const char* id) { return contains(ings, id); };
    if (ings.empty()) return from("oil");
    // The fried-egg phase: the main dish lies on the plate.
    if (dish.plated()) {
        // The wok's own last item decides here, not the record; anything but oil or the fried egg
        // leaves the pointer as it was.
        const auto last = dish.lastInWok();
        if (last == "oil") marked("oil") ? from("egg") : stir();
        else if (last == "fried_egg") marked("egg") ? ptr.serve() : stir();
        return;
    }
    const std::string& last = ings.back();
    // Two ingredients of a group: both in means the stir, else the missing one.
    auto pair = [&](const char* a, const char* b) {
        if (in(a) && in(b)) stir();
        else from(in(a) ? b : a);
    };
    if (last == "oil") {
        marked("oil") ? from("spice") : stir();
    } else if (last == "spice" || last == "chili") {
        if (marked("spice") || marked("chili")) from("egg");
        else pair("spice", "chili");
    } else if (last == "egg") {
        if (!marked("egg")) return stir();
        const auto card = p_.cards.getCurrData();
        // Without a current card the dish is led on as fried rice.
        from(!card || card->base == "fried_rice" ? "rice" : "water");
    } else if (last == "rice") {
        marked("rice") ? from("leek") : stir();
    } else if (last == "water" || last == "noodle") {
        if (marked("water") || marked("noodle")) from("sawi");
        else pair("water", "noodle");
    } else if (last == "sawi") {
        // With neither leek nor kol in, pair() starts with leek.
        if (marked("leek") || marked("kol") || marked("sawi")) from("soy");
        else pair("leek", "kol");
    } else if (last == "leek" || last == "kol") {
        if (marked("leek") || marked("kol")) {
            const auto card = p_.cards.getCurrData();
            // The card's side dish is pointed at only if the view has an anchor for it; otherwise
            // soy is next.
            const bool side = card && card->dish && isSideDish(*card->dish) && p_.view.hasAnchor(*card->dish);
            from(side ? *card->dish : "soy");
        } else {
            pair("leek", "kol");
        }
    } else if (isSideDish(last)) {
        bool any = false;
        for (const char* id : {"pete", "ayam", "sosis", "baso", "lamb"}) any = any || marked(id);
        any ? from("soy") : stir();
    } else if (last == "soy") {
        if (!marked("soy")) stir();
        else if (dish.mode() == "serve") ptr.serve();
    }
}

}  // namespace wok
