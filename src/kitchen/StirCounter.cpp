/*
 * Builds a ring of thin radial lines once, then shows progress by recolouring them. create() makes
 * the lines transparent in a hidden group; start() reveals the group and turns a share of them
 * green, and reset() undoes both. Before create(), or once the group is gone, start() does
 * nothing.
 */
#include "kitchen/StirCounter.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/Engine.h"

namespace wok {

namespace {
constexpr Color kGreen{0, 0.8f, 0, 1};
// Same hue as kGreen with zero alpha, since coloured() tells a filled segment by its alpha alone.
constexpr Color kClear{0, 0.8f, 0, 0};
constexpr double kLength = 12;
}  // namespace

Group& StirCounter::create(Engine& engine, Node& parent) {
    auto& g = parent.add<Group>();
    g.name = "stir_counter";
    g.visible = false;
    g.add<Circle>(12.0, Color{1, 1, 1, 1});
    segments_.clear();
    for (int k = 1; k <= kSegments; ++k) {
        auto& seg = g.add<Line>(Point{0, 0}, Point{0, -kLength}, kClear);
        seg.strokeWidth = 0.5;
        // One degree per segment, so segments_[i] stands i degrees clockwise from the top.
        seg.rotation = k - 1;  // clockwise from straight up
        segments_.push_back(seg.ref<Line>());
    }
    g.insert(engine.makeImage("img/menu/timer.png", 36, 36));
    group_ = g.ref<Group>();
    return g;
}

int StirCounter::segmentsFor(double percent) {
    if (!std::isfinite(percent)) return 0;  // no share to show, and NaN must not reach the cast
    const double n = std::floor(percent / 100.0 * kSegments + 0.5);
    // Clamping before the cast keeps a huge percent from overflowing int. For example, 12.5 gives
    // 45 and 150 gives 360.
    return int(std::clamp(n, 0.0, double(kSegments)));
}

void StirCounter::start(double percent) {
    Group* g = group_.get();
    if (!g) return;
    g->visible = true;
    const int n = segmentsFor(percent);
    // This only adds green, so segments coloured earlier stay so until reset().
    for (int i = 0; i < n && i < int(segments_.size()); ++i)
        if (Line* seg = segments_[i].get()) seg->fill = kGreen;
}

void StirCounter::reset() {
    if (Group* g = group_.get()) g->visible = false;
    for (auto& r : segments_)
        if (Line* seg = r.get()) seg->fill = kClear;
}

int StirCounter::coloured() const {
    int n = 0;
    for (auto& r : segments_)
        if (Line* seg = r.get(); seg && seg->fill.a > 0) ++n;
    return n;
}

}  // namespace wok
