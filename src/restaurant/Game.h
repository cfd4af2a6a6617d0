#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BackendClient.h"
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
#include "restaurant/Coins.h"
#include "restaurant/Customer.h"
#include "restaurant/CustomerManager.h"
#include "restaurant/EventManager.h"
#include "restaurant/Hud2.h"
#include "restaurant/LevelPort.h"
#include "restaurant/OrderData.h"

namespace wok {

class AudioManager;
class Engine;
class GameData;
class KitchenPort;
class Random;
class ShopData;
struct SharedVars;

// What a challenge run asks of the network and the app: the week's entry,
// the player's own row of a leaderboard, and the busy layer. Unset links
// fail (the first two) or do nothing (the busy layer).
struct ChallengeLinks {
    std::function<void(std::function<void(const LevelRecord&)> onLoaded, std::function<void()> onFailure)>
        loadEntry;
    std::function<void(const std::string& statistic,
                       std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                       std::function<void()> onFailure)>
        userBoard;
    std::function<void(bool on)> showProcess;
    // Opens a popup kind where it shows over the kitchen too (the app's panel);
    // unset, the scene's own popup is used.
    std::function<void(std::function<void(InfoPopup&)> kind)> popup;
};

// The restaurant scene: the cart, its customers at the counter and in the
// waiting line, and the top bar. Built once; every level starts with `init`.
class Game : public Scene, public LevelScene, public LevelPort {
public:
    static constexpr int kCustomers = 6;
    static constexpr int kSlots = 3;
    static constexpr double kWalkInDelayMs = 1000;
    static constexpr double kWalkMs = 2000;  // to cross the visible screen's right-edge x
    static constexpr double kGuideDelayMs = 1000;
    static constexpr double kHeadShare = 0.8;  // where the coins start, of the height above the feet
    static constexpr double kPlateBackMs = 2000, kPlateSlideMs = 200, kPlateGlideMs = 200;
    static constexpr double kPlateHitRadius = 10;
    static constexpr double kResultDelayMs = 1000;
    static constexpr double kResultFadeMs = 400;
    static constexpr const char* kResultOverlay = "LevelResult";
    static constexpr double kGuideShade = 0.7;
    static constexpr double kDemoStrokeMs = 1000;
    static constexpr const char* kTag = "anim";
    static constexpr const char* kKitchenScene = "Cooking";
    static constexpr const char* kChallengeOverlay = "ChallengeResult";
    static constexpr const char* kChallengeBoard = "Fastest Cook";
    static constexpr const char* kMapScene = "StageSelection";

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
    void setBg(int stage) override;
    void showResult(bool show) override;
    const ResultRecord* levelResult() const override { return &result_; }
    void updateAchievement(bool show) override;
    // RestaurantPort
    void newCook() override;
    void serving(bool ready) override;
    void servingView() override;
    void resetServe() override;
    void pause() override;
    void resume() override;
    void updateChallenge() override;
    void resetChallenge() override;
    // LevelPort
    void moveQueque(int n, int slot, int position, double pay, double tip, bool lost, bool walkOff) override;
    void forceNextCustomer() override;

    // The arrival clock's callback: the n-th customer is sent to position p at x.
    void onCustomerArrive(double x, int position, int n);
    // Pays a served customer; afterCoins runs once the coins have flown.
    void customerServed(double x, double y, double pay, double tip, std::function<void()> afterCoins);
    // The guided dish's upgrade bonus on the pay.
    double applyDishBonus(double pay) const;
    // Ends the level when no customer is left.
    void checkLevelEnd();
    // Tutorial steps 1 and 5.
    void showGuide();
    // A level opens without a goal card: onDone runs at once.
    void showGoal(std::function<void()> onDone);
    // Frees the top bar.
    void resetHud();
    // Nothing to reset: the level asks for no confirmation.
    void resetConfirm() {}
    // The cart tap's release: into the kitchen.
    void enterKitchen();

    // Challenge runs: fetch the week's entry (retry popup on failure), judge a
    // dish's plate, and end the run with the best time.
    void loadChallenge(std::function<void()> onLoaded);
    bool plateMatchesOrder(const DishRecord& plate, const OrderRecord& order) const;
    void finishChallenge();
    // The run's current order, from 1, and the dishes judged in it.
    int runPosition() const { return runPos_; }
    int runCooks() const { return runCooks_; }
    bool runLoaded() const { return runLoaded_; }
    const std::optional<ChallengeResultRecord>& challengeResult() const { return challengeResult_; }

