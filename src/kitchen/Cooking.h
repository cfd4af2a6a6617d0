#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/KitchenPort.h"
#include "kitchen/ChallengeJudge.h"
#include "kitchen/CookingStep.h"
#include "kitchen/DishFlow.h"
#include "kitchen/DrawerDrag.h"
#include "kitchen/Effect.h"
#include "kitchen/Gesture.h"
#include "kitchen/Guide.h"
#include "kitchen/Hud3.h"
#include "kitchen/Ingredients.h"
#include "kitchen/KitchenHooks.h"
#include "kitchen/KitchenPlate.h"
#include "kitchen/KitchenShare.h"
#include "kitchen/KitchenTutorial.h"
#include "kitchen/KitchenVariant.h"
#include "kitchen/KitchenView.h"
#include "kitchen/MiniMap.h"
#include "kitchen/StepPointer.h"
#include "kitchen/StirCounter.h"
#include "platform/native/TextField.h"
#include "platform/scene/Scene.h"
#include "platform/timer/Timers.h"

namespace wok {

class AudioManager;
class GameData;
class GuideAnim;
class InfoPopup;
class Random;
class RestaurantPort;
class Screenshot;
class Social;
class TextInputHost;
struct SharedVars;

// What the kitchen uses beyond the game's modules: the popup panel the
// screens share, the tutorial hand, and the platform's social client,
// picture saver and keyboard.
struct KitchenPlatform {
    InfoPopup& popup;
    GuideAnim& hand;
    Social& social;
    Screenshot& screenshot;
    TextInputHost& keyboard;
};

// The kitchen scene: the wok on the stove, the drawer of ingredients and the
// plate. A dish is cooked by dragging the recipe's ingredients into the wok
// and stirring after each group, guarded by the burn timer, then dragged onto
// the plate and garnished. Built once; each dish starts with newDish.
//
// The scene is the face of its parts: the view, the drawer's drags, the dish's
// course, the tutorial, the share and the challenge's judge do the work.
class Cooking : public Scene, public KitchenHooks, public KitchenPort, public ModeMenu, private DishEvents {
public:
    static constexpr int kBurnTicks = DishFlow::kBurnTicks;
    static constexpr double kStartDelayMs = DishFlow::kStartDelayMs;
    static constexpr double kStirArmDelayMs = DishFlow::kStirArmDelayMs;

    static constexpr double kVerdictWaitMs = ChallengeJudge::kVerdictWaitMs;
    static constexpr double kPlateSlideMs = ChallengeJudge::kPlateSlideMs,
                            kGroupSlideMs = ChallengeJudge::kGroupSlideMs,
                            kPlateRiseMs = ChallengeJudge::kPlateRiseMs;

    Cooking(Engine& engine, SharedVars& vars, GameData& data, AudioManager& audio, Random& random,
            RestaurantPort& game, KitchenPlatform platform,
            KitchenVariant variant = KitchenVariant::kitchen());
    ~Cooking() override;

    // Scene
    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void didShow(const nlohmann::json& params) override;

    // KitchenPort
    void newDish(const std::string& base, bool friedEgg, const std::string& dish, bool guided) override;
    void changeView(bool served) override;
    void addMiniOrder(const OrderRecord& order, int slot, bool noBar) override;
    void updateBar(int slot, double ratio) override;
    void delMiniOrder() override;
    void resetMiniMap() override;
    void resetServeGroup() override;
    void resetDragObject() override;
    void removeEffect() override;
    void stopTimer() override;
    void pauseTimer() override;
    void resumeTimer() override;
    void challengeNextCook(bool correct) override;
    double challengeCompleted() override;

    // KitchenHooks
    void disable() override;
    void currStep() override;
    void showGuide(int step, bool show) override;
    // Opens a tutorial overlay with the action to run once when it closes.
    void showGuide(int step, bool show, std::function<void()> closeAction);
    void hideGuide3() override;
    void setNextGuide() override;
    void serving() override;
    void resetZOrder() override;

    // ModeMenu
    void pauseChallenge() override;
    void pauseFreeCook() override;

    // Kitchen modes: the pause popups, the restart and the share.
    static constexpr double kPopupChainMs = 200, kRestartDelayMs = 200;
    static constexpr double kCaptureDelayMs = KitchenShare::kCaptureDelayMs;
    static constexpr const char* kSharedPicture = KitchenShare::kSharedPicture;
    void showChallengePause();
    void showFreeCookPause();
    void recook();
    void shareCookedDish() { share_.shareCookedDish(); }
    void shareToFacebook() { share_.shareToFacebook(); }
    void onShareTextInput(const TextFieldEvent& ev) { share_.onShareTextInput(ev); }
    void removeSharePanel() { share_.removeSharePanel(); }
    Group* sharePanel() const { return share_.sharePanel(); }
    const KitchenVariant& variant() const { return variant_; }

