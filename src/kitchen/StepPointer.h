#pragma once

#include <optional>
#include <string>

namespace wok {

class Gesture;
class Guide;
class KitchenView;

// Places the guide's pointer on the kitchen: at a drawer item, a drop zone, the stir or the
// serve drag, from the places the view keeps.
class StepPointer {
public:
    StepPointer(Guide& guide, KitchenView& view, const Gesture& gesture)
        : guide_(guide), view_(view), gesture_(gesture) {}

    // At a drawer item, at the item's own angle unless one is given.
    void from(const std::string& id, bool mirrored, std::optional<double> angle = std::nullopt);
    // The drag of the finished dish out of the wok.
    void serve();
    void stir();
    // A drop zone ("pan", "plate") is shown whatever `show` says; any other mode only with it:
    // "stir", "serve", an item id, or nothing for an empty mode.
    void show(const std::string& mode, bool show);
    void free();

private:
    Guide& guide_;
    KitchenView& view_;
    const Gesture& gesture_;
};

}  // namespace wok
