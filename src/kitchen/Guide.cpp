/*
 * Places one animated pointer that shows the player either a stirring motion or an arrow for
 * dragging and dropping. The sprite holds sequence and rotation, its group holds place and
 * mirroring. Each placing call starts the animation, sets the group, then lets keepOnScreen
 * correct the position, so that correction must come last.
 */
#include "kitchen/Guide.h"

#include <algorithm>
#include <memory>

#include "platform/loop/Engine.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok {

namespace {

std::vector<Sequence> pointerSequences() {
    std::vector<int> arrow, stir;
    for (int f = 1; f <= 10; ++f) arrow.push_back(f);
    for (int f = 11; f <= 25; ++f) stir.push_back(f);
    return {{.name = "ARROW", .frames = arrow, .time = 500, .loopCount = 0},
            {.name = "STIR", .frames = stir, .time = 1000, .loopCount = 0}};
}

}  // namespace

Group& Guide::init(Node& parent) {
    auto& g = parent.add<Group>();
    g.name = "guide";
    std::unique_ptr<Sprite> sprite;
    try {
        sprite = engine_.makeSprite("guide", pointerSequences());
    } catch (const std::exception&) {
        // A missing sheet draws nothing; the pointer keeps its places.
        sprite = std::make_unique<Sprite>(nullptr, pointerSequences());
    }
    sprite->name = "guide.pointer";
    sprite->setSequence("STIR");
    sprite->visible = false;
    sprite_ = g.insert(std::move(sprite)).ref<Sprite>();
    group_ = g.ref<Group>();
    dropped_ = false;
    return g;
}

void Guide::show(const char* sequence, double rotation) {
    Sprite* s = sprite_.get();
    if (!s) return;
    s->setSequence(sequence);
    s->rotation = rotation;
    s->visible = true;
    s->play();
}

// Measures the sprite's centre in content units but moves the group in its parent's units, hence
// the two conversions and their difference.
void Guide::keepOnScreen() {
    Group* g = group_.get();
    const Sprite* s = sprite_.get();
    Node* parent = g ? g->parent() : nullptr;
    if (!s || !parent) return;
    // The drawn arrow, turned or not, lies within its frame's unturned box: that box stays
    // inside the visible screen, so an item at an edge gets its pointer moved in whole.
    const auto& screen = engine_.geometry();
    const Point c = s->localToContent({0, 0});
    const Bounds box = s->localBox();
    const double hw = box.width() / 2, hh = box.height() / 2;
    // With edges 0 and 320 and a half width of 30, 310 becomes 290 and 5 becomes 30. The max keeps
    // the clamp range valid when the box is larger than the screen; the left or top edge then
    // wins.
    auto inside = [](double v, double half, double lo, double hi) {
        return std::clamp(v, lo + half, std::max(lo + half, hi - half));
    };
    const Point to{inside(c.x, hw, screen.leftEdge(), screen.rightEdge()),
                   inside(c.y, hh, screen.screenOriginY(), screen.screenOriginY() + screen.visibleHeight())};
    if (to.x == c.x && to.y == c.y) return;
    const Point from = parent->contentToLocal(c), want = parent->contentToLocal(to);
    g->x += want.x - from.x;
    g->y += want.y - from.y;
}

void Guide::stir(double x, double y, int direction) {
    dropped_ = false;
    Group* g = group_.get();
    if (!g) return;
    show("STIR", 0);
    g->x = x;
    g->y = y;
    // A negative direction mirrors the one stir animation instead of needing a second.
    g->xScale = direction < 0 ? -1 : 1;
    keepOnScreen();
}

void Guide::dragFrom(double x, double y, double rotation, bool flip) {
    dropped_ = false;
    Group* g = group_.get();
    if (!g) return;
    show("ARROW", rotation);
    g->y = y;
    if (flip) {
        double width = 0;
        if (const Sprite* s = sprite_.get()) {
            // The mirrored arrow is shifted left by its width as turned: a 60 by 20 box at 90
            // degrees is 20 wide, so x 200 becomes 180.
            const Bounds box = s->localBox();
            const Affine turn = Affine::compose(0, 0, s->rotation, 1, 1);
            width = turn.mapRect(box.xMin, box.yMin, box.width(), box.height()).width();
        }
        g->xScale = -1;
        g->x = x - width;
    } else {
        g->xScale = 1;
        g->x = x;
    }
    keepOnScreen();
}

void Guide::dropTo(double x, double y) {
    // Repeated calls leave the running arrow alone until stir, dragFrom, free or init clears the
    // flag.
    if (dropped_) return;
    dropped_ = true;
    Group* g = group_.get();
    if (!g) return;
    show("ARROW", 0);
    g->xScale = 1;
    g->x = x;
    g->y = y;
    keepOnScreen();
}

// Only hides and pauses the sprite, so the next placing call can show it again.
void Guide::free() {
    dropped_ = false;
    if (Sprite* s = sprite_.get()) {
        s->visible = false;
        s->pause();
    }
}

}  // namespace wok
