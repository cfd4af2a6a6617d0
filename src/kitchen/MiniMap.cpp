/*
 * Keeps the open orders as picture cards and slides one at a time into view from below the screen.
 * Six holders are built once; an order refills its slot's holder, and stack_ lists the slots in
 * use, oldest first. Adding, dropping or removing a card ends in showFirstCard, which brings the
 * oldest card back, while a swipe steps through the stack by way of shownIndex_. Slides run as
 * tweens, so code that changes the stack has to reckon with a slide still under way.
 */
#include "kitchen/MiniMap.h"

#include <algorithm>
#include <memory>

#include "platform/loop/Engine.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok {

namespace {

constexpr double kRestY = MiniMap::kCardHeight;  // the card's bottom this far below the screen's
constexpr double kBaseW = 128, kBaseH = 64;
constexpr double kIconSize = 48;
constexpr double kIconStep = 56;      // modifier icons
constexpr double kSideIconStep = 72;  // side-dish icons
// Icons are lifted by 0.6 * 112 = 67.2 above the card's bottom edge; y grows downwards here, so
// the row later takes the negative value.
constexpr double kIconLift = 0.6 * MiniMap::kCardHeight;
constexpr double kBarW = 12, kBarH = 96;
constexpr double kCounterInset = 5;
constexpr const char* kShowTag = "anim_show";
constexpr const char* kHideTag = "anim_hide";

constexpr Color kGreen{0.4f, 0.8f, 0.4f, 1};
constexpr Color kYellow{1, 0.8f, 0, 1};
constexpr Color kRed{1, 0.2f, 0, 1};

// A picture whose lower-left corner lies at (x, y).
Node& lay(const Engine& engine, Node& parent, const std::string& file, double w, double h, double x = 0,
          double y = 0) {
    auto& img = parent.insert(engine.makeImage(file, w, h));
    img.anchorX = 0;
    img.anchorY = 1;
    img.x = x;
    img.y = y;
    return img;
}

// Modifiers change the dish itself: they get an icon but no side-dish picture on the card, and a
// lone one is reported by getCurrData as add, not dish.
bool isModifier(const std::string& extra) {
    return extra == "double_chili" || extra == "double_egg" || extra == "no_chili";
}

}  // namespace

Group& MiniMap::create(Node& parent) {
    auto& g = parent.add<Group>();
    g.name = "minimap";
    const ScreenGeometry& geo = engine_.geometry();
    g.x = geo.leftEdge();
    g.y = geo.screenOriginY() + geo.visibleHeight();
    group_ = g.ref<Group>();

    // The cards' touch handlers have no owner: the cards may outlive the map.
    auto life = lifeToken();
    // Slots count from 1 while the array counts from 0, so slot n lives in holders_[n - 1].
    for (int i = 0; i < kSlots; ++i) {
        Holder& h = holders_[i];
        h = Holder{.idx = i + 1};
        auto& card = g.add<Group>();
        card.name = "card_" + std::to_string(h.idx);
        // The touch area: the bubble's extent, whatever the card shows.
        auto& area = card.add<Rect>(kCardWidth, kCardHeight);
        area.anchorX = 0;
        area.anchorY = 1;
        area.visible = false;
        // The rectangle is not drawn, yet still has to receive touches, hence the explicit flag.
        area.hitTestable = true;
        h.pictures = card.add<Group>().ref<Group>();
        const int slot = h.idx;
        // The token is tested before any member is reached, so a card that outlives the map
        // answers false without using the dead pointer. The slot number is captured by value for
        // the same reason of lifetime: it doesn't depend on the holder.
        card.onTouch = [this, life, slot](Node&, const TouchEvent& ev) {
            return !life.expired() && onCardTouch(slot, ev);
        };
        h.node = card.ref<Group>();
        // Needs h.node, so it comes after the reference is stored; without it the card would start
        // in view.
        toRest(h);
    }

    std::vector<int> frames;
    for (int f = 1; f <= 10; ++f) frames.push_back(f);
    std::vector<Sequence> seqs{{.name = "anim", .frames = frames, .time = 500, .loopCount = 1}};
    // A missing sheet draws nothing; the count is still kept.
    auto counter = engine_.makeSprite("num", seqs);
    counter->name = "minimap.counter";
    counter->setSequence("anim");
    counter->anchorX = 0;
    counter->anchorY = 1;
    counter->x = kCounterInset;
    counter->y = -kCounterInset;
    counter->visible = false;
    counter_ = g.insert(std::move(counter)).ref<Sprite>();
    return g;
}

