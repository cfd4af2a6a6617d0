/*
 * Configures the spice paste's layered look and, when freed, drops its over and stir tags on top
 * of the base's own clean-up.
 */
#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// The spice paste: six-frame layers, a 2000 ms cooked fade tagged "stir_anim".
class Spice final : public LayeredIngredient {
public:
    explicit Spice(IngredientContext& ctx) : LayeredIngredient(ctx, "spice", look()) {}

    void free() override {
        LayeredIngredient::free();
        tags_.cancel(kOver);
        tags_.cancel(kStirTag);
    }

private:
    static LayeredLook look() {
        LayeredLook l = LayeredLook::standard("spice", 0.4);
        // Each range covers six frames, both ends included (2 to 7), matching the cycle of 6
        // below; change them together.
        l.rawSeq = seqRange("anim_1", 2, 7);
        l.cookedSeq = seqRange("anim_2", 9, 14);
        l.burntSeq = seqRange("anim_3", 16, 21);
        l.cookFadeMs = 2000;
        l.cookTag = kStirTag;
        l.cycle = 6;
        l.scaleY = 0.8;
        return l;
    }
};

}  // namespace wok::ing
