/*
 * Carries one drawer item from press to landing. A press makes a copy in the drag layer, moves
 * shift it, and the release tests it against the plate for a garnish or the pan for anything else,
 * then starts a tween or a chain of them. dragging_ stays true until endOfDrag, so no second drag
 * starts while a copy still glides, pours or falls. Delayed steps carry the generation of their
 * drag and do nothing once live() rejects it. The wok and the dish flow are told from those steps,
 * so the order inside each callback matters.
 */
#include "kitchen/DrawerDrag.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/Random.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "kitchen/DishFlow.h"
#include "kitchen/Ingredients.h"
#include "kitchen/KitchenItems.h"
#include "kitchen/KitchenTutorial.h"
#include "kitchen/KitchenView.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {

// The three bottles have their own files; any other id is looked up by name, so "egg" gives
// "img/drag/egg.png".
std::string dragPicture(const std::string& id) {
    if (id == "oil") return "img/oil.png";
    if (id == "water") return "img/water.png";
    if (id == "soy") return "img/soy_sauce.png";
    return "img/drag/" + id + ".png";
}

}  // namespace

DrawerDrag::DrawerDrag(Engine& engine, SharedVars& vars, GameData& data, AudioManager& audio, Random& random,
                       Parts parts)
    : engine_(engine), vars_(vars), data_(data), audio_(audio), random_(random), p_(parts) {}

// False leaves the touch unhandled: the item is switched off, out of stock, or another copy is
// still under way. Only the node holding the focus moves or ends the drag; later events on other
// nodes are swallowed.
bool DrawerDrag::onIngredientTouch(Node& node, const TouchEvent& ev) {
    const std::string id = node.name;
    if (!p_.view.enabled(id)) return false;
    if (isOwnable(id) && data_.getIngredient(id) <= 0) return false;
    if (ev.phase == TouchPhase::Began) {
        if (dragging_) return false;
        p_.tutorial.itemPicked();
        beginDrag(node, ev);
        return true;
    }
    if (engine_.input().focus() != &node) return true;
    if (ev.phase == TouchPhase::Moved) {
        // The copy can be gone while the finger is still down, after resetDragObject; such moves
        // are taken but shift nothing.
        if (Image* c = copy_.get(); c && dragId_ == id) {
            c->x = ev.x;
            c->y = ev.y;
        }
        return true;
    }
    // Every phase but Began and Moved lands here, so a cancelled touch over the pan counts as a
    // drop just like a release.
    endDrag();
    return true;
}

void DrawerDrag::beginDrag(Node& hit, const TouchEvent& ev) {
    const std::string id = hit.name;
    hit.toFront();
    engine_.input().setFocus(&hit);
    const bool bottle = isBottle(id);
    // A bottle is a single object, so its drawer picture hides while the copy is out; endOfDrag
    // shows it again. Other items keep their picture.
    if (bottle) {
        if (Image* pic = p_.view.drawerPicture(id)) {
            hiddenPic_ = pic->ref<Image>();
            hiddenPic_->visible = false;
        }
    }
    const double s = p_.view.scale();
    // Sizes follow the view's scale: at 0.5 a bottle is 21 by 76 and anything else 36 by 36.
    auto img = engine_.makeImage(dragPicture(id), (bottle ? 42 : 72) * s, (bottle ? 152 : 72) * s);
    img->x = ev.x;
    img->y = ev.y;
    img->name = "drag_" + id;
    Group* layer = p_.view.dragLayer();
    if (!layer) return;
    // The layer owns the image and copy_ only refers to it, which is why later steps fetch it
    // again and test for null.
    copy_ = layer->insert(std::move(img)).ref<Image>();
    const Bounds b = hit.contentBounds();
    // The centre of the touched node, where the copy returns after a miss or a pour: x bounds 100
    // to 180 give 140, and a bottom of 300 with height 60 gives 270.
    home_ = {(b.xMin + b.xMax) / 2, b.yMax - b.height() / 2};
    dragId_ = id;
    dragging_ = true;
    // Callbacks left from an earlier drag hold a smaller number and fail live() from here on.
    ++dragGen_;

    DishFlow& dish = p_.dish;
    // Read before the guide calls below, so the last choice rests on the state the drag began
    // with.
    const bool step = dish.awaitsObject();
    if ((id == "oil" || id == "egg") && dish.mainDone()) dish.setGuide(dish.guided(), "pan");
    if (isGarnish(id)) dish.setGuide(dish.guided(), "plate");
    if (step) dish.setGuide(dish.guided(), "pan");
    else dish.setNextGuide();
}

