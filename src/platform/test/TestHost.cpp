#include "platform/test/TestHost.h"

#include <cmath>

namespace wok {

void RecordingRenderer::render(const DrawList& dl) {
    items_.clear();
    for (auto& c : dl.cmds) {
        const Node& n = *c.node;
        DrawnItem it{n.name, n.kind(), {}, c.alpha, c.greyscale, {}, 0, {}, c.clip >= 0};
        Bounds lb = n.localBox();
        it.bounds = c.transform.mapRect(lb.xMin, lb.yMin, lb.width(), lb.height());
        if (n.kind() == NodeKind::Image) it.image = static_cast<const Image&>(n).file();
        if (n.kind() == NodeKind::Sprite) {
            auto& s = static_cast<const Sprite&>(n);
            it.image = s.sheet().image;
            it.frame = s.sheetFrame();
        }
        if (n.kind() == NodeKind::Text) it.text = static_cast<const Text&>(n).text();
        items_.push_back(std::move(it));
    }
}

const DrawnItem* RecordingRenderer::find(const std::string& name) const {
    for (auto& i : items_)
        if (i.name == name) return &i;
    return nullptr;
}

TestHost::TestHost(int pixelW, int pixelH, std::string resDir)
    : assets(std::move(resDir)), engine(clock, ScreenGeometry::forScreen(pixelW, pixelH), assets, &measurer) {
    engine.frame();  // the first frame has a zero delta
}

void TestHost::frame(double ms) {
    clock.advance(ms);
    engine.frame();
}

void TestHost::advance(double ms) {
    while (ms > 1e-9) {
        const double step = std::min(ms, kFrameMs);
        frame(step);
        ms -= step;
    }
}

bool TestHost::advanceUntil(const std::function<bool()>& cond, double limitMs) {
    double spent = 0;
    while (!cond()) {
        if (spent >= limitMs) return false;
        frame(kFrameMs);
        spent += kFrameMs;
    }
    return true;
}

void TestHost::push(TouchPhase phase, Point p) {
    if (onTouch) onTouch(phase, p, engine.now());
    engine.input().pushTouch(phase, p.x, p.y, 0);
}

void TestHost::touch(TouchPhase phase, Point p) {
    push(phase, p);
    frame();
}

void TestHost::tap(Point p) {
    touch(TouchPhase::Began, p);
    touch(TouchPhase::Ended, p);
}

bool TestHost::tap(const std::string& name) {
    Node* n = find(name);
    if (!n) return false;
    Bounds b = n->contentBounds();
    tap(Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    return true;
}

void TestHost::drag(Point from, Point to, int steps, double ms, bool release) {
    steps = std::max(1, steps);
    push(TouchPhase::Began, from);
    frame();
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        push(TouchPhase::Moved, Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        frame(ms / steps);
    }
    if (release) touch(TouchPhase::Ended, to);
}

void TestHost::stir(Point c, double radius, double turns, double msPerTurn, bool release) {
    const int perTurn = 24;
    const int steps = std::max(1, int(std::ceil(std::abs(turns) * perTurn)));
    const double dir = turns >= 0 ? 1 : -1;
    auto at = [&](double frac) {
        const double a = dir * frac * 2 * M_PI;  // 0 = twelve o'clock, clockwise on screen
        return Point{c.x + radius * std::sin(a), c.y - radius * std::cos(a)};
    };
    Point p0 = at(0);
    push(TouchPhase::Began, p0);
    frame();
    const double total = std::abs(turns);
    for (int i = 1; i <= steps; ++i) {
        Point p = at(std::min(total, double(i) / perTurn));
        push(TouchPhase::Moved, p);
        frame(msPerTurn / perTurn);
    }
    if (release) touch(TouchPhase::Ended, at(total));
}

const RecordingRenderer& TestHost::draw() {
    renderer.render(engine.buildDrawList());
    return renderer;
}

}  // namespace wok
