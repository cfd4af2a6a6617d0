/*
 * Draws the map picture so that it covers the screen and sets markers, effects, the gem and the
 * challenge icon on it, all placed through one scale and one anchor table. build() comes first: it
 * creates the nodes and keeps a Ref to each one needed later. The show, hide and play methods then
 * look the node up through its Ref and do nothing when it is gone. A tap on a marker passes its
 * touch area to the callback given to build(), and markerOf() turns that area back into a marker
 * number.
 */
#include "menus/StageMap.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Button.h"
#include "core/Catalogue.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {
constexpr double kCart = 24, kStagePic = 48, kChallengePic = 64;
}  // namespace

// The larger ratio wins, so the picture leaves no bare edge and overflows on the other axis. A
// visible area of 1200 x 900 gives max(1, 1.25) = 1.25: the picture is 1500 x 900 and 150 units
// fall outside at each side.
double StageMap::scale() const {
    const auto& g = engine_.geometry();
    return std::max(g.visibleWidth() / kMapW, g.visibleHeight() / kMapH);
}

Point StageMap::anchorOnScreen(int marker) const {
    const auto& g = engine_.geometry();
    const double s = scale();
    const MarkerAnchor a = kAnchors[marker - 1];
    return {g.visibleCenterX() + s * (a.x - kMapW / 2), g.visibleCenterY() + s * (a.y - kMapH / 2)};
}

Group& StageMap::build(Group& view, std::function<void(Node&)> markerTapped,
                       const std::function<void(Node&, double grow)>& control) {
    markerTapped_ = std::move(markerTapped);
    Engine& e = engine_;
    const auto& g = e.geometry();
    auto& map = view.add<Group>();
    map.name = "map";
    map_ = map.ref<Group>();
    const double s = scale();
    auto& pic = map.insert(e.makeImage("img/menu/map.jpg", kMapW * s, kMapH * s));
    pic.x = g.visibleCenterX();
    pic.y = g.visibleCenterY();
    pic.name = "map_picture";
    for (int i = 1; i <= kMarkers; ++i) buildMarker(map, i);

    // An effect file that cannot be read leaves its marker without it; the engine reports it.
    if (auto fire = e.makeEmitter(Effects::kFirework)) {
        fire->xScale = fire->yScale = 0.6;
        const Point fc = anchorOnScreen(kFreeCook);
        fire->x = fc.x;
        fire->y = fc.y - kStagePic;
        fire->name = "firework";
        fire->start();
        firework_ = map.insert(std::move(fire)).ref<Emitter>();
    }
    // The firework was inserted after the markers and would cover this one; bringing the marker
    // forward puts it back on top.
    markers_[kFreeCook - 1].group.get()->toFront();

    std::vector<int> frames;
    for (int f = 1; f <= 25; ++f) frames.push_back(f);
    auto gem =
        e.makeSprite("gem", {Sequence{.name = "anim", .frames = frames, .time = 1000, .loopCount = 0}});
    gem->setSequence("anim");
    gem->anchorY = 1;
    const Point ga = anchorOnScreen(6);
    gem->x = ga.x;
    gem->y = ga.y;
    // StageSelection::tapped() picks its action by this name.
    gem->name = "ads";
    gem->visible = false;
    gem_ = map.insert(std::move(gem)).ref<Sprite>();
    control(*gem_.get(), 1);

    const Point ca = anchorOnScreen(5);
    if (auto conf = e.makeEmitter(Effects::kConfetti)) {
        conf->x = ca.x;
        conf->y = ca.y - kChallengePic / 2;
        conf->name = "confetti";
        conf->start();
        confetti_ = map.insert(std::move(conf)).ref<Emitter>();
    }

    auto& ch = map.insert(e.makeImage("img/menu/map_stage_c.png", kChallengePic, kChallengePic));
    ch.anchorY = 1;
    ch.x = ca.x;
    ch.y = ca.y;
    ch.name = "challenge";
    control(ch, 1);
    challenge_ = ch.ref<Image>();
    return map;
}

// The button's handlers keep a reference to the Marker. That holds because markers_ is a fixed
// array inside an object that cannot be copied or moved.
void StageMap::buildMarker(Group& map, int index) {
    Engine& e = engine_;
    Marker& m = markers_[index - 1];
    const Point a = anchorOnScreen(index);
    auto& g = map.add<Group>();
    g.x = a.x;
    g.y = a.y;
    g.name = "marker_" + std::to_string(index);
    auto& cart = g.insert(e.makeImage("img/menu/cart_icon.png", kCart, kCart));
    cart.anchorY = 1;
    // Free Cook is marker 4 but shares stage 1's picture.
    const int pic = index == kFreeCook ? 1 : index;
    auto& stage =
        g.insert(e.makeImage("img/menu/map_stage_" + std::to_string(pic) + ".png", kStagePic, kStagePic));
    stage.anchorY = 1;
    // Raised by 12, so the picture's foot overlaps the upper half of the 24-high cart.
    stage.y = -kCart / 2;
    auto& lock = g.insert(e.makeImage("img/menu/map_lock.png", kStagePic, kStagePic));
    lock.anchorY = 1;
    lock.y = -kCart / 2;
    lock.name = "lock_" + std::to_string(index);
    lock.visible = false;
    // An unseen 100 x 100 square takes the touches, much larger than the 48-unit picture. It must
    // be marked hit-testable because it is invisible.
    auto& area = g.add<Rect>(kMarkerTouch, kMarkerTouch);
    area.anchorY = 1;
    area.visible = false;
    area.hitTestable = true;
    area.name = "stage";
    m.group = g.ref<Group>();
    m.lock = lock.ref<Image>();
    m.area = area.ref<Rect>();
    // The markers do not grow; a locked one ignores touches.
    makeButton(e, area,
               ButtonSpec{.grow = 1,
                          .toFront = true,
                          .deaf = [&m] { return !m.enabled; },
                          .onTap = [this, &area] { markerTapped_(area); }});
}

// All the touch areas are named "stage", so only the node's address tells them apart.
int StageMap::markerOf(const Node& area) const {
    for (int i = 0; i < kMarkers; ++i)
        if (markers_[i].area.get() == &area) return i + 1;
    return 0;
}

void StageMap::enableMarkers() {
    for (Marker& m : markers_) m.enabled = true;
}

// Changes the picture alone; whether the marker takes touches is the separate enabled flag.
void StageMap::showLock(int index, bool shown) {
    if (Image* l = markers_[index - 1].lock.get()) l->visible = shown;
}

// The lock picture's visibility is the only record of the lock here, and
// StageSelection::showPanel() chooses between unlock and play by it.
bool StageMap::lockShown(int index) const {
    const Image* l = markers_[index - 1].lock.get();
    return l && l->visible;
}

void StageMap::playGem() {
    if (Sprite* g = gem_.get()) {
        g->visible = true;
        g->play();
    }
}

void StageMap::hideGem() {
    if (Sprite* g = gem_.get()) {
        g->pause();
        g->visible = false;
    }
}

// Leaves the animation as it was, so a gem paused by hideGem() also needs playGem() to move again.
void StageMap::showGem(bool shown) {
    if (Sprite* g = gem_.get()) g->visible = shown;
}

void StageMap::showChallenge(bool shown) {
    if (Image* c = challenge_.get()) c->visible = shown;
}

}  // namespace wok