    // The layout scale of this screen.
    double scale() const { return s_; }
    const LevelRecord& record() const { return record_; }
    const std::optional<DataError>& loadError() const { return loadError_; }
    int customersLeft() const { return left_; }
    int customersInLevel() const { return inLevel_; }
    bool paused() const { return paused_; }
    int levelEnds() const { return levelEnds_; }
    Customer* slot(int i) const { return i >= 1 && i <= kSlots ? slots_[i - 1] : nullptr; }
    const std::deque<Customer*>& line() const { return line_; }
    const std::deque<Customer*>& pool() const { return pool_; }
    const std::vector<std::unique_ptr<Customer>>& customers() const { return customers_; }
    Hud2& hud() { return hud_; }
    CustomerManager& clock() { return clock_; }
    Group* customerLayer() const { return customerLayer_.get(); }
    Node* cookingArea() const { return cookingArea_.get(); }
    Group* plate() const { return plate_.get(); }
    Node* plateHit() const { return plateHit_.get(); }
    bool plateDraggable() const { return draggable_; }
    // The level's tallies, in coins.
    double levelCoins() const { return levelCoinsC_ / 100.0; }
    double payTotal() const { return payTotalC_ / 100.0; }
    double tipTotal() const { return tipTotalC_ / 100.0; }
    int platesServed() const { return platesServed_; }
    const std::vector<std::unique_ptr<Coins>>& flights() const { return flights_; }
    // The record of the last level end.
    const ResultRecord& result() const { return result_; }
    AchieveManager& achievements() { return achieve_; }
    InfoPopup& popup() { return popup_; }
    GuideAnim& guideAnim() { return guide_; }
    bool guideShadeShown() const { return guideShade_.get() != nullptr; }

private:
    void buildLayout();
    void freeCustomers();
    double rightEdge() const;
    double walkMs(double from, double to) const;
    void walkTo(Customer& c, double x, double delay, std::function<void()> onArrive);
    void reachedStand(Customer& c, int position);
    void toCounter(Customer& c, int slot, int position);
    void walkOff(Customer& c);
    void departed(Customer& c);
    int freeSlot() const;
    bool onCartTouch(Node& area, const TouchEvent& e);
    bool onPlateTouch(const TouchEvent& e);
    void endTimers();
    void removeGuideShade();
    void alert(std::function<void(InfoPopup&)> kind);
    void busy(bool on);
    void startRun(bool enterKitchen);
    void challengeDish();

    Engine& engine_;
    SharedVars& vars_;
    GameData& data_;
    const ShopData& shop_;
    AudioManager& audio_;
    Random& random_;
    KitchenPort& kitchen_;
    OrderData orderData_;
    CustomerManager clock_;
    CustomerContext ctx_;
    Hud2 hud_;
    AchieveManager& achieve_;
    EventManager events_;
    InfoPopup popup_;
    GuideAnim& guide_;  // the app's one tutorial hand, shared with the kitchen
    Ref<Rect> guideShade_;

    double s_ = 1;
    Ref<Group> bgLayer_, customerLayer_, cartLayer_, plate_, stoveLayer_, hudLayer_, popupLayer_;
    Ref<Node> cookingArea_, plateHit_;
    Ref<Image> platePicture_;
    std::string plateBase_;
    bool draggable_ = false;
    Point plateGrab_;
    Point plateHome_, plateStart_;
    std::vector<std::unique_ptr<Coins>> flights_;
    TimerHandle plateBack_, guideDelay_, resultDelay_;
    ResultRecord result_;
    Ref<Rect> resultShade_;
    int bgStage_ = 0;

    LevelRecord record_;
    std::optional<DataError> loadError_;
    int left_ = 0, inLevel_ = 0;
    // Hundredths of a coin, as the settlement takes them.
    long long levelCoinsC_ = 0, payTotalC_ = 0, tipTotalC_ = 0;
    int platesServed_ = 0;
    bool paused_ = false;
    bool servedFlag_ = false;
    bool perfect_ = false;
    bool guidesLeft_ = false;
    int guidedCount_ = 1;
    bool demoShown_ = false;
    int levelEnds_ = 0;

    ChallengeLinks links_;
    int runPos_ = 1, runCooks_ = 0;
    bool runLoaded_ = false;
    std::optional<int64_t> runTime_;
    std::optional<ChallengeResultRecord> challengeResult_;

    std::vector<std::unique_ptr<Customer>> customers_;
    std::deque<Customer*> pool_;
    std::array<Customer*, kSlots> slots_{};
    std::deque<Customer*> line_;
};

}  // namespace wok
