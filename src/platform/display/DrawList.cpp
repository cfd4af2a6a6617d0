/*
 * Flattens a node tree into draw commands and digests them so that frames can be compared. walk()
 * goes depth first, a parent before its children, carrying transform, alpha, greyscale and clip
 * down the tree. Commands refer to clips, and clips to masks, by index, because the vectors may
 * move their elements as they grow. The digest functions feed values into one running hash, where
 * order matters.
 */
#include "platform/display/DrawList.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/particle/Emitter.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok {

namespace {

void walk(const Node& n, const Affine& parent, float parentAlpha, bool grey, int clip, DrawList& out) {
    // Returning here drops the whole subtree, so children of a hidden or fully transparent node
    // get no commands.
    if (!n.visible || n.alpha <= 0) return;
    // Alpha is capped at 1, so a node can't undo its parent's fading: 0.5 above and 2 here still
    // give 0.5.
    const float alpha = parentAlpha * float(std::min(1.0, n.alpha));
    const Affine m = parent * n.localTransform();
    const bool g = grey || n.greyscale;
    if (n.mask) {
        const Mask& mk = *n.mask;
        const double w = mk.width * std::abs(mk.scaleX), h = mk.height * std::abs(mk.scaleY);
        // The mask is centred on (x, y) in the node's own space: width 100 at scaleX -0.5 covers
        // 25 units to either side. A rotated mask clips to the upright rectangle around it.
        Bounds b = m.mapRect(mk.x - w / 2, mk.y - h / 2, w, h);
        // Nested masks intersect: an outer range of 0 to 100 and an inner one of 50 to 150 leave
        // 50 to 100.
        if (clip >= 0) {
            const ClipRect& c = out.clips[clip];
            b.xMin = std::max(b.xMin, c.xMin);
            b.yMin = std::max(b.yMin, c.yMin);
            b.xMax = std::min(b.xMax, c.xMax);
            b.yMax = std::min(b.yMax, c.yMax);
        }
        if (b.xMax <= b.xMin || b.yMax <= b.yMin) return;
        int maskIndex = -1;
        // The picture is looked up through the inverse transform, so without one only the
        // rectangle clips.
        if (!mk.image.empty() && m.invertible() && w > 0 && h > 0) {
            out.masks.push_back({mk.image, m.inverse(), mk.x - w / 2, mk.y - h / 2, w, h, &n, alpha});
            maskIndex = int(out.masks.size()) - 1;
        }
        out.clips.push_back({b.xMin, b.yMin, b.xMax, b.yMax, maskIndex});
        clip = int(out.clips.size()) - 1;
    }
    // The clip was replaced above, so a mask applies to its own node as well as to the children.
    // Groups draw nothing themselves and only pass their state on.
    if (n.kind() != NodeKind::Group) out.cmds.push_back({&n, m, alpha, g, clip});
    for (auto& c : n.children()) walk(*c, m, alpha, g, clip, out);
}

// A word-at-a-time mix: cheap enough to digest every command of every frame.
struct Digest {
    uint64_t h;
    // Each step can be undone (xor, an odd multiplier, a shifted xor), so from the same state two
    // different words never give the same result. The shift brings high bits down to the low ones.
    void word(uint64_t v) {
        h = (h ^ v) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    void num(double d) {
        uint64_t v;
        std::memcpy(&v, &d, sizeof v);
        word(v);
    }
    void text(std::string_view s) {
        // The length goes in first, so "ab" then "c" differs from "a" then "bc", and the zero
        // padding of the tail is unambiguous. A text of 20 bytes gives two full words and a tail
        // of 4 bytes.
        word(s.size());
        size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            uint64_t v;
            std::memcpy(&v, s.data() + i, 8);
            word(v);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, s.data() + i, s.size() - i);
        word(tail);
    }
    void colour(const Color& c) {
        num(c.r);
        num(c.g);
        num(c.b);
        num(c.a);
    }
    void affine(const Affine& m) {
        num(m.a);
        num(m.b);
        num(m.c);
        num(m.d);
        num(m.tx);
        num(m.ty);
    }
};

}  // namespace

