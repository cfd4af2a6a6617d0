/*
 * Shows one tutorial hint at a time: an animated hand with a text bubble, or a hand that strokes
 * from one point to another leaving dots. Each guide method goes through begin, which clears the
 * previous hint and raises vars_.guide_active, then places its nodes in a fresh group. The stroke
 * repeats by start and returnHand calling each other through tween completions, until free ends it
 * or its nodes are gone.
 */
#include "core/GuideAnim.h"

#include <memory>

#include "core/SharedVars.h"
#include "platform/loop/Engine.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok {

namespace {

constexpr const char* kTag = "guide";
constexpr double kBubbleW = 192, kBubbleH = 112;
// Half the text's distance along x only; the vertical centre comes from kBubbleH.
constexpr double kDotSize = 8;
// The text's centre from the bubble's anchor corner, towards its spread.
constexpr double kTextFromCorner = 20 + 86;

std::vector<Sequence> handSequences() {
    return {{.name = "anim", .frames = {1, 2}, .time = 1000, .loopCount = 0}};
}

}  // namespace

// Ends only the dot timer; removing the group and lowering vars_.guide_active is the work of free.
GuideAnim::~GuideAnim() { engine_.timers().cancel(dotTimer_); }

Group& GuideAnim::begin(Node& parent) {
    // Has to come before the new group is stored, or free would remove that one instead of the
    // old.
    free();
    auto& g = parent.add<Group>();
    g.name = "guide_anim";
    group_ = g.ref<Group>();
    onShow_ = true;
    vars_.guide_active = true;
    return g;
}

Sprite& GuideAnim::addHand(Group& g) {
    // A missing sheet draws nothing; the hand still moves.
    auto sprite = engine_.makeSprite("hand", handSequences());
    sprite->name = "guide_anim.hand";
    sprite->setSequence("anim");
    Sprite& hand = g.insert(std::move(sprite));
    hand_ = hand.ref<Sprite>();
    return hand;
}

// Puts the bubble's bottom left corner at (x, y); a scale of -1 flips it to spread left or down
// instead. The label is a separate unscaled node, so its text stays readable in a flipped bubble.
// Scales 1, 1 centre it at (x + 106, y - 56); scales -1, -1 at (x - 106, y + 56).
void GuideAnim::addBubble(Group& g, double x, double y, double xScale, double yScale, const std::string& text,
                          double boxWidth) {
    auto& bubble = g.insert(engine_.makeImage("img/guide_bubble.png", kBubbleW, kBubbleH));
    bubble.name = "guide_anim.bubble";
    bubble.anchorX = 0;
    bubble.anchorY = 1;
    bubble.x = x;
    bubble.y = y;
    bubble.xScale = xScale;
    bubble.yScale = yScale;
    auto& label =
        g.insert(engine_.makeText(text, TextStyle{.font = "SRF2.ttf", .size = 16, .boxWidth = boxWidth}));
    label.name = "guide_anim.text";
    label.setFillColor({0, 0, 0, 1});
    label.x = x + xScale * kTextFromCorner;
    label.y = y - yScale * kBubbleH / 2;
}

Group& GuideAnim::guide1(Node& parent, double x, double y, double w, double h) {
    Group& g = begin(parent);
    Sprite& hand = addHand(g);
    hand.anchorX = 0;
    hand.anchorY = 1;
    hand.x = x;
    hand.y = y;
    hand.play();
    // With (x, y) as the target's centre, this is its top right corner, and the bubble spreads
    // away from it.
    addBubble(g, x + w / 2, y - h / 2, 1, 1, "TAP HERE\nTO START COOKING", 120);
    return g;
}

Group& GuideAnim::guide2(Node& parent, double x1, double y1, double x2, double y2, double time) {
    Group& g = begin(parent);
    // The dots get their own group so that returnHand can clear them all without touching the
    // hand.
    auto& dots = g.add<Group>();
    dots.name = "guide_anim.dots";
    dots_ = dots.ref<Group>();
    Sprite& hand = addHand(g);
    hand.anchorX = 0.5;
    hand.anchorY = 0.5;
    // This hand is not played; it holds one frame while the tweens move it.
    hand.setFrame(1);
    hand.x = x1;
    hand.y = y1;
    // Set after begin, whose free zeroes both points, and before start, which reads them on every
    // round.
    from_ = {x1, y1};
    to_ = {x2, y2};
    strokeMs_ = time;
    start();
    return g;
}

