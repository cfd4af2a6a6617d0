#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ChallengeResultRecord.h"
#include "core/DataValidator.h"
#include "core/GuideAnim.h"
#include "core/InfoPopup.h"
#include "core/LevelRecord.h"
#include "core/LevelScene.h"
#include "core/ResultRecord.h"
#include "platform/loop/Ref.h"
#include "platform/scene/Scene.h"
#include "restaurant/AchieveManager.h"
#include "restaurant/CartTutorial.h"
#include "restaurant/CartView.h"
#include "restaurant/ChallengeRun.h"
#include "restaurant/Coins.h"
#include "restaurant/Customer.h"
#include "restaurant/CustomerLine.h"
#include "restaurant/CustomerManager.h"
#include "restaurant/EventManager.h"
#include "restaurant/Hud2.h"
#include "restaurant/LevelFinish.h"
#include "restaurant/LevelPort.h"
#include "restaurant/LevelTakings.h"
#include "restaurant/OrderData.h"
#include "restaurant/ServePlate.h"

namespace wok {

class AudioManager;
class Engine;
class GameData;
class KitchenPort;
class Random;
class ShopData;
struct SharedVars;

// The restaurant scene: the cart, its customers at the counter and in the
// waiting line, and the top bar. Built once; every level starts with `init`.
//
// The scene is the face of its parts: the view, the customers' line, the
// plate, the takings, the tutorial, the level's end and the challenge run do
// the work.
class Game : public Scene, public LevelScene, public LevelPort, private PlateEvents, private RunEvents {
public:
    static constexpr int kCustomers = CustomerLine::kCustomers;
    static constexpr int kSlots = CustomerLine::kSlots;
    static constexpr double kWalkInDelayMs = CustomerLine::kWalkInDelayMs;
    static constexpr double kWalkMs = CustomerLine::kWalkMs;
    static constexpr double kGuideDelayMs = CartTutorial::kGuideDelayMs;
    static constexpr double kHeadShare = 0.8;  // where the coins start, of the height above the feet
    static constexpr double kPlateBackMs = ServePlate::kBackMs, kPlateSlideMs = ServePlate::kSlideMs,
                            kPlateGlideMs = ServePlate::kGlideMs;
    static constexpr double kPlateHitRadius = ServePlate::kHitRadius;
    static constexpr double kResultDelayMs = LevelFinish::kDelayMs;
    static constexpr double kResultFadeMs = LevelFinish::kFadeMs;
    static constexpr const char* kResultOverlay = LevelFinish::kOverlay;
    static constexpr double kGuideShade = CartTutorial::kShade;
    static constexpr double kDemoStrokeMs = CartTutorial::kDemoStrokeMs;
    // Every walk and slide at the cart: the level's pause holds them.
    static constexpr const char* kTag = Customer::kTag;
    static constexpr const char* kKitchenScene = LevelFinish::kKitchenScene;
    static constexpr const char* kChallengeOverlay = ChallengeRun::kOverlay;
    static constexpr const char* kChallengeBoard = ChallengeRun::kBoard;
    static constexpr const char* kMapScene = ChallengeRun::kMapScene;

    Game(Engine& engine, SharedVars& vars, GameData& data, const ShopData& shop, AudioManager& audio,
         Random& random, KitchenPort& kitchen, AchieveManager& achievements, GuideAnim& hand,
         ChallengeLinks challenge = {});
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void create(const nlohmann::json& params) override;

    // LevelScene
    void init() override;
    void cancel() override;
    void showHud(bool show) override;
    void setBg(int stage) override { cart_.setBg(stage); }
    void showResult(bool show) override { end_.showResult(show); }
    const ResultRecord* levelResult() const override { return &end_.result(); }
    void updateAchievement(bool show) override { hud_.updateAchievement(show); }
    // RestaurantPort
    void newCook() override;
    void serving(bool ready) override {
        if (ready) plate_.serve();
    }
    void servingView() override { showHud(true); }
    void resetServe() override;
    void pause() override;
    void resume() override;
    void updateChallenge() override { run_.update(); }
    void resetChallenge() override;
    // LevelPort
    void moveQueque(int n, int slot, int position, double pay, double tip, bool lost, bool walkOff) override;
    void forceNextCustomer() override { line_.clock().nextCustomer(); }

