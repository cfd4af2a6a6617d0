/*
 * Implements the scene tree: ownership, order, search, bounds and the sizes of lines and texts. A
 * parent owns its children through unique_ptr, and each child keeps a plain pointer back, so
 * insert() and detach() must change both together. The order of children is also the order in
 * which the draw list visits them. Positions in content space come from multiplying local
 * transforms along the parent chain.
 */
#include "platform/display/Node.h"

#include <algorithm>
#include <cassert>

namespace wok {

Node::~Node() = default;

Node& Node::insert(std::unique_ptr<Node> child, int index) {
    Node& ref = *child;
    child->parent_ = this;
    // A negative index, or one at or past the end, appends.
    if (index < 0 || size_t(index) >= children_.size()) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
    return ref;
}

Node& Node::adopt(Node& child, int index) {
    // Moving a node under itself or its own descendant would make a cycle of owners cut off from
    // the tree, so the child stays where it is.
    if (&child == this || child.isAncestorOf(*this)) return child;
    if (!child.parent_) return child;  // roots are owned elsewhere
    auto owned = child.parent_->detach(child);
    // The index counts after the removal: in A, B, C, moving A to index 1 gives B, A, C.
    return insert(std::move(owned), index);
}

// Hands ownership to the caller, or returns null when the node is not a direct child.
std::unique_ptr<Node> Node::detach(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

// The returned owner is dropped at once, which destroys the child and its subtree unless something
// else took it over.
void Node::removeChild(Node& child) { detach(child); }

void Node::removeSelf() {
    if (parent_) parent_->removeChild(*this);  // `this` is gone after this line
}

void Node::clear() {
    // The list is emptied and the parent links are cut before any child is destroyed, so a
    // destructor can't reach a half-cleared parent.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
}

void Node::toFront() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    if (it == sib.end()) return;
    // Rotating keeps the order of the others: B in A, B, C, D ends up as A, C, D, B.
    std::rotate(it, it + 1, sib.end());
}

void Node::toBack() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    if (it == sib.end()) return;
    std::rotate(sib.begin(), it, it + 1);
}

int Node::indexOf(const Node& child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return int(i);
    return -1;
}

Node* Node::find(const std::string& n) {
    // The search includes this node and goes depth first, so with duplicate names the earliest in
    // that order wins.
    if (name == n) return this;
    for (auto& c : children_)
        if (Node* f = c->find(n)) return f;
    return nullptr;
}

bool Node::isAncestorOf(const Node& other) const {
    // Starts at the parent, so a node is not its own ancestor.
    for (const Node* p = other.parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

Bounds Node::localBox() const {
    const double w = width(), h = height();
    // A line's box follows its points and ignores the anchor. For other kinds, width 100 with
    // anchorX 0.5 spans -50 to 50.
    if (kind_ == NodeKind::Line) {
        auto* line = static_cast<const Line*>(this);
        Point m = line->minPoint();
        return {m.x, m.y, m.x + w, m.y + h};
    }
    return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Affine Node::contentTransform() const {
    Affine m = localTransform();
    // Each parent is multiplied on the left, so the node's own transform acts first and the root's
    // last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

void Node::collectBounds(const Affine& parentToContent, Bounds& out, bool& any) const {
    const Affine m = parentToContent * localTransform();
    if (hasBox()) {
        Bounds lb = localBox();
        Bounds b = m.mapRect(lb.xMin, lb.yMin, lb.width(), lb.height());
        // The flag tells "no box yet" from a real box; without it the zeros in `out` would pull
        // the origin into the union. Hidden nodes count too, as visibility isn't tested.
        if (!any) {
            out = b;
            any = true;
        } else {
            out.xMin = std::min(out.xMin, b.xMin);
            out.yMin = std::min(out.yMin, b.yMin);
            out.xMax = std::max(out.xMax, b.xMax);
            out.yMax = std::max(out.yMax, b.yMax);
        }
    }
    for (auto& c : children_) c->collectBounds(m, out, any);
}

Bounds Node::contentBounds() const {
    Affine parentM;
    if (parent_) parentM = parent_->contentTransform();
    Bounds b;
    bool any = false;
    collectBounds(parentM, b, any);
    // With no box in the whole subtree, the result is an empty rectangle at the node's position.
    if (!any) {
        Point p = parentM.apply({x, y});
        b = {p.x, p.y, p.x, p.y};
    }
    return b;
}

bool Node::containsContentPoint(Point p) const {
    if (!hasBox()) return false;
    const Affine m = contentTransform();
    if (!m.invertible()) return false;
    // Bringing the point into local space tests a rotated box exactly, not by its larger upright
    // bounds. Children are not tested.
    return localBox().contains(m.inverse().apply(p));
}

bool Node::isShown() const {
    // One hidden or transparent ancestor is enough, the same condition that ends the walk of the
    // draw list.
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible || n->alpha <= 0) return false;
    return true;
}

double Line::width() const {
    if (points.empty()) return 0;
    double lo = points[0].x, hi = points[0].x;
    for (auto& p : points) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    return hi - lo;
}

double Line::height() const {
    if (points.empty()) return 0;
    double lo = points[0].y, hi = points[0].y;
    for (auto& p : points) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    return hi - lo;
}

Point Line::minPoint() const {
    if (points.empty()) return {};
    Point m = points[0];
    for (auto& p : points) {
        m.x = std::min(m.x, p.x);
        m.y = std::min(m.y, p.y);
    }
    return m;
}

Point ApproxTextMeasurer::measure(const std::string& text, const TextStyle& style) const {
    // Average glyph advance of about half the font size; line height 1.2 em.
    const double advance = style.size * 0.5;
    double widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        double w = utf8Length(line) * advance;
        if (style.boxWidth > 0 && w > style.boxWidth) {
            // Rounds up to whole lines: 25 characters at size 20 are 250 wide, so a box of 100
            // takes 3 lines and a height of 72.
            lines += int((w + style.boxWidth - 1) / style.boxWidth);
            w = style.boxWidth;
        } else {
            lines += 1;
        }
        widest = std::max(widest, w);
        // The test comes after counting, so an empty text still has one line.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const double width = style.boxWidth > 0 ? style.boxWidth : widest;
    return {width, lines * style.size * 1.2};
}

Text::Text(std::string text, TextStyle style, const TextMeasurer* measurer)
    : Node(NodeKind::Text), text_(std::move(text)), style_(std::move(style)), measurer_(measurer) {
    remeasure();
}

void Text::setText(std::string t) {
    // Unchanged text skips the measuring.
    if (t == text_) return;
    text_ = std::move(t);
    remeasure();
}

void Text::setStyle(TextStyle s) {
    style_ = std::move(s);
    remeasure();
}

void Text::remeasure() {
    // Used when no measurer was given. One that was given is kept by pointer and must outlive
    // later changes of text or style.
    static const ApproxTextMeasurer fallback;
    size_ = (measurer_ ? measurer_ : &fallback)->measure(text_, style_);
}

}  // namespace wok
