#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/loop/Ref.h"
#include "platform/text/Utf8.h"

namespace wok {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            // content units
    double xStart = 0, yStart = 0;  // where the touch began
    int id = 0;
    double time = 0;  // platform clock, ms
};

class Node;
// Returns true when the touch is handled: dispatch stops there.
using TouchHandler = std::function<bool(Node&, const TouchEvent&)>;

enum class NodeKind { Group, Image, Rect, Circle, Line, Text, Sprite, Emitter, Custom };

// A bitmap mask clipping a node and its children. The mask picture is centred
// on (x, y) of the masked node's local space and scaled by its own factors.
// Drawing keeps what lies under the picture's opaque parts; hit tests clip
// to the picture's box.
struct Mask {
    std::string image;
    double width = 0, height = 0;  // logical size of the mask picture
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
};

class Node : public Living {
public:
    explicit Node(NodeKind kind = NodeKind::Group) : kind_(kind) {}
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return kind_; }

    // Transform and look. Public: tweens and game code set them directly.
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;        // negative mirrors
    double rotation = 0;                  // degrees, clockwise on screen
    double alpha = 1;                     // multiplied down the tree
    double anchorX = 0.5, anchorY = 0.5;  // ignored by groups
    bool visible = true;
    bool hitTestable = false;  // takes touches while invisible or at alpha 0
    bool greyscale = false;    // applies to the node and its children
    std::string name;
    std::optional<Mask> mask;
    TouchHandler onTouch;

    // Tree. Children are drawn in order; the last one is in front.
    template <class T, class... Args>
    T& add(Args&&... args) {
        return insert(std::make_unique<T>(std::forward<Args>(args)...));
    }
    Node& insert(std::unique_ptr<Node> child, int index = -1);
    // The same, handing the node back as the type it was made with.
    template <std::derived_from<Node> T>
    T& insert(std::unique_ptr<T> child, int index = -1) {
        T& typed = *child;
        insert(std::unique_ptr<Node>(std::move(child)), index);
        return typed;
    }
    // Moves an existing node (and its subtree) under this one.
    Node& adopt(Node& child, int index = -1);
    std::unique_ptr<Node> detach(Node& child);
    void removeChild(Node& child);
    void removeSelf();  // destroys this node; it must have a parent
    void clear();       // destroys every child
    void toFront();
    void toBack();
    Node* parent() const { return parent_; }
    size_t numChildren() const { return children_.size(); }
    Node& child(size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int indexOf(const Node& child) const;
    Node* find(const std::string& name);  // depth-first, this node included
    bool isAncestorOf(const Node& other) const;

    template <class T = Node>
    Ref<T> ref() {
        return refAs<T>(static_cast<T*>(this));
    }

    // Geometry. The own box is (-anchorX*w, -anchorY*h, w, h) in local units.
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }
    virtual bool hasBox() const { return kind_ != NodeKind::Group; }
    Bounds localBox() const;
    Affine localTransform() const { return Affine::compose(x, y, rotation, xScale, yScale); }
    Affine contentTransform() const;  // local -> content
    Bounds contentBounds() const;     // axis-aligned, children included
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }
    bool containsContentPoint(Point p) const;  // inside the own box
    // Shown on screen: visible with alpha > 0 up to the root.
    bool isShown() const;
    void setFillColor(Color c) { fill = c; }

    // Per-frame animation hook for sprites and emitters.
    virtual bool animates() const { return false; }
    virtual void animate(double /*dtMs*/) {}

    Color fill{1, 1, 1, 1};

protected:
    NodeKind kind_;

private:
    void collectBounds(const Affine& parentToContent, Bounds& out, bool& any) const;

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
};

class Group : public Node {
public:
    Group() : Node(NodeKind::Group) {}
};

class Image : public Node {
public:
    Image(std::string file, double w, double h)
        : Node(NodeKind::Image), file_(std::move(file)), w_(w), h_(h) {}
    const std::string& file() const { return file_; }
    void setFile(std::string f) { file_ = std::move(f); }
    void setSize(double w, double h) {
        w_ = w;
        h_ = h;
    }
    double width() const override { return w_; }
    double height() const override { return h_; }

private:
    std::string file_;
    double w_, h_;
};

class Rect : public Node {
public:
    Rect(double w, double h, Color c = {}) : Node(NodeKind::Rect), w_(w), h_(h) { fill = c; }
    double width() const override { return w_; }
    double height() const override { return h_; }
    void setSize(double w, double h) {
        w_ = w;
        h_ = h;
    }
    double cornerRadius = 0;
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;

private:
    double w_, h_;
};

class Circle : public Node {
public:
    explicit Circle(double r, Color c = {}) : Node(NodeKind::Circle), radius(r) { fill = c; }
    double width() const override { return 2 * radius; }
    double height() const override { return 2 * radius; }
    double radius;
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
};

// A polyline; its points are in local units and its origin is the first point.
class Line : public Node {
public:
    Line(Point a, Point b, Color c = {}) : Node(NodeKind::Line), points{a, b} {
        fill = c;
        anchorX = anchorY = 0;
    }
    std::vector<Point> points;
    double strokeWidth = 1;
    double width() const override;
    double height() const override;
    bool hasBox() const override { return !points.empty(); }
    Point minPoint() const;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font = "SRF2.ttf";  // a font role: "SRF2.ttf" (display) or "Calibri.ttf" (body)
    double size = 16;
    double boxWidth = 0;  // 0: one line per "\n", no wrapping
    TextAlign align = TextAlign::Center;
};

// Measures text without drawing it; the desktop backend measures with the real
// fonts, tests use the approximation.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Point measure(const std::string& text, const TextStyle& style) const = 0;
};

class ApproxTextMeasurer final : public TextMeasurer {
public:
    Point measure(const std::string& text, const TextStyle& style) const override;
};

class Text : public Node {
public:
    Text(std::string text, TextStyle style, const TextMeasurer* measurer = nullptr);
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle s);
    double width() const override { return size_.x; }
    double height() const override { return size_.y; }

private:
    void remeasure();
    std::string text_;
    TextStyle style_;
    const TextMeasurer* measurer_;
    Point size_;
};

}  // namespace wok
