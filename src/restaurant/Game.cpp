/*
 * Runs the restaurant scene by passing work between its parts and keeping the state that joins
 * them: customers left, the pause flag, the guided-cook count and the served and perfect flags.
 * After create has built the cart and the bar inside it, init starts a challenge run, a free cook
 * or a normal level. A plate dropped on a ready customer is judged and paid, and the end of that
 * customer's order lowers the count and may end the level.
 */
#include "restaurant/Game.h"

#include <algorithm>
#include <utility>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/KitchenPort.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneManager.h"
#include "restaurant/Payment.h"

namespace wok {

// Members are built in the order the header declares them, so a part that takes another by
// reference, as plate_ takes cart_, is declared after it. The line's callback reaches tutorial_,
// which is built later, so it must not run during construction.
Game::Game(Engine& engine, SharedVars& vars, GameData& data, const ShopData& shop, AudioManager& audio,
           Random& random, KitchenPort& kitchen, AchieveManager& achievements, GuideAnim& hand,
           ChallengeLinks challenge)
    : engine_(engine), vars_(vars), data_(data), audio_(audio), random_(random), kitchen_(kitchen),
      orderData_(engine.assets(), random), ctx_{engine, vars, data, audio, kitchen, *this},
      hud_(engine, vars, audio, *this, kitchen), achieve_(achievements), events_(vars, data),
      popup_(engine, audio, data), guide_(hand), cart_(engine),
      line_(engine, ctx_, record_, [this] { tutorial_.customerAtCounter(); }),
      plate_(engine, vars, cart_, *this, kTag), takings_(engine, audio, vars, shop, data, random),
      tutorial_(engine, vars, hand, cart_, line_, *this),
      end_(engine, vars, data, audio, achievements, hud_, cart_),
      run_(engine, vars, audio, kitchen, record_, std::move(challenge), *this, LevelFinish::kFadeMs) {}

Game::~Game() {
    // Coin flights and timers end before the line is freed, because the callbacks made in
    // moveQueque hold raw Customer pointers.
    popup_.free();
    endTimers();
    line_.clock().free();
    line_.free();
}

void Game::create(const nlohmann::json&) {
    // The view runs these only while it lives, and it is the scene's own.
    cart_.build(view(), vars_.stage,
                CartHandlers{.plate = [this](const TouchEvent& e) { return plate_.onTouch(e); },
                             .cart = [this](Node& n, const TouchEvent& e) { return onCartTouch(n, e); }});
    hud_.create(*cart_.hudLayer());
}

// The scene's own popup, in the popup layer.
InfoPopup& Game::scenePopup() {
    // Built at first use and kept while its group lives. Without a popup layer it is returned
    // unbuilt.
    if (!popup_.group())
        if (Group* l = cart_.popupLayer()) popup_.create(*l);
    return popup_;
}

// ---- level start ----

void Game::init() {
    resetServe();
    kitchen_.resetServeGroup();
    if (vars_.is_challenge) {
        vars_.is_game_over = false;
        kitchen_.resetMiniMap();
        startRun(true);
        return;
    }
    if (vars_.is_freecook) {
        vars_.is_game_over = false;
        kitchen_.resetMiniMap();
        // An empty record replaces the last level's, so newCook does not follow that level's
        // guide.
        record_ = LevelRecord{};
        loadError_.reset();
        newCook();
        engine_.scenes().gotoScene(kKitchenScene);
        kitchen_.changeView(true);
        servedFlag_ = false;
        return;
    }
    vars_.is_game_over = false;
    showHud(true);
    if (vars_.stage == 1 && vars_.level == 1) {
        vars_.guide_step = GuideStep::firstOrder;
        vars_.cook_hint = false;
    } else if (!(vars_.stage == 1 && vars_.level == 2)) {
        // Stage 1 level 2 matches neither branch, so a step set in the level before carries over
        // into it.
        vars_.guide_step = GuideStep::none;
    }
    LevelLoad load = orderData_.load(vars_.stage, vars_.level);
    loadError_ = load.error;
    record_ = std::move(load.record);
    kitchen_.resetServeGroup();
    kitchen_.resetMiniMap();
    // Both start equal, but only left_ falls as orders end; inLevel_ keeps the full number for the
    // final tally.
    left_ = inLevel_ = record_.customer;
    takings_.reset();
    paused_ = false;
    vars_.is_pause = false;
    tutorial_.reset();
    guidesLeft_ = true;
    guidedCount_ = 1;
    servedFlag_ = false;
    perfect_ = false;
    // What the last level left running is stopped before its customers are freed, and the new line
    // is filled only after that.
    engine_.tweens().cancelTag(kTag);
    endTimers();
    line_.clock().free();
    line_.free();
    if (Group* l = cart_.customerLayer()) l->clear();
    plate_.home();
    // Needs the new record and the guide counters set above, since it picks the first dish from
    // them.
    newCook();
    hud_.init(HudRecord{.coin = 0, .max_coin = record_.max_coin, .customer = record_.customer});
    hud_.setLevel(vars_.level);
    if (Group* h = hud_.group()) h->visible = true;
    vars_.char_ids = Utils::getNumsRandom(random_, 1, Characters::kCount, Characters::kCount);
    line_.fill(cart_.customerLayer(), cart_.scale());
    // A level that could not be read brings no customers.
    if (loadError_) return;
    line_.open();
    if (auto tip = EventManager::autoHint(vars_.stage, vars_.level)) {
        InfoPopup& p = scenePopup();
        // The line is already open, so this pause holds it too; the level goes on when the popup
        // calls back.
        pause();
        p.continue_("info", *tip, [this] { resume(); });
    }
}

void Game::newCook() {
    const GuideRecord& guide = record_.guide;
    // Every plate of a run is judged against these: a dish must not inherit them.
    if (vars_.is_challenge) ChallengeRun::freshDish(vars_.dishRecord);
    // Guided dishes are counted from 1. With repeat 2, cooks 1 and 2 are guided, the second clears
    // guidesLeft_, and cook 3 gets the default dish. With repeat 0 the numbers never match, so
    // guiding goes on, but without the egg, as 0 is less than 1.
    if (guide.show && guidesLeft_) {
        vars_.cook_hint = false;
        const bool egg = guide.fried_egg && !(guide.repeat < guidedCount_);
        // A side dish the player has none of is left out, and the rest of the guided dish stays.
        const std::string dish = guide.dish.empty() || data_.getIngredient(guide.dish) > 0 ? guide.dish : "";
        kitchen_.newDish(guide.base, egg, dish, true);
        if (guide.repeat == guidedCount_) guidesLeft_ = false;
        ++guidedCount_;
        vars_.cook_hint = true;
        return;
    }
    vars_.cook_hint = true;
    kitchen_.newDish("default", false, "", false);
}

// ---- customers served and lost ----

void Game::moveQueque(int, int slot, int, double pay, double tip, bool lost, bool walkOffAfter) {
    // An empty slot or a customer without a group ends the call before money or counts change.
    Customer* c = line_.slot(slot);
    if (!c || !c->group()) return;
    Group& g = *c->group();
    // Both callbacks run from what this scene owns (the coin flight, the
    // customer's own timer), so they end with it.
    if (!lost)
        customerServed(g.x, g.y - kHeadShare * c->height() * cart_.scale(), pay, tip,
                       [this, c] { line_.walkOff(*c); });
    // A customer who was served still leaves angry if the plate was not perfect. The flag is then
    // cleared so that the next customer does not inherit this verdict.
    const bool angry = lost || !perfect_;
    perfect_ = false;
    c->orderEnd(angry, [this, c, walkOffAfter] {
        // The count falls when the order end calls back, not at the drop, so the level cannot end
        // before the last customer has reacted.
        left_ = std::max(0, left_ - 1);
        hud_.setCustomer(left_);
        checkLevelEnd();
        if (walkOffAfter) line_.walkOff(*c);
    });
}

bool Game::plateDropped(Node* hit) {
    const int i = line_.readyAt(hit);
    Customer* c = line_.slot(i);
    if (!c) return false;
    const PlateResult r = evaluatePlate(vars_.dishRecord, c->getOrderData());
    // Must be stored before moveQueque, which reads and clears it.
    perfect_ = r.perfect;
    // The last argument is false because the served customer walks off from the coin callback;
    // true would ask for the walk a second time.
    moveQueque(c->getICustom(), i, c->getPos(), r.pay, r.tip, false, false);
    return true;
}

void Game::customerServed(double x, double y, double pay, double tip, std::function<void()> afterCoins) {
    kitchen_.resetServeGroup();
    // Kept until enterKitchen hands it to changeView and clears it, unless a reset comes first.
    servedFlag_ = true;
    if (plate_.base() == "fried_rice") achieve_.set("serve_1", 1);
    else if (plate_.base() == "mie_tektek") achieve_.set("serve_2", 1);
    plate_.sendAway();
    takings_.take(view(), {x, y}, hud_.coinTarget(), pay, tip, std::move(afterCoins));
    // The bar takes the tally as it stands when take returns, without waiting for afterCoins. The
    // tally is in hundredths: 1250 becomes 12.5 coins.
    hud_.setObjective(levelCoins(), record_.max_coin);
    vars_.dishRecord.dish.clear();
    vars_.dishRecord.double_dish = false;
}

void Game::resetServe() {
    vars_.dishRecord.clearServed();
    servedFlag_ = false;
    plate_.serve();
}

void Game::endTimers() {
    // The arrival clock is not stopped here; the destructor, init and cancel free it themselves
    // right after this call.
    plate_.cancelTimer();
    end_.cancel();
    takings_.endFlights();
    tutorial_.end();
}

// ---- level end ----

void Game::checkLevelEnd() {
    // Several order ends may call this, and is_game_over lets the first one that finds nobody left
    // through and stops the rest until init clears it.
    if (left_ > 0 || vars_.is_game_over) return;
    ++levelEnds_;
    audio_.stopAllSfx();
    vars_.is_game_over = true;
    // A restart in the second before the result would otherwise get this level's result.
    hud_.enableMenu(false);
    plate_.clear();
    engine_.input().setFocus(nullptr);
    kitchen_.resetDragObject();
    kitchen_.stopTimer();
    kitchen_.removeEffect();
    // The stars are read from the bar and the coins from the takings, so both must be settled
    // before this point.
    end_.finish(LevelTally{.stage = vars_.stage,
                           .level = vars_.level,
                           .nStars = hud_.getNStar(),
                           .stars = hud_.getStar(),
                           .coinsC = takings_.coinsC(),
                           .payC = takings_.payC(),
                           .tipC = takings_.tipC(),
                           .served = takings_.served(),
                           .inLevel = inLevel_},
                sceneName());
}

// ---- pause ----

void Game::pause() {
    // Pauses do not nest: a second call changes nothing, and one resume releases the level however
    // many calls came before.
    if (paused_) return;
    vars_.is_pause = true;
    paused_ = true;
    engine_.tweens().pauseTag(kTag);
    line_.pause();
}

void Game::resume() {
    if (!paused_) return;
    paused_ = false;
    vars_.is_pause = false;
    engine_.tweens().resumeTag(kTag);
    line_.resume();
}

void Game::cancel() {
    // Left set so that a later pause returns at once; init clears it for the next level.
    paused_ = true;
    engine_.tweens().cancelTag(kTag);
    endTimers();
    line_.clock().free();
    kitchen_.stopTimer();
    line_.free();
}

// ---- top bar, kitchen ----

void Game::showHud(bool show) {
    hud_.show(show);
    // Has to follow show, which sets the same alert mark from new_achieve; the badge state then
    // has the last word.
    if (show) hud_.updateAchievement(data_.getCollectBadge());
}

bool Game::onCartTouch(Node& area, const TouchEvent& e) {
    if (vars_.is_game_over) return false;
    // During the serve step the touch is taken but does nothing, so a tap on the cart cannot leave
    // for the kitchen.
    if (vars_.guide_step == GuideStep::serve) return true;
    if (e.phase == TouchPhase::Began) {
        // Focus brings the rest of this touch back to the area. A cancelled touch enters the
        // kitchen just as a release does.
        engine_.input().setFocus(&area);
        return true;
    }
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        engine_.input().setFocus(nullptr);
        enterKitchen();
    }
    return true;
}

