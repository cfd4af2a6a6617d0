#include "restaurant/Game.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/KitchenPort.h"
#include "core/ServeLayers.h"
#include "core/SharedVars.h"
#include "core/ShopData.h"
#include "core/Utils.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneManager.h"
#include "restaurant/LevelSettlement.h"
#include "restaurant/Payment.h"

namespace wok {

namespace {

constexpr double kBgW = 1280, kBgH = 640;
constexpr double kCartW = 680, kCartH = 360;
constexpr double kPlateW = 160, kPlateH = 96, kPlateScale = 0.65;
constexpr double kServeW = 144, kServeH = 72;
constexpr double kPlateAtX = 0.62, kPlateAtY = 0.2;  // of the cart's width, height above its bottom
constexpr double kAreaW = 160, kAreaH = 120;
constexpr double kAreaAtX = 0.26, kAreaAtY = 0.02;
constexpr double kStoveW = 240, kStoveH = 123;
constexpr double kCookSize = 96;
constexpr double kPoleW = 18, kPoleAt = 0.03;      // of the cart's width from each end
constexpr double kMirrorW = 1100, kMirrorH = 300;  // the glass picture's shape
constexpr double kCounterAt = 72.0 / 360;          // the worktop's back rail, of the cart's height

}  // namespace

Game::Game(Engine& engine, SharedVars& vars, GameData& data, const ShopData& shop, AudioManager& audio,
           Random& random, KitchenPort& kitchen, AchieveManager& achievements, GuideAnim& hand,
           ChallengeLinks challenge)
    : engine_(engine), vars_(vars), data_(data), shop_(shop), audio_(audio), random_(random),
      kitchen_(kitchen), orderData_(engine.assets(), random),
      clock_(engine.timers(), engine.geometry()), ctx_{engine, vars, data, audio, kitchen, *this},
      hud_(engine, vars, audio, *this, kitchen), achieve_(achievements), events_(vars, data),
      popup_(engine, audio, data), guide_(hand), links_(std::move(challenge)) {}

Game::~Game() {
    popup_.free();
    endTimers();
    clock_.free();
    freeCustomers();
}

double Game::rightEdge() const { return engine_.geometry().rightEdge(); }

double Game::walkMs(double from, double to) const {
    const double r = rightEdge();
    return r > 0 ? std::abs(to - from) / r * kWalkMs : 0;
}

void Game::create(const nlohmann::json&) { buildLayout(); }

void Game::buildLayout() {
    const auto& g = engine_.geometry();
    s_ = std::min(g.visibleWidth(), 720.0) / 680.0;
    Group& v = view();
    auto layer = [&](const char* name) {
        auto& l = v.add<Group>();
        l.name = name;
        return l.ref<Group>();
    };
    bgLayer_ = layer("bg_layer");
    Group& deco = v.add<Group>();
    deco.name = "deco_layer";
    customerLayer_ = layer("customer_layer");
    cartLayer_ = layer("cart_layer");
    stoveLayer_ = layer("stove_layer");
    hudLayer_ = layer("hud_layer");
    popupLayer_ = layer("popup_layer");
    setBg(vars_.stage);

    Group& cart = *cartLayer_.get();
    const double cw = kCartW * s_, ch = kCartH * s_;
    const double cartX = g.contentCenterX() - cw / 2;  // the cart's left edge
    const double bottom = g.screenOriginY() + g.visibleHeight();
    auto& pic = cart.insert(engine_.makeImage("img/cart.png", cw, ch));
    pic.anchorX = 0;
    pic.anchorY = 1;
    pic.x = cartX;
    pic.y = bottom;
    pic.name = "cart";
    // The cart's glass on its back rail and two poles reaching up past the
    // screen's top stand behind the customers, so they hide none of them.
    const double counterY = bottom - kCounterAt * ch;
    const double glassW = (1 - 2 * kPoleAt) * cw;
    auto& mirror = deco.insert(engine_.makeImage("img/mirror.png", glassW, glassW * kMirrorH / kMirrorW));
    mirror.anchorY = 1;
    mirror.x = cartX + cw / 2;
    mirror.y = counterY;
    mirror.name = "mirror";
    for (double at : {kPoleAt, 1 - kPoleAt}) {
        const double poleH = counterY - g.screenOriginY() + kPoleW * s_;
        auto& pole = deco.insert(engine_.makeImage("img/pole_2.png", kPoleW * s_, poleH));
        pole.anchorY = 1;
        pole.x = cartX + at * cw;
        pole.y = counterY + kPoleW * s_;
        pole.name = "pole";
    }

    auto& plate = cart.add<Group>();
    plate.name = "plate";
    plate.x = cartX + kPlateAtX * cw;
    plate.y = bottom - kPlateAtY * ch;
    plate.xScale = plate.yScale = kPlateScale;
    plateHome_ = {plate.x, plate.y};
    auto& platePic = plate.insert(engine_.makeImage("img/plate2.png", kPlateW * s_, kPlateH * s_));
    platePic.name = "cart_plate";
    platePicture_ = platePic.ref<Image>();
    plate_ = plate.ref<Group>();
    // Touch handlers have no owner: the guard keeps a node that outlives the scene harmless.
    auto plateLife = lifeToken();
    plate.onTouch = [this, plateLife](Node&, const TouchEvent& e) {
        return !plateLife.expired() && onPlateTouch(e);
    };

    auto& area = cart.add<Rect>(kAreaW * s_, kAreaH * s_, Color{1, 1, 1, 1});
    area.anchorX = 0;
    area.anchorY = 1;
    area.x = cartX + kAreaAtX * cw;
    area.y = bottom - kAreaAtY * ch;
    area.visible = false;
    area.hitTestable = true;
    area.name = "cooking_area";
    // Touch handlers have no owner (as the plate's above).
    auto life = lifeToken();
    area.onTouch = [this, life](Node& n, const TouchEvent& e) {
        return !life.expired() && onCartTouch(n, e);
    };
    cookingArea_ = area.ref();

    Group& stove = *stoveLayer_.get();
    auto& pan = stove.insert(engine_.makeImage("img/pan_stove.png", kStoveW, kStoveH));
    pan.anchorX = 0;
    pan.anchorY = 1;
    pan.x = g.leftEdge();
    pan.y = bottom;
    pan.name = "stove";
    auto& cook = stove.insert(engine_.makeImage("img/cook_back.png", kCookSize * s_, kCookSize * s_));
    cook.anchorY = 1;
    cook.xScale = -1;
    cook.x = g.leftEdge() + kCookSize * s_ / 2;
    cook.y = bottom;
    cook.name = "cook";
    // The stove and the cook are what the tutorial lights up and points at, and
    // most of the wok lies left of the cooking area: they take the cart tap too.
    for (Node* n : {&pan, &cook}) {
        // A touch handler has no owner (as the cooking area's).
        n->onTouch = [this, life](Node& hit, const TouchEvent& e) {
            return !life.expired() && onCartTouch(hit, e);
        };
    }

    hud_.create(*hudLayer_.get());
}

void Game::setBg(int stage) {
    Group* l = bgLayer_.get();
    if (!l || stage == bgStage_) return;
    l->clear();
    bgStage_ = stage;
    const auto& g = engine_.geometry();
    const double h = g.visibleHeight();
    auto& bg =
        l->insert(engine_.makeImage("img/bg/stage_" + std::to_string(stage) + ".png", kBgW * h / kBgH, h));
    bg.anchorY = 1;
    bg.x = g.visibleCenterX();
    bg.y = g.screenOriginY() + h;
    bg.name = "bg";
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
        vars_.guide_step = GuideStep::none;
    }
    LevelLoad load = orderData_.load(vars_.stage, vars_.level);
    loadError_ = load.error;
    record_ = std::move(load.record);
    kitchen_.resetServeGroup();
    kitchen_.resetMiniMap();
    left_ = inLevel_ = record_.customer;
    levelCoinsC_ = payTotalC_ = tipTotalC_ = 0;
    platesServed_ = 0;
    paused_ = false;
    vars_.is_pause = false;
    demoShown_ = false;
    guidesLeft_ = true;
    guidedCount_ = 1;
    servedFlag_ = false;
    perfect_ = false;
    engine_.tweens().cancelTag(kTag);
    endTimers();
    clock_.free();
    freeCustomers();
    if (Group* l = customerLayer_.get()) l->clear();
    if (Group* p = plate_.get()) {
        p->x = plateHome_.x;
        p->y = plateHome_.y;
    }
    newCook();
    hud_.init(HudRecord{.coin = 0, .max_coin = record_.max_coin, .customer = record_.customer});
    hud_.setLevel(vars_.level);
    if (Group* h = hud_.group()) h->visible = true;
    vars_.char_ids = Utils::getNumsRandom(random_, 1, Characters::kCount, Characters::kCount);
    for (int i = 1; i <= kCustomers; ++i) {
        auto c = std::make_unique<Customer>(i, i, ctx_);
        if (Group* l = customerLayer_.get()) c->create(*l);
        if (Group* cg = c->group()) cg->xScale = cg->yScale = s_;
        pool_.push_back(c.get());
        customers_.push_back(std::move(c));
    }
    // A level that could not be read brings no customers.
    if (loadError_) return;
    clock_.init(s_, record_.customer, record_.queque, record_.delay,
                [this](double x, int p, int n) { onCustomerArrive(x, p, n); });
    if (auto tip = EventManager::autoHint(vars_.stage, vars_.level)) {
        if (!popup_.group())
            if (Group* l = popupLayer_.get()) popup_.create(*l);
        pause();
        popup_.continue_("info", *tip, [this] { resume(); });
    }
}

