/*
 * Installs one touch handler that drives a control through the engine's input focus: a press takes
 * the focus, and a later release acts only while the node still holds it.
 */
#include "core/Button.h"

#include <memory>

#include "core/Utils.h"
#include "platform/loop/Engine.h"

namespace wok {

void pressScale(Engine& engine, Node& node, double scale) {
    engine.tweens().to(node,
                       TweenSpec{.to = {{Prop::XScale, scale}, {Prop::YScale, scale}}, .time = kPressMs});
}

void makeButton(Engine& engine, Node& node, ButtonSpec spec) {
    // Held by pointer because the handler's captures are const, yet each press must store its
    // point for the release.
    auto pressAt = std::make_shared<Point>();
    node.onTouch = [&engine, spec = std::move(spec), pressAt](Node& n, const TouchEvent& e) {
        if (spec.deaf && spec.deaf()) return true;
        auto& input = engine.input();
        // Asked only while the control lacks the focus, so a held press still gets its release.
        if (spec.passThrough && input.focus() != &n && spec.passThrough()) return false;
        switch (e.phase) {
            case TouchPhase::Began:
                *pressAt = {e.x, e.y};
                if (spec.toFront) n.toFront();
                input.setFocus(&n);
                if (spec.grow != 1) pressScale(engine, n, spec.grow);
                return true;
            case TouchPhase::Moved: return !spec.passMoves;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                // Comes before the focus test, so a control that lost the focus mid-press still
                // returns to scale 1.
                if (spec.grow != 1) pressScale(engine, n, 1);
                if (input.focus() != &n) return true;
                input.setFocus(nullptr);
                // The actions may remove this control: nothing of it is read after them.
                if (isTap({e.x, e.y}, *pressAt) && spec.onTap) spec.onTap();
                if (spec.onRelease) spec.onRelease();
                return true;
            }
        }
        return true;
    };
}

}  // namespace wok