// Gives nullptr for a slot outside 1-6 and also while the slot has no live node, as before create.
// Callers rely on this one check for both cases.
MiniMap::Holder* MiniMap::holder(int slot) {
    if (slot < 1 || slot > kSlots || !holders_[slot - 1].node) return nullptr;
    return &holders_[slot - 1];
}

const MiniMap::Holder* MiniMap::holder(int slot) const { return const_cast<MiniMap*>(this)->holder(slot); }

Group* MiniMap::card(int slot) const {
    const Holder* h = holder(slot);
    return h ? h->node.get() : nullptr;
}

void MiniMap::toRest(Holder& h) {
    if (Group* n = h.node.get()) {
        // A card at rest stays there: a slide still running would bring it
        // into view without its order.
        engine_.tweens().cancelOwner(*n);
        n->x = 0;
        n->y = kRestY;
    }
}

// The holder's node and its touch area stay; just the pictures are replaced, which is why they sit
// in a group of their own. The new card comes into view at once only if the stack was empty,
// otherwise the oldest card is shown and this one waits behind it.
void MiniMap::add(const OrderRecord& order, int slot, bool noBar) {
    Holder* h = holder(slot);
    if (!h) return;
    Group* pictures = h->pictures.get();
    if (!pictures) return;
    pictures->clear();

    lay(engine_, *pictures, "img/order/bubble2.png", kCardWidth, kCardHeight).alpha = 0.5;
    lay(engine_, *pictures, "img/order/" + order.id + ".png", kBaseW, kBaseH);
    buildBar(*h, *pictures, !noBar);
    for (const auto& extra : order.add)
        if (!extra.empty() && !isModifier(extra))
            lay(engine_, *pictures, "img/order/" + extra + "2.png", kBaseW, kBaseH);
    if (order.fried_egg) lay(engine_, *pictures, "img/order/fried_egg.png", kBaseW, kBaseH);
    if (order.pickle) lay(engine_, *pictures, "img/order/pickle.png", kBaseW, kBaseH);
    if (order.cracker) lay(engine_, *pictures, "img/order/cracker.png", kBaseW, kBaseH);
    buildIcons(*h, *pictures, order);

    h->built = true;
    h->base = order.id;
    h->dish = order.add;
    stack_.push_back(h->idx);
    showFirstCard();
}

void MiniMap::buildBar(Holder& h, Group& pictures, bool visible) {
    auto& bar = pictures.add<Group>();
    bar.name = "bar";
    bar.x = kCardWidth + kBarW / 2;
    bar.y = -kBarH / 2;
    // Turned over, so the fill shrinks from the top.
    bar.rotation = 180;
    bar.visible = visible;
    auto& clip = bar.add<Group>();
    // The mask is 24 by 192 at half scale, which gives the bar's own 12 by 96.
    clip.mask = Mask{.image = "img/bar_mask.png", .width = 24, .height = 192, .scaleX = 0.5, .scaleY = 0.5};
    clip.insert(engine_.makeImage("img/bar_back.png", kBarW, kBarH));
    auto& fill = clip.add<Rect>(kBarW, kBarH, kGreen);
    fill.name = "bar.fill";
    // Anchored at one end, so a change of yScale moves just the other end; with the bar turned
    // over, the fixed end is the lower one.
    fill.anchorY = 0;
    fill.y = -kBarH / 2;
    bar.insert(engine_.makeImage("img/bar_front.png", kBarW, kBarH));
    h.bar = bar.ref<Group>();
    h.fill = fill.ref<Rect>();
    // The colour belongs to the order, so a reused slot starts green again whatever its last order
    // ended on.
    h.colour = BarColour::Green;
}

