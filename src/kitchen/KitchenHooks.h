#pragma once

namespace wok {

// What the wok contents ask of the kitchen scene. The Cooking scene implements
// it; tests use a recording stand-in.
class KitchenHooks {
public:
    virtual ~KitchenHooks() = default;
    // A base went in: the drawer stops taking egg and chili.
    virtual void disable() = 0;
    // A drop missed: show the step pointer again.
    virtual void currStep() = 0;
    // Opens (show true) or closes a tutorial overlay; step 0 when closing.
    virtual void showGuide(int step, bool show) = 0;
    virtual void hideGuide3() = 0;
    virtual void setNextGuide() = 0;
    // The finished dish reached the plate.
    virtual void serving() = 0;
    virtual void resetZOrder() = 0;
};

}  // namespace wok
