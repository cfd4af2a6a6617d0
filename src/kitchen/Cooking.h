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
#include "kitchen/MiniMap.h"
#include "kitchen/StirCounter.h"
#include "platform/scene/Scene.h"
#include "platform/timer/Timers.h"

namespace wok {

class AudioManager;
class GameData;
class Random;
class RestaurantPort;
struct SharedVars;

// The kitchen scene: the wok on the stove, the drawer of ingredients and the
// plate. A dish is cooked by dragging the recipe's ingredients into the wok
// and stirring after each group, guarded by the burn timer, then dragged onto
// the plate and garnished. Built once; each dish starts with newDish.
class Cooking : public Scene, public KitchenHooks, public KitchenPort, public ModeMenu {
public:
    static constexpr int kBurnTicks = 60;
    static constexpr double kStartDelayMs = 200;
    static constexpr double kStirArmDelayMs = 200;

    Cooking(Engine& engine, SharedVars& vars, GameData& data, AudioManager& audio, Random& random,
            RestaurantPort& game);
    ~Cooking() override;

    // Scene
    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;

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
    void hideGuide3() override;
    void setNextGuide() override;
    void serving() override;
    void resetZOrder() override;

    // ModeMenu
    void pauseChallenge() override;
    void pauseFreeCook() override;

    // The dish lifecycle.
    void startCooking();
    void firstStep(const std::string& base, const std::string& dish);
    void nextStep(const std::string& id = {});
    void finishCheck();
    void finishCheck2();
    void servingCracker();
    void servingPickle();
    // Places or hides the step pointer; override "pan" or "plate".
    void setGuide(bool show, const std::string& override = {});
    void setGuideByStep();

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
    void armStir(const RecipeStep& step);
    void pointFrom(const std::string& id, bool mirrored, std::optional<double> angle = std::nullopt);
    void servePointer();
    void stirPointer();
    void markStir();
    void showOwnedBaskets();
    void clearPlate();
    void addPlatePicture(Ref<Image>& slot, const std::string& file, const std::string& name);
    void garnishesToFront();
    void dropCracker(bool cracker);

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
    double spread_ = 0;  // 0 at 4:3 .. 1 from 16:9 on: how far the side spots have moved out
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
};

}  // namespace wok