// Gives up the focus first, so further events of this touch no longer reach the drag. Without a
// copy there is nothing to land; a missing zone counts as a miss.
void DrawerDrag::endDrag() {
    engine_.input().setFocus(nullptr);
    Image* c = copy_.get();
    if (!c) return;
    Node* zone = isGarnish(dragId_) ? static_cast<Node*>(p_.view.plate()) : static_cast<Node*>(p_.view.pan());
    if (zone && Utils::hasCollided(c, zone)) dropAction();
    else missDrop();
}

// Common finish of the drag paths. Clearing dragging_ makes live() false for any step still
// waiting and lets the next press start a drag. dragId_ is kept, as the switch-off needs it.
void DrawerDrag::endOfDrag(bool switchOffItem) {
    if (Image* h = hiddenPic_.get()) h->visible = true;
    hiddenPic_.reset();
    if (Image* c = copy_.get()) c->removeSelf();
    copy_.reset();
    dragging_ = false;
    if (switchOffItem) p_.view.setEnabled(dragId_, false);
}

// The drag stays active during the 100 ms glide; the current step is shown again only after the
// copy is gone and the drawer picture is back.
void DrawerDrag::missDrop() {
    Image* c = copy_.get();
    const int gen = dragGen_;
    engine_.tweens().to(*c, TweenSpec{.to = {{Prop::X, home_.x}, {Prop::Y, home_.y}},
                                      .time = 100,
                                      .onComplete =
                                          [this, gen] {
                                              if (!live(gen)) return;
                                              endOfDrag(false);
                                              p_.dish.currStep();
                                          },
                                      .owner = lifeToken()});
}

// Runs as a chain: slide to the pan 100 ms, tilt 200 ms, atTilt, the pause, swing home 300 ms,
// endOfDrag, atEnd. Oil with no pause takes 600 ms, water with 200 ms takes 800. `a` shifts the
// bottle from the pan's centre by a share of the pan's width.
void DrawerDrag::pour(double a, double angle, double pauseMs, std::function<void()> atTilt,
                      std::function<void()> atEnd) {
    Image* c = copy_.get();
    Rect* zone = p_.view.pan();
    if (!c || !zone) return;
    const Bounds zb = zone->contentBounds();
    // With a pan from x 100 to 300 and a of 0.2, x is 200 + 40 = 240. With its bottom at 500,
    // height 100 and a copy 152 high, y is 500 - 110 + 76 = 466.
    const double x = (zb.xMin + zb.xMax) / 2 + a * zb.width();
    const double y = zb.yMax - 1.1 * zb.height() + c->height() / 2;
    const int gen = dragGen_;
    // Every step belongs to this drag: the tweens' owner is the drawer, and a new drag ends the rest.
    Owner owner = lifeToken();
    auto swing = [this, gen, owner, atEnd] {
        Image* cp = copy_.get();
        if (!live(gen) || !cp) return;
        engine_.tweens().to(*cp,
                            TweenSpec{.to = {{Prop::X, home_.x}, {Prop::Y, home_.y}, {Prop::Rotation, 0.0}},
                                      .time = 300,
                                      .onComplete =
                                          [this, gen, atEnd] {
                                              if (!live(gen)) return;
                                              // Ends the drag and switches the bottle off before
                                              // atEnd, so a nextStep called there finds dragging_
                                              // already false.
                                              endOfDrag(true);
                                              atEnd();
                                          },
                                      .owner = owner});
    };
    auto tilt = [this, gen, owner, angle, pauseMs, atTilt, swing] {
        Image* cp = copy_.get();
        if (!live(gen) || !cp) return;
        engine_.tweens().to(*cp, TweenSpec{.to = {{Prop::Rotation, angle}},
                                           .time = 200,
                                           .onComplete =
                                               [this, gen, owner, pauseMs, atTilt, swing] {
                                                   if (!live(gen)) return;
                                                   atTilt();
                                                   if (pauseMs > 0)
                                                       engine_.timers().after(pauseMs, swing, owner);
                                                   else swing();
                                               },
                                           .owner = owner});
    };
    engine_.tweens().to(
        *c, TweenSpec{.to = {{Prop::X, x}, {Prop::Y, y}}, .time = 100, .onComplete = tilt, .owner = owner});
}

