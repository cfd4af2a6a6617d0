#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/StageCost.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class Engine;

// What the info panel shows: a title, an icon, a message in place of the price and the
// button, or the price and a button. Empty parts are left out.
struct PanelContent {
    enum class Button { none, unlock, play, go };
    std::string title;
    std::string icon;  // picture
    std::string message;
    double messageY = 0;  // from the panel's bottom centre
    std::optional<StageCostRecord> price;
    Button button = Button::none;
};

// The map's info panel over a tapped marker: its origin is its bottom centre. It stays on
// screen between the top bar and the bottom edge, also while the map moves for the banner.
class StagePanel {
public:
    static constexpr double kW = 160, kH = 126;
    static constexpr double kAbove = 24;  // over a stage marker's anchor
    static constexpr double kMoveMs = 200;
    // Inside the panel, from its bottom centre.
    static constexpr double kIconY = -76;
    static constexpr double kMessageY = -30;  // a message in the buttons' place keeps both lines inside

    explicit StagePanel(Engine& engine) : engine_(engine) {}

    // Builds the hidden panel in `map`; `asButton` makes each of its buttons a control.
    void build(Group& map, const std::function<void(Node&)>& asButton);
    // Shows `content` at `anchor` (raised for a stage marker when `above`), with the map at mapY.
    void open(const PanelContent& content, Point anchor, bool above, double mapY);
    void hide();
    bool shown() const;
    // The map moves to mapY: an open panel moves with it to where it would open.
    void follow(double mapY);

private:
    void reset();
    // The panel's y on the map when the map stands at mapY.
    double y(double mapY) const;

    Engine& engine_;
    Ref<Group> panel_;
    double home_ = 0;  // the open panel's y on its anchor, before any clamp
    Ref<Text> title_, message_, coinCost_, gemCost_;
    Ref<Image> icon_;
    Ref<Group> costRow_;
    Ref<Image> unlockBtn_, playBtn_, goBtn_;
};

}  // namespace wok
