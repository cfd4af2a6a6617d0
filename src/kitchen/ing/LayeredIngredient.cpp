/*
 * Implements the common cooking sequence from a LayeredLook, so that most kinds only supply data.
 * create() builds the layers, start() fades the cooked one in, and the end of that fade starts the
 * burnt layer's pulse. stir() then steps all layers together, and over() hands the picture to the
 * burnt layer.
 */
#include "kitchen/ing/LayeredIngredient.h"

#include "kitchen/KitchenTween.h"

namespace wok::ing {

LayeredLook LayeredLook::standard(const std::string& sheet, double peak) {
    LayeredLook l;
    // One sheet serves all three layers, seven frames each: counter 3 shows sheet frames 3, 10 and
    // 17.
    l.rawSheet = l.cookedSheet = l.burntSheet = sheet;
    l.rawSeq = seqRange("anim_1", 1, 7);
    l.cookedSeq = seqRange("anim_2", 8, 14);
    l.burntSeq = seqRange("anim_3", 15, 21);
    l.peak = peak;
    return l;
}

LayeredIngredient::LayeredIngredient(IngredientContext& ctx, std::string kindId, LayeredLook look)
    : PulsingIngredient(ctx, std::move(kindId)), look_(std::move(look)) {}

void LayeredIngredient::create() {
    const std::vector<Sequence> seqs{look_.rawSeq, look_.cookedSeq, look_.burntSeq};
    st_.raw = addLayer(look_.rawSheet, seqs, look_.rawSeq.name, true).ref<Sprite>();
    // start() chooses between fading and pulsing at once by whether this reference is set, so it
    // must be empty for a look without a cooked layer.
    st_.cooked.reset();
    if (look_.hasCooked)
        st_.cooked = addLayer(look_.cookedSheet, seqs, look_.cookedSeq.name, false).ref<Sprite>();
    st_.burnt = addLayer(look_.burntSheet, seqs, look_.burntSeq.name, false).ref<Sprite>();
    setScale(0.9, look_.scaleY);
}

void LayeredIngredient::start() {
    st_.counter = 1;
    useSequence(st_.raw, look_.rawSeq.name);
    useSequence(st_.cooked, look_.cookedSeq.name);
    useSequence(st_.burnt, look_.burntSeq.name);
    Sprite* cooked = st_.cooked.get();
    if (!cooked) {
        startPulse();
        return;
    }
    cooked->visible = true;
    cooked->alpha = 0.01;
    TweenSpec fade = tweenSpec({{Prop::Alpha, look_.cookFadeTo}}, look_.cookFadeMs, look_.cookTag);
    // Captures the kind's state and copies of the look's values, not the item, so the fade can
    // finish after the item is gone.
    fade.onComplete = [&st = st_, &ctx = ctx_, replaces = look_.cookedReplacesRaw, peak = look_.peak] {
        if (replaces) removeLayer(st.raw);
        blinkLoop(ctx, st, peak);
    };
    tags_.to(*cooked, std::move(fade));
}

void LayeredIngredient::stir() {
    showFrame(st_.raw, st_.counter);
    showFrame(st_.cooked, st_.counter);
    showFrame(st_.burnt, st_.counter);
    // With the standard cycle of 7, the counter runs 1 to 7 and returns to 1.
    st_.counter = st_.counter >= look_.cycle ? 1 : st_.counter + 1;
    hideBurnt();
}

// Raw is not listed: where cooked replaces it, the cooking fade's end has already removed it.
void LayeredIngredient::over() { burn({&KindState::cooked}); }

}  // namespace wok::ing