// Bottles and garnishes return early; the sounds and switches at the end concern only what falls
// into the wok.
void DrawerDrag::dropAction() {
    const std::string id = dragId_;
    if (id == "oil") {
        pour(
            0.2, -75, 0,
            [this] {
                // Oil poured after the main dish begins the fried egg, and does so before the
                // timer starts.
                if (p_.dish.mainDone()) p_.dish.startFriedEgg();
                p_.dish.startTimer();
                audio_.playSfx("oil_1");
                audio_.playSfx("oil_2", -1);
                p_.wok.add("oil");
            },
            [this] {
                if (p_.dish.awaitsObject()) p_.dish.nextStep("oil");
            });
        return;
    }
    if (id == "water") {
        pour(
            0.3, -75, 200,
            [this] {
                p_.view.setEnabled("rice", false);
                p_.wok.add("water");
            },
            [this] {
                if (p_.dish.openRecipe()) {
                    // An open recipe has no fixed place for water, so the flow is moved to its
                    // spot first and nextStep goes on from there. The switch-off comes last and
                    // overrides what nextStep enables at once.
                    p_.dish.jumpTo(OpenStep::afterEggStir);
                    p_.dish.nextStep("water");
                    p_.view.switchOff({"water", "rice"});
                } else if (p_.dish.awaitsObject()) {
                    p_.dish.nextStep("water");
                }
            });
        return;
    }
    if (id == "soy") {
        // The mirror of the other bottles: left of the pan's centre and tilted the other way.
        pour(
            -0.3, 75, 200, [this] { p_.wok.add("soy"); },
            [this] {
                if (p_.dish.openRecipe()) {
                    p_.dish.jumpTo(OpenStep::afterSoy);
                    p_.dish.nextStep("soy");
                } else if (p_.dish.awaitsObject()) {
                    p_.dish.nextStep("soy");
                }
            });
        return;
    }
    if (isGarnish(id)) return garnish(id);

    // Everything else falls into the wok.
    if (vars_.dishRecord.ingredients.size() == 1) {
        // Ends the sound begun by the oil pour before the cooking sound takes over.
        audio_.stopSfx("oil_2");
        audio_.playSfx("cook", -1);
    }
    if (id == "noodle" || id == "rice" || id == "egg" || id == "spice" || id == "chili")
        audio_.playSfx(random_.range(0, 1) == 0 ? "ing_1" : "ing_2");
    // Rice and noodles exclude each other, and rice also rules out water. The dropped item itself
    // is switched off in fall().
    if (id == "rice") p_.view.switchOff({"water", "noodle"});
    else if (id == "noodle") p_.view.setEnabled("rice", false);
    // The flow hears of the drop now; the wok gets the item only when the 200 ms fall ends.
    p_.dish.dropped(id);
    fall();
}

// Only y changes, so the garnish lands at the x where it was released. A plate at y 400 and 80
// high gives 360; without a plate the copy stays at its height.
void DrawerDrag::garnish(const std::string& id) {
    Image* c = copy_.get();
    Image* plate = p_.view.plate();
    const int gen = dragGen_;
    const double y = plate ? plate->y - plate->height() / 2 : c->y;
    engine_.tweens().to(*c, TweenSpec{.to = {{Prop::Y, y}},
                                      .time = 200,
                                      .onComplete =
                                          [this, gen, id] {
                                              if (!live(gen)) return;
                                              if (id == "cracker") {
                                                  p_.dish.servingCracker();
                                                  p_.view.resetZOrder();
                                              } else {
                                                  p_.dish.servingPickle();
                                              }
                                              endOfDrag(true);
                                          },
                                      .owner = lifeToken()});
}

void DrawerDrag::fall() {
    Image* c = copy_.get();
    Rect* zone = p_.view.pan();
    const Bounds zb = zone->contentBounds();
    const int gen = dragGen_;
    const std::string id = dragId_;
    // Lands 30 % of the pan's height above its bottom edge: bottom 500 and height 100 give 470.
    engine_.tweens().to(*c, TweenSpec{.to = {{Prop::Y, zb.yMax - 0.3 * zb.height()}},
                                      .time = 200,
                                      .onComplete =
                                          [this, gen, id] {
                                              if (!live(gen)) return;
                                              p_.wok.add(id);
                                              // Passes false because the switch-off depends on the
                                              // count in the wok, read below after add().
                                              endOfDrag(false);
                                              DishFlow& dish = p_.dish;
                                              const bool objectStep = dish.awaitsObject();
                                              if (id == "chili" || id == "egg") {
                                                  auto it = p_.wok.nPlaced.find(id);
                                                  // At a count of 1 the egg or chili stays enabled and
                                                  // the last line decides about the next step. From 2
                                                  // on it is switched off, and only an open recipe
                                                  // moves on.
                                                  if (it != p_.wok.nPlaced.end() && it->second >= 2) {
                                                      p_.view.setEnabled(id, false);
                                                      if (dish.openRecipe()) dish.nextStep(id);
                                                      return;
                                                  }
                                              } else {
                                                  p_.view.setEnabled(id, false);
                                              }
                                              if (dish.openRecipe() || objectStep) dish.nextStep(id);
                                          },
                                      .owner = lifeToken()});
}

void DrawerDrag::resetDragObject() {
    if (!copy_) return;
    if (Image* c = copy_.get()) {
        c->x = home_.x;
        c->y = home_.y;
    }
    // A new generation: the ended drag's remaining steps find it gone.
    ++dragGen_;
    // The item stays enabled, since nothing was used up.
    endOfDrag(false);
}

}  // namespace wok