void MiniMap::buildIcons(Holder&, Group& pictures, const OrderRecord& order) {
    auto& row = pictures.add<Group>();
    row.name = "icons";
    double right = 0;
    for (size_t i = 0; i < order.add.size(); ++i) {
        const std::string& extra = order.add[i];
        if (extra.empty()) continue;
        if (isModifier(extra)) {
            // Placed by the index in the order's list, so a blank entry still takes up its step.
            // Two modifiers lie at 0 and 56, making right = 104 and the row's x = (140 - 104) / 2
            // = 18.
            const double x = kIconStep * double(i);
            const bool chili = extra != "double_egg";
            lay(engine_, row, chili ? "img/order/chili.png" : "img/order/egg.png", kIconSize, kIconSize, x);
            // Laid at the same x after the first picture, as a mark over it.
            lay(engine_, row, extra == "no_chili" ? "img/order/no_use.png" : "img/order/twice.png", kIconSize,
                kIconSize, x);
            right = std::max(right, x + kIconSize);
        } else {
            const double x = kSideIconStep * double(i);
            lay(engine_, row, "img/order/" + extra + ".png", kIconSize, kIconSize, x);
            right = std::max(right, x + kIconSize);
        }
    }
    row.x = (kCardWidth - right) / 2;
    row.y = -kIconLift;
}

// Puts the other cards to rest before raising the oldest, so two are not left in view. With stack
// {2, 4, 6}, slots 4 and 6 go down, slot 2 rises and the counter shows frame 3.
void MiniMap::showFirstCard() {
    for (size_t i = 1; i < stack_.size(); ++i)
        if (Holder* h = holder(stack_[i])) toRest(*h);
    shownIndex_ = 1;
    if (!stack_.empty())
        if (Holder* first = holder(stack_.front())) showCard(*first);
    if (Sprite* c = counter_.get()) {
        c->visible = !stack_.empty();
        if (!stack_.empty()) c->setFrame(int(std::min<size_t>(stack_.size(), kSlots)));
    }
}

void MiniMap::showCard(Holder& h) {
    shown_ = h.idx;
    engine_.tweens().cancelTag(kShowTag);
    if (Group* n = h.node.get()) {
        // Straight up from its resting x, also when a removal stopped its slide-out halfway.
        n->x = 0;
        engine_.tweens().to(*n, TweenSpec{.to = {{Prop::Y, 0.0}}, .time = kSlideMs, .tag = kShowTag});
    }
}

// shownIndex_ is a position in the stack counted from 1 and wraps at the end: with stack {3, 5}, a
// swipe on slot 3 moves it to 2 and brings slot 5, and the next swipe returns it to 1.
void MiniMap::showNextCard(Holder& h) {
    ++shownIndex_;
    if (shownIndex_ > int(stack_.size())) shownIndex_ = 1;
    Group* n = h.node.get();
    if (!n) return;
    const int slot = h.idx;
    engine_.tweens().to(*n, TweenSpec{.to = {{Prop::X, n->x - kCardWidth}},
                                      .time = kSlideMs,
                                      .tag = kHideTag,
                                      .onComplete =
                                          [this, slot] {
                                              if (Holder* done = holder(slot)) toRest(*done);
                                              // The index is read when the slide ends and checked
                                              // again, because the stack may have shrunk
                                              // meanwhile.
                                              if (shownIndex_ >= 1 && shownIndex_ <= int(stack_.size()))
                                                  if (Holder* next = holder(stack_[shownIndex_ - 1]))
                                                      showCard(*next);
                                          },
                                      .owner = lifeToken()});
}

