#pragma once

#include <functional>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class Engine;

// What the cart's touch areas hand on to.
struct CartHandlers {
    std::function<bool(const TouchEvent&)> plate;        // the plate on the counter
    std::function<bool(Node&, const TouchEvent&)> cart;  // the cooking area, the stove and the cook
};

// The level scene as it is drawn: its layers from the background to the popup, the cart with
// its glass and poles, the plate's place on the counter, the cooking area, and the stove with
// the cook. Everything is laid out on the cart's scale.
class CartView : public Living {
public:
    static constexpr double kPlateW = 160, kPlateH = 96;  // the plate's picture, times the scale

    explicit CartView(Engine& engine) : engine_(engine) {}

    void build(Group& view, int stage, CartHandlers handlers);
    // The stage's picture behind the cart; the same stage again keeps it.
    void setBg(int stage);

    double scale() const { return s_; }
    Group* view() const { return view_.get(); }
    Group* customerLayer() const { return customerLayer_.get(); }
    Group* stoveLayer() const { return stoveLayer_.get(); }
    Group* hudLayer() const { return hudLayer_.get(); }
    Group* popupLayer() const { return popupLayer_.get(); }
    Group* plate() const { return plate_.get(); }
    // The empty plate's picture, under whatever is served on it.
    const Image* platePicture() const { return platePicture_.get(); }
    Node* cookingArea() const { return cookingArea_.get(); }
    // Where the plate rests on the counter.
    Point plateHome() const { return plateHome_; }

private:
    Engine& engine_;
    CartHandlers handlers_;
    double s_ = 1;
    int bgStage_ = 0;
    Ref<Group> view_, bgLayer_, customerLayer_, cartLayer_, plate_, stoveLayer_, hudLayer_, popupLayer_;
    Ref<Node> cookingArea_;
    Ref<Image> platePicture_;
    Point plateHome_;
};

}  // namespace wok
