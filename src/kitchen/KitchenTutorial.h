#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/SharedVars.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

class DishFlow;
class Engine;
class Guide;
class GuideAnim;
class KitchenView;
class MiniMap;
class RestaurantPort;
class StepPointer;

// The kitchen's part of the tutorial: the dimmed overlays that lift one object in front (the
// oil, the dish, the back button, the hint button), the steps that open them and the hint that
// points at what to do next.
class KitchenTutorial : public Living {
public:
    static constexpr double kTutorialDelayMs = 500, kServeTutorialDelayMs = 100;

    struct Parts {
        KitchenView& view;
        Guide& guide;
        StepPointer& pointer;
        DishFlow& dish;
        const MiniMap& cards;
    };
    KitchenTutorial(Engine& engine, SharedVars& vars, RestaurantPort& game, GuideAnim& hand, Parts parts,
                    bool hintInFreeCook, std::function<bool()> inKitchen);
    ~KitchenTutorial() override;
    KitchenTutorial(const KitchenTutorial&) = delete;
    KitchenTutorial& operator=(const KitchenTutorial&) = delete;

    // Opens the overlay of `step` (the oil, the dish, the back button or the hint) with the
    // action to run once when it closes. Overlays never stack.
    void open(GuideStep step, std::function<void()> closeAction = {});
    // Closes the overlay, if any, and runs its close action.
    void close();
    void hideGuide3();
    // The kitchen entered from the cart.
    void tutorialOnEntry();
    void tutorialStep3();
    void tutorialStep4();
    // Off to the cart: nothing stays paused there.
    void leaveTutorial();
    // The back button: the serve step's overlay closes and its step stays.
    void onBack();
    void onHint();
    void setGuideByStep();
    // A drawer item taken up.
    void itemPicked();

    bool overlayFlag() const { return state_ != Overlay::none; }
    Group* overlay() const { return overlay_.get(); }

private:
    enum class Overlay { none, pending, shown };
    void openLater(double ms, std::function<void()> open);
    void bringToOverlay(Node* n);
    bool at(GuideStep step) const;
    void markPending();

    Engine& engine_;
    SharedVars& vars_;
    RestaurantPort& game_;
    GuideAnim& hand_;
    Parts p_;
    bool hintInFreeCook_;
    std::function<bool()> inKitchen_;

    // the objects brought in front, with where they came from
    struct Lifted {
        Ref<Node> node;
        Ref<Node> parent;
        size_t index;
    };
    Overlay state_ = Overlay::none;
    Ref<Group> overlay_;
    std::vector<Lifted> lifted_;
    std::function<void()> closeAction_;
    TimerHandle guideTimer_;
};

}  // namespace wok