uint64_t drawDigest(const DrawCmd& c, const Affine& frame, uint64_t seed) {
    Digest d{seed};
    const Node& n = *c.node;
    d.word(uint64_t(n.kind()));
    d.affine(frame * c.transform);
    d.num(c.alpha);
    d.word(c.greyscale);
    d.num(n.anchorX);
    d.num(n.anchorY);
    d.colour(n.fill);
    switch (n.kind()) {
        case NodeKind::Image: {
            auto& img = static_cast<const Image&>(n);
            d.text(img.file());
            d.num(img.width());
            d.num(img.height());
            break;
        }
        case NodeKind::Sprite: {
            auto& sp = static_cast<const Sprite&>(n);
            // The sheet counts by address, not by content, so two equal tables held separately
            // digest differently.
            d.word(uint64_t(reinterpret_cast<uintptr_t>(&sp.sheet())));
            d.word(uint64_t(sp.sheetFrame()));
            break;
        }
        case NodeKind::Text: {
            auto& tx = static_cast<const Text&>(n);
            const TextStyle& st = tx.style();
            d.text(tx.text());
            d.text(st.font);
            d.num(st.size);
            d.num(st.boxWidth);
            d.word(uint64_t(st.align));
            d.num(tx.width());
            d.num(tx.height());
            break;
        }
        case NodeKind::Rect: {
            auto& r = static_cast<const Rect&>(n);
            d.num(r.width());
            d.num(r.height());
            d.num(r.cornerRadius);
            d.num(r.strokeWidth);
            d.colour(r.stroke);
            break;
        }
        case NodeKind::Circle: {
            auto& ci = static_cast<const Circle&>(n);
            d.num(ci.radius);
            d.num(ci.strokeWidth);
            d.colour(ci.stroke);
            break;
        }
        case NodeKind::Line: {
            auto& ln = static_cast<const Line&>(n);
            d.num(ln.strokeWidth);
            // The point count keeps the list's end distinct from whatever is digested next.
            d.word(ln.points.size());
            for (const Point& p : ln.points) {
                d.num(p.x);
                d.num(p.y);
            }
            break;
        }
        case NodeKind::Emitter: {
            auto& em = static_cast<const Emitter&>(n);
            d.text(em.config().texture);
            d.word(em.config().additive);
            d.word(em.particles().size());
            for (const Particle& p : em.particles()) {
                d.num(p.x);
                d.num(p.y);
                d.num(p.size());
                d.colour(p.color());
            }
            break;
        }
        default: d.word(uint64_t(reinterpret_cast<uintptr_t>(&n))); break;
    }
    return d.h;
}

uint64_t drawListDigest(const DrawList& dl) {
    Digest d{0x51ED270B27F1E3A5ull};
    d.word(dl.cmds.size());
    for (const DrawCmd& c : dl.cmds) {
        // drawDigest() doesn't read the clip index, so it goes in as the seed; -1 becomes a word
        // of all ones.
        d.word(drawDigest(c, Affine{}, uint64_t(c.clip)));
    }
    for (const ClipRect& c : dl.clips) {
        d.num(c.xMin);
        d.num(c.yMin);
        d.num(c.xMax);
        d.num(c.yMax);
        d.word(uint64_t(c.mask));
    }
    for (const MaskDraw& m : dl.masks) {
        d.text(m.image);
        d.affine(m.contentToLocal);
        d.num(m.x0);
        d.num(m.y0);
        d.num(m.w);
        d.num(m.h);
    }
    return d.h;
}

// The list holds bare node pointers and views of mask names, so it is good only until the tree
// changes or loses a node.
void buildDrawList(const Node& root, DrawList& out) {
    out.cmds.clear();
    out.clips.clear();
    out.masks.clear();
    walk(root, Affine{}, 1.0f, false, -1, out);
}

}  // namespace wok