    // The dish lifecycle.
    void startCooking() { dish_.startCooking(); }
    void firstStep(const std::string& base, const std::string& dish) { dish_.firstStep(base, dish); }
    void nextStep(const std::string& id = {}) { dish_.nextStep(id); }
    void finishCheck() { dish_.finishCheck(); }
    void finishCheck2() { dish_.finishCheck2(); }
    void servingCracker() { dish_.servingCracker(); }
    void servingPickle() { dish_.servingPickle(); }
    // A challenge plate with both garnishes goes to the judge.
    void checkChallengePlate() { judge_.checkChallengePlate(); }
    // Places or hides the step pointer; override "pan" or "plate".
    void setGuide(bool show, const std::string& override = {}) { dish_.setGuide(show, override); }
    void setGuideByStep() { tutorial_.setGuideByStep(); }
    static constexpr double kTutorialDelayMs = KitchenTutorial::kTutorialDelayMs,
                            kServeTutorialDelayMs = KitchenTutorial::kServeTutorialDelayMs;
    bool overlayFlag() const { return tutorial_.overlayFlag(); }
    Group* tutorialOverlay() const { return tutorial_.overlay(); }

    // Stirring and the burn timer.
    void startTimer() { dish_.startTimer(); }
    void onStir(int whole, double turns) { dish_.onStir(whole, turns); }
    void onStirEnd(int whole) { dish_.onStirEnd(whole); }
    void onBurnTick(const TimerEvent& ev) { dish_.onBurnTick(ev); }
    void retry();

    // Touch handlers.
    bool onIngredientTouch(Node& node, const TouchEvent& ev) { return drag_.onIngredientTouch(node, ev); }

    // Unused by the game, kept with the scene's other operations.
    void setSwipe(bool flag) { dish_.setSwipe(flag); }
    void hideView() {}

    // State, for tests and the stand-in.
    double scale() const { return view_.scale(); }
    const std::optional<RecipeStep>& step() const { return dish_.step(); }
    bool enabled(const std::string& id) const { return view_.enabled(id); }
    const std::string& base() const { return dish_.base(); }
    const std::optional<std::string>& pointerTarget() const { return dish_.target(); }
    const std::string& pointerMode() const { return dish_.mode(); }
    DishPhase phase() const { return dish_.phase(); }
    bool dishDone() const { return dish_.dishDone(); }
    bool plated() const { return dish_.plated(); }
    bool mainDone() const { return dish_.mainDone(); }
    bool guided() const { return dish_.guided(); }
    bool dragging() const { return drag_.dragging(); }
    bool burnt() const;
    bool timerRunning() const { return dish_.timerRunning(); }
    bool timerPaused() const { return dish_.timerPaused(); }
    bool stirMark(const std::string& id) const { return dish_.stirMark(id); }
    Point stirCentre() const { return view_.stirCentre(); }
    double stirRadius() const { return view_.stirRadius(); }
    // A hit area's centre in content units (drawer items, "pan", "plate").
    std::optional<Point> hitCentre(const std::string& name) const { return view_.hitCentre(name); }
    // Every hit area and button, by name, in content units.
    std::map<std::string, Bounds> touchAreas() const { return view_.touchAreas(); }
    Ingredients& wok() { return wok_; }
    CookingStep& recipe() { return dish_.recipe(); }
    Gesture& gesture() { return gesture_; }
    Guide& guide() { return guide_; }
    Effect& effect() { return effect_; }
    Hud3& hud() { return hud_; }
    MiniMap& miniMap() { return miniMap_; }
    Group* serveGroup() const { return plate_.serveGroup(); }

private:
    // DishEvents
    void dishCooked() override;
    void dishPlated() override;
    void garnished() override;

    void onBack();
    void onHint();
    void showOwnedBaskets();
    // The shared panel, created into the view when there is none.
    InfoPopup& popup();
    void showChallengeGo();
    void resumeSounds();
    void exitToStageMap();
    // Runs `f` after the popup chain's pause.
    void later(std::function<void()> f);

    Engine& engine_;
    SharedVars& vars_;
    GameData& data_;
    AudioManager& audio_;
    RestaurantPort& game_;
    KitchenPlatform platform_;
    KitchenVariant variant_;

    Ingredients wok_;
    Gesture gesture_;
    StirCounter ring_;
    Guide guide_;
    Effect effect_;
    Hud3 hud_;
    MiniMap miniMap_;

    KitchenView view_;
    KitchenPlate plate_;
    StepPointer pointer_;
    DishFlow dish_;
    KitchenTutorial tutorial_;
    DrawerDrag drag_;
    KitchenShare share_;
    ChallengeJudge judge_;

    TimerHandle restartTimer_;
};

}  // namespace wok
