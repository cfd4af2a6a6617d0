/*
 * Shows the cooked dish on the cart's plate and lets the player drag it to a customer. serve()
 * rebuilds the layers from the shared dish record, and onTouch() moves the plate and offers it to
 * plateDropped() on release. sendAway() takes the plate off screen and brings it back later, and
 * clear() puts everything back at once. draggable_ is true only while a dish lies on the plate.
 */
#include "restaurant/ServePlate.h"

#include <utility>
#include <vector>

#include "core/ServeLayers.h"
#include "core/SharedVars.h"
#include "platform/loop/Engine.h"
#include "restaurant/CartView.h"

namespace wok {

namespace {
constexpr double kServeW = 144, kServeH = 72;
}  // namespace

ServePlate::~ServePlate() { engine_.timers().cancel(back_); }

void ServePlate::bare() {
    Group* p = view_.plate();
    if (!p) return;
    // Counts down because removing a child shifts those after it; the plate's own picture stays.
    for (size_t i = p->numChildren(); i-- > 0;)
        if (&p->child(i) != view_.platePicture()) p->child(i).removeSelf();
    hit_.reset();
}

void ServePlate::serve() {
    Group* p = view_.plate();
    if (!p) return;
    bare();
    const DishRecord& d = vars_.dishRecord;
    base_ = d.base_order;
    // Set before the early return, so a plate without a base refuses touches.
    draggable_ = false;
    if (base_.empty()) return;
    // The list order is the insertion order: the base first, the fried egg last.
    std::vector<std::string> layers{base_};
    for (auto& id : servedLayers(d.ingredients)) layers.push_back(std::move(id));
    if (d.cracker) layers.push_back("cracker");
    if (d.pickle) layers.push_back("pickle");
    if (d.fried_egg) layers.push_back("egg");
    const double s = view_.scale();
    for (const auto& id : layers)
        p->insert(engine_.makeImage("img/serve/" + id + ".png", kServeW * s, kServeH * s)).name =
            "plate_" + id;
    // An unseen circle that can still be hit; onTouch() passes it to plateDropped() as the area of
    // the dropped plate.
    auto& hit = p->add<Circle>(kHitRadius);
    hit.visible = false;
    hit.hitTestable = true;
    hit.name = "plate_hit";
    hit_ = hit.ref();
    draggable_ = true;
    events_.dishOnPlate();
}

bool ServePlate::onTouch(const TouchEvent& e) {
    if (!draggable_) return false;
    Group* p = view_.plate();
    if (!p) return false;
    events_.plateTouched();
    if (e.phase == TouchPhase::Began) {
        p->toFront();
        engine_.input().setFocus(p);
        start_ = {p->x, p->y};
        // Keeps the finger's offset so the plate does not jump: grabbed at (110, 55) while at
        // (100, 50), it stores (10, 5), and a move to (200, 80) puts it at (190, 75).
        grab_ = {e.x - p->x, e.y - p->y};
        return true;
    }
    if (e.phase == TouchPhase::Moved) {
        p->x = e.x - grab_.x;
        p->y = e.y - grab_.y;
        return true;
    }
    // Every phase other than Began and Moved ends the drag and gives up the focus. A drop that is
    // not accepted glides back to where the drag began.
    engine_.input().setFocus(nullptr);
    if (events_.plateDropped(hit_.get())) return true;
    engine_.tweens().to(
        *p, TweenSpec{.to = {{Prop::X, start_.x}, {Prop::Y, start_.y}}, .time = kGlideMs, .tag = tag_});
    return true;
}

void ServePlate::sendAway() {
    const auto& g = engine_.geometry();
    const Point home = view_.plateHome();
    if (Group* p = view_.plate()) {
        p->x = home.x;
        // One plate height below the visible bottom edge, straight under its home, so the return
        // is a vertical slide.
        p->y = g.screenOriginY() + g.visibleHeight() + CartView::kPlateH * view_.scale();
    }
    vars_.dishRecord.clearServed();
    serve();
    // Sending the plate away again restarts the wait, leaving a single return pending.
    engine_.timers().cancel(back_);
    back_ = engine_.timers().after(
        kBackMs,
        [this, home] {
            if (Group* p = view_.plate())
                engine_.tweens().to(
                    *p,
                    TweenSpec{.to = {{Prop::X, home.x}, {Prop::Y, home.y}}, .time = kSlideMs, .tag = tag_});
            // Reads the dish record a second time, so a dish recorded during the wait comes in
            // with the plate.
            serve();
        },
        lifeToken());
}

void ServePlate::clear() {
    if (Group* p = view_.plate()) {
        bare();
        draggable_ = false;
        // A glide or slide still running would go on moving the plate after home() has placed it.
        engine_.tweens().cancelOwner(*p);
        home();
    }
    // Runs even without a plate, so no return stays scheduled.
    cancelTimer();
}

void ServePlate::home() {
    if (Group* p = view_.plate()) {
        p->x = view_.plateHome().x;
        p->y = view_.plateHome().y;
    }
}

void ServePlate::cancelTimer() {
    engine_.timers().cancel(back_);
    back_ = {};
}

}  // namespace wok
