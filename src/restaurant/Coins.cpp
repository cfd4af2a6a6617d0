/*
 * Plays one payment as a pile of coins flying off one at a time. create builds the pile and calls
 * step, which launches the top coin; when it lands, the tween's completion removes it and calls
 * step again. Once the group is empty, step sets done_ and runs onDone_. Flights and sounds carry
 * the object's life token, and the destructor takes the pile away.
 */
#include "restaurant/Coins.h"

#include <cmath>

#include "core/AudioManager.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {

constexpr int kChannels = 3;  // "coin" plays on its channel and the two after it, in turn
constexpr double kCoinSize = 32;

}  // namespace

// One coin per unit of pay and tip, rounded once on the sum: 12.3 and 2.4 make 15 coins. A
// negative amount counts as 0.
Coins::Coins(Engine& engine, AudioManager& audio, int number, double pay, double tip)
    : engine_(engine), audio_(audio), number_(number),
      count_(static_cast<int>(std::lround(std::max(0.0, pay) + std::max(0.0, tip)))) {}

Coins::~Coins() {
    if (Group* g = group_.get()) g->removeSelf();
}

int Coins::left() const {
    const Group* g = group_.get();
    return g ? static_cast<int>(g->numChildren()) : 0;
}

void Coins::create(Node& parent, double x, double y, double targetX, double targetY,
                   std::function<void()> onDone) {
    onDone_ = std::move(onDone);
    auto& g = parent.add<Group>();
    g.name = "coins";
    g.x = x;
    g.y = y;
    pos_ = {x, y};
    group_ = g.ref<Group>();
    for (int i = 0; i < count_; ++i) {
        auto coin = engine_.makeSprite("coin", {{"idle", {1}, 200, 1}, {"turn", {2, 3, 4, 5}, 200, 0}});
        coin->setSequence("idle");
        coin->name = "coin";
        const double h = coin->height() > 0 ? coin->height() : kCoinSize;
        // Up is negative y: at a height of 32 the third coin lies at -10.24.
        coin->y = -kPileStep * h * i;
        g.insert(std::move(coin));
    }
    // The coins move in the group's own coordinates, so the target is converted after the group
    // has its place.
    target_ = g.contentToLocal({targetX, targetY});
    firstChannel_ = channel_ = audio_.getChannel("coin").value_or(0);
    step();
}

void Coins::step() {
    Group* g = group_.get();
    if (!g || g->numChildren() == 0) {
        done_ = true;
        // Moved to a local first, so step uses nothing of this object once the callback starts.
        if (auto done = std::move(onDone_)) done();
        return;
    }
    auto* coin = dynamic_cast<Sprite*>(&g->child(g->numChildren() - 1));
    if (!coin) return;
    coin->setSequence("turn");
    coin->play();
    auto life = lifeToken();
    const int channel = channel_;
    // From a first channel of 4 the coins play on 4, 5, 6, then 4 again.
    channel_ = firstChannel_ + (channel_ - firstChannel_ + 1) % kChannels;
    engine_.nextFrame([this, channel] { audio_.playSfx("coin", 0, {}, channel); }, life);
    Ref<Node> ref = coin->ref();
    engine_.tweens().to(*coin, TweenSpec{.to = {{Prop::X, target_.x}, {Prop::Y, target_.y}},
                                         .time = kFlyMs,
                                         .tag = kTag,
                                         .onComplete =
                                             [this, ref] {
                                                 // Removed before the next step, which takes the last
                                                 // child and would pick this coin again.
                                                 if (Node* n = ref.get()) n->removeSelf();
                                                 step();
                                             },
                                         .owner = life});
}

void Coins::complete(Node& object) {
    const double right = engine_.geometry().rightEdge() + object.width();
    engine_.tweens().to(object,
                        TweenSpec{.to = {{Prop::X, right}}, .time = kFlyMs, .delay = 500, .tag = kTag});
}

}  // namespace wok