bool MiniMap::onCardTouch(int slot, const TouchEvent& ev) {
    // A lone card has nothing to swipe to, but the touch is still consumed.
    if (stack_.size() <= 1) return true;
    switch (ev.phase) {
        case TouchPhase::Began:
            pressedSlot_ = slot;
            press_ = {ev.x, ev.y};
            return true;
        case TouchPhase::Moved: return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: break;
    }
    const bool same = pressedSlot_ == slot;
    pressedSlot_ = 0;
    const double dx = ev.x - press_.x, dy = ev.y - press_.y;
    // Compares squares to avoid a root, and direction doesn't matter: a move of 30 across and 12
    // down gives 1044, over 32 * 32 = 1024, and counts.
    if (same && dx * dx + dy * dy > kSwipeDistance * kSwipeDistance)
        if (Holder* h = holder(slot)) showNextCard(*h);
    return true;
}

void MiniMap::updateBar(int slot, double ratio) {
    Holder* h = holder(slot);
    if (!h || !h->built) return;
    if (Rect* fill = h->fill.get()) fill->yScale = ratio;
    if (ratio <= 0.01) {
        dropCard(*h);
        return;
    }
    // Colours go one way, green to yellow to red. A ratio that climbs from 0.25 back to 0.5
    // lengthens the fill but leaves it red until the slot gets a new order.
    if (ratio < 0.3) h->colour = BarColour::Red;
    else if (ratio < 0.6 && h->colour == BarColour::Green) h->colour = BarColour::Yellow;
    if (Rect* fill = h->fill.get())
        fill->fill = h->colour == BarColour::Red ? kRed : h->colour == BarColour::Yellow ? kYellow : kGreen;
}

void MiniMap::dropCard(Holder& h) {
    // The slide-out's completion would itself bring up a card from stack_, so it is called off
    // before the stack changes.
    engine_.tweens().cancelTag(kHideTag);
    toRest(h);
    // A card already out of the stack takes no other card with it.
    std::erase(stack_, h.idx);
    showFirstCard();
}

void MiniMap::removeCard() {
    if (stack_.empty()) return;
    engine_.tweens().cancelTag(kHideTag);
    if (Holder* h = holder(stack_.front())) toRest(*h);
    stack_.erase(stack_.begin());
    showFirstCard();
}

// Works from the order's list of extras with blanks skipped. Two or more are split by position,
// the first as dish and the second as add; a single one is sorted by kind, so {"", "no_chili"}
// yields just add.
std::optional<CardData> MiniMap::getCurrData() const {
    const Holder* h = holder(shown_);
    if (!h) return std::nullopt;
    std::vector<std::string> extras;
    for (const auto& e : h->dish)
        if (!e.empty()) extras.push_back(e);
    CardData d{.base = h->base};
    if (extras.size() >= 2) {
        d.dish = extras[0];
        d.add = extras[1];
    } else if (extras.size() == 1) {
        if (isModifier(extras[0])) d.add = extras[0];
        else d.dish = extras[0];
    }
    return d;
}

// The holders keep their pictures and order data; clearing shown_ is what makes getCurrData return
// nothing.
void MiniMap::reset() {
    stack_.clear();
    shownIndex_ = 1;
    shown_ = 0;
    pressedSlot_ = 0;
    if (Sprite* c = counter_.get()) c->visible = false;
    for (auto& h : holders_) toRest(h);
}

std::vector<int> MiniMap::stack() const { return stack_; }

int MiniMap::counter() const {
    const Sprite* c = counter_.get();
    // A hidden sprite still has a frame, so visibility decides whether the stack counts as empty.
    return c && c->visible ? c->frame() : 0;
}

std::optional<MiniMap::BarColour> MiniMap::barColour(int slot) const {
    const Holder* h = holder(slot);
    if (!h || !h->built) return std::nullopt;
    return h->colour;
}

std::optional<double> MiniMap::barFill(int slot) const {
    const Holder* h = holder(slot);
    const Rect* fill = h && h->built ? h->fill.get() : nullptr;
    if (!fill) return std::nullopt;
    return fill->yScale;
}

}  // namespace wok