Group& GuideAnim::guide3(Node& parent, double x, double y, double w, double h) {
    Group& g = begin(parent);
    Sprite& hand = addHand(g);
    hand.anchorX = 0.5;
    hand.anchorY = 0;
    hand.rotation = 90;
    hand.x = x - w / 2;
    hand.y = y;
    hand.play();
    // Mirrored to spread left: with x = 200 and w = 100 the corner is at 150 and the text is
    // centred at 44.
    addBubble(g, x - w / 2, y - 0.7 * h, -1, 1, "TAP HERE\nTO SERVE CUSTOMER", 140);
    return g;
}

Group& GuideAnim::guide4(Node& parent, double x, double y, double w, double h) {
    Group& g = begin(parent);
    Sprite& hand = addHand(g);
    hand.anchorX = 0.5;
    hand.anchorY = 0;
    hand.rotation = 90;
    hand.x = x - 0.3 * w;
    hand.y = y + 0.2 * h;
    hand.play();
    // Needs the hand to exist already, as its width pushes the bubble further left; both scales
    // are -1, so it spreads left and down.
    addBubble(g, x - (w + hand.width()), y, -1, -1, "TAP THIS BUTTON \nTO HINT COOKING STEP", 180);
    return g;
}

void GuideAnim::start() {
    Sprite* hand = hand_.get();
    if (!hand || !dots_) return;
    // Cancelling first keeps a single dot timer running however start is reached.
    engine_.timers().cancel(dotTimer_);
    dotTimer_ = engine_.timers().every(
        kDotPeriodMs, 0, [this](const TimerEvent&) { dropDot(); }, lifeToken());
    engine_.tweens().to(*hand, TweenSpec{.to = {{Prop::X, to_.x}, {Prop::Y, to_.y}},
                                         .time = strokeMs_,
                                         .tag = kTag,
                                         .onComplete = [this] { returnHand(); },
                                         .owner = lifeToken()});
}

void GuideAnim::dropDot() {
    Sprite* hand = hand_.get();
    Group* dots = dots_.get();
    if (!hand || !dots) return;
    auto& dot = dots->insert(engine_.makeImage("img/dot.png", kDotSize, kDotSize));
    // Hand and dots group share the parent g, and the dots group is not moved, so the hand's
    // coordinates hold inside it.
    dot.x = hand->x;
    dot.y = hand->y - kDotLift;
}

void GuideAnim::returnHand() {
    // Stopped before the way back, so dots mark only the forward stroke. They stay visible through
    // the wait and the return, and are cleared just before the next stroke.
    engine_.timers().cancel(dotTimer_);
    dotTimer_ = {};
    Sprite* hand = hand_.get();
    if (!hand) return;
    engine_.tweens().to(*hand, TweenSpec{.to = {{Prop::X, from_.x}, {Prop::Y, from_.y}},
                                         .time = kReturnMs,
                                         .delay = kReturnWaitMs,
                                         .tag = kTag,
                                         .onComplete =
                                             [this] {
                                                 if (Group* dots = dots_.get()) dots->clear();
                                                 start();
                                             },
                                         .owner = lifeToken()});
}

void GuideAnim::free() {
    // A repeated call does nothing, and an object showing no guide leaves the shared flag as it
    // is.
    if (!onShow_) return;
    onShow_ = false;
    vars_.guide_active = false;
    engine_.tweens().cancelTag(kTag);
    engine_.timers().cancel(dotTimer_);
    dotTimer_ = {};
    // The group may have gone or been detached along with its screen; then only the handles are
    // reset.
    if (Group* g = group_.get(); g && g->parent()) g->removeSelf();
    group_.reset();
    hand_.reset();
    dots_.reset();
    from_ = to_ = {};
}

}  // namespace wok
