/*
 * Puts the served dish on the plate as pictures of one size laid over each other. The base, its
 * layers and the egg share one group, while cracker and pickle are separate pictures in the
 * plate's layer, so they can be replaced or raised alone. Positions and scale are read from the
 * view when something is added, so the view must have its plate by then.
 */
#include "kitchen/KitchenPlate.h"

#include "core/ServeLayers.h"
#include "kitchen/KitchenView.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {
// Every layer of the plate is drawn the plate's size.
constexpr double kLayerW = 144, kLayerH = 72;
}  // namespace

// Takes the plate's position once, when made, and replaces what serveGroup_ refers to without
// removing it. Callers deal with an old group first.
Group* KitchenPlate::newGroup() {
    Image* plate = view_.plate();
    Group* layer = view_.plateLayer();
    if (!plate || !layer) return nullptr;
    auto& g = layer->add<Group>();
    g.name = "serve_group";
    g.x = plate->x;
    g.y = plate->y;
    serveGroup_ = g.ref<Group>();
    return &g;
}

void KitchenPlate::plateDish(const std::string& base, const std::vector<std::string>& ingredients) {
    if (Group* old = serveGroup_.get()) old->removeSelf();
    serveGroup_.reset();
    Group* g = newGroup();
    if (!g) return;
    const double s = view_.scale();
    auto layerPic = [&](const std::string& id) {
        auto& img = g->insert(engine_.makeImage("img/serve/" + id + ".png", kLayerW * s, kLayerH * s));
        // Puts the picture's lower edge on the group's origin, which is the plate's own position,
        // so the layers line up.
        img.anchorY = 1;
        img.name = "serve_" + id;
    };
    // Insertion order is drawing order, so the base has to go in first to lie under the rest.
    layerPic(base);
    for (const auto& id : servedLayers(ingredients)) layerPic(id);
}

void KitchenPlate::addEgg() {
    // The egg needs a group to lie in, so without a served dish or verdict group this does
    // nothing.
    Group* g = serveGroup_.get();
    if (!g) return;
    const double s = view_.scale();
    auto& img = g->insert(engine_.makeImage("img/serve/egg.png", kLayerW * s, kLayerH * s));
    img.anchorY = 1;
    img.name = "serve_egg";
}

void KitchenPlate::addPicture(Ref<Image>& slot, const std::string& file, const std::string& name) {
    Image* plate = view_.plate();
    Group* layer = view_.plateLayer();
    if (!plate || !layer) return;
    // Adding the same garnish again replaces the picture instead of stacking a second one.
    if (Image* old = slot.get()) old->removeSelf();
    const double s = view_.scale();
    auto& img = layer->insert(engine_.makeImage(file, kLayerW * s, kLayerH * s));
    img.anchorY = 1;
    img.x = plate->x;
    img.y = plate->y;
    img.name = name;
    slot = img.ref<Image>();
}

void KitchenPlate::addCracker() { addPicture(cracker_, "img/serve/cracker.png", "serve_cracker"); }
void KitchenPlate::addPickle() { addPicture(pickle_, "img/serve/pickle.png", "serve_pickle"); }

void KitchenPlate::garnishesToFront() {
    if (Image* c = cracker_.get()) c->toFront();
    if (Image* p = pickle_.get()) p->toFront();
}

void KitchenPlate::clear() {
    for (Ref<Node> n :
         {serveGroup_.get() ? serveGroup_->ref() : Ref<Node>{},
          cracker_.get() ? cracker_->ref() : Ref<Node>{}, pickle_.get() ? pickle_->ref() : Ref<Node>{}})
        if (Node* p = n.get()) p->removeSelf();
    // Drops the references as well, so the next dish starts with empty slots.
    forget();
}

void KitchenPlate::forget() {
    serveGroup_.reset();
    cracker_.reset();
    pickle_.reset();
}

// The dish's group is reused if there is one, so a verdict moves and goes away with the food.
// Returns null while the view has no plate or layer.
Group* KitchenPlate::verdictGroup() {
    if (!view_.plate() || !view_.plateLayer()) return nullptr;
    if (Group* g = serveGroup_.get()) return g;
    return newGroup();
}

}  // namespace wok