void Game::freeCustomers() {
    for (auto& c : customers_) {
        c->free();
        if (Group* g = c->group()) g->removeSelf();
    }
    customers_.clear();
    pool_.clear();
    line_.clear();
    slots_.fill(nullptr);
}

void Game::newCook() {
    const GuideRecord& guide = record_.guide;
    if (vars_.is_challenge) {
        // Every plate of a run is judged against these: a dish must not inherit them.
        DishRecord& d = vars_.dishRecord;
        d.n_egg = d.n_chili = 0;
        d.use_dish = false;
    }
    if (guide.show && guidesLeft_) {
        vars_.cook_hint = false;
        const bool egg = guide.fried_egg && !(guide.repeat < guidedCount_);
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

// ---- customers ----

int Game::freeSlot() const {
    for (int i = 0; i < kSlots; ++i)
        if (!slots_[i]) return i + 1;
    return 0;
}

void Game::walkTo(Customer& c, double x, double delay, std::function<void()> onArrive) {
    Group* g = c.group();
    if (!g) return;
    engine_.tweens().to(*g, TweenSpec{.to = {{Prop::X, x}},
                                      .time = walkMs(g->x, x),
                                      .delay = delay,
                                      .tag = kTag,
                                      .onComplete = std::move(onArrive),
                                      .owner = lifeToken()});
}

void Game::onCustomerArrive(double x, int position, int n) {
    if (pool_.empty() || n < 1 || n > static_cast<int>(record_.order.size())) return;
    Customer* c = pool_.front();
    pool_.pop_front();
    c->init(record_.order[n - 1], n);
    Group* g = c->group();
    if (!g) return;
    g->x = engine_.geometry().leftEdge() - c->width() * s_;
    g->toBack();
    c->walkAway();
    // The walk's time is read from its start x now: nothing moves the figure during the delay.
    walkTo(*c, x, kWalkInDelayMs, [this, c, position] { reachedStand(*c, position); });
}

void Game::reachedStand(Customer& c, int position) {
    if (Group* g = c.group()) g->toFront();
    const int slot = freeSlot();
    if (position <= CustomerManager::kCounterPositions && slot) {
        toCounter(c, slot, position);
    } else {
        c.setPos(position);
        // Everyone has been sent and a counter place stands free: nobody else
        // will take it, so this customer moves up at once.
        int freeAt = 0;
        for (int q = 1; q <= CustomerManager::kCounterPositions && !freeAt; ++q)
            if (!clock_.taken(q)) freeAt = q;
        if (slot && freeAt && clock_.arrivals() >= record_.customer) {
            clock_.moveUp(position, freeAt);
            slots_[slot - 1] = &c;
            c.setSlot(slot);
            c.setPos(freeAt);
            c.walkAway();
            Customer* w = &c;
            walkTo(c, clock_.getTargetPosByIDX(freeAt), 0, [w] {
                if (Group* wg = w->group()) wg->toFront();
                w->orderStart();
            });
            return;
        }
        line_.push_back(&c);
        c.wait();
    }
    c.stopAnim();
}

void Game::toCounter(Customer& c, int slot, int position) {
    slots_[slot - 1] = &c;
    c.setSlot(slot);
    c.setPos(position);
    c.orderStart();
    if (vars_.guide_step == GuideStep::firstOrder) {
        engine_.timers().cancel(guideDelay_);
        guideDelay_ = engine_.timers().after(
            kGuideDelayMs,
            [this] {
                if (vars_.guide_step == GuideStep::firstOrder) showGuide();
            },
            lifeToken());
    }
}

void Game::moveQueque(int, int slot, int, double pay, double tip, bool lost, bool walkOffAfter) {
    Customer* c = this->slot(slot);
    if (!c || !c->group()) return;
    Group& g = *c->group();
    // Both callbacks run from what this scene owns (the coin flight, the
    // customer's own timer), so they end with it.
    if (!lost) customerServed(g.x, g.y - kHeadShare * c->height() * s_, pay, tip, [this, c] { walkOff(*c); });
    const bool angry = lost || !perfect_;
    perfect_ = false;
    c->orderEnd(angry, [this, c, walkOffAfter] {
        left_ = std::max(0, left_ - 1);
        hud_.setCustomer(left_);
        checkLevelEnd();
        if (walkOffAfter) walkOff(*c);
    });
}

void Game::walkOff(Customer& c) {
    Group* g = c.group();
    if (!g) return;
    c.walkAway();
    g->toBack();
    Customer* pc = &c;
    walkTo(c, rightEdge() + c.width() * s_, 0, [this, pc] { departed(*pc); });
}

void Game::departed(Customer& c) {
    const int slot = c.getSlot();
    const int position = c.getPos();
    if (slot >= 1 && slot <= kSlots && slots_[slot - 1] == &c) slots_[slot - 1] = nullptr;
    c.setSlot(0);
    pool_.push_back(&c);
    if (!line_.empty() && slot >= 1 && slot <= kSlots && !slots_[slot - 1]) {
        Customer* w = line_.front();
        line_.pop_front();
        clock_.clearQueque(w->getPos());
        slots_[slot - 1] = w;
        w->setSlot(slot);
        w->setPos(position);
        w->walkAway();
        if (Group* wg = w->group()) wg->toBack();
        walkTo(*w, clock_.getTargetPosByIDX(position), 0, [w] {
            if (Group* wg = w->group()) wg->toFront();
            w->orderStart();
        });
    } else {
        clock_.clearQueque(position);
    }
    clock_.cartFreed();
}

void Game::forceNextCustomer() { clock_.nextCustomer(); }

void Game::customerServed(double x, double y, double pay, double tip, std::function<void()> afterCoins) {
    kitchen_.resetServeGroup();
    servedFlag_ = true;
    const auto& g = engine_.geometry();
    if (Group* p = plate_.get()) {
        p->x = plateHome_.x;
        p->y = g.screenOriginY() + g.visibleHeight() + kPlateH * s_;
    }
    if (plateBase_ == "fried_rice") achieve_.set("serve_1", 1);
    else if (plateBase_ == "mie_tektek") achieve_.set("serve_2", 1);
    vars_.dishRecord.clearServed();
    serving(true);
    engine_.timers().cancel(plateBack_);
    plateBack_ = engine_.timers().after(
        kPlateBackMs,
        [this] {
            if (Group* p = plate_.get())
                engine_.tweens().to(*p, TweenSpec{.to = {{Prop::X, plateHome_.x}, {Prop::Y, plateHome_.y}},
                                                  .time = kPlateSlideMs,
                                                  .tag = kTag});
            serving(true);
        },
        lifeToken());

    std::erase_if(flights_, [](const auto& f) { return f->done(); });
    auto coins = std::make_unique<Coins>(engine_, audio_, 1, pay, tip);
    const Point target = hud_.coinTarget();
    Coins& flight = *coins;
    flights_.push_back(std::move(coins));
    flight.create(view(), x, y, target.x, target.y, std::move(afterCoins));

    const double payB = applyDishBonus(pay);
    const double tipB = rollTipBonus(tip, vars_.tip_const, random_);
    const long long payC = std::llround(payB * 100), tipC = std::llround(tipB * 100);
    payTotalC_ += payC;
    tipTotalC_ += tipC;
    ++platesServed_;
    levelCoinsC_ += payC + tipC;
    hud_.setObjective(levelCoins(), record_.max_coin);
    vars_.dishRecord.dish.clear();
    vars_.dishRecord.double_dish = false;
}

double Game::applyDishBonus(double pay) const {
    const std::string& dish = vars_.dishRecord.dish;
    if (dish.empty()) return pay;
    const double f = shop_.getIngConst(dish, data_.getIngredient(dish));
    return pay + f * pay;
}

void Game::endTimers() {
    auto& timers = engine_.timers();
    timers.cancel(plateBack_);
    timers.cancel(guideDelay_);
    timers.cancel(resultDelay_);
    plateBack_ = guideDelay_ = resultDelay_ = {};
    engine_.tweens().cancelTag(Coins::kTag);
    flights_.clear();
    guide_.free();
    removeGuideShade();
}

void Game::checkLevelEnd() {
    if (left_ > 0 || vars_.is_game_over) return;
    ++levelEnds_;
    audio_.stopAllSfx();
    vars_.is_game_over = true;
    // A restart in the second before the result would otherwise get this level's result.
    hud_.enableMenu(false);
    if (Group* p = plate_.get()) {
        for (size_t i = p->numChildren(); i-- > 0;)
            if (&p->child(i) != platePicture_.get()) p->child(i).removeSelf();
        plateHit_.reset();
        draggable_ = false;
        engine_.tweens().cancelOwner(*p);
        p->x = plateHome_.x;
        p->y = plateHome_.y;
    }
    engine_.timers().cancel(plateBack_);
    engine_.input().setFocus(nullptr);
    kitchen_.resetDragObject();
    kitchen_.stopTimer();
    kitchen_.removeEffect();

    const LevelOutcome o = settle(
        LevelTally{.stage = vars_.stage,
                   .level = vars_.level,
                   .nStars = hud_.getNStar(),
                   .stars = hud_.getStar(),
                   .coinsC = levelCoinsC_,
                   .payC = payTotalC_,
                   .tipC = tipTotalC_,
                   .served = platesServed_,
                   .inLevel = inLevel_},
        LevelStanding{
            .coins = data_.getCoin(), .best = data_.getStar(vars_.level), .states = data_.getLocation()});
    data_.earn(o.earned);
    if (o.starCount) achieve_.set("star", *o.starCount);
    if (o.stars) data_.updateStar(vars_.level, *o.stars);
    if (o.stageCount) achieve_.set("stage", *o.stageCount);
    if (!o.states.empty()) data_.updateLocation(o.states);
    data_.save();
    vars_.in_result = true;
    result_ = o.result;
    const bool passed = o.passed();
    engine_.timers().cancel(resultDelay_);
    resultDelay_ = engine_.timers().after(
        kResultDelayMs,
        [this, passed] {
            auto& scenes = engine_.scenes();
            if (scenes.currentName() == kKitchenScene) scenes.gotoScene(sceneName());
            audio_.playSfx(passed ? "completed" : "failed");
            showResult(true);
        },
        lifeToken());
}

void Game::showGuide() {
    if (vars_.guide_step == GuideStep::firstOrder) {
        // Once: a second run would stack layers, and one tap must end the step.
        if (guideShade_.get()) return;
        Group& v = view();
        auto& shade = addScreenShade(v, engine_.geometry(), Color{0, 0, 0, 1});
        shade.alpha = kGuideShade;
        shade.name = "guide_shade";
        // Over the top bar, under the popup and the hand; the stove comes in front of it.
        Group* stove = stoveLayer_.get();
        Group* hud = hudLayer_.get();
        if (stove && hud) {
            v.adopt(shade, v.indexOf(*hud) + 1);
            auto lit = v.detach(*stove);
            v.insert(std::move(lit), v.indexOf(shade) + 1);
        }
        guideShade_ = shade.ref<Rect>();
        pause();
        if (Node* pan = view().find("stove")) {
            const Bounds b = pan->contentBounds();
            guide_.guide1(v, b.xMin, b.yMin, b.width(), b.height());
        }
        return;
    }
    if (vars_.guide_step == GuideStep::serve && !demoShown_) {
        Customer* c = slots_[0];
        Group* p = plate_.get();
        if (!c || !c->group() || !p) return;
        demoShown_ = true;
        const Bounds pb = p->contentBounds();
        const Group& cg = *c->group();
        guide_.guide2(view(), p->x, p->y + pb.height() / 2, cg.x, cg.y - c->height() * s_ / 2, kDemoStrokeMs);
    }
}

void Game::showGoal(std::function<void()> onDone) {
    if (onDone) onDone();
}

void Game::resetHud() { hud_.free(); }

void Game::removeGuideShade() {
    if (Rect* r = guideShade_.get()) {
        r->removeSelf();
        Group* stove = stoveLayer_.get();
        Group* hud = hudLayer_.get();
        if (stove && hud) {
            auto back = view().detach(*stove);
            view().insert(std::move(back), view().indexOf(*hud));
        }
    }
    guideShade_.reset();
}

// ---- pause ----

void Game::pause() {
    if (paused_) return;
    vars_.is_pause = true;
    paused_ = true;
    engine_.tweens().pauseTag(kTag);
    clock_.pause();
    for (auto& c : customers_) c->pause();
}

void Game::resume() {
    if (!paused_) return;
    paused_ = false;
    vars_.is_pause = false;
    engine_.tweens().resumeTag(kTag);
    clock_.resume();
    for (auto& c : customers_) c->resume();
}

void Game::cancel() {
    paused_ = true;
    engine_.tweens().cancelTag(kTag);
    endTimers();
    clock_.free();
    kitchen_.stopTimer();
    freeCustomers();
}

// ---- top bar, plate, kitchen ----

void Game::showHud(bool show) {
    hud_.show(show);
    if (show) hud_.updateAchievement(data_.getCollectBadge());
}

void Game::updateAchievement(bool show) { hud_.updateAchievement(show); }

void Game::showResult(bool show) {
    if (Rect* old = resultShade_.get()) old->removeSelf();
    resultShade_.reset();
    if (!show) {
        hud_.enableMenu(true);
        return;
    }
    auto& shade = addScreenShade(view(), engine_.geometry(), Color{0, 0, 0, 0.5f});
    shade.visible = false;
    shade.name = "result_shade";
    resultShade_ = shade.ref<Rect>();
    if (Group* h = hudLayer_.get()) h->toFront();
    // The popup stays the front layer: the next level's tip opens over the top bar.
    if (Group* p = popupLayer_.get()) p->toFront();
    hud_.enableMenu(false);
    // The overlay is built at the frame's safe point and reads the record from levelResult().
    if (engine_.scenes().isRegistered(kResultOverlay))
        engine_.scenes().showOverlay(kResultOverlay, SceneOptions{.fadeMs = kResultFadeMs});
}

void Game::servingView() { showHud(true); }

void Game::serving(bool ready) {
    if (!ready) return;
    Group* p = plate_.get();
    if (!p) return;
    for (size_t i = p->numChildren(); i-- > 0;)
        if (&p->child(i) != platePicture_.get()) p->child(i).removeSelf();
    plateHit_.reset();
    const DishRecord& d = vars_.dishRecord;
    plateBase_ = d.base_order;
    draggable_ = false;
    if (plateBase_.empty()) return;
    std::vector<std::string> layers{plateBase_};
    for (auto& id : servedLayers(d.ingredients)) layers.push_back(std::move(id));
    if (d.cracker) layers.push_back("cracker");
    if (d.pickle) layers.push_back("pickle");
    if (d.fried_egg) layers.push_back("egg");
    for (const auto& id : layers)
        p->insert(engine_.makeImage("img/serve/" + id + ".png", kServeW * s_, kServeH * s_)).name =
            "plate_" + id;
    auto& hit = p->add<Circle>(kPlateHitRadius);
    hit.visible = false;
    hit.hitTestable = true;
    hit.name = "plate_hit";
    plateHit_ = hit.ref();
    draggable_ = true;
    showGuide();
}

bool Game::onPlateTouch(const TouchEvent& e) {
    if (!draggable_) return false;
    Group* p = plate_.get();
    if (!p) return false;
    if (vars_.guide_step == GuideStep::serve) {
        vars_.guide_step = GuideStep::hint;
        guide_.free();
        removeGuideShade();
    }
    if (e.phase == TouchPhase::Began) {
        p->toFront();
        engine_.input().setFocus(p);
        plateStart_ = {p->x, p->y};
        plateGrab_ = {e.x - p->x, e.y - p->y};
        return true;
    }
    if (e.phase == TouchPhase::Moved) {
        p->x = e.x - plateGrab_.x;
        p->y = e.y - plateGrab_.y;
        return true;
    }
    engine_.input().setFocus(nullptr);
    for (int i = 1; i <= kSlots; ++i) {
        Customer* c = slots_[i - 1];
        if (!c || !c->ready() || !Utils::hasCollided(plateHit_.get(), c->group())) continue;
        const PlateResult r = evaluatePlate(vars_.dishRecord, c->getOrderData());
        perfect_ = r.perfect;
        moveQueque(c->getICustom(), i, c->getPos(), r.pay, r.tip, false, false);
        return true;
    }
    engine_.tweens().to(*p, TweenSpec{.to = {{Prop::X, plateStart_.x}, {Prop::Y, plateStart_.y}},
                                      .time = kPlateGlideMs,
                                      .tag = kTag});
    return true;
}

void Game::resetServe() {
    vars_.dishRecord.clearServed();
    servedFlag_ = false;
    serving(true);
}

// ---- challenge runs ----

void Game::alert(std::function<void(InfoPopup&)> kind) {
    if (links_.popup) return links_.popup(std::move(kind));
    if (!popup_.group())
        if (Group* l = popupLayer_.get()) popup_.create(*l);
    kind(popup_);
}

void Game::busy(bool on) {
    if (links_.showProcess) links_.showProcess(on);
}

static constexpr const char* kConnectionFailed = "Connection Failed!\nPlease try again..";

void Game::loadChallenge(std::function<void()> onLoaded) {
    busy(true);
    // The server's answer may come after the scene is gone: the links take no owner.
    auto life = lifeToken();
    auto failed = [this, life, onLoaded] {
        if (life.expired()) return;
        busy(false);
        alert([this, onLoaded](InfoPopup& p) {
            p.retry("alert", kConnectionFailed, [this, onLoaded] { loadChallenge(onLoaded); });
        });
    };
    if (!links_.loadEntry) return failed();
    links_.loadEntry(
        [this, life, onLoaded](const LevelRecord& entry) {
            if (life.expired()) return;
            busy(false);
            record_ = entry;
            loadError_.reset();
            if (onLoaded) onLoaded();
        },
        failed);
}

void Game::startRun(bool enterKitchen) {
    runPos_ = 1;
    runCooks_ = 0;
    runLoaded_ = false;
    runTime_.reset();
    challengeResult_.reset();
    // Each run starts its guided cooks afresh.
    guidesLeft_ = true;
    guidedCount_ = 1;
    loadChallenge([this, enterKitchen] {
        runLoaded_ = true;
        newCook();
        if (enterKitchen) engine_.scenes().gotoScene(kKitchenScene);
        for (size_t i = 0; i < record_.order.size(); ++i)
            kitchen_.addMiniOrder(record_.order[i], static_cast<int>(i) + 1, true);
        if (enterKitchen) kitchen_.changeView(true);
        servedFlag_ = false;
    });
}

bool Game::plateMatchesOrder(const DishRecord& plate, const OrderRecord& order) const {
    return evaluatePlate(plate, order).perfect;
}

void Game::challengeDish() {
    DishRecord& d = vars_.dishRecord;
    d.n_egg = d.n_chili = 0;
    d.use_dish = false;
    kitchen_.newDish(record_.guide.base, false, "", false);
}

void Game::updateChallenge() {
    const int orders = static_cast<int>(record_.order.size());
    // Nothing to judge before the entry is in, or once the run is over.
    if (!vars_.is_challenge || !runLoaded_ || runPos_ > orders) return;
    ++runCooks_;
    const bool right = plateMatchesOrder(vars_.dishRecord, record_.order[runPos_ - 1]);
    kitchen_.challengeNextCook(right);
    challengeDish();
    if (!right) return;
    kitchen_.delMiniOrder();
    if (++runPos_ > orders) finishChallenge();
}

void Game::finishChallenge() {
    busy(true);
    // The stopwatch stops once: a retry reports the same time.
    if (!runTime_)
        runTime_ = std::min<int64_t>(std::llround(kitchen_.challengeCompleted()), AppState::CHALLENGE_LIMIT);
    const int64_t t = *runTime_;
    // The server's answer may come after the scene is gone: the links take no owner.
    auto life = lifeToken();
    auto failed = [this, life] {
        if (life.expired()) return;
        busy(false);
        alert([this](InfoPopup& p) {
            p.retry(
                "alert", kConnectionFailed, [this] { finishChallenge(); },
                [this] { engine_.scenes().gotoScene(kMapScene); });
        });
    };
    if (!links_.userBoard) return failed();
    links_.userBoard(
        kChallengeBoard,
        [this, life, t](const std::vector<LeaderboardEntry>& rows) {
            if (life.expired()) return;
            busy(false);
            audio_.playSfx("completed");
            challengeResult_ = settleChallenge(
                ChallengeTally{.cooks = runCooks_,
                               .orders = static_cast<int>(record_.order.size()),
                               .time = t,
                               .board = rows.empty() ? 0 : rows.front().StatValue.value_or(0)});
            if (engine_.scenes().isRegistered(kChallengeOverlay))
                engine_.scenes().showOverlay(
                    kChallengeOverlay,
                    SceneOptions{.fadeMs = kResultFadeMs, .params = toJson(*challengeResult_)});
        },
        failed);
}

void Game::resetChallenge() {
    resetServe();
    kitchen_.resetServeGroup();
    kitchen_.resetMiniMap();
    startRun(false);
}

bool Game::onCartTouch(Node& area, const TouchEvent& e) {
    if (vars_.is_game_over) return false;
    if (vars_.guide_step == GuideStep::serve) return true;
    if (e.phase == TouchPhase::Began) {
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
    if (vars_.guide_step == GuideStep::firstOrder) {
        vars_.guide_step = GuideStep::pourOil;
        resume();
        guide_.free();
        removeGuideShade();
    }
    audio_.playSfx("tap");
}

}  // namespace wok