    // The arrival clock's callback: the n-th customer is sent to position p at x.
    void onCustomerArrive(double x, int position, int n) { line_.arrive(x, position, n); }
    // Pays a served customer; afterCoins runs once the coins have flown.
    void customerServed(double x, double y, double pay, double tip, std::function<void()> afterCoins);
    // The guided dish's upgrade bonus on the pay.
    double applyDishBonus(double pay) const { return takings_.applyDishBonus(pay); }
    // Ends the level when no customer is left.
    void checkLevelEnd();
    // Tutorial steps 1 and 5.
    void showGuide() { tutorial_.show(); }
    // A level opens without a goal card: onDone runs at once.
    void showGoal(std::function<void()> onDone) {
        if (onDone) onDone();
    }
    // Frees the top bar.
    void resetHud() { hud_.free(); }
    // Nothing to reset: the level asks for no confirmation.
    void resetConfirm() {}
    // The cart tap's release: into the kitchen.
    void enterKitchen();

    // Challenge runs: fetch the week's entry (retry popup on failure), judge a
    // dish's plate, and end the run with the best time.
    void loadChallenge(std::function<void()> onLoaded) { run_.load(std::move(onLoaded)); }
    bool plateMatchesOrder(const DishRecord& plate, const OrderRecord& order) const {
        return run_.plateMatchesOrder(plate, order);
    }
    void finishChallenge() { run_.finish(); }
    // The run's current order, from 1, and the dishes judged in it.
    int runPosition() const { return run_.position(); }
    int runCooks() const { return run_.cooks(); }
    bool runLoaded() const { return run_.loaded(); }
    const std::optional<ChallengeResultRecord>& challengeResult() const { return run_.result(); }

    // The layout scale of this screen.
    double scale() const { return cart_.scale(); }
    const LevelRecord& record() const { return record_; }
    const std::optional<DataError>& loadError() const { return loadError_; }
    int customersLeft() const { return left_; }
    int customersInLevel() const { return inLevel_; }
    bool paused() const { return paused_; }
    int levelEnds() const { return levelEnds_; }
    Customer* slot(int i) const { return line_.slot(i); }
    const std::deque<Customer*>& line() const { return line_.line(); }
    const std::deque<Customer*>& pool() const { return line_.pool(); }
    const std::vector<std::unique_ptr<Customer>>& customers() const { return line_.customers(); }
    Hud2& hud() { return hud_; }
    CustomerManager& clock() { return line_.clock(); }
    Group* customerLayer() const { return cart_.customerLayer(); }
    Node* cookingArea() const { return cart_.cookingArea(); }
    Group* plate() const { return cart_.plate(); }
    Node* plateHit() const { return plate_.hit(); }
    bool plateDraggable() const { return plate_.draggable(); }
    // The level's tallies, in coins.
    double levelCoins() const { return takings_.coinsC() / 100.0; }
    double payTotal() const { return takings_.payC() / 100.0; }
    double tipTotal() const { return takings_.tipC() / 100.0; }
    int platesServed() const { return takings_.served(); }
    const std::vector<std::unique_ptr<Coins>>& flights() const { return takings_.flights(); }
    // The record of the last level end.
    const ResultRecord& result() const { return end_.result(); }
    AchieveManager& achievements() { return achieve_; }
    InfoPopup& popup() { return popup_; }
    GuideAnim& guideAnim() { return guide_; }
    bool guideShadeShown() const { return tutorial_.shadeShown(); }

private:
    // PlateEvents
    void dishOnPlate() override { tutorial_.show(); }
    void plateTouched() override { tutorial_.plateTouched(); }
    bool plateDropped(Node* hit) override;
    // RunEvents
    void entryLoaded(const LevelRecord& entry) override;
    void runLoaded(bool enterKitchen) override;
    InfoPopup& scenePopup() override;

    bool onCartTouch(Node& area, const TouchEvent& e);
    void endTimers();
    void startRun(bool enterKitchen);

    Engine& engine_;
    SharedVars& vars_;
    GameData& data_;
    AudioManager& audio_;
    Random& random_;
    KitchenPort& kitchen_;
    OrderData orderData_;
    CustomerContext ctx_;
    Hud2 hud_;
    AchieveManager& achieve_;
    EventManager events_;
    InfoPopup popup_;
    GuideAnim& guide_;  // the app's one tutorial hand, shared with the kitchen

    LevelRecord record_;
    std::optional<DataError> loadError_;
    CartView cart_;
    CustomerLine line_;
    ServePlate plate_;
    LevelTakings takings_;
    CartTutorial tutorial_;
    LevelFinish end_;
    ChallengeRun run_;

    int left_ = 0, inLevel_ = 0;
    bool paused_ = false;
    bool servedFlag_ = false;
    bool perfect_ = false;
    // The level's guided cooks: whether any is left, and the next one's number.
    bool guidesLeft_ = false;
    int guidedCount_ = 1;
    int levelEnds_ = 0;
};

}  // namespace wok
