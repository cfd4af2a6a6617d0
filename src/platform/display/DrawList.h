#pragma once

#include <vector>

#include "platform/display/Node.h"

namespace wok {

struct ClipRect {
    double xMin, yMin, xMax, yMax;  // content units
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
};

void buildDrawList(const Node& root, DrawList& out);

}  // namespace wok
