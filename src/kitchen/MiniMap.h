#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelRecord.h"
#include "platform/display/Geometry.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class Engine;
class Sprite;
struct TouchEvent;

// What the hint reads off the card in view.
struct CardData {
    std::string base;
    std::optional<std::string> dish;  // a side dish id
    std::optional<std::string> add;   // "double_chili", "double_egg" or "no_chili" (or a second extra)
    bool operator==(const CardData&) const = default;
};

// The open orders as a stack of cards in the lower-left corner, one in view
// at a time; a swipe brings the next. Six holders, one per slot, are reused
// by every order that comes to their slot.
class MiniMap : public Living {
public:
    static constexpr int kSlots = 6;
    static constexpr double kCardWidth = 140;
    static constexpr double kCardHeight = 112;
    static constexpr double kSlideMs = 200;
    static constexpr double kSwipeDistance = 32;  // a swipe is released farther than this

    enum class BarColour { Green, Yellow, Red };

    explicit MiniMap(Engine& engine) : engine_(engine) {}
    MiniMap(const MiniMap&) = delete;
    MiniMap& operator=(const MiniMap&) = delete;

    // Builds the group under `parent` (origin at the lower-left corner of the
    // visible screen), the hidden counter and the six holders at rest.
    Group& create(Node& parent);
    // Builds the order's card in the slot's holder and appends it to the
    // stack; noBar hides the patience bar. Slots outside 1-6 do nothing.
    void add(const OrderRecord& order, int slot, bool noBar = false);
    // Sets the slot's patience bar; at 0.01 or less the card leaves the stack.
    void updateBar(int slot, double ratio);
    // Takes the first card of the stack away.
    void removeCard();
    // The card last brought into view, also after it left the stack; nothing
    // before any was shown and after reset.
    std::optional<CardData> getCurrData() const;
    // Empties the stack and puts every holder at rest.
    void reset();

    // The stack's slots, oldest first.
    std::vector<int> stack() const;
    int shownIndex() const { return shownIndex_; }
    // The slot of the card last brought into view, 0 when none.
    int shownSlot() const { return shown_; }
    // The counter's frame, 0 while it is hidden.
    int counter() const;
    Group* group() const { return group_.get(); }
    // The slot's holder; nullptr outside 1-6.
    Group* card(int slot) const;
    // The slot's bar colour and fill fraction; nullopt without a built card.
    std::optional<BarColour> barColour(int slot) const;
    std::optional<double> barFill(int slot) const;

    bool onCardTouch(int slot, const TouchEvent& ev);

private:
    struct Holder {
        int idx = 0;
        Ref<Group> node;
        Ref<Group> pictures;
        Ref<Group> bar;
        Ref<Rect> fill;
        bool built = false;
        BarColour colour = BarColour::Green;
        std::string base;
        std::vector<std::string> dish;
    };

    Holder* holder(int slot);
    const Holder* holder(int slot) const;
    void buildBar(Holder& h, Group& pictures, bool visible);
    void buildIcons(Holder& h, Group& pictures, const OrderRecord& order);
    void showFirstCard();
    void showCard(Holder& h);
    void showNextCard(Holder& h);
    void dropCard(Holder& h);
    void toRest(Holder& h);

    Engine& engine_;
    Ref<Group> group_;
    Ref<Sprite> counter_;
    std::array<Holder, kSlots> holders_;
    std::vector<int> stack_;
    int shownIndex_ = 1;
    int shown_ = 0;
    int pressedSlot_ = 0;
    Point press_;
};

}  // namespace wok
