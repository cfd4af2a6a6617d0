/*
 * Gives the dish's base a layered look in which raw stays under a faint cooked tint, and adds a
 * second cooking stage for soy. The inherited start() runs the tint; setSoy() replaces it with a
 * full browning that ends by hiding raw and pulsing the burnt layer.
 */
#include "kitchen/ing/BaseIngredient.h"

#include "kitchen/KitchenTween.h"

namespace wok::ing {

namespace {
LayeredLook baseLook(const std::string& prefix) {
    LayeredLook l;
    l.rawSheet = prefix + "_1";
    l.cookedSheet = prefix + "_2";
    l.burntSheet = prefix + "_3";
    l.rawSeq = seqRange("anim_1", 1, 7);
    l.cookedSeq = seqRange("anim_2", 1, 7);
    l.burntSeq = seqRange("anim_3", 1, 7);
    l.cookFadeMs = 2000;
    l.cookFadeTo = 0.1;
    // The raw layer must stay, because a cooked layer at alpha 0.1 could not stand in for it.
    l.cookedReplacesRaw = false;
    l.peak = 0.2;
    return l;
}
}  // namespace

BaseIngredient::BaseIngredient(IngredientContext& ctx, const std::string& kindId, const std::string& prefix)
    : LayeredIngredient(ctx, kindId, baseLook(prefix)) {}

void BaseIngredient::setSoy() {
    // Drops a tint fade still running, so that two fades do not drive the cooked layer's alpha.
    tags_.cancel(kCook);
    if (Sprite* cooked = st_.cooked.get()) {
        // The browning waits, paused, for the next stir signal that resumes "cook_anim".
        TweenSpec brown = tweenSpec({{Prop::Alpha, 1.0}}, 2000, kCook);
        brown.onComplete = [&st = st_, &ctx = ctx_, peak = look_.peak] {
            if (Sprite* raw = st.raw.get()) raw->visible = false;
            blinkLoop(ctx, st, peak);
        };
        tags_.to(*cooked, std::move(brown));
    }
    // Must follow to(), because a tag pause reaches only tweens that already exist.
    tags_.pause(kCook);
}

void BaseIngredient::ready() {
    st_.counter = 1;
    showFrame(st_.raw, 1);
    showFrame(st_.cooked, 1);
    showFrame(st_.burnt, 1);
}

void BaseIngredient::free() {
    LayeredIngredient::free();
    tags_.cancel(kCook);
    tags_.cancel(kOver);
}

}  // namespace wok::ing
