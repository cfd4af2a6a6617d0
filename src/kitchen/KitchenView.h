#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "kitchen/KitchenLayout.h"
#include "kitchen/KitchenVariant.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class Effect;
class Engine;
class Guide;
class Hud3;
class Ingredients;
class MiniMap;
class StirCounter;
struct SharedVars;

// The modules the view places in the kitchen.
struct KitchenModules {
    Ingredients& wok;
    Effect& effect;
    Guide& guide;
    MiniMap& miniMap;
    StirCounter& ring;
    Hud3& hud;
};

// What the view's touch areas and buttons hand on to.
struct KitchenViewHandlers {
    std::function<bool(Node&, const TouchEvent&)> itemTouch;  // a drawer item's hit area
    std::function<void()> back, retry, hint, recook;
};

// The kitchen as it is drawn: builds the cart, the drawer, the shelf, the wok and the plate on
// the kitchen scale, and keeps the hit areas of the drawer items, the wok ("pan") and the plate
// with the places the step pointer points from, and whether each item takes a touch.
class KitchenView : public Living {
public:
    struct Anchor {
        Point p;
        double angle = 0;
    };

    KitchenView(Engine& engine, SharedVars& vars, const KitchenVariant& variant, KitchenModules modules);

    void build(Group& view, KitchenViewHandlers handlers);
    // A new dish: the background follows the stage, the corner buttons the cook hint.
    void newDish(bool cookHint);
    // Within the wok's layer, so the popup, cards, buttons, ring and bar stay in front.
    void resetZOrder();

    double scale() const { return s_; }
    Point stirCentre() const { return stirCentre_; }
    double stirRadius() const { return stirRadius_; }
    Node* stirCircle() const { return circle_.get(); }

    // The hit-area registry. "pan" and "plate" are always on.
    bool enabled(const std::string& id) const;
    void setEnabled(const std::string& id, bool on);
    void switchOff(std::initializer_list<const char*> ids);
    Rect* hit(const std::string& name) const;
    std::optional<Point> hitCentre(const std::string& name) const;
    const Anchor& anchor(const std::string& name) { return anchors_[name]; }
    bool hasAnchor(const std::string& name) const { return anchors_.count(name) > 0; }
    std::map<std::string, Bounds> touchAreas() const;
    // Bottles and baskets' side dishes by id.
    Image* drawerPicture(const std::string& id) const;

    // A kitchen button: `onTap` runs on a tap while it is enabled; one that grows swells while pressed.
    Image& button(Node& parent, const std::string& file, const std::string& name, double w, double h,
                  bool grows, std::function<void()> onTap);
    void setButtonEnabled(const std::string& name, bool on) { buttonEnable_[name] = on; }
    // A full-screen blocker of a popup swallows every touch.
    static void swallowTouches(Node& blocker);

    Group& root() const { return *root_.get(); }
    Image* plate() const { return plate_.get(); }
    Point plateHome() const { return plateHome_; }
    Group* plateLayer() const { return plateLayer_.get(); }
    Group* wokLayer() const { return wokLayer_.get(); }
    Group* dragLayer() const { return dragLayer_.get(); }
    Rect* pan() const { return pan_.get(); }
    Node* fire() const { return fire_.get(); }
    Image* back() const { return back_.get(); }
    Image* hint() const { return hint_.get(); }
    Group* burntPopup() const { return burntPopup_.get(); }

private:
    Point at(double x, double y) const;
    Point spotAt(const KitchenSpot& spot, double up = 0) const;
    Image& picture(Node& parent, const std::string& file, std::string_view spot,
                   const std::string& name = {});
    void buildBackground(Group& v);
    void buildDrawer(Node& parent);
    void buildShelf(Node& parent);
    void drawerItem(Node& parent, const std::string& id);
    void buildBasket(Node& parent, std::string_view spot, const char* frame1, const char* first,
                     const char* second, const char* frame2);
    Rect& hitArea(Node& parent, const std::string& name, Bounds b);
    void buildWok(Group& v);
    void buildButtons(Group& v);
    void buildBurntPopup(Group& v);

    Engine& engine_;
    SharedVars& vars_;
    const KitchenVariant& variant_;
    KitchenModules modules_;
    KitchenViewHandlers handlers_;

    double s_ = 1;
    Point origin_;  // the canvas's top centre
    Point stirCentre_;
    double stirRadius_ = 0;

    std::map<std::string, bool> enable_;
    std::map<std::string, Ref<Rect>> hits_;
    std::map<std::string, Anchor> anchors_;
    std::map<std::string, Ref<Image>> drawerPics_;
    std::map<std::string, bool> buttonEnable_;

    Ref<Group> root_;
    Ref<Image> bg_;
    int bgStage_ = 0;
    Ref<Group> wokLayer_, plateLayer_, dragLayer_;
    Ref<Image> wokPic_, rim_, plate_;
    Ref<Rect> pan_;
    Ref<Node> circle_, fire_;
    Ref<Image> back_, hint_, recook_;
    Ref<Group> burntPopup_;
    Point plateHome_;
};

}  // namespace wok
