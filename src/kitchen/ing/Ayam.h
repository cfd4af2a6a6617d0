#pragma once

#include "kitchen/ing/LayeredIngredient.h"

namespace wok::ing {

// Chicken: no cooked layer. The pulse starts at once, and burning leaves the
// raw layer under the burnt one.
class Ayam final : public LayeredIngredient {
public:
    explicit Ayam(IngredientContext& ctx) : LayeredIngredient(ctx, "ayam", look()) {}

private:
    static LayeredLook look() {
        LayeredLook l = LayeredLook::standard("ayam", 0.2);
        l.hasCooked = false;
        l.burntSeq = seqRange("anim_3", 8, 14);
        return l;
    }
};

}  // namespace wok::ing
