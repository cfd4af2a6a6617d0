#include "kitchen/Cooking.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/Catalogue.h"
#include "core/GameData.h"
#include "core/GuideAnim.h"
#include "core/InfoPopup.h"
#include "core/LevelRules.h"
#include "core/Random.h"
#include "core/RestaurantPort.h"
#include "core/SharedVars.h"
#include "core/SideDishes.h"
#include "core/Utils.h"
#include "kitchen/KitchenLayout.h"
#include "platform/loop/Engine.h"
#include "platform/native/Screenshot.h"
#include "platform/native/Social.h"
#include "platform/particle/Emitter.h"
#include "platform/text/Utf8.h"

namespace wok {

namespace {

// The layers of the plated dish above its base, bottom first.
constexpr const char* kServeLayers[] = {"ayam", "lamb", "baso", "sosis", "pete", "sawi", "kol", "leek"};
// What a dish start and the finish switch off.
constexpr std::initializer_list<const char*> kCookItems = {"ayam", "lamb", "sawi", "sosis", "baso", "pete", "leek", "kol",
                                                           "egg",  "rice", "noodle", "oil", "water", "spice", "chili"};

bool isOwnable(const std::string& id) {
    const IngredientEntry* e = findIngredient(id);
    return e && isOwnedIngredient(*e);
}
bool isBottle(const std::string& id) {
    return hasRole(id, IngredientRole::liquid) || hasRole(id, IngredientRole::sauce);
}
bool isGarnish(const std::string& id) { return hasRole(id, IngredientRole::garnish); }
bool isSideDish(const std::string& id) { return findSideDish(id) != nullptr; }
bool contains(const std::vector<std::string>& v, const std::string& id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

// How a drawer item's hit area sits on its picture (w, h: the picture's).
struct HitRule {
    double wFrac, hFrac, bottomFrac, dxFrac;
};
HitRule hitRule(const std::string& id) {
    if (id == "egg") return {0.9, 0.8, 0.05, 0};
    if (id == "rice") return {0.7, 1, 0, 0.1};
    if (id == "noodle") return {0.6, 0.6, 0.2, 0};
    if (isBottle(id)) return {1, 1, 0, 0};
    if (id == "spice") return {1, 0.5, 0.3, 0};
    if (id == "chili") return {1, 0.7, 0.02, 0};
    if (id == "cracker") return {0.8, 0.7, 0.3, 0};
    if (id == "pickle") return {1, 0.7, 0.03, 0};
    if (id == "plate") return {0.5, 0.5, 0.25, 0};
    return {1, 1, 0, 0};
}

// The first n characters of UTF-8 text, never cutting one in two.
std::string firstCharacters(const std::string& text, size_t n) {
    return text.substr(0, utf8PrefixBytes(text, n));
}

std::string dragPicture(const std::string& id) {
    if (id == "oil") return "img/oil.png";
    if (id == "water") return "img/water.png";
    if (id == "soy") return "img/soy_sauce.png";
    return "img/drag/" + id + ".png";
}

std::string itemPicture(const std::string& id) {
    if (id == "egg") return "img/eggs.png";
    if (id == "soy") return "img/soy_sauce.png";
    return "img/" + id + ".png";
}

}  // namespace

Cooking::Cooking(Engine& engine, SharedVars& vars, GameData& data, AudioManager& audio, Random& random,
                 RestaurantPort& game, KitchenPlatform platform, KitchenVariant variant)
    : engine_(engine),
      vars_(vars),
      data_(data),
      audio_(audio),
      random_(random),
      game_(game),
      platform_(platform),
      variant_(std::move(variant)),
      wok_(engine, vars, *this, random),
      gesture_(engine.input(), engine.tweens()),
      guide_(engine),
      effect_(engine),
      hud_(engine, vars, audio, *this),
      miniMap_(engine) {}

Cooking::~Cooking() {
    engine_.timers().cancel(burn_);
    engine_.timers().cancel(startTimer_);
    engine_.timers().cancel(armTimer_);
    engine_.timers().cancel(verdictTimer_);
    engine_.timers().cancel(guideTimer_);
    engine_.timers().cancel(restartTimer_);
    engine_.timers().cancel(captureTimer_);
}

// ---------------------------------------------------------------- the view

Point Cooking::at(double x, double y) const { return {origin_.x + x * s_, origin_.y + y * s_}; }

Point Cooking::spotAt(const KitchenSpot& spot, double up) const {
    return at(spot.x, spot.y - up);
}

Image& Cooking::picture(Node& parent, const std::string& file, std::string_view spotName, const std::string& name) {
    const KitchenSpot* spot = kitchenSpot(spotName);
    auto& img = parent.insert(engine_.makeImage(file, spot->w * s_, spot->h * s_));
    img.anchorY = 1;
    const Point p = spotAt(*spot);
    img.x = p.x;
    img.y = p.y;
    img.name = name.empty() ? std::string(spotName) : name;
    return static_cast<Image&>(img);
}

Rect& Cooking::hitArea(Node& parent, const std::string& name, Bounds b) {
    auto& r = parent.add<Rect>(b.width(), b.height());
    r.anchorY = 1;
    r.x = (b.xMin + b.xMax) / 2;
    r.y = b.yMax;
    r.visible = false;
    r.hitTestable = true;
    r.name = name;
    if (name != "pan" && name != "plate") {
        auto life = lifeToken();
        r.onTouch = [life, this](Node& n, const TouchEvent& ev) {
            if (life.expired()) return false;
            return onIngredientTouch(n, ev);
        };
    }
    hits_[name] = r.ref<Rect>();
    enable_[name] = false;
    return r;
}

void Cooking::create(const nlohmann::json&) {
    const auto& g = engine_.geometry();
    // The canvas held at the screen's height, so the stir circle and the drawer fit, and the
    // layout's whole span in its width: below 16:9 the kitchen, its order cards included, is the
    // 16:9 kitchen made smaller, so no touch area ever lies under the cards' corner.
    s_ = std::min(g.visibleHeight() / kCanvasH, g.visibleWidth() / kLayoutW);
    const double bottom = g.screenOriginY() + g.visibleHeight();
    origin_ = {g.visibleCenterX(), bottom - kCanvasH * s_};
    Group& v = view();

    buildBackground();

    // The stir circle takes touches that nothing in the drawer takes: it lies
    // behind the drawer's hit areas, which refuse what they do not accept.
    const KitchenSpot* pan = kitchenSpot("pan");
    stirRadius_ = 0.28 * kCanvasW * s_;
    stirCentre_ = at(pan->x, pan->y - 0.4 * pan->h);
    auto& circle = v.add<Circle>(stirRadius_);
    circle.x = stirCentre_.x;
    circle.y = stirCentre_.y;
    circle.yScale = 0.8;
    circle.visible = false;
    circle.hitTestable = true;
    circle.name = "stir_circle";
    circle_ = circle.ref();

    Image& stove = picture(v, "img/stove.png", "stove");
    if (auto fire = Emitter::fromFile(engine_.assets(), "eff/fire.json")) {
        fire->x = stove.x;
        fire->y = stove.y - stove.height() * 0.8;
        fire->visible = false;
        fire->name = "fire";
        fire_ = v.insert(std::move(fire)).ref();
    }

    buildDrawer(v);
    buildShelf(v);

    // The plate and what lies on it.
    Image& plate = picture(v, "img/plate.png", "plate", "plate_picture");
    plate.x = origin_.x + kitchenSpot("plate")->x * s_ * variant_.plateRight / kKitchenPlateRight;
    plate_ = plate.ref<Image>();
    plateHome_ = {plate.x, plate.y};
    {
        const HitRule r = hitRule("plate");
        const double w = plate.width(), h = plate.height();
        const double yb = plate.y - r.bottomFrac * h;
        hitArea(v, "plate", {plate.x - r.wFrac * w / 2, yb - r.hFrac * h, plate.x + r.wFrac * w / 2, yb});
        anchors_["plate"] = {{plate.x, plate.y - h}, 0};
    }
    plateLayer_ = v.add<Group>().ref<Group>();
    plateLayer_->name = "plate_layer";

    // The back button lies under the wok's layer, above the drawer.
    back_ = button(v, "img/cook_back.png", "custom_view", 96 * s_, 96 * s_, false).ref<Image>();
    {
        const KitchenSpot* b = kitchenSpot("custom_view");
        const Point p = spotAt(*b, b->h / 2);
        back_->x = p.x;
        back_->y = p.y;
    }

    // The wok, its drop zone, contents, smoke, pointer and rim.
    auto& wl = v.add<Group>();
    wl.name = "wok_layer";
    wokLayer_ = wl.ref<Group>();
    Image& wok = picture(wl, "img/pan.png", "pan", "pan_picture");
    wokPic_ = wok.ref<Image>();
    {
        const double w = wok.width(), h = wok.height();
        const double yb = wok.y - 0.1 * h;
        Rect& zone = hitArea(wl, "pan", {wok.x - 0.3 * w, yb - 0.8 * h, wok.x + 0.3 * w, yb});
        pan_ = zone.ref<Rect>();
        anchors_["pan"] = {{wok.x, wok.y - h / 2}, 0};
    }
    Group& contents = wok_.create(wl, wok.x, wok.y);
    contents.xScale = contents.yScale = s_;
    wok_.setKitchenScale(s_);
    Group& smoke = effect_.init(wl);
    smoke.x = wok.x;
    smoke.y = wok.y - 0.2 * wok.height();
    Image& rim = picture(wl, "img/pan_2.png", "pan_2", "pan_rim");
    rim_ = rim.ref<Image>();
    guide_.init(wl);

    buildBurntPopup();
    Group& cards = miniMap_.create(v);
    cards.xScale = cards.yScale = std::min(1.0, s_ / kFullCardScale);
    buildButtons();
    Group& ring = ring_.create(engine_, v);
    ring.x = stirCentre_.x;
    ring.y = stirCentre_.y;
    Group& bar = hud_.create(v);
    bar.visible = false;
    dragLayer_ = v.add<Group>().ref<Group>();
    dragLayer_->name = "drag_layer";

    GestureParams gp;
    gp.object = &circle;
    gp.x = stirCentre_.x;
    gp.y = stirCentre_.y;
    gp.onswipe = [this](int whole, double turns) { onStir(whole, turns); };
    gp.oncomplete = [this](int whole) { onStirEnd(whole); };
    gesture_.init(gp);
    latch_ = false;
    gesture_.directionSet = 1;
    gesture_.rotate();
}

void Cooking::buildBackground() {
    const auto& g = engine_.geometry();
    Group& v = view();
    const double V = g.visibleHeight(), W = g.visibleWidth();
    const double top = g.screenOriginY(), bottom = top + V;
    bgStage_ = vars_.stage;
    auto& bg = v.insert(engine_.makeImage("img/bg/stage_" + std::to_string(bgStage_) + ".png", 2.4 * V, 1.2 * V));
    bg.anchorY = 1;
    bg.x = g.visibleCenterX();
    bg.y = bottom;
    bg.name = "kitchen_bg";
    bg_ = static_cast<Image&>(bg).ref<Image>();

    // The cart as the cook sees it, the street only through its window. The desk stands as high
    // as it does at 16:9 for the kitchen's scale, so its counter meets the items on it at every
    // shape, and reaches across the screen, stretched sideways beyond 16:9. Nothing stands lower
    // on the widest screens: the canvas never outgrows the screen's height. The poles stand at
    // the screen's edges, where 0.43 desk widths put them at 16:9, the glass between them.
    const double dh = kDeskRise * kCanvasH * s_;
    const double dw = std::min(std::max(dh * 16 / 9, W), variant_.deskCap);
    const double poleX = W / 2 - kPoleInset * s_;
    const double sill = bottom - 0.7 * dh;
    // The glass rises so far that its painted name, in its upper 0.58, stays above the screen.
    auto& mirror = v.insert(engine_.makeImage("img/mirror.png", 2 * poleX, std::max(0.5 * V, (sill - top) / 0.42)));
    mirror.anchorY = 1;
    mirror.x = g.visibleCenterX();
    mirror.y = sill;
    mirror.name = "mirror";
    auto& desk = v.insert(engine_.makeImage("img/cart_desk.png", dw, dh));
    desk.anchorY = 1;
    desk.x = g.visibleCenterX();
    desk.y = bottom;
    desk.name = "cart_desk";
    // The awning along the screen's top on the desk's 16:9 grid, its beam above the screen.
    const double grid = V / 640;
    auto& awning = v.insert(engine_.makeImage("img/cart_awning.png", kAwningW * grid, kAwningH * grid));
    awning.anchorY = 0;
    awning.x = g.visibleCenterX();
    awning.y = top - 0.125 * V;
    awning.name = "cart_awning";
    for (int side : {-1, 1}) {
        auto& pole = v.insert(engine_.makeImage("img/pole_2.png", 24 * s_, V));
        pole.anchorY = 1;
        pole.x = g.visibleCenterX() + side * poleX;
        pole.y = bottom - 0.5 * dh;
        pole.name = side < 0 ? "pole_left" : "pole_right";
    }
}

void Cooking::buildBasket(Node& parent, std::string_view spotName, const char* frame1, const char* first,
                          const char* second, const char* frame2) {
    const KitchenSpot* spot = kitchenSpot(spotName);
    picture(parent, std::string("img/cook/") + frame1 + ".png", spotName, std::string(spotName) + "_back");
    for (const char* id : {first, second})
        drawerPics_[id] = picture(parent, std::string("img/cook/") + id + ".png", spotName, std::string("pic_") + id)
                              .ref<Image>();
    picture(parent, std::string("img/cook/") + frame2 + ".png", spotName, std::string(spotName) + "_front");
    const Point c = spotAt(*spot);
    const double w = spot->w * s_, h = spot->h * s_;
    const double yb = c.y - 0.3 * h;
    int side = -1;
    for (const char* id : {first, second}) {
        const double cx = c.x + side * 0.28 * w;
        hitArea(parent, id, {cx - 0.25 * w, yb - 0.6 * h, cx + 0.25 * w, yb});
        anchors_[id] = {{cx + 0.25 * w, yb - 0.6 * h}, 45};
        side = 1;
    }
}

void Cooking::buildDrawer(Node& v) {
    picture(v, "img/drawer.png", "drawer");
    buildBasket(v, "basket_ayam", "basket_l1", "ayam", "lamb", "basket_l2");
    buildBasket(v, "basket_pete", "basket_r1", "pete", "sawi", "basket_r2");
    picture(v, "img/drawer_med.png", "drawer_med");
    buildBasket(v, "basket_sosis", "basket_l1", "sosis", "baso", "basket_l2");
    buildBasket(v, "basket_leek", "basket_r1", "leek", "kol", "basket_r2");
    picture(v, "img/drawer_top.png", "drawer_top");
}

void Cooking::buildShelf(Node& parent) {
    auto& shelf = parent.add<Group>();
    shelf.name = "shelf";
    picture(shelf, "img/shelf.png", "shelf_high", "shelf_board_high");
    picture(shelf, "img/shelf.png", "shelf", "shelf_board");
    // back to front, so the nearer items overlap the farther ones
    for (const char* id : {"noodle", "cracker", "spice", "rice", "egg", "pickle", "chili", "oil", "soy", "water"})
        drawerItem(shelf, id);
}

void Cooking::drawerItem(Node& v, const std::string& id) {
    {
        Image& pic = picture(v, itemPicture(id), id, "pic_" + id);
        if (isBottle(id)) drawerPics_[id] = pic.ref<Image>();
        const HitRule r = hitRule(id);
        const double w = pic.width(), h = pic.height();
        const double cx = pic.x + r.dxFrac * w, yb = pic.y - r.bottomFrac * h;
        hitArea(v, id, {cx - r.wFrac * w / 2, yb - r.hFrac * h, cx + r.wFrac * w / 2, yb});
        anchors_[id] = {{pic.x + w / 2, pic.y - h}, 45};
    }
}

Image& Cooking::button(Node& parent, const std::string& file, const std::string& name, double w, double h,
                       bool grows) {
    auto& b = static_cast<Image&>(parent.insert(engine_.makeImage(file, w, h)));
    b.name = name;
    auto life = lifeToken();
    b.onTouch = [life, this](Node& n, const TouchEvent& ev) {
        if (life.expired()) return false;
        return onKitchenButton(n, ev);
    };
    buttonEnable_[name] = true;
    buttonGrows_[name] = grows;
    return b;
}

void Cooking::buildButtons() {
    const auto& g = engine_.geometry();
    Group& v = view();
    hint_ = button(v, "img/menu/hint_btn.png", "hint", 48, 48, true).ref<Image>();
    hint_->x = g.rightEdge() - 28;
    hint_->y = g.screenOriginY() + 28;
    hint_->visible = false;
    recook_ = button(v, "img/menu/recook_btn.png", "recook", 48, 48, true).ref<Image>();
    recook_->x = g.leftEdge() + 28;
    recook_->y = g.screenOriginY() + 28;
    recook_->visible = false;
}

void Cooking::buildBurntPopup() {
    const auto& g = engine_.geometry();
    auto& p = view().add<Group>();
    p.name = "burnt_popup";
    p.visible = false;
    auto& blocker = p.add<Rect>(g.visibleWidth(), g.visibleHeight());
    blocker.x = g.visibleCenterX();
    blocker.y = g.visibleCenterY();
    blocker.visible = false;
    blocker.hitTestable = true;
    blocker.name = "bg";
    auto life = lifeToken();
    blocker.onTouch = [life, this](Node& n, const TouchEvent& ev) {
        if (life.expired()) return false;
        return onKitchenButton(n, ev);
    };
    auto& panel = p.insert(engine_.makeImage("img/popup/burnt_popup.png", 320, 192));
    panel.x = g.visibleCenterX();
    panel.y = g.visibleCenterY();
    panel.name = "burnt_panel";
    Image& b = button(p, "img/popup/btn_start_over.png", "retry", 128, 48, false);
    b.x = panel.x;
    b.y = panel.y + 0.2 * 192;
    burntPopup_ = p.ref<Group>();
}

void Cooking::willShow(const nlohmann::json&) {
    Group* bar = hud_.group();
    if (vars_.is_challenge) {
        showChallengeGo();
        if (back_) back_->visible = false;
        hud_.showTimer();
        if (bar) bar->visible = true;
    } else if (vars_.is_freecook) {
        if (back_) back_->visible = false;
        hud_.hideTimer();
        if (bar) bar->visible = true;
    } else {
        if (back_) back_->visible = true;
        if (bar) bar->visible = false;
    }
}

// ---------------------------------------------------------------- flags

bool Cooking::enabled(const std::string& id) const {
    auto it = enable_.find(id);
    return it != enable_.end() && it->second;
}

void Cooking::setEnabled(const std::string& id, bool on) {
    if (id == "pan" || id == "plate") return;
    if (enable_.count(id)) enable_[id] = on;
}

void Cooking::switchOff(std::initializer_list<const char*> ids) {
    for (const char* id : ids) setEnabled(id, false);
}

bool Cooking::stirMark(const std::string& id) const {
    auto it = marks_.find(id);
    return it != marks_.end() && it->second;
}

bool Cooking::burnt() const { return burntPopup_ && burntPopup_->visible; }

bool Cooking::timerPaused() const { return burn_ && engine_.timers().isPaused(burn_); }

std::optional<Point> Cooking::hitCentre(const std::string& name) const {
    auto it = hits_.find(name);
    if (it == hits_.end() || !it->second) return std::nullopt;
    const Bounds b = it->second->contentBounds();
    return Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

std::map<std::string, Bounds> Cooking::touchAreas() const {
    std::map<std::string, Bounds> out;
    for (const auto& [name, r] : hits_)
        if (r && name != "pan" && name != "plate") out[name] = r->contentBounds();
    for (const auto& b : {back_, hint_, recook_})
        if (b) out[b->name] = b->contentBounds();
    return out;
}

// ---------------------------------------------------------------- the dish

void Cooking::newDish(const std::string& base, bool friedEgg, const std::string& dish, bool guided) {
    inNew_ = true;
    dishDone_ = plated_ = touchPause_ = latch_ = finished_ = mainDone_ = false;
    stirDone_ = false;
    wantEgg_ = friedEgg;
    sideCount_ = 0;
    if (burntPopup_) burntPopup_->visible = false;
    gesture_.free();
    inNew_ = false;
    // The last dish must not reach into this one: its timer, its counts and
    // its pending starts go.
    stopTimer();
    engine_.timers().cancel(startTimer_);
    engine_.timers().cancel(armTimer_);
    startTimer_ = armTimer_ = {};
    serveGroup_.reset();
    crackerPic_.reset();
    picklePic_.reset();
    base_ = base.empty() ? "default" : base;
    dish_ = dish;
    guided_ = guided;

    DishRecord& rec = vars_.dishRecord;
    rec.is_egg_fried = false;
    rec.base_order = base_;
    rec.dish = dish;
    rec.pickle = rec.cracker = rec.fried_egg = false;
    rec.double_dish = false;
    rec.n_egg = rec.n_chili = 0;
    rec.use_dish = false;

    marks_.clear();
    if (bg_ && bgStage_ != vars_.stage) {
        bgStage_ = vars_.stage;
        bg_->setFile("img/bg/stage_" + std::to_string(bgStage_) + ".png");
    }
    if (hint_) hint_->visible = vars_.cook_hint;
    if (recook_) recook_->visible = vars_.cook_hint;
    showOwnedBaskets();
    startCooking();
}

void Cooking::showOwnedBaskets() {
    for (const auto& e : kIngredients) {
        if (!isOwnedIngredient(e)) continue;
        if (auto it = drawerPics_.find(e.id); it != drawerPics_.end() && it->second)
            it->second->visible = data_.getIngredient(e.id) > 0;
    }
}

void Cooking::startCooking() {
    engine_.timers().cancel(startTimer_);
    startTimer_ = engine_.timers().after(
        kStartDelayMs,
        [this] {
            startTimer_ = {};
            if (vars_.is_game_over) return;
            effect_.smokes(1);
            if (Node* f = fire_.get()) f->visible = true;
            switchOff(kCookItems);
            // Soy too: a burnt dish's soy would otherwise finish the next at once.
            setEnabled("soy", false);
            firstStep(base_, dish_);
            wok_.init();
            if (Group* g = wok_.group()) g->xScale = g->yScale = s_;
        },
        lifeToken());
}

void Cooking::firstStep(const std::string& base, const std::string& dish) {
    // An unguided challenge dish cooks the open recipe that offers its base:
    // the fixed recipes take one chili, and an order may ask for two or none.
    const bool openChallenge = vars_.is_challenge && !guided_;
    if (base == "fried_rice" && !openChallenge) {
        recipe_.friedRice(dish);
    } else if (base == "mie_tektek" && !openChallenge) {
        recipe_.mieTektek(dish);
    } else {
        // Any other base cooks the open recipe.
        recipe_.defaultRecipe(dish, openRecipeStage(base));
        if (recipe_.steps().empty()) recipe_.defaultRecipe(dish, 3);
    }
    open_ = openChallenge || (base != "fried_rice" && base != "mie_tektek");
    step_ = recipe_.nextStep();
    if (!step_) step_ = RecipeStep::object("oil");
    enableStep(*step_);
    setGuide(guided_);
}

int Cooking::openRecipeStage(const std::string& base) const {
    if (vars_.is_freecook) return 3;
    // A challenge cooks the week's base whatever stage was played last:
    // stage 1's recipe offers rice, stage 2's noodles. The dish's own base
    // names it; an open dish ("default") takes the card's.
    if (vars_.is_challenge) {
        if (base == "fried_rice" || base == "mie_tektek") return base == "mie_tektek" ? 2 : 1;
        const auto card = miniMap_.getCurrData();
        return card && card->base == "mie_tektek" ? 2 : 1;
    }
    return vars_.stage;
}

void Cooking::enableStep(const RecipeStep& step) {
    const auto ids = step.ids();
    for (const auto& id : ids) setEnabled(id, true);
    target_ = ids.empty() ? std::nullopt : std::optional<std::string>(ids.front());
    mode_ = target_.value_or("");
}

void Cooking::nextStep(const std::string&) {
    step_ = recipe_.nextStep();
    if (!step_ && mainDone_) {
        finishCheck2();
        return;
    }
    if (!step_) {
        finishCheck();
        return;
    }
    latch_ = false;
    const RecipeStep st = *step_;
    if (st.isObject()) {
        enableStep(st);
        setGuide(guided_);
    } else if (st.isSwipe()) {
        if (prevType_ == StepType::swipe) {
            engine_.timers().cancel(armTimer_);
            armTimer_ = engine_.timers().after(
                kStirArmDelayMs,
                [this, st] {
                    armTimer_ = {};
                    armStir(st);
                },
                lifeToken());
        } else {
            armStir(st);
        }
    }
    prevType_ = st.type;
}

void Cooking::armStir(const RecipeStep& step) {
    target_.reset();
    gesture_.directionSet = step.direct;
    mode_ = "stir";
    setGuide(guided_);
    latch_ = false;
    gesture_.rotate();
}

void Cooking::finishCheck() {
    if (finished_) return;
    mainDone_ = contains(vars_.dishRecord.ingredients, "soy");
    if (!mainDone_) return;
    finished_ = true;
    if (Image* p = plate_.get()) wok_.done(*p);
    setEnabled("cracker", true);
    setEnabled("pickle", true);
    target_.reset();
    mode_ = "serve";
    dishDone_ = true;
    setGuide(guided_);
    stirDone_ = false;
    switchOff(kCookItems);
    gesture_.free();
    audio_.playSfx("ting", 1);
    tutorialStep3();
}

void Cooking::finishCheck2() {
    finished_ = true;
    wok_.removeSomeItems("oil");
    if (Image* p = plate_.get()) wok_.done(*p);
    // Only the garnishes not yet on the plate.
    setEnabled("cracker", !vars_.dishRecord.cracker);
    setEnabled("pickle", !vars_.dishRecord.pickle);
    target_.reset();
    mode_ = "serve";
    dishDone_ = true;
    setGuide(guided_);
    stirDone_ = false;
    audio_.playSfx("ting", 1);
}

void Cooking::currStep() {
    guide_.free();
    if (!guided_) return;
    if (target_) {
        if (plated_ && !wantEgg_) pointFrom(*target_, true, 45.0);
        else pointFrom(*target_, isGarnish(*target_));
    } else if (dishDone_) {
        servePointer();
    }
}

void Cooking::disable() { switchOff({"egg", "chili"}); }

// ---------------------------------------------------------------- the pointer

void Cooking::pointFrom(const std::string& id, bool mirrored, std::optional<double> angle) {
    auto it = anchors_.find(id);
    if (it == anchors_.end()) return;
    guide_.dragFrom(it->second.p.x, it->second.p.y, angle.value_or(it->second.angle), mirrored);
}

void Cooking::servePointer() {
    const Anchor& a = anchors_["pan"];
    const double zoneW = pan_ ? pan_->width() : 0;
    guide_.dragFrom(a.p.x + 0.2 * zoneW, a.p.y, 45, false);
}

void Cooking::stirPointer() {
    const Anchor& a = anchors_["pan"];
    guide_.stir(a.p.x, a.p.y, gesture_.directionSet);
}

void Cooking::setGuide(bool show, const std::string& override) {
    const std::string mode = override.empty() ? mode_ : override;
    if (mode == "pan" || mode == "plate") {
        const Anchor& a = anchors_[mode];
        guide_.dropTo(a.p.x, a.p.y);
        return;
    }
    if (!show) {
        guide_.free();
        return;
    }
    if (mode == "stir") stirPointer();
    else if (mode == "serve") servePointer();
    else if (mode.empty()) guide_.free();
    else pointFrom(mode, isGarnish(mode));
}

void Cooking::setGuideByStep() {
    const auto& ings = vars_.dishRecord.ingredients;
    auto from = [this](const std::string& id) { pointFrom(id, false); };
    auto in = [&](const char* id) { return contains(ings, id); };
    if (ings.empty()) return from("oil");
    // The fried-egg phase: the main dish lies on the plate.
    if (mainDone_ && plated_) {
        const auto last = wok_.getCurrIng();
        if (last == "oil") stirMark("oil") ? from("egg") : stirPointer();
        else if (last == "fried_egg") stirMark("egg") ? servePointer() : stirPointer();
        return;
    }
    const std::string& last = ings.back();
    // Two ingredients of a group: both in means the stir, else the missing one.
    auto pair = [&](const char* a, const char* b) {
        if (in(a) && in(b)) stirPointer();
        else from(in(a) ? b : a);
    };
    if (last == "oil") {
        stirMark("oil") ? from("spice") : stirPointer();
    } else if (last == "spice" || last == "chili") {
        if (stirMark("spice") || stirMark("chili")) from("egg");
        else pair("spice", "chili");
    } else if (last == "egg") {
        if (!stirMark("egg")) return stirPointer();
        const auto card = miniMap_.getCurrData();
        from(!card || card->base == "fried_rice" ? "rice" : "water");
    } else if (last == "rice") {
        stirMark("rice") ? from("leek") : stirPointer();
    } else if (last == "water" || last == "noodle") {
        if (stirMark("water") || stirMark("noodle")) from("sawi");
        else pair("water", "noodle");
    } else if (last == "sawi") {
        if (stirMark("leek") || stirMark("kol") || stirMark("sawi")) from("soy");
        else pair("leek", "kol");
    } else if (last == "leek" || last == "kol") {
        if (stirMark("leek") || stirMark("kol")) {
            const auto card = miniMap_.getCurrData();
            const bool side = card && card->dish && isSideDish(*card->dish) && anchors_.count(*card->dish);
            from(side ? *card->dish : "soy");
        } else {
            pair("leek", "kol");
        }
    } else if (isSideDish(last)) {
        bool marked = false;
        for (const char* id : {"pete", "ayam", "sosis", "baso", "lamb"}) marked = marked || stirMark(id);
        marked ? from("soy") : stirPointer();
    } else if (last == "soy") {
        if (!stirMark("soy")) stirPointer();
        else if (mode_ == "serve") servePointer();
    }
}

void Cooking::onHint() {
    if (vars_.guide_step == 6) {
        closeAction_ = {};  // the hint ends the step itself
        showGuide(0, false);
        vars_.guide_step = 0;
        game_.resume();
        resumeTimer();
    }
    setGuideByStep();
    audio_.playSfx("tap");
}

void Cooking::bringToOverlay(Node* n) {
    Group* o = overlay_.get();
    Node* parent = n ? n->parent() : nullptr;
    if (!o || !parent) return;
    size_t index = 0;
    while (index < parent->numChildren() && &parent->child(index) != n) ++index;
    lifted_.push_back({n->ref(), parent->ref(), index});
    // Every layer of the kitchen lies at the view's origin: content places stay.
    o->insert(parent->detach(*n));
}

void Cooking::showGuide(int step, bool show) { showGuide(step, show, {}); }

void Cooking::showGuide(int step, bool show, std::function<void()> closeAction) {
    GuideAnim& hand = platform_.hand;
    if (!show) {
        engine_.timers().cancel(guideTimer_);
        guideTimer_ = {};
        buttonEnable_["custom_view"] = true;
        hand.free();
        overlayFlag_ = false;
        // Back where they came from, front-most first so the indices hold.
        for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it) {
            Node* n = it->node.get();
            Node* parent = it->parent.get();
            if (!n || !parent || !n->parent()) continue;
            auto owned = n->parent()->detach(*n);
            parent->insert(std::move(owned), int(std::min(it->index, parent->numChildren())));
        }
        lifted_.clear();
        if (Group* o = overlay_.get()) o->removeSelf();
        overlay_.reset();
        for (const char* id : {"soy", "spice", "chili"})
            if (Node* pic = view().find("pic_" + std::string(id))) pic->toFront();
        resetZOrder();
        if (auto action = std::exchange(closeAction_, {})) action();
        return;
    }
    // Overlays never stack: a second opening replaces nothing.
    if (overlay_) return;
    closeAction_ = std::move(closeAction);
    overlayFlag_ = true;
    const auto& g = engine_.geometry();
    auto& o = view().add<Group>();
    o.name = "tutorial_overlay";
    // No touch handler: touches pass on to the kitchen.
    auto& dim = o.add<Rect>(g.visibleWidth(), g.visibleHeight());
    dim.x = g.visibleCenterX();
    dim.y = g.visibleCenterY();
    dim.fill = Color{0, 0, 0, 1};
    dim.alpha = 0.7;
    dim.name = "tutorial_dim";
    overlay_ = o.ref<Group>();
    const Bounds zone = pan_ ? pan_->contentBounds() : Bounds{};
    const double zoneX = (zone.xMin + zone.xMax) / 2;
    Group* hg = nullptr;
    if (step == 2) {
        buttonEnable_["custom_view"] = false;
        bringToOverlay(view().find("pic_oil"));
        bringToOverlay(wokLayer_.get());
        bringToOverlay(guide_.group());
        const Bounds oil = hits_["oil"] ? hits_["oil"]->contentBounds() : Bounds{};
        hg = &hand.guide2(o, (oil.xMin + oil.xMax) / 2, oil.yMax, zoneX, zone.yMax - 0.2 * zone.height());
    } else if (step == 3) {
        bringToOverlay(plate_.get());
        bringToOverlay(plateLayer_.get());
        bringToOverlay(wokLayer_.get());
        bringToOverlay(guide_.group());
        Image* plate = plate_.get();
        hg = &hand.guide2(o, zoneX, zone.yMax, plate ? plate->x : zoneX, plate ? plate->y : zone.yMax);
    } else if (step == 4) {
        bringToOverlay(back_.get());
        if (Image* b = back_.get()) hg = &hand.guide3(o, b->x, b->y, b->width(), b->height());
    } else if (step == 6) {
        bringToOverlay(hint_.get());
        if (Image* h = hint_.get()) hg = &hand.guide4(o, h->x, h->y, h->width(), h->height());
    }
    if (hg) hg->toFront();
}

void Cooking::hideGuide3() {
    if (overlay_ && vars_.guide_step == 3) showGuide(0, false);
}

void Cooking::openLater(double ms, std::function<void()> open) {
    engine_.timers().cancel(guideTimer_);
    guideTimer_ = engine_.timers().after(
        ms,
        [this, open = std::move(open)] {
            guideTimer_ = {};
            // Left for the cart in the meantime: nothing opens there.
            if (engine_.scenes().currentName() != sceneName()) return;
            open();
        },
        lifeToken());
}

void Cooking::tutorialOnEntry() {
    const bool modeAllows = !vars_.is_challenge && (!vars_.is_freecook || variant_.step6InFreeCook);
    if (vars_.guide_step == 6 && vars_.level == 2 && vars_.cook_hint && modeAllows) {
        if (!overlay_) {
            pauseTimer();
            game_.pause();
            // Closed by anything but the hint (the dish dragged past it), the step
            // stays for the next visit but the level runs again.
            showGuide(6, true, [this] {
                game_.resume();
                resumeTimer();
            });
        }
    } else if (overlay_) {
        showGuide(0, false);
    }
    if (vars_.stage == 1 && vars_.level == 1) {
        if (vars_.guide_step == 1 || vars_.guide_step == 2) {
            overlayFlag_ = true;
            vars_.guide_active = true;
            pauseTimer();
            openLater(kTutorialDelayMs, [this] {
                game_.pause();
                showGuide(2, true, [this] {
                    vars_.guide_step = 3;
                    game_.resume();
                    resumeTimer();
                });
            });
        } else if (overlay_) {
            showGuide(0, false);
        }
    }
}

void Cooking::tutorialStep3() {
    if (vars_.guide_step != 3 || overlayFlag_) return;
    overlayFlag_ = true;
    vars_.guide_active = true;
    pauseTimer();
    game_.pause();
    auto close = [this] {
        vars_.guide_step = 4;
        vars_.guide_active = false;
        game_.resume();
        resumeTimer();
    };
    // A touch on the dish before the overlay opens ends the step too, else the
    // level stays paused for good.
    closeAction_ = close;
    openLater(kTutorialDelayMs, [this, close] { showGuide(3, true, close); });
}

void Cooking::tutorialStep4() {
    if (vars_.guide_step != 4 || !vars_.dishRecord.cracker || !vars_.dishRecord.pickle) return;
    overlayFlag_ = true;
    vars_.guide_active = true;
    openLater(kServeTutorialDelayMs, [this] {
        game_.pause();
        vars_.guide_step = 5;
        showGuide(4, true);
    });
}

void Cooking::leaveTutorial() {
    // A pending opening is dropped and an overlay left up is closed, so the
    // level does not stay paused while the player is at the cart.
    if (!overlayFlag_) return;
    const bool pending = !overlay_;
    closeAction_ = {};
    showGuide(0, false);
    if (pending) vars_.guide_active = false;
    game_.resume();
    resumeTimer();
}

void Cooking::setNextGuide() {
    if (dishDone_) setGuide(guided_, "plate");
}

// ---------------------------------------------------------------- plating

void Cooking::addPlatePicture(Ref<Image>& slot, const std::string& file, const std::string& name) {
    Image* plate = plate_.get();
    Group* layer = plateLayer_.get();
    if (!plate || !layer) return;
    if (Image* old = slot.get()) old->removeSelf();
    auto& img = static_cast<Image&>(layer->insert(engine_.makeImage(file, 144 * s_, 72 * s_)));
    img.anchorY = 1;
    img.x = plate->x;
    img.y = plate->y;
    img.name = name;
    slot = img.ref<Image>();
}

void Cooking::garnishesToFront() {
    if (Image* c = crackerPic_.get()) c->toFront();
    if (Image* p = picklePic_.get()) p->toFront();
}

void Cooking::serving() {
    DishRecord& rec = vars_.dishRecord;
    audio_.stopAllSfx();
    audio_.playSfx("serve");
    if (!rec.is_egg_fried) {
        if (friedEgg(vars_.is_freecook, vars_.stage, vars_.level)) {
            setEnabled("oil", true);
            marks_["oil"] = marks_["egg"] = false;
        }
        if (Group* old = serveGroup_.get()) old->removeSelf();
        serveGroup_.reset();
        Image* plate = plate_.get();
        Group* layer = plateLayer_.get();
        if (plate && layer) {
            auto& g = layer->add<Group>();
            g.name = "serve_group";
            g.x = plate->x;
            g.y = plate->y;
            auto layerPic = [&](const std::string& id) {
                auto& img = g.insert(engine_.makeImage("img/serve/" + id + ".png", 144 * s_, 72 * s_));
                img.anchorY = 1;
                img.name = "serve_" + id;
            };
            layerPic(base_);
            for (const char* id : kServeLayers)
                if (contains(rec.ingredients, id)) layerPic(id);
            serveGroup_ = g.ref<Group>();
        }
        garnishesToFront();
        stopTimer();
        gesture_.free();
        plated_ = true;
        if (wantEgg_) {
            switchOff({"cracker", "pickle"});
            target_ = "oil";
        } else {
            target_ = "pickle";
        }
        mode_ = *target_;
        setGuide(guided_);
        if (vars_.is_freecook) showFreeCookButtons(true);
        return;
    }
    rec.fried_egg = true;
    if (Group* g = serveGroup_.get()) {
        auto& img = g->insert(engine_.makeImage("img/serve/egg.png", 144 * s_, 72 * s_));
        img.anchorY = 1;
        img.name = "serve_egg";
    }
    garnishesToFront();
    stopTimer();
    gesture_.free();
    plated_ = true;
    if (!rec.pickle) {
        target_ = mode_ = "pickle";
        setGuide(guided_);
    } else if (!rec.cracker) {
        target_ = mode_ = "cracker";
        setGuide(guided_);
    } else {
        guide_.free();
    }
}

void Cooking::servingCracker() {
    addPlatePicture(crackerPic_, "img/serve/cracker.png", "serve_cracker");
    vars_.dishRecord.cracker = true;
    if (vars_.dishRecord.pickle) {
        guide_.free();
    } else {
        target_ = mode_ = "pickle";
        setGuide(guided_);
    }
    tutorialStep4();
    checkChallengePlate();
}

void Cooking::servingPickle() {
    addPlatePicture(picklePic_, "img/serve/pickle.png", "serve_pickle");
    vars_.dishRecord.pickle = true;
    if (vars_.dishRecord.cracker) {
        guide_.free();
    } else {
        target_ = mode_ = "cracker";
        setGuide(guided_);
    }
    tutorialStep4();
    checkChallengePlate();
}

void Cooking::checkChallengePlate() {
    if (vars_.is_challenge && crackerPic_ && picklePic_) game_.updateChallenge();
}

void Cooking::resetServeGroup() { clearPlate(); }

void Cooking::clearPlate() {
    for (Ref<Node> n : {serveGroup_.get() ? serveGroup_->ref() : Ref<Node>{},
                        crackerPic_.get() ? crackerPic_->ref() : Ref<Node>{},
                        picklePic_.get() ? picklePic_->ref() : Ref<Node>{}})
        if (Node* p = n.get()) p->removeSelf();
    serveGroup_.reset();
    crackerPic_.reset();
    picklePic_.reset();
}

void Cooking::resetZOrder() {
    // Within the wok's layer, so the popup, cards, buttons, ring and bar stay in front.
    for (Node* n : std::initializer_list<Node*>{wokPic_.get(), wok_.group(), effect_.group(), guide_.group(), rim_.get()})
        if (n) n->toFront();
}

// ---------------------------------------------------------------- stirring and burning

void Cooking::startTimer() {
    stopTimer();
    burn_ = engine_.timers().every(
        1000, 0, [this](const TimerEvent& ev) { onBurnTick(ev); }, lifeToken());
}

void Cooking::stopTimer() {
    if (burn_) engine_.timers().cancel(burn_);
    burn_ = {};
}

void Cooking::pauseTimer() {
    if (burn_) engine_.timers().pause(burn_);
}

void Cooking::resumeTimer() {
    if (burn_) engine_.timers().resume(burn_);
}

void Cooking::onStir(int whole, double turns) {
    if (!touchPause_) {
        touchPause_ = true;
        pauseTimer();
    }
    if (!soundBusy_) {
        soundBusy_ = true;
        std::string id;
        int loops = 0;
        if (!firstSound_) {
            firstSound_ = true;
            id = random_.range(0, 1) == 0 ? "stir_3" : "stir_4";
            loops = random_.range(0, 1);
        } else {
            id = random_.range(0, 1) == 0 ? "stir_1" : "stir_2";
        }
        audio_.stopSfx();
        auto life = lifeToken();
        audio_.playSfx(id, loops, [life, this](bool) {
            if (!life.expired()) soundBusy_ = false;
        });
    }
    wok_.stirring(gesture_.diff);
    if (!step_) return;
    if (!step_->isSwipe()) return;
    const double n = step_->turns;
    if (n <= 0) return;
    if (Group* r = ring_.group()) r->toFront();
    ring_.start(std::min(turns / n * 100, 100.0));
    wok_.stirring(gesture_.angle);
    if (whole >= n && !latch_) {
        markStir();
        latch_ = true;
        guide_.free();
        nextStep();
        stirDone_ = true;
        ring_.reset();
    }
}

void Cooking::markStir() {
    if (!mainDone_) {
        const auto& ings = vars_.dishRecord.ingredients;
        if (!ings.empty()) marks_[ings.back()] = true;
        return;
    }
    const auto last = wok_.getCurrIng();
    if (last == "oil") marks_["oil"] = true;
    else if (last == "fried_egg") marks_["egg"] = true;
}

void Cooking::onStirEnd(int) {
    audio_.stopSfx();
    touchPause_ = false;
    resumeTimer();
    soundBusy_ = firstSound_ = false;
    ring_.reset();
    wok_.unstir();
    // A dish being replaced takes no finish from its last touch.
    if (inNew_) return;
    if (!step_) {
        if (stirDone_) finishCheck();
        return;
    }
    if (step_->isSwipe()) latch_ = false;
}

void Cooking::onBurnTick(const TimerEvent& ev) {
    if (ev.count < kBurnTicks) return;
    stopTimer();
    audio_.stopAllSfx();
    // The stir touch ends before the wok burns, so its end cannot undo the look.
    gesture_.free();
    guide_.free();
    audio_.stopAllSfx();
    wok_.overcooked();
    effect_.smokes(3);
    if (Group* p = burntPopup_.get()) {
        p->visible = true;
        p->toFront();
    }
}

void Cooking::retry() {
    if (Group* p = burntPopup_.get()) p->visible = false;
    effect_.forceRemove();
    if (plated_) {
        switchOff(kCookItems);
        setEnabled("soy", false);
        setEnabled("oil", true);
        recipe_.friedEgg();
        step_ = recipe_.nextStep();
        wok_.reset();
        startTimer();
        return;
    }
    game_.resetServe();
    // newDish forgets the plate without removing it: garnishes dropped beside
    // the burnt dish would stay on the plate for good.
    clearPlate();
    wok_.init();
    newDish(open_ ? "default" : base_, wantEgg_, dish_, guided_);
    audio_.playSfx("tap");
}

// ---------------------------------------------------------------- buttons

bool Cooking::onKitchenButton(Node& node, const TouchEvent& ev) {
    const std::string name = node.name;
    if (name == "bg") return true;
    if (!buttonEnable_[name]) return true;
    auto& tw = engine_.tweens();
    if (ev.phase == TouchPhase::Began) {
        engine_.input().setFocus(&node);
        if (buttonGrows_[name]) tw.to(node, TweenSpec{.to = {{Prop::XScale, 1.2}, {Prop::YScale, 1.2}}, .time = 100});
        return true;
    }
    if (ev.phase == TouchPhase::Moved) return true;
    engine_.input().setFocus(nullptr);
    if (buttonGrows_[name]) tw.to(node, TweenSpec{.to = {{Prop::XScale, 1.0}, {Prop::YScale, 1.0}}, .time = 100});
    if (!isTap({ev.x, ev.y}, {ev.xStart, ev.yStart})) return true;
    if (name == "custom_view") {
        engine_.scenes().gotoScene("Game");
        audio_.pauseAllSfx();
        if (dishDone_ && vars_.guide_step == 5) {
            showGuide(0, false);
            vars_.guide_step = 5;
            game_.resume();
        } else {
            leaveTutorial();
        }
        game_.servingView();
        game_.serving(plated_);
        audio_.playSfx("tap");
    } else if (name == "retry") {
        retry();
    } else if (name == "hint") {
        onHint();
    } else if (name == "recook") {
        recook();
    } else if (name == "share") {
        audio_.playSfx("tap");
        shareCookedDish();
    } else if (name == "confirm_share") {
        endShare(true);
    } else if (name == "cancel_share") {
        endShare(false);
    }
    return true;
}

void Cooking::changeView(bool served) {
    if (served) {
        clearPlate();
        game_.newCook();
    } else {
        tutorialOnEntry();
    }
    resumeSounds();
}

void Cooking::resumeSounds() {
    if (audio_.sfxActive) audio_.resumeAllSfx();
    else if (!dishDone_ && !audio_.channelPlaying(2)) audio_.playSfx("gas", -1);
}

// ---------------------------------------------------------------- pass-throughs

void Cooking::addMiniOrder(const OrderRecord& order, int slot, bool noBar) { miniMap_.add(order, slot, noBar); }
void Cooking::updateBar(int slot, double ratio) { miniMap_.updateBar(slot, ratio); }
void Cooking::delMiniOrder() { miniMap_.removeCard(); }
void Cooking::resetMiniMap() { miniMap_.reset(); }

void Cooking::removeEffect() {
    effect_.remove();
    if (Node* f = fire_.get()) f->visible = false;
}

// ---------------------------------------------------------------- challenge

InfoPopup& Cooking::popup() {
    InfoPopup& p = platform_.popup;
    if (!p.group()) p.create(view());
    if (Group* g = p.group()) g->toFront();
    return p;
}

void Cooking::showChallengeGo() {
    popup().challengeGo(
        "challenge_go",
        [this] {
            hud_.reset();
            hud_.start();
        },
        [this] { engine_.scenes().gotoScene("StageSelection"); });
}

void Cooking::challengeNextCook(bool correct) {
    Image* plate = plate_.get();
    Group* layer = plateLayer_.get();
    if (!plate || !layer) return;
    // A verdict on garnishes alone stands on an empty group at the plate.
    Group* g = serveGroup_.get();
    if (!g) {
        g = &layer->add<Group>();
        g->name = "serve_group";
        g->x = plate->x;
        g->y = plate->y;
        serveGroup_ = g->ref<Group>();
    }
    auto& mark = g->insert(engine_.makeImage(correct ? "img/cook/correct_cook.png" : "img/cook/wrong_cook.png",
                                             32, 32));
    mark.y = -1.2 * plate->height();
    mark.name = "verdict";
    audio_.playSfx(correct ? "correct_cook" : "wrong_cook");
    // The mark stands above the plate, where the shelf would hide it: the
    // judged dish leaves the plate layer for a place in front of the shelf.
    Group& v = view();
    for (size_t i = 0; i < v.numChildren(); ++i)
        if (v.child(i).name == "shelf" && g->parent()) {
            v.insert(g->parent()->detach(*g), int(i + 1));
            break;
        }

    // The next dish forgets this plate at once; the slide keeps hold of it.
    const Ref<Group> group = g->ref<Group>();
    const Ref<Image> cracker = crackerPic_, pickle = picklePic_;
    engine_.timers().cancel(verdictTimer_);
    verdictTimer_ = engine_.timers().after(
        kVerdictWaitMs,
        [this, group, cracker, pickle] {
            verdictTimer_ = {};
            Image* pl = plate_.get();
            if (!pl) return;
            const double away = engine_.geometry().visibleWidth() + pl->width();
            auto& tw = engine_.tweens();
            for (Image* n : {pl, cracker.get(), pickle.get()})
                if (n) tw.to(*n, TweenSpec{.to = {{Prop::X, away}}, .time = kPlateSlideMs});
            Group* gr = group.get();
            if (!gr) return;
            tw.to(*gr, TweenSpec{.to = {{Prop::X, away}},
                                 .time = kGroupSlideMs,
                                 .onComplete = [this, group, cracker, pickle, life = lifeToken()] {
                                     if (life.expired()) return;
                                     Image* p = plate_.get();
                                     if (!p) return;
                                     p->x = plateHome_.x;
                                     p->y = engine_.geometry().visibleHeight() + p->height();
                                     for (Node* n : {static_cast<Node*>(group.get()), static_cast<Node*>(cracker.get()),
                                                     static_cast<Node*>(pickle.get())})
                                         if (n) n->removeSelf();
                                     resetServeGroup();
                                     engine_.tweens().to(*p, TweenSpec{.to = {{Prop::Y, plateHome_.y}}, .time = kPlateRiseMs});
                                 }});
        },
        lifeToken());
}

double Cooking::challengeCompleted() {
    hud_.stop();
    return std::min(hud_.timer(), AppState::CHALLENGE_LIMIT);
}

// ---------------------------------------------------------------- pause popups

void Cooking::pauseChallenge() {
    showChallengePause();
    pauseTimer();
    audio_.pauseAllSfx();
    hud_.pause();
}

void Cooking::showChallengePause() {
    auto later = [this](std::function<void()> f) { engine_.timers().after(kPopupChainMs, std::move(f), lifeToken()); };
    popup().challengePaused(
        "challenge_paused",
        [this] {
            resumeTimer();
            resumeSounds();
            hud_.start();
        },
        [this, later] {
            game_.resetChallenge();
            hud_.reset();
            later([this] { showChallengeGo(); });
        },
        [this, later] {
            later([this, later] {
                popup().yesno(
                    "confirm_exit", "Do you want to exit\nthe challenge?", [this] { exitToStageMap(); },
                    [this, later] { later([this] { showChallengePause(); }); });
            });
        });
}

void Cooking::pauseFreeCook() {
    showFreeCookPause();
    pauseTimer();
    audio_.pauseAllSfx();
}

void Cooking::showFreeCookPause() {
    auto later = [this](std::function<void()> f) { engine_.timers().after(kPopupChainMs, std::move(f), lifeToken()); };
    popup().freeCookPaused(
        "paused",
        [this] {
            resumeTimer();
            resumeSounds();
        },
        [this, later] {
            later([this, later] {
                popup().yesno(
                    "confirm_exit", "Do you want to exit\nto Stage Selection?",
                    [this] {
                        showFreeCookButtons(false);
                        exitToStageMap();
                    },
                    [this, later] { later([this] { showFreeCookPause(); }); });
            });
        });
}

void Cooking::exitToStageMap() {
    engine_.scenes().hideOverlay(200);
    engine_.scenes().gotoScene("StageSelection");
}

// ---------------------------------------------------------------- restart

void Cooking::didShow(const nlohmann::json&) {
    if (!vars_.is_freecook) return;
    // A new pair each entry; the last pair goes rather than stay hidden for ever.
    for (Ref<Image>* old : {&bottomRecook_, &shareButton_})
        if (Image* b = old->get()) b->removeSelf();
    const auto& g = engine_.geometry();
    const double y = g.screenOriginY() + g.visibleHeight() - 24 - 8;
    bottomRecook_ = button(view(), "img/popup/btn_recook.png", "recook", 128, 48, true).ref<Image>();
    bottomRecook_->x = g.leftEdge() + 64 + 8;
    bottomRecook_->y = y;
    bottomRecook_->visible = false;
    shareButton_ = button(view(), "img/popup/btn_fshare.png", "share", 128, 48, true).ref<Image>();
    shareButton_->x = g.rightEdge() - 64 - 8;
    shareButton_->y = y;
    shareButton_->visible = false;
}

void Cooking::showFreeCookButtons(bool on) {
    for (Image* b : {bottomRecook_.get(), shareButton_.get()})
        if (b) {
            b->visible = on;
            if (on) b->toFront();
        }
}

void Cooking::recook() {
    showFreeCookButtons(false);
    stopTimer();
    audio_.stopAllSfx();
    resetServeGroup();
    guide_.free();
    gesture_.free();
    wok_.free();
    game_.resetServe();
    engine_.timers().cancel(restartTimer_);
    restartTimer_ = engine_.timers().after(
        kRestartDelayMs,
        [this] {
            restartTimer_ = {};
            effect_.forceRemove();
            recipe_.setIDX(0);
            wok_.init();
            // Always the open recipe; the flags stay as they were.
            newDish("default", wantEgg_, dish_, guided_);
        },
        lifeToken());
    audio_.playSfx("tap");
}

// ---------------------------------------------------------------- share

void Cooking::shareCookedDish() { shareLogin(false); }

void Cooking::shareLogin(bool retried) {
    Social& social = platform_.social;
    const bool ready = social.isReady();
    const bool token = ready && !social.accessToken().empty();
    auto life = lifeToken();
    if (variant_.shareLogin == ShareLogin::eventsFirst) {
        if (!ready || token) return shareToFacebook();
        social.login({"user_events"}, [this, life](const SocialEvent& ev) {
            if (life.expired() || ev.type != "session") return;
            const auto& got = ev.grantedPermissions;
            if (ev.phase == "login" && std::find(got.begin(), got.end(), "user_events") != got.end())
                platform_.social.login({"publish_actions"}, [](const SocialEvent&) {});
            else
                shareToFacebook();
        });
        return;
    }
    if (!ready) return;
    if (token) return shareToFacebook();
    // One login per tap: a login that brings no token leaves the kitchen as it was.
    if (retried) return;
    social.login({"publish_actions"}, [this, life](const SocialEvent& ev) {
        if (life.expired()) return;
        if (ev.type == "session" && ev.phase == "login") shareLogin(true);
    });
}

void Cooking::shareToFacebook() {
    if (sharePanel_) return;
    const SharePanelStyle& st = variant_.share;
    const auto& g = engine_.geometry();
    const double cx = g.visibleCenterX(), cy = g.visibleCenterY();
    auto& panelGroup = view().add<Group>();
    panelGroup.name = "share_panel";
    sharePanel_ = panelGroup.ref<Group>();

    // 1. the blocker, over the whole screen
    auto& bg = panelGroup.add<Rect>(g.visibleWidth(), g.visibleHeight());
    bg.x = cx;
    bg.y = cy;
    bg.fill = Color{0, 0, 0, 1};
    bg.alpha = 0.75;
    bg.name = "bg";
    auto life = lifeToken();
    bg.onTouch = [life, this](Node& n, const TouchEvent& ev) {
        if (life.expired()) return false;
        return onKitchenButton(n, ev);
    };

    // The rest in one group about the screen's centre, scaled down to fit a short screen.
    const double top = std::max(st.panelH / 2 - st.panelDy + (st.messageStrip ? 48 : 0), 0.0);
    const double bottom = st.panelH / 2 + st.panelDy;
    const double fit = std::min(1.0, g.visibleHeight() / (2 * std::max(top, bottom)));
    auto& c = panelGroup.add<Group>();
    c.name = "share_content";
    c.x = cx;
    c.y = cy;
    c.xScale = c.yScale = fit;
    auto place = [&](std::unique_ptr<Node> n, double x, double y, const std::string& name) -> Node& {
        n->x = x;
        n->y = y;
        n->name = name;
        return c.insert(std::move(n));
    };
    // 2. the panel
    place(engine_.makeImage(st.panel, st.panelW, st.panelH), 0, st.panelDy, "share_panel_picture");
    // 3, 4. the plate and the dish at one and a half times their kitchen size
    const double cw = 144 * 1.5 * s_, ch = 72 * 1.5 * s_;
    const double copyBottom = st.plateDrop * ch;
    auto layer = [&](const std::string& file, const std::string& name) {
        place(engine_.makeImage(file, cw, ch), 0, copyBottom, name).anchorY = 1;
    };
    layer("img/plate.png", "share_plate");
    const DishRecord& rec = vars_.dishRecord;
    layer("img/serve/" + base_ + ".png", "share_" + base_);
    for (const char* id : kServeLayers)
        if (contains(rec.ingredients, id)) layer(std::string("img/serve/") + id + ".png", std::string("share_") + id);
    if (rec.fried_egg) layer("img/serve/egg.png", "share_egg");
    if (crackerPic_) layer("img/serve/cracker.png", "share_cracker");
    if (picklePic_) layer("img/serve/pickle.png", "share_pickle");
    // 5. the title
    place(engine_.makeImage("img/popup/mini_title.png", 192, 80), 0, st.panelDy - st.titleRise * st.panelH,
          "share_title");
    // 6. the message bar, standing on the panel's top edge
    const double panelTop = st.panelDy - st.panelH / 2;
    if (st.messageStrip) place(engine_.makeImage("img/popup/share_msg.png", 480, 48), 0, panelTop - 24, "share_msg");
    // 7. the text field
    auto field = std::make_unique<TextField>(st.fieldW, st.fieldH, &platform_.keyboard, engine_.textMeasurer());
    field->setTextSize(st.fieldTextSize);
    field->setCentred(st.fieldCentred);
    field->setPlaceholder(st.placeholder);
    field->onEvent = [this, life](const TextFieldEvent& ev) {
        if (!life.expired()) onShareTextInput(ev);
    };
    const double fieldY = st.fieldOnStrip ? panelTop - 24 : st.panelDy + st.panelH / 4;
    auto& f = static_cast<TextField&>(place(std::move(field), 0, fieldY, "share_field"));
    shareField_ = f.ref<TextField>();
    // 8. cancel and confirm
    const double by = st.panelDy + 0.4 * st.panelH;
    Image& cancel = button(c, "img/popup/btn_cancel.png", "cancel_share", 128, 48, true);
    cancel.x = -0.25 * st.panelW;
    cancel.y = by;
    Image& confirm = button(c, st.confirmPicture, "confirm_share", 128, 48, true);
    confirm.x = 0.25 * st.panelW;
    confirm.y = by;
    // 9. confetti over the plate
    if (auto conf = Emitter::fromFile(engine_.assets(), "eff/confetti_2.json"))
        place(std::move(conf), 0, copyBottom - 0.7 * ch, "share_confetti");
    if (st.keyboardAtOnce) f.focus();
}

void Cooking::onShareTextInput(const TextFieldEvent& ev) {
    // The message keeps whatever length was typed; return puts the keyboard away.
    if (ev.phase == TextFieldPhase::submitted)
        if (TextField* f = shareField_.get()) f->blur();
}

void Cooking::endShare(bool post) {
    Group* panel = sharePanel_.get();
    if (!panel) return;
    const SharePanelStyle& st = variant_.share;
    if (post)
        if (Image* b = shareButton_.get()) b->visible = false;
    std::string message;
    double fieldY = 0;
    if (TextField* f = shareField_.get()) {
        message = f->text();
        fieldY = f->y;
        f->onEvent = {};
        f->blur();
    }
    for (const char* name : {"cancel_share", "confirm_share", "share_msg", "share_field", "bg"})
        if (Node* n = panel->find(name)) n->removeSelf();
    shareField_.reset();
    Group* content = static_cast<Group*>(panel->find("share_content"));
    if (post && st.nameOnPanel && content) {
        auto& name = content->insert(engine_.makeText(
            firstCharacters(message, 72), TextStyle{.font = "SRF2.ttf", .size = 32, .boxWidth = 480}));
        name.y = fieldY - 4;
        name.fill = Color{0, 0, 0, 1};
        name.name = "share_name";
    }
    if (st.fixedMessage) message = *st.fixedMessage;
    const Ref<Group> ref = panel->ref<Group>();
    auto life = lifeToken();
    engine_.timers().cancel(captureTimer_);
    captureTimer_ = engine_.timers().after(
        kCaptureDelayMs,
        [this, ref, post, message, life] {
            captureTimer_ = {};
            Group* p = ref.get();
            if (!p) return;
            platform_.screenshot.save(*p, kSharedPicture, [this, post, message, life](bool ok, const std::string&) {
                if (life.expired()) return;
                if (post && ok)
                    platform_.social.request("me/photos", "POST", {{"message", message}, {"source", kSharedPicture}});
                // Nothing went out: the share button comes back for another try.
                if (post && !ok)
                    if (Image* b = shareButton_.get()) b->visible = true;
                removeSharePanel();
            });
        },
        life);
    audio_.playSfx("tap");
}

void Cooking::removeSharePanel() {
    Group* panel = sharePanel_.get();
    if (!panel) return;
    if (TextField* f = shareField_.get()) f->onEvent = {};
    shareField_.reset();
    while (panel->numChildren() > 0) panel->removeChild(panel->child(panel->numChildren() - 1));
    panel->removeSelf();
    sharePanel_.reset();
}

// ---------------------------------------------------------------- drag and drop

bool Cooking::onIngredientTouch(Node& node, const TouchEvent& ev) {
    const std::string id = node.name;
    if (!enabled(id)) return false;
    if (isOwnable(id) && data_.getIngredient(id) <= 0) return false;
    if (ev.phase == TouchPhase::Began) {
        if (dragging_) return false;
        if (overlay_ && vars_.guide_step == 2) showGuide(0, false);
        beginDrag(node, ev);
        return true;
    }
    if (engine_.input().focus() != &node) return true;
    if (ev.phase == TouchPhase::Moved) {
        if (Image* c = copy_.get(); c && dragId_ == id) {
            c->x = ev.x;
            c->y = ev.y;
        }
        return true;
    }
    endDrag(ev);
    return true;
}

void Cooking::beginDrag(Node& hit, const TouchEvent& ev) {
    const std::string id = hit.name;
    hit.toFront();
    engine_.input().setFocus(&hit);
    if (isBottle(id)) {
        if (auto it = drawerPics_.find(id); it != drawerPics_.end() && it->second) {
            hiddenPic_ = it->second;
            hiddenPic_->visible = false;
        }
    }
    const bool bottle = isBottle(id);
    auto img = engine_.makeImage(dragPicture(id), (bottle ? 42 : 72) * s_, (bottle ? 152 : 72) * s_);
    img->x = ev.x;
    img->y = ev.y;
    img->name = "drag_" + id;
    Group* layer = dragLayer_.get();
    if (!layer) return;
    copy_ = static_cast<Image&>(layer->insert(std::move(img))).ref<Image>();
    const Bounds b = hit.contentBounds();
    home_ = {(b.xMin + b.xMax) / 2, b.yMax - b.height() / 2};
    dragId_ = id;
    dragging_ = true;
    ++dragGen_;

    const bool step = step_ && step_->isObject();
    if ((id == "oil" || id == "egg") && mainDone_) setGuide(guided_, "pan");
    if (isGarnish(id)) setGuide(guided_, "plate");
    if (step) setGuide(guided_, "pan");
    else setNextGuide();
}

void Cooking::endDrag(const TouchEvent&) {
    engine_.input().setFocus(nullptr);
    Image* c = copy_.get();
    if (!c) return;
    Node* zone = isGarnish(dragId_) ? static_cast<Node*>(plate_.get()) : static_cast<Node*>(pan_.get());
    if (zone && Utils::hasCollided(c, zone)) dropAction();
    else missDrop();
}

void Cooking::endOfDrag(bool switchOffItem) {
    if (Image* h = hiddenPic_.get()) h->visible = true;
    hiddenPic_.reset();
    if (Image* c = copy_.get()) c->removeSelf();
    copy_.reset();
    dragging_ = false;
    if (switchOffItem) setEnabled(dragId_, false);
}

void Cooking::missDrop() {
    Image* c = copy_.get();
    const int gen = dragGen_;
    engine_.tweens().to(*c, TweenSpec{.to = {{Prop::X, home_.x}, {Prop::Y, home_.y}},
                                      .time = 100,
                                      .onComplete = [this, gen, life = lifeToken()] {
                                          if (life.expired() || !live(gen)) return;
                                          endOfDrag(false);
                                          currStep();
                                      }});
}

void Cooking::pour(double a, double angle, double pauseMs, std::function<void()> atTilt,
                   std::function<void()> atEnd) {
    Image* c = copy_.get();
    Rect* zone = pan_.get();
    if (!c || !zone) return;
    const Bounds zb = zone->contentBounds();
    const double x = (zb.xMin + zb.xMax) / 2 + a * zb.width();
    const double y = zb.yMax - 1.1 * zb.height() + c->height() / 2;
    const int gen = dragGen_;
    auto life = lifeToken();
    auto swing = [this, gen, life, atEnd] {
        if (life.expired() || !live(gen)) return;
        Image* cp = copy_.get();
        if (!cp) return;
        engine_.tweens().to(*cp, TweenSpec{.to = {{Prop::X, home_.x}, {Prop::Y, home_.y}, {Prop::Rotation, 0.0}},
                                           .time = 300,
                                           .onComplete = [this, gen, life, atEnd] {
                                               if (life.expired() || !live(gen)) return;
                                               endOfDrag(true);
                                               atEnd();
                                           }});
    };
    auto tilt = [this, gen, life, angle, pauseMs, atTilt, swing] {
        if (life.expired() || !live(gen)) return;
        Image* cp = copy_.get();
        if (!cp) return;
        engine_.tweens().to(*cp, TweenSpec{.to = {{Prop::Rotation, angle}},
                                           .time = 200,
                                           .onComplete = [this, gen, life, pauseMs, atTilt, swing] {
                                               if (life.expired() || !live(gen)) return;
                                               atTilt();
                                               if (pauseMs > 0) engine_.timers().after(pauseMs, swing, life);
                                               else swing();
                                           }});
    };
    engine_.tweens().to(*c, TweenSpec{.to = {{Prop::X, x}, {Prop::Y, y}}, .time = 100, .onComplete = tilt});
}

void Cooking::resync(const std::string& id) {
    const auto& ings = vars_.dishRecord.ingredients;
    if (id == "spice" || id == "chili") recipe_.setIDX(contains(ings, "egg") ? 5 : 3);
    else if (id == "egg") recipe_.setIDX(5);
    else if (id == "rice" || id == "noodle") recipe_.setIDX(7);
    else recipe_.setIDX(contains(ings, "soy") ? 11 : 9);
}

void Cooking::dropAction() {
    const std::string id = dragId_;
    auto objectStep = [this] { return step_ && step_->isObject(); };
    if (id == "oil") {
        pour(
            0.2, -75, 0,
            [this] {
                if (mainDone_) {
                    recipe_.friedEgg();
                    step_ = recipe_.nextStep();
                    vars_.dishRecord.is_egg_fried = true;
                }
                startTimer();
                audio_.playSfx("oil_1");
                audio_.playSfx("oil_2", -1);
                wok_.add("oil");
            },
            [this, objectStep] {
                if (objectStep()) nextStep("oil");
            });
        return;
    }
    if (id == "water") {
        pour(
            0.3, -75, 200,
            [this] {
                setEnabled("rice", false);
                wok_.add("water");
            },
            [this, objectStep] {
                if (open_) {
                    recipe_.setIDX(6);
                    nextStep("water");
                    switchOff({"water", "rice"});
                } else if (objectStep()) {
                    nextStep("water");
                }
            });
        return;
    }
    if (id == "soy") {
        pour(
            -0.3, 75, 200, [this] { wok_.add("soy"); },
            [this, objectStep] {
                if (open_) {
                    recipe_.setIDX(11);
                    nextStep("soy");
                } else if (objectStep()) {
                    nextStep("soy");
                }
            });
        return;
    }
    if (isGarnish(id)) {
        Image* c = copy_.get();
        Image* plate = plate_.get();
        const int gen = dragGen_;
        const double y = plate ? plate->y - plate->height() / 2 : c->y;
        engine_.tweens().to(*c, TweenSpec{.to = {{Prop::Y, y}},
                                          .time = 200,
                                          .onComplete = [this, gen, id, life = lifeToken()] {
                                              if (life.expired() || !live(gen)) return;
                                              if (id == "cracker") {
                                                  servingCracker();
                                                  resetZOrder();
                                              } else {
                                                  servingPickle();
                                              }
                                              endOfDrag(true);
                                          }});
        return;
    }

    // Everything else falls into the wok.
    if (vars_.dishRecord.ingredients.size() == 1) {
        audio_.stopSfx("oil_2");
        audio_.playSfx("cook", -1);
    }
    if (id == "noodle" || id == "rice" || id == "egg" || id == "spice" || id == "chili")
        audio_.playSfx(random_.range(0, 1) == 0 ? "ing_1" : "ing_2");
    if (id == "rice") {
        switchOff({"water", "noodle"});
        base_ = "fried_rice";
    } else if (id == "noodle") {
        setEnabled("rice", false);
        base_ = "mie_tektek";
    }
    if (isSideDish(id) && ++sideCount_ > 1) vars_.dishRecord.double_dish = true;
    if (open_ && !(id == "egg" && mainDone_)) resync(id);
    fall();
}

void Cooking::fall() {
    Image* c = copy_.get();
    Rect* zone = pan_.get();
    const Bounds zb = zone->contentBounds();
    const int gen = dragGen_;
    const std::string id = dragId_;
    engine_.tweens().to(*c, TweenSpec{.to = {{Prop::Y, zb.yMax - 0.3 * zb.height()}},
                                      .time = 200,
                                      .onComplete = [this, gen, id, life = lifeToken()] {
                                          if (life.expired() || !live(gen)) return;
                                          wok_.add(id);
                                          endOfDrag(false);
                                          const bool objectStep = step_ && step_->isObject();
                                          if (id == "chili" || id == "egg") {
                                              auto it = wok_.nPlaced.find(id);
                                              if (it != wok_.nPlaced.end() && it->second >= 2) {
                                                  setEnabled(id, false);
                                                  if (open_) nextStep(id);
                                                  return;
                                              }
                                          } else {
                                              setEnabled(id, false);
                                          }
                                          if (open_ || objectStep) nextStep(id);
                                      }});
}

void Cooking::resetDragObject() {
    if (!copy_) return;
    if (Image* c = copy_.get()) {
        c->x = home_.x;
        c->y = home_.y;
    }
    // A new generation: the ended drag's remaining steps find it gone.
    ++dragGen_;
    endOfDrag(false);
}

}  // namespace wok
