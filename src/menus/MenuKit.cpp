#include "menus/MenuKit.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/BackendClient.h"
#include "core/GameData.h"
#include "core/Utils.h"

namespace wok {

PressButton::PressButton(Engine& engine, Node& node, double grow, std::function<void()> onTap)
    : engine_(engine), node_(node.ref()), grow_(grow), onTap_(std::move(onTap)) {
    node.onTouch = [this](Node& n, const TouchEvent& e) { return handle(n, e); };
}

void PressButton::setEnabled(bool on) {
    enabled_ = on;
    if (Node* n = node_.get()) n->greyscale = !on;
}

bool PressButton::handle(Node& n, const TouchEvent& e) {
    if (!enabled_) return true;
    auto& input = engine_.input();
    auto scaleTo = [&](double s) {
        if (grow_ != 1) engine_.tweens().to(n, TweenSpec{.to = {{Prop::XScale, s}, {Prop::YScale, s}}, .time = kPressMs});
    };
    switch (e.phase) {
    case TouchPhase::Began:
        press_ = {e.x, e.y};
        input.setFocus(&n);
        scaleTo(grow_);
        return true;
    case TouchPhase::Moved:
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (input.focus() != &n) return true;
        input.setFocus(nullptr);
        scaleTo(1);
        // The action may remove this button: it runs last.
        if (isTap({e.x, e.y}, press_) && onTap_) onTap_();
        return true;
    }
    return true;
}

Node& addDimLayer(Node& parent, const ScreenGeometry& g, double alpha) {
    auto& bg = addScreenShade(parent, g, Color{0, 0, 0, 1});
    bg.alpha = alpha;
    bg.name = "bg";
    bg.onTouch = [](Node&, const TouchEvent&) { return true; };
    return bg;
}

double fitScale(const ScreenGeometry& g, double w, double h, double margin) {
    return std::min({1.0, (g.visibleWidth() - margin) / w, (g.visibleHeight() - margin) / h});
}

Text& addText(Engine& engine, Node& parent, const std::string& text, double size, Color fill, double x, double y,
              const std::string& font, TextAlign align, double boxWidth) {
    auto& t = parent.insert(engine.makeText(text, TextStyle{.font = font, .size = size, .boxWidth = boxWidth, .align = align}));
    t.x = x;
    t.y = y;
    t.fill = fill;
    return t;
}

void sendDisplayName(const MenuDeps& deps, Scene& owner, const std::string& name, std::function<void()> saved,
                     std::function<void()> failed) {
    deps.app.showProcess(true);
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