void Game::enterKitchen() {
    engine_.scenes().gotoScene(kKitchenScene);
    kitchen_.changeView(servedFlag_);
    servedFlag_ = false;
    tutorial_.kitchenEntered();
    audio_.playSfx("tap");
}

// ---- challenge runs ----

void Game::startRun(bool enterKitchen) {
    // Each run starts its guided cooks afresh.
    guidesLeft_ = true;
    // Reset before the run starts, because runLoaded calls newCook, which reads both values.
    guidedCount_ = 1;
    run_.start(enterKitchen);
}

void Game::entryLoaded(const LevelRecord& entry) {
    // runLoaded takes the guide and the orders from record_, so the entry must be stored before it
    // runs.
    record_ = entry;
    loadError_.reset();
}

void Game::runLoaded(bool enterKitchen) {
    newCook();
    if (enterKitchen) engine_.scenes().gotoScene(kKitchenScene);
    // Orders are numbered from 1 for the kitchen: index 0 is passed as 1.
    for (size_t i = 0; i < record_.order.size(); ++i)
        kitchen_.addMiniOrder(record_.order[i], static_cast<int>(i) + 1, true);
    if (enterKitchen) kitchen_.changeView(true);
    servedFlag_ = false;
}

void Game::resetChallenge() {
    resetServe();
    kitchen_.resetServeGroup();
    kitchen_.resetMiniMap();
    // With false the run restarts without a scene change, unlike the start from init.
    startRun(false);
}

}  // namespace wok
