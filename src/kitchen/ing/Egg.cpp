/*
 * Runs the egg in one of two ways, chosen by the dish record. A frying egg just flips between two
 * frames. A scrambled one settles for 100 ms on a timer, then gets its working sequences, a pulse
 * and a paused cooking fade that the first stir resumes. The timer is the item's own, while
 * layers, counter and stirReady belong to the kind, so callbacks that may outlast the item capture
 * the kind's state.
 */
#include "kitchen/ing/Egg.h"

#include "core/SharedVars.h"
#include "kitchen/KitchenTween.h"
#include "platform/loop/Engine.h"

namespace wok::ing {

namespace {
constexpr double kPeak = 0.2;

std::vector<Sequence> sequences() {
    // The three layers' anim_1 to anim_3 have five frames each, which is the wrap used in stir();
    // anim_4 is the frying egg's.
    return {seqRange("start_1", 1, 2, 200, 1), seqRange("start_3", 16, 17, 200, 1),
            seqRange("anim_1", 6, 10),         seqRange("anim_2", 11, 15),
            seqRange("anim_3", 18, 22),        seqRange("anim_4", 26, 33)};
}
}  // namespace

// The pending callback writes to settle_ through this, so it must not outlive the item.
Egg::~Egg() { cancelTimer(); }

bool Egg::frying() const { return ctx_.dish.is_egg_fried; }

void Egg::cancelTimer() {
    if (settle_) ctx_.engine.timers().cancel(settle_);
    // Clearing the handle makes a repeated call harmless, as over(), free() and the destructor may
    // all come here.
    settle_ = {};
}

void Egg::create() {
    const auto seqs = sequences();
    st_.raw = addLayer("egg", seqs, "anim_1", true).ref<Sprite>();
    st_.cooked = addLayer("egg", seqs, "anim_2", false).ref<Sprite>();
    st_.burnt = addLayer("egg", seqs, "anim_3", false).ref<Sprite>();
    setScale(0.9, 0.9);
}

void Egg::start() {
    st_.counter = 1;
    if (frying()) {
        useSequence(st_.burnt, "start_3");
        useSequence(st_.raw, "anim_4");
        return;
    }
    // Until the timer sets this again, stir() leaves the frames and the counter alone.
    st_.stirReady = false;
    useSequence(st_.burnt, "start_3");
    useSequence(st_.raw, "start_1");
    // A restart within the 100 ms would otherwise leave two callbacks pending.
    cancelTimer();
    // The timer belongs to this item (and the item lives within the wok's
    // shared state), but what it shows is the kind's.
    settle_ = ctx_.engine.timers().after(
        100,
        [this, &st = st_, &ctx = ctx_] {
            // The timer has fired, so forget its handle before anything can try to cancel it.
            settle_ = {};
            useSequence(st.raw, "anim_1");
            useSequence(st.burnt, "anim_3");
            useSequence(st.cooked, "anim_2");
            blinkLoop(ctx, st, kPeak);
            st.stirReady = true;
            if (Sprite* cooked = st.cooked.get()) {
                cooked->visible = true;
                cooked->alpha = 0.01;
                TweenSpec fade = tweenSpec({{Prop::Alpha, 1.0}}, 2000, kCook);
                // Once cooked is opaque, raw is no longer needed. The blinkLoop call does nothing
                // if the burnt layer is already pulsing.
                fade.onComplete = [&st, &ctx] {
                    removeLayer(st.raw);
                    blinkLoop(ctx, st, kPeak);
                };
                ctx.tags.to(*cooked, std::move(fade));
            }
            // The egg cooks only once stirring has begun.
            ctx.tags.pause(kCook);
        },
        lifeToken());
}

void Egg::stir() {
    if (frying()) {
        showFrame(st_.raw, st_.counter);
        // Successive stirs show frames 1, 2, 1, 2.
        st_.counter = st_.counter == 1 ? 2 : 1;
        return;
    }
    if (st_.stirReady) {
        showFrame(st_.raw, st_.counter);
        if (Sprite* c = st_.cooked.get(); c && c->visible) c->setFrame(st_.counter);
        showFrame(st_.burnt, st_.counter);
        st_.counter = st_.counter >= 5 ? 1 : st_.counter + 1;
    }
    // Runs even before the egg has settled; only the frame stepping waits for stirReady.
    tags_.resume(kCook);
    tags_.pause(kBlink);
}

void Egg::stop() {
    PulsingIngredient::stop();
    if (frying()) {
        st_.counter = 1;
        showFrame(st_.raw, 1);
    }
}

void Egg::over() {
    // A late settle callback would switch the sequences back and restart the pulse over the burn.
    cancelTimer();
    // The egg's burn starts from 0.01, and without a burnt layer it goes at once.
    if (Sprite* b = st_.burnt.get()) b->alpha = 0.01;
    // burn() removes these layers itself after its fade; this branch covers the case where there
    // is nothing to fade in.
    if (!burn({&KindState::raw, &KindState::cooked})) {
        removeLayer(st_.raw);
        removeLayer(st_.cooked);
    }
}

void Egg::free() {
    cancelTimer();
    PulsingIngredient::free();
    tags_.cancel(kCook);
    tags_.cancel(kOver);
}

}  // namespace wok::ing
