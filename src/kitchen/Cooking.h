#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/KitchenPort.h"
#include "kitchen/CookingStep.h"
#include "kitchen/Effect.h"
#include "kitchen/Gesture.h"
#include "kitchen/Guide.h"
#include "kitchen/Hud3.h"
#include "kitchen/Ingredients.h"
#include "kitchen/KitchenLayout.h"
#include "kitchen/KitchenHooks.h"
#include "kitchen/KitchenVariant.h"
#include "kitchen/MiniMap.h"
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
class Cooking : public Scene, public KitchenHooks, public KitchenPort, public ModeMenu {
public:
    static constexpr int kBurnTicks = 60;
    static constexpr double kStartDelayMs = 200;
    static constexpr double kStirArmDelayMs = 200;

    static constexpr double kVerdictWaitMs = 2000;
    static constexpr double kPlateSlideMs = 400, kGroupSlideMs = 500, kPlateRiseMs = 400;

    Cooking(Engine& engine, SharedVars& vars, GameData& data, AudioManager& audio, Random& random,
            RestaurantPort& game, KitchenPlatform platform, KitchenVariant variant = KitchenVariant::kitchen());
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
    static constexpr double kPopupChainMs = 200, kRestartDelayMs = 200, kCaptureDelayMs = 100;
    static constexpr const char* kSharedPicture = "shared_cook.png";
    void showChallengePause();
    void showFreeCookPause();
    void recook();
    void shareCookedDish();
    void shareToFacebook();
    void onShareTextInput(const TextFieldEvent& ev);
    void removeSharePanel();
    Group* sharePanel() const { return sharePanel_.get(); }
    const KitchenVariant& variant() const { return variant_; }

    // The dish lifecycle.
    void startCooking();
    void firstStep(const std::string& base, const std::string& dish);
    void nextStep(const std::string& id = {});
    void finishCheck();
    void finishCheck2();
    void servingCracker();
    void servingPickle();
    // A challenge plate with both garnishes goes to the judge.
    void checkChallengePlate();
    // Places or hides the step pointer; override "pan" or "plate".
    void setGuide(bool show, const std::string& override = {});
    void setGuideByStep();
    static constexpr double kTutorialDelayMs = 500, kServeTutorialDelayMs = 100;
    bool overlayFlag() const { return overlayFlag_; }
    Group* tutorialOverlay() const { return overlay_.get(); }

    // Stirring and the burn timer.
    void startTimer();
    void onStir(int whole, double turns);
    void onStirEnd(int whole);
    void onBurnTick(const TimerEvent& ev);
    void retry();

    // Touch handlers.
    bool onIngredientTouch(Node& node, const TouchEvent& ev);
    bool onKitchenButton(Node& node, const TouchEvent& ev);

    // Unused by the game, kept with the scene's other operations.
    void setSwipe(bool flag) { latch_ = flag; }
    void hideView() {}

    // State, for tests and the stand-in.
    double scale() const { return s_; }
    const std::optional<RecipeStep>& step() const { return step_; }
    bool enabled(const std::string& id) const;
    const std::string& base() const { return base_; }
    const std::optional<std::string>& pointerTarget() const { return target_; }
    const std::string& pointerMode() const { return mode_; }
    bool dishDone() const { return dishDone_; }
    bool plated() const { return plated_; }
    bool mainDone() const { return mainDone_; }
    bool guided() const { return guided_; }
    bool dragging() const { return dragging_; }
    bool burnt() const;
    bool timerRunning() const { return bool(burn_); }
    bool timerPaused() const;
    bool stirMark(const std::string& id) const;
    Point stirCentre() const { return stirCentre_; }
    double stirRadius() const { return stirRadius_; }
    // A hit area's centre in content units (drawer items, "pan", "plate").
    std::optional<Point> hitCentre(const std::string& name) const;
    // Every hit area and button, by name, in content units.
    std::map<std::string, Bounds> touchAreas() const;
    Ingredients& wok() { return wok_; }
    CookingStep& recipe() { return recipe_; }
    Gesture& gesture() { return gesture_; }
    Guide& guide() { return guide_; }
    Effect& effect() { return effect_; }
    Hud3& hud() { return hud_; }
    MiniMap& miniMap() { return miniMap_; }
    Group* serveGroup() const { return serveGroup_.get(); }

private:
    struct Anchor {
        Point p;
        double angle = 0;
    };
    Point at(double x, double y) const;
    Point spotAt(const KitchenSpot& spot, double up = 0) const;
    Image& picture(Node& parent, const std::string& file, std::string_view spot, const std::string& name = {});
    void buildBackground();
    void buildDrawer(Node& parent);
    void buildShelf(Node& parent);
    void drawerItem(Node& parent, const std::string& id);
    void buildBasket(Node& parent, std::string_view spot, const char* frame1, const char* first,
                     const char* second, const char* frame2);
    Rect& hitArea(Node& parent, const std::string& name, Bounds b);
    void buildButtons();
    void buildBurntPopup();
    Image& button(Node& parent, const std::string& file, const std::string& name, double w, double h, bool grows);

