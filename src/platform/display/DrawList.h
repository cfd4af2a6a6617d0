#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Node.h"

namespace wok {

// A mask picture as drawn: content points map into the masked node's local
// space through `contentToLocal`, where the picture covers (x0, y0, w, h).
struct MaskDraw {
    std::string_view image;  // the masked node's, for this frame
    Affine contentToLocal;
    double x0, y0, w, h;
    const Node* node = nullptr;  // the masked node
    float alpha = 1;             // its alpha, multiplied down the tree
};

struct ClipRect {
    double xMin, yMin, xMax, yMax;  // content units
    int mask = -1;                  // index into DrawList::masks: the innermost mask's picture
};

// One drawable, flattened: the node, its full local -> content transform, the
// alpha multiplied down the tree, and the clip from masks above it.
struct DrawCmd {
    const Node* node;
    Affine transform;
    float alpha;
    bool greyscale;
    int clip;  // index into DrawList::clips, -1 for none
};

struct DrawList {
    std::vector<DrawCmd> cmds;
    std::vector<ClipRect> clips;
    std::vector<MaskDraw> masks;
};

void buildDrawList(const Node& root, DrawList& out);

// A digest of what the command draws: the node's look, and the command's
// transform (mapped by `frame` first), alpha and greyscale: equal digests draw
// equal pixels. Kinds the renderers do not draw digest by identity.
uint64_t drawDigest(const DrawCmd& c, const Affine& frame, uint64_t seed);
// A digest of the whole list with its clips and masks.
uint64_t drawListDigest(const DrawList& dl);

}  // namespace wok
