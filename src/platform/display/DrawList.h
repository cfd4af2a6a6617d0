#pragma once

#include <string>
#include <vector>

#include "platform/display/Node.h"

namespace wok {

// A mask picture as drawn: content points map into the masked node's local
// space through `contentToLocal`, where the picture covers (x0, y0, w, h).
struct MaskDraw {
    std::string image;
    Affine contentToLocal;
    double x0, y0, w, h;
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

}  // namespace wok
