/*
 * Keeps three views of one dish in step: the item objects, their groups stacked in the wok's
 * group, and the list of recorded ids. add() feeds all three, while removal for a base takes items
 * and groups but leaves the ids. Outside egg frying, each addition is also published to the shared
 * dish record. After done() arms it, the stack's touch handler carries the group to the plate,
 * where a hit clears the wok and reports serving, and a miss glides it home. create() has to come
 * before add() and done(), which do nothing without the group.
 */
#include "kitchen/Ingredients.h"

#include <algorithm>

#include "core/Catalogue.h"
#include "core/Random.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "kitchen/KitchenHooks.h"
#include "kitchen/KitchenTween.h"
#include "kitchen/ing/IngredientFactory.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {

bool isSideDish(const std::string& id) { return hasRole(id, IngredientRole::sideDish); }

// The base replaces these in the wok; they stay recorded.
bool leavesForBase(const std::string& id) { return goesBeforeBase(id); }

bool isBase(const std::string& id) { return hasRole(id, IngredientRole::base); }

bool glidesIn(const std::string& id) { return leavesForBase(id) || id == "rice"; }

}  // namespace

Ingredients::Ingredients(Engine& engine, SharedVars& vars, KitchenHooks& hooks, Random& random)
    : engine_(engine), vars_(vars), hooks_(hooks), random_(random),
      ctx_(std::make_unique<ing::IngredientContext>(engine, vars.dishRecord)) {}

Ingredients::~Ingredients() {
    // The stack's layers go with the items, so no tween outlives what it animates.
    if (Group* g = group_.get()) {
        // The handler points at this object, so it goes before the layers do.
        g->onTouch = nullptr;
        g->clear();
    }
}

Group& Ingredients::create(Node& parent, double x, double y) {
    auto& g = parent.add<Group>();
    g.name = "wok_contents";
    g.x = homeX_ = x;
    g.y = homeY_ = y;
    group_ = g.ref<Group>();
    return g;
}

// Shared by init() and reset(). It leaves the dish record alone, and baseId_ keeps the last base's
// name until another base goes in.
void Ingredients::clearWok() {
    if (Group* g = group_.get()) {
        // Counts down because each removal shortens the child list; the indexes still to come stay
        // valid.
        for (size_t i = g->numChildren(); i-- > 0;) g->removeChild(g->child(i));
        g->visible = true;
        g->onTouch = nullptr;
        g->x = homeX_;
        g->y = homeY_;
    }
    items_.clear();
    ids_.clear();
    base_ = nullptr;
    nPlaced.clear();
    plate_.reset();
    enable_ = false;
    dragging_ = false;
}

void Ingredients::publish() { vars_.dishRecord.ingredients = ids_; }

void Ingredients::init() {
    clearWok();
    publish();
}

void Ingredients::reset() {
    // ids_ is empty after this, but nothing is published, so the record still lists the dish for
    // whoever serves it.
    clearWok();
    if (Group* g = group_.get()) g->xScale = g->yScale = scale_;
}

// Returns before recording anything if there is no wok group or the factory makes no item for the
// id. Otherwise the item builds its group, the wok takes ownership of it, and only then does the
// item start.
void Ingredients::add(const std::string& id) {
    Group* wok = group_.get();
    auto item = ing::makeIngredient(id, *ctx_);
    if (!wok || !item) return;
    DishRecord& dish = vars_.dishRecord;
    // While an egg is being fried, the additions below change the wok and ids_ but not the dish
    // record, which keeps the dish's own base, counts and ingredients.
    const bool frying = dish.is_egg_fried;

    item->create();
    Group& g = wok->insert(item->takeGroup());
    item->start();
    item->id = id;
    ing::Ingredient* it = item.get();
    items_.push_back(std::move(item));

    if (isBase(id)) {
        baseId_ = id == "rice" ? "fried_rice" : "mie_tektek";
        if (!frying) dish.base_order = baseId_;
    }
    int& placed = nPlaced[id];
    // Stops at 2: a third egg still makes an item and a recorded id, but the count stays 2.
    placed = std::min(2, placed + 1);
    if (!frying) {
        if (id == "egg") dish.n_egg = placed;
        if (id == "chili") dish.n_chili = placed;
        if (isSideDish(id)) dish.use_dish = true;
    }

    if (glidesIn(id)) {
        // Starts a little off the middle, up to 10 units sideways and 5 up, and settles at the
        // wok's centre over two seconds.
        g.x = random_.range(-10, 10);
        g.y = random_.range(-5, 0);
        engine_.tweens().to(g, tweenSpec({{Prop::X, 0.0}, {Prop::Y, 0.0}}, 2000));
    }

    std::string recorded = id;
    if (isBase(id)) {
        base_ = it;
        hooks_.disable();
    } else if (id == "egg" && frying) {
        // Only the recorded id changes; the item keeps "egg", so itemIds() and ids() differ here.
        recorded = "fried_egg";
    }
    ids_.push_back(recorded);
    if (!frying) publish();

    if (hasRole(id, IngredientRole::liquid)) {
        g.toBack();
    } else if (isBase(id)) {
        const auto recordedSoFar = ids_;
        // Runs after the base is in. An id recorded twice comes round twice, and the second call
        // finds no item left and does nothing.
        for (const auto& r : recordedSoFar)
            if (leavesForBase(r)) removeSomeItems(r);
    } else if (id == "soy" && base_) {
        base_->setSoy();
    }
}

