#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LevelRecord.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/sprite/SpriteSheet.h"
#include "platform/timer/Timers.h"

namespace wok {

class AudioManager;
class Engine;
class GameData;
class KitchenPort;
class LevelPort;
struct SharedVars;

// What the six customers of a level share.
struct CustomerContext {
    Engine& engine;
    SharedVars& vars;      // char_ids, patience_const
    const GameData& data;  // the side dishes owned
    AudioManager& audio;
    KitchenPort& kitchen;  // the order cards
    LevelPort& level;      // ends orders without a plate
};

// One character's figure: its sequences and how patient it is.
namespace Characters {
inline constexpr int kCount = 11;
std::vector<Sequence> sequences(int id);
double patienceFactor(int id);
}  // namespace Characters

// The colour of the patience bar's fill.
enum class PatienceColour { Green, Yellow, Red };

// One customer at the cart: figure, order bubble, patience bar and timers.
// The level makes six and reuses them for all of its customers.
class Customer : public Living {
public:
    static constexpr double kTickMs = 100;      // patience bar update
    static constexpr double kEndWaitMs = 2000;  // after an order ends
    static constexpr double kMissingDishMs = 1000, kMissingDishLostMs = 2000;
    static constexpr double kBubblePopMs = 500, kBubbleCloseMs = 100;
    static constexpr const char* kTag = "anim";
    static constexpr Color kGreen{0.4f, 0.8f, 0.4f, 1}, kYellow{1, 0.8f, 0, 1}, kRed{1, 0.2f, 0, 1};

    // number: 1-6, also the slot of its kitchen order card.
    Customer(int number, int cardSlot, CustomerContext& ctx);
    ~Customer() override;
    Customer(const Customer&) = delete;
    Customer& operator=(const Customer&) = delete;

    // Builds the shadow, a placeholder figure and the hidden bubble in
    // `layer`, just off the left edge with the feet at 0.9 of the screen.
    Group& create(Node& layer);
    // The n-th order of the level: its character, figure, bubble and a full,
    // hidden, green bar.
    void init(const OrderRecord& order, int n);
    // Shows the order and starts the patience ticks.
    void orderStart();
    void wait();
    void walkAway();
    void stopAnim();
    // Angry or happy face; onDone runs 2000 ms later on the customer's own
    // wait timer, which pauses and is freed with the customer.
    void orderEnd(bool angry, std::function<void()> onDone);
    void pause();
    void resume();
    void free();

    int getICustom() const { return n_; }
    int getPos() const { return position_; }
    const OrderRecord& getOrderData() const { return order_; }
    int getIdx() const { return number_; }
    // Puts the customer off the left edge again; no caller uses it.
    void resetPos();

    // Where the level put it: its standing position and counter slot.
    void setPos(int position) { position_ = position; }
    void setSlot(int slot) { slot_ = slot; }
    int getSlot() const { return slot_; }

    bool ready() const { return ready_; }
    int character() const { return charId_; }
    // Whole milliseconds of patience of the open order.
    long long patienceTotal() const { return total_; }
    PatienceColour colour() const { return colour_; }
    double barLength() const;
    bool barShown() const;
    Group* group() const { return group_.get(); }
    Sprite* figure() const { return figure_.get(); }
    Group* bubble() const { return bubble_.get(); }
    double width() const;
    double height() const;

private:
    void buildBubble();
    void buildBar();
    void showFigure(const std::string& sequence);
    void patienceTick(int k);
    void missingDish();
    void setColour(PatienceColour c);
    TimerHandle startTimer(double ms, int times, std::function<void(int)> fn);
    Image& addPicture(Node& parent, const std::string& file, double w, double h, double x = 0, double y = 0);

    int number_;
    int cardSlot_;
    CustomerContext& ctx_;
    OrderRecord order_;
    int n_ = 0;
    int charId_ = 0;
    int position_ = 0;
    int slot_ = 0;
    bool ready_ = false;
    bool paused_ = false;
    long long total_ = 0;
    std::string sideDish_;
    PatienceColour colour_ = PatienceColour::Green;
    Ref<Group> group_;
    Ref<Sprite> figure_;
    Ref<Group> bubble_;
    Ref<Group> bar_;
    Ref<Rect> fill_;
    TimerHandle timer_;               // patience ticks, then the missing-dish steps
    std::vector<TimerHandle> waits_;  // order-end waits still to run
};

}  // namespace wok
