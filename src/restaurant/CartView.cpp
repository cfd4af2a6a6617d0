#include "restaurant/CartView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/loop/Engine.h"

namespace wok {

namespace {

constexpr double kBgW = 1280, kBgH = 640;
constexpr double kCartW = 680, kCartH = 360;
constexpr double kPlateScale = 0.65;
constexpr double kPlateAtX = 0.62, kPlateAtY = 0.2;  // of the cart's width, height above its bottom
constexpr double kAreaW = 160, kAreaH = 120;
constexpr double kAreaAtX = 0.26, kAreaAtY = 0.02;
constexpr double kStoveW = 240, kStoveH = 123;
constexpr double kCookSize = 96;
constexpr double kPoleW = 18, kPoleAt = 0.03;      // of the cart's width from each end
constexpr double kMirrorW = 1100, kMirrorH = 300;  // the glass picture's shape
constexpr double kCounterAt = 72.0 / 360;          // the worktop's back rail, of the cart's height

}  // namespace

void CartView::build(Group& v, int stage, CartHandlers handlers) {
    handlers_ = std::move(handlers);
    const auto& g = engine_.geometry();
    s_ = std::min(g.visibleWidth(), 720.0) / 680.0;
    view_ = v.ref<Group>();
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
    setBg(stage);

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
    // Touch handlers have no owner: the guard keeps a node that outlives the view harmless.
    auto life = lifeToken();
    plate.onTouch = [this, life](Node&, const TouchEvent& e) {
        return !life.expired() && handlers_.plate(e);
    };

    auto& area = cart.add<Rect>(kAreaW * s_, kAreaH * s_, Color{1, 1, 1, 1});
    area.anchorX = 0;
    area.anchorY = 1;
    area.x = cartX + kAreaAtX * cw;
    area.y = bottom - kAreaAtY * ch;
    area.visible = false;
    area.hitTestable = true;
    area.name = "cooking_area";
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
    for (Node* n : {static_cast<Node*>(&area), static_cast<Node*>(&pan), static_cast<Node*>(&cook)}) {
        n->onTouch = [this, life](Node& hit, const TouchEvent& e) {
            return !life.expired() && handlers_.cart(hit, e);
        };
    }
}

void CartView::setBg(int stage) {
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

}  // namespace wok