    void setEnabled(const std::string& id, bool on);
    void switchOff(std::initializer_list<const char*> ids);
    void enableStep(const RecipeStep& step);
    // The base group of the open recipe: the stage whose recipe it follows.
    int openRecipeStage(const std::string& base) const;
    void armStir(const RecipeStep& step);
    void pointFrom(const std::string& id, bool mirrored, std::optional<double> angle = std::nullopt);
    void servePointer();
    void stirPointer();
    void markStir();
    void showOwnedBaskets();
    void clearPlate();
    void addPlatePicture(Ref<Image>& slot, const std::string& file, const std::string& name);
    void garnishesToFront();
    // The shared panel, created into the view when there is none.
    InfoPopup& popup();
    void showChallengeGo();
    void resumeSounds();
    void exitToStageMap();
    void showFreeCookButtons(bool on);
    void endShare(bool post);
    void shareLogin(bool retried);

    // tutorial
    void tutorialOnEntry();
    void tutorialStep3();
    void tutorialStep4();
    void openLater(double ms, std::function<void()> open);
    void bringToOverlay(Node* n);
    void leaveTutorial();
    void onHint();

    // drag and drop
    struct Drag;
    void beginDrag(Node& hit, const TouchEvent& ev);
    void endDrag(const TouchEvent& ev);
    void missDrop();
    void dropAction();
    void pour(double a, double angle, double pauseMs, std::function<void()> atTilt, std::function<void()> atEnd);
    void fall();
    void endOfDrag(bool switchOffItem);
    void resync(const std::string& id);
    bool live(int gen) const { return gen == dragGen_ && dragging_; }

    Engine& engine_;
    SharedVars& vars_;
    GameData& data_;
    AudioManager& audio_;
    Random& random_;
    RestaurantPort& game_;
    KitchenPlatform platform_;
    KitchenVariant variant_;

    CookingStep recipe_;
    Ingredients wok_;
    Gesture gesture_;
    StirCounter ring_;
    Guide guide_;
    Effect effect_;
    Hud3 hud_;
    MiniMap miniMap_;

    double s_ = 1;
    Point origin_;  // the canvas's top centre
    Point stirCentre_;
    double stirRadius_ = 0;

    // kitchen state
    std::optional<RecipeStep> step_;
    std::optional<StepType> prevType_;  // the type of the step handed out last
    std::optional<std::string> target_;
    std::string mode_;
    std::string base_ = "default";
    std::string dish_;
    bool guided_ = false, open_ = false, wantEgg_ = false;
    bool dishDone_ = false, plated_ = false, mainDone_ = false, finished_ = false;
    int sideCount_ = 0;
    std::map<std::string, bool> marks_;
    std::map<std::string, bool> enable_;
    std::map<std::string, Ref<Rect>> hits_;
    std::map<std::string, Anchor> anchors_;
    std::map<std::string, Ref<Image>> drawerPics_;   // bottles and baskets' side dishes by id
    std::map<std::string, bool> buttonEnable_;
    std::map<std::string, bool> buttonGrows_;
    TimerHandle startTimer_, armTimer_;
    bool inNew_ = false;

    // stirring and burning
    bool touchPause_ = false, soundBusy_ = false, firstSound_ = false, latch_ = false, stirDone_ = false;
    TimerHandle burn_;

    // drag
    bool dragging_ = false;
    int dragGen_ = 0;
    std::string dragId_;
    Ref<Image> copy_;
    Ref<Image> hiddenPic_;
    Point home_;

    // view
    Ref<Image> bg_;
    int bgStage_ = 0;
    Ref<Group> wokLayer_, plateLayer_, dragLayer_;
    Ref<Image> wokPic_, rim_, plate_;
    Ref<Rect> pan_;
    Ref<Node> circle_, fire_;
    Ref<Image> back_, hint_, recook_;
    Ref<Group> burntPopup_;
    Ref<Group> serveGroup_;
    Ref<Image> crackerPic_, picklePic_;
    Point plateHome_;
    TimerHandle verdictTimer_;

    // tutorial overlay: the objects brought in front, with where they came from
    struct Lifted {
        Ref<Node> node;
        Ref<Node> parent;
        size_t index;
    };
    bool overlayFlag_ = false;
    Ref<Group> overlay_;
    std::vector<Lifted> lifted_;
    std::function<void()> closeAction_;
    TimerHandle guideTimer_;

    // free cook and share
    Ref<Image> bottomRecook_, shareButton_;
    Ref<Group> sharePanel_;
    Ref<TextField> shareField_;
    TimerHandle restartTimer_, captureTimer_;
};

}  // namespace wok
