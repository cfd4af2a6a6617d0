#pragma once

#include "kitchen/ing/Ingredient.h"

namespace wok::ing {

// The shape most kinds share (told on the meatball): a raw, a cooked and a
// burnt layer; the cooked layer fades in on start, stirring steps the frames,
// the burnt layer pulses and takes over when the dish burns.
struct LayeredLook {
    std::string rawSheet, cookedSheet, burntSheet;
    Sequence rawSeq, cookedSeq, burntSeq;
    bool hasCooked = true;
    double cookFadeMs = 1000;
    double cookFadeTo = 1;
    std::string cookTag = kCook;
    bool cookedReplacesRaw = true;  // the fade's end removes the raw layer
    double peak = 0.2;
    int cycle = 7;
    double scaleY = 0.9;

    // The seven-frame raw / cooked / burnt layout of one sheet.
    static LayeredLook standard(const std::string& sheet, double peak);
};

class LayeredIngredient : public PulsingIngredient {
public:
    LayeredIngredient(IngredientContext& ctx, std::string kindId, LayeredLook look);

    void create() override;
    void start() override;
    void stir() override;
    void over() override;

protected:
    void startPulse() { blinkLoop(ctx_, st_, look_.peak); }
    LayeredLook look_;
};

}  // namespace wok::ing
