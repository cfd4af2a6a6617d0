/*
 * Builds the kitchen as a tree of nodes under one root and then answers for its pictures, touch
 * areas and buttons. build() fixes the scale s_ and origin_ first, since at() and picture() place
 * things by them, and then adds the layers from back to front. Hit areas are invisible rectangles
 * separate from the pictures, kept by name in hits_ and enable_, which the lookups at the end
 * read. Touches and taps leave through the handlers given to build(), and the view's own touch
 * lambdas check a life token before they use it.
 */
#include "kitchen/KitchenView.h"

#include <algorithm>
#include <utility>

#include "core/Button.h"
#include "core/Catalogue.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "kitchen/Effect.h"
#include "kitchen/Guide.h"
#include "kitchen/Hud3.h"
#include "kitchen/Ingredients.h"
#include "kitchen/KitchenItems.h"
#include "kitchen/MiniMap.h"
#include "kitchen/StirCounter.h"
#include "platform/loop/Engine.h"
#include "platform/particle/Emitter.h"

namespace wok {

namespace {

// How a drawer item's hit area sits on its picture (w, h: the picture's).
struct HitRule {
    // Width and height are fractions of the picture's; bottomFrac lifts the area's bottom above
    // the picture's and dxFrac moves its centre to the right. For an egg picture 100 by 50 the
    // area is 90 by 40, its bottom 2.5 above the picture's.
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

// Apart from these two, an id has to match its picture's file name: "rice" gives "img/rice.png".
std::string itemPicture(const std::string& id) {
    if (id == "egg") return "img/eggs.png";
    if (id == "soy") return "img/soy_sauce.png";
    return "img/" + id + ".png";
}

std::string backgroundFile(int stage) { return "img/bg/stage_" + std::to_string(stage) + ".png"; }

}  // namespace

KitchenView::KitchenView(Engine& engine, SharedVars& vars, const KitchenVariant& variant,
                         KitchenModules modules)
    : engine_(engine), vars_(vars), variant_(variant), modules_(modules) {}

// Turns layout units into screen units: x counts from the screen's centre, y down from the
// canvas's top. With origin (300, 20) and s_ 0.5, the spot (100, 40) lands on (350, 40).
Point KitchenView::at(double x, double y) const { return {origin_.x + x * s_, origin_.y + y * s_}; }

// `up` is in layout units and raises the point, as y grows downwards.
Point KitchenView::spotAt(const KitchenSpot& spot, double up) const { return at(spot.x, spot.y - up); }

// kitchenSpot() must know spotName, as the result is used directly. The spot marks the middle of
// the picture's bottom edge, hence the anchor at the bottom.
Image& KitchenView::picture(Node& parent, const std::string& file, std::string_view spotName,
                            const std::string& name) {
    const KitchenSpot* spot = kitchenSpot(spotName);
    auto& img = parent.insert(engine_.makeImage(file, spot->w * s_, spot->h * s_));
    img.anchorY = 1;
    const Point p = spotAt(*spot);
    img.x = p.x;
    img.y = p.y;
    img.name = name.empty() ? std::string(spotName) : name;
    return static_cast<Image&>(img);
}

// The area starts disabled and waits for setEnabled(). It is not drawn but still takes part in hit
// tests.
Rect& KitchenView::hitArea(Node& parent, const std::string& name, Bounds b) {
    auto& r = parent.add<Rect>(b.width(), b.height());
    r.anchorY = 1;
    r.x = (b.xMin + b.xMax) / 2;
    r.y = b.yMax;
    r.visible = false;
    r.hitTestable = true;
    r.name = name;
    // The pan and the plate are looked up as zones instead of being touched: they get no handler,
    // and setEnabled() leaves them alone.
    if (name != "pan" && name != "plate") {
        auto life = lifeToken();
        r.onTouch = [life, this](Node& n, const TouchEvent& ev) {
            // Touch handlers take no owner.
            if (life.expired()) return false;
            return handlers_.itemTouch(n, ev);
        };
    }
    hits_[name] = r.ref<Rect>();
    enable_[name] = false;
    return r;
}

// The handlers are stored first because the buttons copy theirs while being built; item touches
// read handlers_ at the time of the touch.
void KitchenView::build(Group& v, KitchenViewHandlers handlers) {
    handlers_ = std::move(handlers);
    root_ = v.ref<Group>();
    const auto& g = engine_.geometry();
    // The canvas held at the screen's height, so the stir circle and the drawer fit, and the
    // layout's whole span in its width: below 16:9 the kitchen, its order cards included, is the
    // 16:9 kitchen made smaller, so no touch area ever lies under the cards' corner.
    s_ = std::min(g.visibleHeight() / kCanvasH, g.visibleWidth() / kLayoutW);
    // The canvas stands on the screen's bottom, so spare height is left at the top: with the
    // bottom at 600 and a scaled canvas 500 high, origin_.y is 100.
    const double bottom = g.screenOriginY() + g.visibleHeight();
    origin_ = {g.visibleCenterX(), bottom - kCanvasH * s_};

    buildBackground(v);

    // The stir circle takes touches that nothing in the drawer takes: it lies
    // behind the drawer's hit areas, which refuse what they do not accept.
    const KitchenSpot* pan = kitchenSpot("pan");
    stirRadius_ = 0.28 * kCanvasW * s_;
    stirCentre_ = at(pan->x, pan->y - 0.4 * pan->h);
    auto& circle = v.add<Circle>(stirRadius_);
    circle.x = stirCentre_.x;
    circle.y = stirCentre_.y;
    // Flattens the circle to an ellipse: a radius of 100 reaches 100 sideways but 80 up and down.
    circle.yScale = 0.8;
    circle.visible = false;
    circle.hitTestable = true;
    circle.name = "stir_circle";
    circle_ = circle.ref();

    Image& stove = picture(v, "img/stove.png", "stove");
    // Without an emitter the kitchen is built all the same and fire_ stays unset.
    if (auto fire = engine_.makeEmitter(Effects::kFire)) {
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
    // The spot's x is an offset from the centre, so the variant can scale it: at plateRight 0.51
    // the factor is 0.51 / 0.6 = 0.85, and an offset of 200 becomes 170. The touch area below is
    // taken from the moved picture and so follows it.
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
    back_ =
        button(v, "img/cook_back.png", "custom_view", 96 * s_, 96 * s_, false, handlers_.back).ref<Image>();
    {
        // A button is placed by its centre, not by its bottom edge like picture(), so the spot is
        // raised by half its height.
        const KitchenSpot* b = kitchenSpot("custom_view");
        const Point p = spotAt(*b, b->h / 2);
        back_->x = p.x;
        back_->y = p.y;
    }

    buildWok(v);
    // Added after the wok and before the cards, so the popup lies over the kitchen but below the
    // order cards and the two corner buttons.
    buildBurntPopup(v);
    Group& cards = modules_.miniMap.create(v);
    // The cards shrink with the kitchen but do not grow past full size: half of kFullCardScale
    // gives 0.5, twice gives 1.
    cards.xScale = cards.yScale = std::min(1.0, s_ / kFullCardScale);
    buildButtons(v);
    Group& ring = modules_.ring.create(engine_, v);
    ring.x = stirCentre_.x;
    ring.y = stirCentre_.y;
    Group& bar = modules_.hud.create(v);
    bar.visible = false;
    // Comes last, so what is dragged lies in front of everything built above.
    dragLayer_ = v.add<Group>().ref<Group>();
    dragLayer_->name = "drag_layer";
}

// The wok, its drop zone, contents, smoke, pointer and rim.
void KitchenView::buildWok(Group& v) {
    auto& wl = v.add<Group>();
    wl.name = "wok_layer";
    wokLayer_ = wl.ref<Group>();
    // The food and the smoke are added between this picture and the rim, so they look as if they
    // lie inside the wok.
    Image& wok = picture(wl, "img/pan.png", "pan", "pan_picture");
    wokPic_ = wok.ref<Image>();
    {
        // The drop zone is smaller than the picture: for a wok 200 by 100 it is 120 by 80, its
        // bottom 10 above the wok's.
        const double w = wok.width(), h = wok.height();
        const double yb = wok.y - 0.1 * h;
        Rect& zone = hitArea(wl, "pan", {wok.x - 0.3 * w, yb - 0.8 * h, wok.x + 0.3 * w, yb});
        pan_ = zone.ref<Rect>();
        anchors_["pan"] = {{wok.x, wok.y - h / 2}, 0};
    }
    Group& contents = modules_.wok.create(wl, wok.x, wok.y);
    contents.xScale = contents.yScale = s_;
    modules_.wok.setKitchenScale(s_);
    Group& smoke = modules_.effect.init(wl);
    smoke.x = wok.x;
    smoke.y = wok.y - 0.2 * wok.height();
    Image& rim = picture(wl, "img/pan_2.png", "pan_2", "pan_rim");
    rim_ = rim.ref<Image>();
    modules_.guide.init(wl);
}

void KitchenView::buildBackground(Group& v) {
    const auto& g = engine_.geometry();
    const double V = g.visibleHeight(), W = g.visibleWidth();
    const double top = g.screenOriginY(), bottom = top + V;
    // Remembered so that newDish() changes the picture only when the stage has changed.
    bgStage_ = vars_.stage;
    auto& bg = v.insert(engine_.makeImage(backgroundFile(bgStage_), 2.4 * V, 1.2 * V));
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
    // At least the 16:9 width for this height, or the screen's if that is wider, up to the cap.
    // With dh 360 that is 640; a screen 800 wide gives 800, and one 1400 wide stops at a cap of
    // 1280.
    const double dw = std::min(std::max(dh * 16 / 9, W), variant_.deskCap);
    // Measured from the centre to either pole; the glass is twice this wide and ends at both.
    const double poleX = W / 2 - kPoleInset * s_;
    // The glass stands on this line. With 210 between the screen's top and the sill it is 210 /
    // 0.42 = 500 high, unless half the screen is more, so its upper 290 lie above the screen.
    const double sill = bottom - 0.7 * dh;
    // The glass rises so far that its painted name, in its upper 0.58, stays above the screen.
    auto& mirror =
        v.insert(engine_.makeImage("img/mirror.png", 2 * poleX, std::max(0.5 * V, (sill - top) / 0.42)));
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
    // Each pole is as tall as the screen but starts half a desk height up, so its top end is out
    // of sight.
    for (int side : {-1, 1}) {
        auto& pole = v.insert(engine_.makeImage("img/pole_2.png", 24 * s_, V));
        pole.anchorY = 1;
        pole.x = g.visibleCenterX() + side * poleX;
        pole.y = bottom - 0.5 * dh;
        pole.name = side < 0 ? "pole_left" : "pole_right";
    }
}

// Four pictures share one spot: the back frame, the two ingredients and the front frame, which
// overlaps the food. Both ingredients are kept in drawerPics_ for drawerPicture().
void KitchenView::buildBasket(Node& parent, std::string_view spotName, const char* frame1, const char* first,
                              const char* second, const char* frame2) {
    const KitchenSpot* spot = kitchenSpot(spotName);
    picture(parent, std::string("img/cook/") + frame1 + ".png", spotName, std::string(spotName) + "_back");
    for (const char* id : {first, second})
        drawerPics_[id] =
            picture(parent, std::string("img/cook/") + id + ".png", spotName, std::string("pic_") + id)
                .ref<Image>();
    picture(parent, std::string("img/cook/") + frame2 + ".png", spotName, std::string(spotName) + "_front");
    const Point c = spotAt(*spot);
    const double w = spot->w * s_, h = spot->h * s_;
    const double yb = c.y - 0.3 * h;
    int side = -1;
    for (const char* id : {first, second}) {
        // The two areas split the basket without touching: at a width of 100 the centres lie 28 to
        // either side and each area is 50 wide, so 6 stay free in the middle.
        const double cx = c.x + side * 0.28 * w;
        hitArea(parent, id, {cx - 0.25 * w, yb - 0.6 * h, cx + 0.25 * w, yb});
        anchors_[id] = {{cx + 0.25 * w, yb - 0.6 * h}, 45};
        side = 1;
    }
}

// The order of the calls is the overlap: each drawer board covers part of the baskets added before
// it.
void KitchenView::buildDrawer(Node& v) {
    picture(v, "img/drawer.png", "drawer");
    buildBasket(v, "basket_ayam", "basket_l1", "ayam", "lamb", "basket_l2");
    buildBasket(v, "basket_pete", "basket_r1", "pete", "sawi", "basket_r2");
    picture(v, "img/drawer_med.png", "drawer_med");
    buildBasket(v, "basket_sosis", "basket_l1", "sosis", "baso", "basket_l2");
    buildBasket(v, "basket_leek", "basket_r1", "leek", "kol", "basket_r2");
    picture(v, "img/drawer_top.png", "drawer_top");
}

void KitchenView::buildShelf(Node& parent) {
    auto& shelf = parent.add<Group>();
    shelf.name = "shelf";
    picture(shelf, "img/shelf.png", "shelf_high", "shelf_board_high");
    picture(shelf, "img/shelf.png", "shelf", "shelf_board");
    // back to front, so the nearer items overlap the farther ones
    for (const char* id :
         {"noodle", "cracker", "spice", "rice", "egg", "pickle", "chili", "oil", "soy", "water"})
        drawerItem(shelf, id);
}

// Only bottles are entered in drawerPics_ here. For rice with a picture 100 by 80 whose bottom
// centre is (200, 300), the hit area's centre moves to 210 and it spans 175 to 245 across and 220
// to 300 down.
void KitchenView::drawerItem(Node& v, const std::string& id) {
    Image& pic = picture(v, itemPicture(id), id, "pic_" + id);
    if (isBottle(id)) drawerPics_[id] = pic.ref<Image>();
    const HitRule r = hitRule(id);
    const double w = pic.width(), h = pic.height();
    const double cx = pic.x + r.dxFrac * w, yb = pic.y - r.bottomFrac * h;
    hitArea(v, id, {cx - r.wFrac * w / 2, yb - r.hFrac * h, cx + r.wFrac * w / 2, yb});
    anchors_[id] = {{pic.x + w / 2, pic.y - h}, 45};
}

// The caller places the button. Its enabled flag is looked up by name at the time of a touch, so
// setButtonEnabled() works after the build, and two buttons with one name would share a flag.
Image& KitchenView::button(Node& parent, const std::string& file, const std::string& name, double w, double h,
                           bool grows, std::function<void()> onTap) {
    auto& b = parent.insert(engine_.makeImage(file, w, h));
    b.name = name;
    buttonEnable_[name] = true;
    auto life = lifeToken();
    makeButton(engine_, b,
               ButtonSpec{.grow = grows ? kResultPressGrow : 1,
                          // Touch handlers take no owner.
                          .deaf = [life, this, name] { return life.expired() || !buttonEnable_[name]; },
                          .onTap = std::move(onTap)});
    return b;
}

// Returning true takes the touch, so nothing behind the blocker gets it.
void KitchenView::swallowTouches(Node& blocker) {
    blocker.onTouch = [](Node&, const TouchEvent&) { return true; };
}

// Both stay hidden until newDish() shows them. They keep a fixed size instead of following s_:
// with a half width of 24 and a centre 28 from the edges, 4 are left free.
void KitchenView::buildButtons(Group& v) {
    const auto& g = engine_.geometry();
    hint_ = button(v, "img/menu/hint_btn.png", "hint", 48, 48, true, handlers_.hint).ref<Image>();
    hint_->x = g.rightEdge() - 28;
    hint_->y = g.screenOriginY() + 28;
    hint_->visible = false;
    recook_ = button(v, "img/menu/recook_btn.png", "recook", 48, 48, true, handlers_.recook).ref<Image>();
    recook_->x = g.leftEdge() + 28;
    recook_->y = g.screenOriginY() + 28;
    recook_->visible = false;
}

void KitchenView::buildBurntPopup(Group& v) {
    const auto& g = engine_.geometry();
    auto& p = v.add<Group>();
    p.name = "burnt_popup";
    p.visible = false;
    auto& blocker = p.add<Rect>(g.visibleWidth(), g.visibleHeight());
    blocker.x = g.visibleCenterX();
    blocker.y = g.visibleCenterY();
    blocker.visible = false;
    blocker.hitTestable = true;
    blocker.name = "bg";
    // The blocker spans the whole screen, so a burnt dish leaves the kitchen behind the popup out
    // of reach.
    swallowTouches(blocker);
    auto& panel = p.insert(engine_.makeImage("img/popup/burnt_popup.png", 320, 192));
    panel.x = g.visibleCenterX();
    panel.y = g.visibleCenterY();
    panel.name = "burnt_panel";
    Image& b = button(p, "img/popup/btn_start_over.png", "retry", 128, 48, false, handlers_.retry);
    b.x = panel.x;
    b.y = panel.y + 0.2 * 192;
    burntPopup_ = p.ref<Group>();
}

// The references are checked, so a call before build() changes nothing on screen.
void KitchenView::newDish(bool cookHint) {
    if (bg_ && bgStage_ != vars_.stage) {
        bgStage_ = vars_.stage;
        bg_->setFile(backgroundFile(bgStage_));
    }
    if (hint_) hint_->visible = cookHint;
    if (recook_) recook_->visible = cookHint;
}

// Bringing each to the front in turn leaves them in list order, the rim on top. The tutorial's
// close() needs this after it has put lifted nodes back.
void KitchenView::resetZOrder() {
    for (Node* n : std::initializer_list<Node*>{wokPic_.get(), modules_.wok.group(), modules_.effect.group(),
                                                modules_.guide.group(), rim_.get()})
        if (n) n->toFront();
}

// An unknown id counts as disabled, and the lookup adds no entry for it.
bool KitchenView::enabled(const std::string& id) const {
    auto it = enable_.find(id);
    return it != enable_.end() && it->second;
}

// Unknown ids are ignored, so only areas made by hitArea() can be switched on.
void KitchenView::setEnabled(const std::string& id, bool on) {
    if (id == "pan" || id == "plate") return;
    if (enable_.count(id)) enable_[id] = on;
}

void KitchenView::switchOff(std::initializer_list<const char*> ids) {
    for (const char* id : ids) setEnabled(id, false);
}

// Null for an unknown name, so callers have to check, as hitCentre() does.
Rect* KitchenView::hit(const std::string& name) const {
    auto it = hits_.find(name);
    return it == hits_.end() ? nullptr : it->second.get();
}

std::optional<Point> KitchenView::hitCentre(const std::string& name) const {
    Rect* r = hit(name);
    if (!r) return std::nullopt;
    const Bounds b = r->contentBounds();
    return Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The drop zones are left out, and disabled areas and hidden buttons are included: the result
// tells where touches could land, not what reacts now.
std::map<std::string, Bounds> KitchenView::touchAreas() const {
    std::map<std::string, Bounds> out;
    for (const auto& [name, r] : hits_)
        if (r && name != "pan" && name != "plate") out[name] = r->contentBounds();
    for (const auto& b : {back_, hint_, recook_})
        if (b) out[b->name] = b->contentBounds();
    return out;
}

// Null for a shelf item that is not a bottle, since only basket ingredients and bottles are
// entered.
Image* KitchenView::drawerPicture(const std::string& id) const {
    auto it = drawerPics_.find(id);
    return it == drawerPics_.end() ? nullptr : it->second.get();
}

}  // namespace wok