// Matching items are first moved to a list of their own, so items_ is already complete when they
// are freed. They are destroyed at the end of the call, which is why base_ must be cleared if it
// points at one of them.
void Ingredients::removeSomeItems(const std::string& id) {
    std::vector<std::unique_ptr<ing::Ingredient>> out;
    for (auto it = items_.begin(); it != items_.end();) {
        if ((*it)->id == id) {
            out.push_back(std::move(*it));
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& item : out) {
        if (item.get() == base_) base_ = nullptr;
        item->free();
        if (Group* g = item->group(); g && g->parent()) g->removeSelf();
    }
}

void Ingredients::stirring(double value) {
    // Repeated reports of one value count as a single stir step, so holding still does not advance
    // the food.
    if (value == lastStir_) return;
    lastStir_ = value;
    for (auto& item : items_) item->stir();
}

void Ingredients::unstir() {
    for (auto& item : items_) item->stop();
}

void Ingredients::overcooked() {
    for (auto& item : items_) item->over();
}

void Ingredients::done(Node& plate) {
    Group* g = group_.get();
    if (!g) return;
    plate_ = plate.ref();
    enable_ = true;
    // Touch handlers have no owner: the group may outlive the wok contents.
    auto life = lifeToken();
    g->onTouch = [life, this](Node& n, const TouchEvent& ev) {
        if (life.expired()) return false;
        return onPlateDrag(n, ev);
    };
}

std::optional<std::string> Ingredients::getCurrIng() const {
    if (ids_.empty()) return std::nullopt;
    return ids_.back();
}

void Ingredients::free() {
    for (auto& item : items_) item->free();
}

std::vector<std::string> Ingredients::itemIds() const {
    std::vector<std::string> out;
    for (auto& item : items_) out.push_back(item->id);
    return out;
}

// Handles the whole drag: a press lifts and shrinks the stack, moves follow the finger, and a
// release or cancel either serves or sends it home. A miss leaves enable_ set, so the player can
// try again.
bool Ingredients::onPlateDrag(Node& node, const TouchEvent& ev) {
    // A touch that goes for the dish closes the tutorial; the stir that finished
    // the dish, still turning over the food, must not close the one it opens.
    if (vars_.guide_active && (ev.phase == TouchPhase::Began || dragging_)) hooks_.showGuide(0, false);
    if (!enable_) return false;
    Group* g = group_.get();
    if (!g || &node != g) return false;

    if (ev.phase == TouchPhase::Began) {
        for (auto& item : items_) item->pauseBlink();
        for (auto& item : items_)
            if (item->id == "rice") item->ready();
        // A press during the return glide takes the stack where it is.
        engine_.tweens().cancel(glide_);
        glide_ = {};
        g->toFront();
        // Keeps the later phases of this touch coming to the stack even when the finger leaves it;
        // the release gives the focus back.
        engine_.input().setFocus(g);
        dragging_ = true;
        // At a kitchen scale of 0.9, a rice dish is dragged at 0.63 and one with the other base at
        // 0.72.
        g->xScale = g->yScale = (baseId_ == "fried_rice" ? 0.7 : 0.8) * scale_;
        hooks_.setNextGuide();
        return true;
    }
    // A move or release without a press first, such as a finger sliding in from elsewhere, is
    // consumed without moving anything.
    if (!dragging_) return true;

    if (ev.phase == TouchPhase::Moved) {
        if (Node* parent = g->parent()) {
            const double h = g->contentBounds().height();
            // The stack's origin sits a quarter of its height below the finger: 50 units for a
            // stack 200 high. The sum is done in screen coordinates and then converted, because
            // the parent may be shifted or scaled.
            const Point p = parent->contentToLocal({ev.x, ev.y + h / 4});
            g->x = p.x;
            g->y = p.y;
        }
        return true;
    }

    // released or cancelled
    dragging_ = false;
    engine_.input().setFocus(nullptr);
    hooks_.hideGuide3();
    Node* plate = plate_.get();
    if (plate && Utils::hasCollided(g, plate)) {
        // reset() puts the stack home and disarms the drag.
        reset();
        hooks_.serving();
        hooks_.resetZOrder();
        return true;
    }
    for (auto& item : items_) item->stop();
    g->xScale = g->yScale = scale_;
    // Home, not where the press found it: that may be part-way back from a miss.
    TweenSpec back = tweenSpec({{Prop::X, homeX_}, {Prop::Y, homeY_}}, 100);
    // The press brought the stack to the front, so the drawing order is restored only once it has
    // landed. Clearing the handle means a later press has no finished tween to cancel.
    back.onComplete = [this] {
        glide_ = {};
        hooks_.resetZOrder();
    };
    back.owner = lifeToken();
    glide_ = engine_.tweens().to(*g, std::move(back));
    hooks_.currStep();
    return true;
}

}  // namespace wok
