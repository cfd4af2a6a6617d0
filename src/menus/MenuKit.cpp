/*
 * Builds the pieces that menu overlays share: a button that can be switched off, the dim layer,
 * the panel scale, text nodes and the display name request. The new nodes become children of the
 * parent the caller passes and come back by reference for further changes. The name request alone
 * finishes later, in callbacks from the backend.
 */
#include "menus/MenuKit.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/BackendClient.h"
#include "core/GameData.h"
#include "core/Utils.h"

namespace wok {

PressButton::PressButton(Engine& engine, Node& node, double grow, std::function<void()> onTap)
    : node_(node.ref()) {
    // The `deaf` lambda holds `this`, so the PressButton must stay at its address for as long as
    // the node can be touched.
    makeButton(engine, node,
               ButtonSpec{.grow = grow, .deaf = [this] { return !enabled_; }, .onTap = std::move(onTap)});
}

void PressButton::setEnabled(bool on) {
    enabled_ = on;
    if (Node* n = node_.get()) n->greyscale = !on;
}

Node& addDimLayer(Node& parent, const ScreenGeometry& g, double alpha) {
    auto& bg = addScreenShade(parent, g, Color{0, 0, 0, 1});
    bg.alpha = alpha;
    bg.name = "bg";
    bg.onTouch = [](Node&, const TouchEvent&) { return true; };
    return bg;
}

double fitScale(const ScreenGeometry& g, double w, double h, double margin) {
    // The cap of 1 means a panel is shrunk but not enlarged: 480 x 320 in a visible 400 x 300
    // without margin gives min(1, 0.833, 0.9375) = 0.833.
    return std::min({1.0, (g.visibleWidth() - margin) / w, (g.visibleHeight() - margin) / h});
}

Text& addText(Engine& engine, Node& parent, const std::string& text, double size, Color fill, double x,
              double y, const std::string& font, TextAlign align, double boxWidth) {
    auto& t = parent.insert(
        engine.makeText(text, TextStyle{.font = font, .size = size, .boxWidth = boxWidth, .align = align}));
    t.x = x;
    t.y = y;
    t.fill = fill;
    return t;
}

void sendDisplayName(const MenuDeps& deps, Scene& owner, const std::string& name, std::function<void()> saved,
                     std::function<void()> failed) {
    deps.app.showProcess(true);
    // The answer may come after the overlay has gone, so both callbacks test this reference before
    // they run the owner's lambdas.
    Ref<Scene> self = owner.refAs<Scene>(&owner);
    deps.backend.setDisplayName(
        name,
        [deps, self, name, saved = std::move(saved)] {
            if (!self.get()) return;
            deps.data.setDisplayName(name);
            deps.data.save();
            saved();
        },
        [deps, self, failed = std::move(failed)] {
            if (!self.get()) return;
            deps.app.showProcess(false);
            failed();
        });
}

}  // namespace wok
