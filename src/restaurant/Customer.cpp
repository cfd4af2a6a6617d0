/*
 * Takes one customer through an order: it draws the figure, the bubble with the ordered dish and
 * the draining patience bar, and times how long the order stays open. create builds the nodes,
 * init refits them for each new order, and orderStart shows the order and starts the ticks. The
 * order closes through orderEnd, and the customer itself turns to the level when patience runs out
 * or a side dish is missing. One timer handle serves the ticks and the missing-dish steps in turn,
 * while order-end waits have handles of their own.
 */
#include "restaurant/Customer.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/KitchenPort.h"
#include "core/SharedVars.h"
#include "core/SideDishes.h"
#include "platform/loop/Engine.h"
#include "restaurant/LevelPort.h"

namespace wok {

namespace {

// Layout of one customer around its feet (the group's origin).
constexpr double kShadowW = 72, kShadowH = 32;
constexpr double kFigureW = 96, kFigureH = 144;  // until the figure's sheet tells
constexpr double kBubbleOverHead = 16;           // the bubble's tail overlaps the head
constexpr double kBubbleW = 144, kBubbleH = 80, kDishW = 128, kDishH = 64, kIconSize = 48, kIconGap = 2;
constexpr double kBarW = 12, kBarH = 96, kBarMaskW = 24, kBarMaskH = 192, kBarMaskScale = 0.5;
// The fill stops shrinking at this share, even when patience is used up.
constexpr double kMinBar = 0.01;

// Frame numbers counted up from `from`: run(4, 8) gives 4 to 11.
std::vector<int> run(int from, int count) {
    std::vector<int> f;
    for (int i = 0; i < count; ++i) f.push_back(from + i);
    return f;
}

}  // namespace

namespace Characters {

// The frame ranges follow on from each other: walk takes 4 to 11 and idle_2 takes 12 to 20. Id 8
// walks through 4 to 13, so its idle_2 moves to 14 to 22. The names are those that showFigure is
// called with.
std::vector<Sequence> sequences(int id) {
    const bool tall = id == 8;  // two more walking frames
    const double walkMs = (id == 5 || id == 7 || id == 10 || id == 11) ? 1000 : 500;
    const double impatientMs = (id == 5 || id == 11) ? 1000 : (id == 7 || id == 10) ? 2000 : 500;
    return {
        {"idle", {1}, 500, 1},
        {"angry", {2}, 500, 1},
        {"happy", {3}, 500, 1},
        {"walk", run(4, tall ? 10 : 8), walkMs, 0},
        {"idle_2", run(tall ? 14 : 12, 9), impatientMs, 0},
    };
}

// Scales the time worked out in orderStart: 20 s become 22 s at 1.1 and 18 s at 0.9.
double patienceFactor(int id) {
    if (id == 4 || id == 11) return 1.1;
    if (id == 8 || id == 10) return 0.9;
    return 1;
}

}  // namespace Characters

Customer::Customer(int number, int cardSlot, CustomerContext& ctx)
    : number_(number), cardSlot_(cardSlot), ctx_(ctx) {}

// The timer callbacks use `this`, so order-end waits that have not fired are cancelled too.
Customer::~Customer() {
    auto& timers = ctx_.engine.timers();
    timers.cancel(timer_);
    for (auto h : waits_) timers.cancel(h);
}

Image& Customer::addPicture(Node& parent, const std::string& file, double w, double h, double x, double y) {
    auto& pic = parent.insert(ctx_.engine.makeImage(file, w, h));
    pic.x = x;
    pic.y = y;
    return pic;
}

// Children are added from back to front: shadow, figure, bubble, bar. The figure has no sheet
// until init picks the character, so the default size is used for placing things here.
Group& Customer::create(Node& layer) {
    auto& g = layer.insert(std::make_unique<Group>());
    g.name = "customer_" + std::to_string(number_);
    group_ = g.ref<Group>();
    addPicture(g, "img/shadow.png", kShadowW, kShadowH).name = "shadow";
    auto& fig = g.insert(std::make_unique<Sprite>(nullptr));
    // The feet rest on the group's origin, so figures of different heights stand on the same
    // ground line.
    fig.anchorY = 1;
    fig.name = "figure";
    figure_ = fig.ref<Sprite>();
    auto& bubble = g.add<Group>();
    bubble.name = "bubble";
    bubble.visible = false;
    bubble_ = bubble.ref<Group>();
    buildBar();
    // Characters follow the arrival number, so a new level starts again from the first of char_ids.
    resetPos();
    return g;
}

// The group's scale is not counted here; CustomerLine::arrive sets a scaled start x before each
// walk in.
void Customer::resetPos() {
    Group* g = group_.get();
    if (!g) return;
    const auto& geo = ctx_.engine.geometry();
    g->x = geo.leftEdge() - width();
    g->y = geo.screenOriginY() + 0.9 * geo.visibleHeight();
}

// At least the shadow's width; a figure that is absent or has no width yet counts as 96.
double Customer::width() const {
    const Sprite* f = figure_.get();
    return std::max(kShadowW, f && f->width() > 0 ? f->width() : kFigureW);
}

double Customer::height() const {
    const Sprite* f = figure_.get();
    return f && f->height() > 0 ? f->height() : kFigureH;
}

// The order of steps matters: the bubble and bar are placed from the figure's size, so the figure
// is replaced first, and sideDish_ is set before buildBubble reads it.
void Customer::init(const OrderRecord& order, int n) {
    order_ = order;
    n_ = n;
    const auto& ids = ctx_.vars.char_ids;
    // Wraps n into 0 to 10, and adding kCount keeps the result from going negative: n = 12 gives 0
    // and n = 0 gives 10. If char_ids is too short for the index, the id is the index plus one.
    const int at = ((n - 1) % Characters::kCount + Characters::kCount) % Characters::kCount;
    charId_ = static_cast<size_t>(at) < ids.size() ? ids[at] : at + 1;
    // Ticks or missing-dish steps of the previous order must not run on into this one.
    ctx_.engine.timers().cancel(timer_);
    ready_ = false;
    if (Group* g = group_.get()) {
        const std::string sheet = "char_" + std::to_string(charId_);
        // A sheet not drawn yet leaves an empty figure.
        std::unique_ptr<Sprite> fig = ctx_.engine.assets().readText("ani/" + sheet + ".json")
                                          ? ctx_.engine.makeSprite(sheet, Characters::sequences(charId_))
                                          : std::make_unique<Sprite>(nullptr, Characters::sequences(charId_));
        fig->anchorY = 1;
        fig->name = "figure";
        int index = 1;
        // The new figure takes over the old one's index, which keeps it above the shadow and below
        // the bubble.
        if (Sprite* old = figure_.get()) {
            index = g->indexOf(*old);
            old->removeSelf();
        }
        figure_ = g->insert(std::move(fig), index).ref<Sprite>();
    }
    sideDish_.clear();
    // Only the first extra can become the side dish that orderStart looks up in the game data.
    if (!order_.add.empty() && findSideDish(order_.add[0])) sideDish_ = order_.add[0];
    showFigure("idle");
    buildBubble();
    buildBar();
}

// The scale goes back to 1 because orderEnd shrinks the bubble to 0.1. The frame has to be added
// first: missingDish removes every child after it.
void Customer::buildBubble() {
    Group* b = bubble_.get();
    if (!b) return;
    b->clear();
    b->visible = false;
    b->xScale = b->yScale = 1;
    b->x = 0;
    // For a figure 144 high this is -144 + 16 - 40 = -168, so the bubble spans -208 to -128 and
    // covers the top 16 units of the figure.
    b->y = -height() + kBubbleOverHead - kBubbleH / 2;
    addPicture(*b, "img/order/bubble.png", kBubbleW, kBubbleH).name = "bubble_frame";
    // These pictures share one size and one spot, so they stack into a single dish with the base
    // at the bottom.
    std::vector<std::string> dish{"img/order/" + order_.id + ".png"};
    if (!sideDish_.empty()) dish.push_back("img/order/" + sideDish_ + "2.png");
    if (order_.fried_egg) dish.push_back("img/order/fried_egg.png");
    if (order_.pickle) dish.push_back("img/order/pickle.png");
    if (order_.cracker) dish.push_back("img/order/cracker.png");
    for (const auto& f : dish) addPicture(*b, f, kDishW, kDishH).name = "order_picture";
    // Each entry is a stack of pictures for one spot, such as a chili under the no_use sign. An
    // extra that matches no case gets no icon.
    std::vector<std::vector<std::string>> icons;
    for (const auto& w : order_.add) {
        if (w == "no_chili") icons.push_back({"img/order/chili.png", "img/order/no_use.png"});
        else if (w == "double_egg") icons.push_back({"img/order/egg.png", "img/order/twice.png"});
        else if (w == "double_chili") icons.push_back({"img/order/chili.png", "img/order/twice.png"});
        else if (findSideDish(w)) icons.push_back({"img/order/" + w + ".png"});
    }
    const double step = kIconSize + kIconGap;
    const double y = -kBubbleH / 2;  // the icons sit on the bubble's top edge
    for (size_t i = 0; i < icons.size(); ++i) {
        // Centres the row on the bubble: two icons land at -25 and 25, three at -50, 0 and 50.
        // size() - 1 cannot wrap around, as the loop body runs only when there is an icon.
        const double x = (static_cast<double>(i) - (icons.size() - 1) / 2.0) * step;
        for (const auto& f : icons[i]) addPicture(*b, f, kIconSize, kIconSize, x, y).name = "order_icon";
    }
}

// Swaps the old bar for a full, hidden one. colour_ is reset along with the fill, because
// patienceTick decides from it whether to recolour.
void Customer::buildBar() {
    Group* g = group_.get();
    if (!g) return;
    if (Group* old = bar_.get()) old->removeSelf();
    auto& bar = g->add<Group>();
    bar.name = "bar";
    bar.visible = false;
    bar.x = width() / 2 + kBarW;  // right of the figure: the stove at the left hides nothing of it
    bar.y = -height() + kBubbleOverHead + kBarH / 2;  // under the bubble
    addPicture(bar, "img/bar_back.png", kBarW, kBarH);
    auto& holder = bar.add<Group>();
    // Half scale brings the 24 by 192 mask to the bar's own 12 by 96.
    holder.mask = Mask{.image = "img/bar_mask.png",
                       .width = kBarMaskW,
                       .height = kBarMaskH,
                       .scaleX = kBarMaskScale,
                       .scaleY = kBarMaskScale};
    auto& fill = holder.add<Rect>(kBarW, kBarH, kGreen);
    // Anchored by its bottom edge at the bar's lower end, so a smaller yScale brings the top down
    // and leaves the bottom in place.
    fill.anchorY = 1;
    fill.y = kBarH / 2;
    fill.name = "bar_fill";
    addPicture(bar, "img/bar_front.png", kBarW, kBarH);
    bar_ = bar.ref<Group>();
    fill_ = fill.ref<Rect>();
    colour_ = PatienceColour::Green;
}

void Customer::setColour(PatienceColour c) {
    colour_ = c;
    if (Rect* f = fill_.get())
        f->fill = c == PatienceColour::Green ? kGreen : c == PatienceColour::Yellow ? kYellow : kRed;
}

double Customer::barLength() const {
    const Rect* f = fill_.get();
    return f ? f->yScale : 0;
}

bool Customer::barShown() const {
    const Group* b = bar_.get();
    return b && b->visible;
}

void Customer::showFigure(const std::string& sequence) {
    if (Sprite* f = figure_.get()) {
        f->setSequence(sequence);
        f->play();
    }
}

// With `times` at 0 the timer repeats until cancelled, as the patience ticks do. fn receives the
// event's count, which is the k of patienceTick.
TimerHandle Customer::startTimer(double ms, int times, std::function<void(int)> fn) {
    auto& timers = ctx_.engine.timers();
    TimerHandle h = timers.every(
        ms, times, [fn = std::move(fn)](const TimerEvent& e) { fn(e.count); }, lifeToken());
    // A timer started while the level is paused waits for its resume.
    if (paused_) timers.pause(h);
    return h;
}

void Customer::orderStart() {
    if (Group* b = bubble_.get()) {
        b->visible = true;
        b->xScale = b->yScale = 0.1;
        ctx_.engine.tweens().to(
            *b, TweenSpec{.to = {{Prop::XScale, 1}, {Prop::YScale, 1}}, .time = kBubblePopMs, .tag = kTag});
    }
    showFigure("idle");
    ctx_.audio.playSfx("order");
    const double p = order_.patience;
    // Seconds become whole milliseconds: patience 20, patience_const 0.1 and a factor of 1.1 give
    // (20 + 2) * 1.1 * 1000 = 24200.
    total_ = std::llround((p + ctx_.vars.patience_const * p) * Characters::patienceFactor(charId_) * 1000);
    if (Group* bar = bar_.get()) bar->visible = true;
    if (Rect* f = fill_.get()) f->yScale = 1;
    ctx_.engine.timers().cancel(timer_);
    timer_ = startTimer(kTickMs, 0, [this](int k) { patienceTick(k); });
    ready_ = true;
    ctx_.kitchen.addMiniOrder(order_, cardSlot_, false);
    // With none of the side dish, the customer stops being ready for a plate, and the missing-dish
    // step takes the place of the ticks just started. The order card has been added by then.
    if (!sideDish_.empty() && ctx_.data.getIngredient(sideDish_) == 0) {
        ready_ = false;
        ctx_.engine.timers().cancel(timer_);
        timer_ = startTimer(kMissingDishMs, 1, [this](int) { missingDish(); });
    }
}

// Tick k: 100 k ms of T have gone. The shares are compared in whole numbers
// (r = 1 - 100 k / T), so a share of exactly 0.6 or 0.3 keeps its colour.
void Customer::patienceTick(int k) {
    // With total_ at 20000, tick 80 is exactly 0.6 and stays green; tick 81 turns yellow, tick 141
    // red, and tick 198 (19800 ms) loses the order. A total_ of 0 is lost on the first tick.
    const long long elapsed = static_cast<long long>(kTickMs) * k;
    const double r = total_ > 0 ? 1.0 - static_cast<double>(elapsed) / static_cast<double>(total_) : 0;
    const bool lost = 100 * elapsed >= 99 * total_;  // r <= 0.01
    if (Rect* f = fill_.get()) f->yScale = std::max(r, kMinBar);
    if (lost) {
        // Cancelled before the level is told, since a repeating timer would otherwise report the
        // loss again.
        ctx_.engine.timers().cancel(timer_);
        if (Group* bar = bar_.get()) bar->visible = false;
        ctx_.level.moveQueque(n_, slot_, position_, 0, 0, true, true);
        return;
    }
    ctx_.kitchen.updateBar(cardSlot_, r);
    if (10 * elapsed > 7 * total_) {  // r < 0.3
        if (colour_ != PatienceColour::Red) setColour(PatienceColour::Red);
        // Only the plain idle pose is swapped, so idle_2 is not started afresh on each later tick.
        if (Sprite* f = figure_.get(); f && f->sequenceName() == "idle") showFigure("idle_2");
    } else if (10 * elapsed > 4 * total_ && colour_ == PatienceColour::Green) {  // r < 0.6
        setColour(PatienceColour::Yellow);
    }
}

// Runs 1000 ms after orderStart, and the order is given up 2000 ms later. The second step is kept
// in timer_ as well, so pause, free and init can reach it.
void Customer::missingDish() {
    if (Group* b = bubble_.get()) {
        // Down to its frame, then the missing side dish crossed out.
        while (b->numChildren() > 1) b->child(b->numChildren() - 1).removeSelf();
        addPicture(*b, "img/order/" + sideDish_ + ".png", kIconSize, kIconSize).name = "order_icon";
        addPicture(*b, "img/order/no_have.png", kIconSize, kIconSize).name = "order_icon";
    }
    timer_ = startTimer(kMissingDishLostMs, 1, [this](int) {
        if (Group* bar = bar_.get()) bar->visible = false;
        ctx_.level.moveQueque(n_, slot_, position_, 0, 0, true, true);
        ctx_.level.forceNextCustomer();
    });
}

void Customer::wait() { showFigure("idle"); }

void Customer::walkAway() { showFigure("walk"); }

// Freezes the figure until the next showFigure plays it again.
void Customer::stopAnim() {
    if (Sprite* f = figure_.get()) f->pause();
}

// Clearing ready_ makes CustomerLine::readyAt pass this customer over, and stopping the ticks
// keeps patience from running out during the wait.
void Customer::orderEnd(bool angry, std::function<void()> onDone) {
    showFigure(angry ? "angry" : "happy");
    ctx_.audio.playSfx("char_" + std::to_string(charId_) + (angry ? "b" : "a"));
    ctx_.kitchen.updateBar(cardSlot_, kMinBar);
    if (Group* bar = bar_.get()) bar->visible = false;
    ready_ = false;
    ctx_.engine.timers().cancel(timer_);
    if (Group* b = bubble_.get()) {
        // The callback keeps the Ref and looks the node up again, because the bubble may be gone
        // when the tween ends.
        auto bubble = bubble_;
        ctx_.engine.tweens().to(*b, TweenSpec{.to = {{Prop::XScale, 0.1}, {Prop::YScale, 0.1}},
                                              .time = kBubbleCloseMs,
                                              .tag = kTag,
                                              .onComplete = [bubble] {
                                                  if (Group* g = bubble.get()) g->visible = false;
                                              }});
    }
    // Its own timer: a reuse of this customer before it fires starts new
    // patience ticks without cancelling it.
    auto& timers = ctx_.engine.timers();
    // Drops the handles of finished waits, so the list does not grow as the customer is reused.
    std::erase_if(waits_, [&](TimerHandle h) { return !timers.isActive(h); });
    waits_.push_back(startTimer(kEndWaitMs, 1, [onDone = std::move(onDone)](int) {
        if (onDone) onDone();
    }));
}

// The tag is shared by all customers and by the walks in CustomerLine, so their tweens halt too.
// paused_ makes startTimer hold back timers created in the meantime.
void Customer::pause() {
    paused_ = true;
    ctx_.engine.tweens().pauseTag(kTag);
    auto& timers = ctx_.engine.timers();
    timers.pause(timer_);
    for (auto h : waits_) timers.pause(h);
}

void Customer::resume() {
    paused_ = false;
    ctx_.engine.tweens().resumeTag(kTag);
    auto& timers = ctx_.engine.timers();
    timers.resume(timer_);
    for (auto h : waits_) timers.resume(h);
}

// Through the shared tag this cancels the other customers' tweens as well. Pending onDone calls
// are dropped, and the nodes stay until CustomerLine::free removes them.
void Customer::free() {
    ctx_.engine.tweens().cancelTag(kTag);
    auto& timers = ctx_.engine.timers();
    timers.cancel(timer_);
    for (auto h : waits_) timers.cancel(h);
    waits_.clear();
    ready_ = false;
}

}  // namespace wok
