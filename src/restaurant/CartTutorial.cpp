/*
 * Takes the tutorial through its cart steps, with guide_step deciding what a call does. At
 * firstOrder a customer at the counter starts a timer, show then pauses the level behind a shade,
 * and kitchenEntered resumes it and sets pourOil. At serve, show plays the stroke and plateTouched
 * moves on to hint.
 */
#include "restaurant/CartTutorial.h"

#include <utility>

#include "core/GuideAnim.h"
#include "core/RestaurantPort.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "platform/loop/Engine.h"
#include "restaurant/CartView.h"
#include "restaurant/CustomerLine.h"

namespace wok {

CartTutorial::~CartTutorial() { engine_.timers().cancel(delay_); }

void CartTutorial::show() {
    Group* v = view_.view();
    if (!v) return;
    if (vars_.guide_step == GuideStep::firstOrder) {
        // Once: a second run would stack layers, and one tap must end the step.
        if (shade_.get()) return;
        auto& shade = addScreenShade(*v, engine_.geometry(), Color{0, 0, 0, 1});
        shade.alpha = kShade;
        shade.name = "guide_shade";
        // Over the top bar, under the popup and the hand; the stove comes in front of it.
        Group* stove = view_.stoveLayer();
        Group* hud = view_.hudLayer();
        if (stove && hud) {
            // Each index is read just before its use, since moving a child shifts the others. With
            // hud at 5 the shade goes to 6; taking the stove out from 4 drops the shade to 5, and
            // the stove goes back in at 6.
            v->adopt(shade, v->indexOf(*hud) + 1);
            auto lit = v->detach(*stove);
            v->insert(std::move(lit), v->indexOf(shade) + 1);
        }
        shade_ = shade.ref<Rect>();
        level_.pause();
        if (Node* pan = v->find("stove")) {
            const Bounds b = pan->contentBounds();
            hand_.guide1(*v, b.xMin, b.yMin, b.width(), b.height());
        }
        return;
    }
    if (vars_.guide_step == GuideStep::serve && !demoShown_) {
        Customer* c = line_.slot(1);
        Group* p = view_.plate();
        if (!c || !c->group() || !p) return;
        // Set only once customer and plate are both there, so a call that comes too early leaves
        // the stroke for a later one.
        demoShown_ = true;
        const Bounds pb = p->contentBounds();
        const Group& cg = *c->group();
        hand_.guide2(*v, p->x, p->y + pb.height() / 2, cg.x, cg.y - c->height() * view_.scale() / 2,
                     kDemoStrokeMs);
    }
}

void CartTutorial::customerAtCounter() {
    if (vars_.guide_step != GuideStep::firstOrder) return;
    engine_.timers().cancel(delay_);
    delay_ = engine_.timers().after(
        kGuideDelayMs,
        [this] {
            // The step may have moved on during the delay: kitchenEntered does not cancel the
            // timer.
            if (vars_.guide_step == GuideStep::firstOrder) show();
        },
        lifeToken());
}

void CartTutorial::plateTouched() {
    if (vars_.guide_step != GuideStep::serve) return;
    vars_.guide_step = GuideStep::hint;
    hand_.free();
    removeShade();
}

void CartTutorial::kitchenEntered() {
    if (vars_.guide_step != GuideStep::firstOrder) return;
    vars_.guide_step = GuideStep::pourOil;
    level_.resume();
    hand_.free();
    removeShade();
}

void CartTutorial::end() {
    engine_.timers().cancel(delay_);
    delay_ = {};
    hand_.free();
    removeShade();
}

void CartTutorial::removeShade() {
    // The stove is put back under the hud only if a shade was up; otherwise the layers were not
    // reordered.
    if (Rect* r = shade_.get()) {
        r->removeSelf();
        Group* v = view_.view();
        Group* stove = view_.stoveLayer();
        Group* hud = view_.hudLayer();
        if (v && stove && hud) {
            auto back = v->detach(*stove);
            v->insert(std::move(back), v->indexOf(*hud));
        }
    }
    shade_.reset();
}

}  // namespace wok
