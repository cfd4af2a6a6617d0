// The one-layer kinds: oil, water and soy.
#include <algorithm>

#include "kitchen/KitchenTween.h"
#include "kitchen/ing/Liquid.h"
#include "kitchen/ing/Oil.h"
#include "kitchen/ing/Soy.h"
#include "kitchen/ing/Water.h"

namespace wok::ing {

// ---- shared

void Liquid::pour(std::function<void(Sprite&, const SpriteEvent&)> onEvent) {
    st_.counter = 1;
    Sprite* s = st_.raw.get();
    if (!s) return;
    // The handler goes on before play(), so that no event of the pour is missed.
    s->onEvent = guarded(std::move(onEvent));
    s->setSequence("anim_1");
    s->play();
}

void Liquid::stepCapped(int cap) {
    showFrame(st_.raw, st_.counter);
    // Unlike the solid kinds, the counter does not wrap: further stirs hold the last frame.
    st_.counter = std::min(cap, st_.counter + 1);
}

// ---- oil

void Oil::create() {
    // anim_2 covers sheet frames 8 to 22, fifteen in all, which is the cap stir() uses.
    st_.raw =
        addLayer("oil", {seqRange("anim_1", 1, 8, 200, 1), seqRange("anim_2", 8, 22, 500, 1)}, "anim_1", true)
            .ref<Sprite>();
    setScale(0.9, 0.9);
}

void Oil::start() {
    pour([](Sprite& sp, const SpriteEvent& ev) {
        // Other phases and sequences are ignored, so only the end of the pour moves the oil on to
        // its stir frames.
        if (ev.phase != SpritePhase::Ended || ev.sequence != "anim_1") return;
        sp.pause();
        sp.setSequence("anim_2");
        sp.setFrame(1);
    });
}

void Oil::stir() { stepCapped(15); }

// ---- water

void Water::create() {
    // anim_2 has eleven frames, matching the cap in stir(). anim_3 runs backwards from 25 to 14,
    // taking the water back to where the pour ended.
    st_.raw = addLayer("water",
                       {seqRange("anim_1", 1, 14, 200, 1), seqRange("anim_2", 15, 25),
                        seqRange("anim_3", 25, 14, 200, 1)},
                       "anim_1", true)
                  .ref<Sprite>();
    setScale(0.9, 0.9);
}

void Water::start() {
    pour([&st = st_](Sprite& sp, const SpriteEvent& ev) {
        if (ev.phase != SpritePhase::Ended) return;
        // After the backward run the next stir starts again from the first frame; the end of the
        // pour needs no reset, as pour() has set the counter.
        if (ev.sequence == "anim_3") st.counter = 1;
        if (ev.sequence == "anim_1" || ev.sequence == "anim_3") {
            sp.setSequence("anim_2");
            sp.setFrame(1);
        }
    });
}

void Water::stir() { stepCapped(11); }

// Only starts the backward run; the handler installed by pour() brings the layer back to anim_2
// when it ends.
void Water::stop() {
    if (Sprite* s = st_.raw.get()) {
        s->setSequence("anim_3");
        s->play();
    }
}

// Water has no burnt layer to fade in, so it vanishes at once.
void Water::over() { removeLayer(st_.raw); }

// ---- soy

void Soy::create() {
    st_.raw = addLayer("soy", {seqRange("anim_1", 1, 10, 200, 1)}, "anim_1", true).ref<Sprite>();
    setScale(0.9, 0.9);
}

void Soy::start() {
    pour([&ctx = ctx_, &st = st_](Sprite& sp, const SpriteEvent& ev) {
        if (ev.phase != SpritePhase::Ended || ev.sequence != "anim_1") return;
        sp.onEvent = nullptr;
        // The soy fades in two steps: to 0.4 right after the pour, then to 0.01 once stirring
        // resumes the tag, after which the layer is removed.
        TweenSpec rest = tweenSpec({{Prop::Alpha, 0.4}}, 200, kCook);
        rest.onComplete = [&ctx, &st] {
            // Looked up afresh, because the kind's layer may have been removed or replaced during
            // the first fade.
            Sprite* layer = st.raw.get();
            if (!layer) return;
            TweenSpec out = tweenSpec({{Prop::Alpha, 0.01}}, 200, kCook);
            out.onComplete = [&st] { removeLayer(st.raw); };
            ctx.tags.to(*layer, std::move(out));
            // The fade waits for the first stir signal.
            ctx.tags.pause(kCook);
        };
        ctx.tags.to(sp, std::move(rest));
    });
}

// The tag is shared, so this also resumes other kinds' paused cooking fades, such as the browning
// set up by setSoy().
void Soy::stir() { tags_.resume(kCook); }

void Soy::free() {
    Ingredient::free();
    // Cancelled by tag, so this ends cooking fades of other kinds as well.
    tags_.cancel(kCook);
}

}  // namespace wok::ing
