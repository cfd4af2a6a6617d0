/*
 * Turns the name of a recipe step into a pointer movement: it looks up the place in the view's
 * anchors and has the guide drag from it, drop to it or circle it.
 */
#include "kitchen/StepPointer.h"

#include "kitchen/Gesture.h"
#include "kitchen/Guide.h"
#include "kitchen/KitchenItems.h"
#include "kitchen/KitchenView.h"

namespace wok {

void StepPointer::from(const std::string& id, bool mirrored, std::optional<double> angle) {
    // Asked first because anchor() would insert a missing id at (0, 0).
    if (!view_.hasAnchor(id)) return;
    const auto& a = view_.anchor(id);
    guide_.dragFrom(a.p.x, a.p.y, angle.value_or(a.angle), mirrored);
}

void StepPointer::serve() {
    const auto& a = view_.anchor("pan");
    const double zoneW = view_.pan() ? view_.pan()->width() : 0;
    // Starts right of the centre: a pan 200 wide gives 40.
    guide_.dragFrom(a.p.x + 0.2 * zoneW, a.p.y, 45, false);
}

void StepPointer::stir() {
    const auto& a = view_.anchor("pan");
    guide_.stir(a.p.x, a.p.y, gesture_.directionSet);
}

void StepPointer::show(const std::string& mode, bool show) {
    // These two are drop targets and ignore the show flag.
    if (mode == "pan" || mode == "plate") {
        const auto& a = view_.anchor(mode);
        guide_.dropTo(a.p.x, a.p.y);
        return;
    }
    if (!show) {
        guide_.free();
        return;
    }
    if (mode == "stir") stir();
    else if (mode == "serve") serve();
    else if (mode.empty()) guide_.free();
    else from(mode, isGarnish(mode));
}

void StepPointer::free() { guide_.free(); }

}  // namespace wok
