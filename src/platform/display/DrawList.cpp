#include "platform/display/DrawList.h"

#include <algorithm>

namespace wok {

namespace {

void walk(const Node& n, const Affine& parent, float parentAlpha, bool grey, int clip, DrawList& out) {
    if (!n.visible || n.alpha <= 0) return;
    const float alpha = parentAlpha * float(std::min(1.0, n.alpha));
    const Affine m = parent * n.localTransform();
    const bool g = grey || n.greyscale;
    if (n.mask) {
        const Mask& mk = *n.mask;
        const double w = mk.width * std::abs(mk.scaleX), h = mk.height * std::abs(mk.scaleY);
        Bounds b = m.mapRect(mk.x - w / 2, mk.y - h / 2, w, h);
        if (clip >= 0) {
            const ClipRect& c = out.clips[clip];
            b.xMin = std::max(b.xMin, c.xMin); b.yMin = std::max(b.yMin, c.yMin);
            b.xMax = std::min(b.xMax, c.xMax); b.yMax = std::min(b.yMax, c.yMax);
        }
        if (b.xMax <= b.xMin || b.yMax <= b.yMin) return;
        int maskIndex = -1;
        if (!mk.image.empty() && m.invertible() && w > 0 && h > 0) {
            out.masks.push_back({mk.image, m.inverse(), mk.x - w / 2, mk.y - h / 2, w, h});
            maskIndex = int(out.masks.size()) - 1;
        }
        out.clips.push_back({b.xMin, b.yMin, b.xMax, b.yMax, maskIndex});
        clip = int(out.clips.size()) - 1;
    }
    if (n.kind() != NodeKind::Group) out.cmds.push_back({&n, m, alpha, g, clip});
    for (auto& c : n.children()) walk(*c, m, alpha, g, clip, out);
}

}  // namespace

void buildDrawList(const Node& root, DrawList& out) {
    out.cmds.clear();
    out.clips.clear();
    out.masks.clear();
    walk(root, Affine{}, 1.0f, false, -1, out);
}

}  // namespace wok
