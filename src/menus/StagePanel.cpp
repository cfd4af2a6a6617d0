/*
 * Builds one panel inside the map group and reuses it for every marker, the video offer and the
 * challenge. open() clears the last content, fills in the parts that are present, then places the
 * panel. The unclamped position is kept in home_, so follow() can work out a new place whenever
 * the map moves. Since the panel is a child of the map, its positions are in map coordinates and
 * the clamp has to allow for the map's own offset.
 */
#include "menus/StagePanel.h"

#include <algorithm>

#include "menus/Hud1.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {
constexpr double kIconW = 128, kIconH = 64, kButtonW = 128, kButtonH = 48;
constexpr Color kPanelText{0.23f, 0.13f, 0.09f, 1};
// Measured from the panel's bottom centre, with negative values upwards. A button 48 high centred
// at 2 reaches from -22 to 26, so it hangs over the panel's lower edge.
constexpr double kTitleY = -116, kCostY = -34, kButtonY = 2;
constexpr double kMessageSize = 11;
constexpr double kButtonMargin = 4;
constexpr double kTitleRise = 8;  // the title's ribbon stands this far over the panel picture
}  // namespace

void StagePanel::build(Group& map, const std::function<void(Node&)>& asButton) {
    Engine& e = engine_;
    auto& panel = map.add<Group>();
    panel.name = "stage_panel";
    panel.visible = false;
    panel_ = panel.ref<Group>();
    auto& back = panel.insert(e.makeImage("img/menu/stage_panel.png", kW, kH));
    back.anchorY = 1;
    back.name = "stage_panel_bg";
    auto& title = panel.insert(e.makeText("", TextStyle{.font = "SRF2.ttf", .size = 16}));
    title.y = kTitleY;
    title.fill = Color{1, 1, 1, 1};
    title.name = "panel_title";
    title_ = title.ref<Text>();
    auto& msg = panel.insert(e.makeText("", TextStyle{.font = "Calibri.ttf", .size = kMessageSize}));
    msg.fill = kPanelText;
    msg.name = "panel_message";
    message_ = msg.ref<Text>();
    auto& row = panel.add<Group>();
    row.y = kCostY;
    row.name = "cost_row";
    costRow_ = row.ref<Group>();
    row.insert(e.makeImage("img/menu/stage_cost_bg.png", kW, 24));
    auto& coinIco = row.insert(e.makeImage("img/menu/stage_coin_cost.png", 20, 20));
    coinIco.x = -60;
    auto& coinText = row.insert(e.makeText("0", TextStyle{.font = "SRF2.ttf", .size = 14}));
    // Left-aligned, so a longer price grows away from its icon instead of over it.
    coinText.anchorX = 0;
    coinText.x = -46;
    coinText.name = "cost_coin";
    coinCost_ = coinText.ref<Text>();
    auto& gemIco = row.insert(e.makeImage("img/menu/stage_gem_cost.png", 20, 20));
    gemIco.x = 18;
    auto& gemText = row.insert(e.makeText("0", TextStyle{.font = "SRF2.ttf", .size = 14}));
    gemText.anchorX = 0;
    gemText.x = 32;
    gemText.name = "cost_gem";
    gemCost_ = gemText.ref<Text>();
    // The buttons share one spot and start hidden; open() shows at most one of them.
    auto button = [&](const char* file, const char* name) -> Ref<Image> {
        auto& b = panel.insert(e.makeImage(file, kButtonW, kButtonH));
        b.y = kButtonY;
        b.name = name;
        b.visible = false;
        asButton(b);
        return b.ref<Image>();
    };
    unlockBtn_ = button("img/popup/btn_unlock.png", "unlock");
    playBtn_ = button("img/popup/btn_play.png", "play");
    // Bears the same name as the play button, so both reach the same branch in
    // StageSelection::tapped().
    goBtn_ = button("img/popup/btn_go.png", "play");
}

// The icon is removed because each open() makes its own, while the other parts stay and are only
// hidden or emptied.
void StagePanel::reset() {
    if (Image* i = icon_.get()) i->removeSelf();
    icon_.reset();
    for (auto* b : {unlockBtn_.get(), playBtn_.get(), goBtn_.get()})
        if (b) b->visible = false;
    if (Group* r = costRow_.get()) r->visible = false;
    if (Text* t = title_.get()) t->setText("");
    if (Text* m = message_.get()) m->setText("");
}

void StagePanel::open(const PanelContent& c, Point anchor, bool above, double mapY) {
    reset();
    Group* p = panel_.get();
    if (!p) return;
    if (!c.icon.empty()) {
        auto& icon = p->insert(engine_.makeImage(c.icon, kIconW, kIconH));
        icon.y = kIconY;
        icon.name = "panel_icon";
        icon_ = icon.ref<Image>();
        // The new icon was inserted last and would lie over the title.
        title_.get()->toFront();
    }
    if (!c.title.empty()) title_.get()->setText(c.title);
    if (!c.message.empty()) {
        message_.get()->setText(c.message);
        message_.get()->y = c.messageY;
    }
    // Tests whether a price was given, not its size: a price of 0 and 0 still shows the row.
    if (c.price) {
        coinCost_.get()->setText(std::to_string(c.price->coin));
        gemCost_.get()->setText(std::to_string(c.price->gem));
        costRow_.get()->visible = true;
    }
    using B = PanelContent::Button;
    // With Button::none nothing is picked, and the buttons stay hidden as reset() left them.
    if (Image* b = c.button == B::unlock ? unlockBtn_.get()
                   : c.button == B::play ? playBtn_.get()
                   : c.button == B::go   ? goBtn_.get()
                                         : nullptr)
        b->visible = true;
    p->x = anchor.x;
    // Must be set before y() is called, which reads it. An anchor at 300 gives 276 for a stage
    // marker and 300 for the others.
    home_ = anchor.y - (above ? kAbove : 0);
    // A move still running belongs to the panel's last place; the map's own move goes on.
    engine_.tweens().cancelOwner(*p);
    p->y = y(mapY);
    p->visible = true;
    p->toFront();
}

void StagePanel::hide() {
    if (Group* p = panel_.get()) p->visible = false;
}

bool StagePanel::shown() const {
    const Group* p = panel_.get();
    return p && p->visible;
}

// The map already carries the panel along, so this move only makes up for a change in the clamp;
// where no limit applies the target equals the present y. The map's move takes the same kMoveMs,
// so both end together.
void StagePanel::follow(double mapY) {
    if (Group* p = panel_.get(); p && p->visible)
        engine_.tweens().to(*p, TweenSpec{.to = {{Prop::Y, y(mapY)}}, .time = kMoveMs});
}

double StagePanel::y(double mapY) const {
    // On the widest screens a marker near the bottom would push the button below it: the panel
    // then rises just enough to keep its button whole. With the map moved up for the banner, a
    // marker near the top would put the title under the top bar: the panel then sinks below it.
    // The button wins where both cannot hold.
    const auto& g = engine_.geometry();
    // Subtracting mapY turns a screen limit into a map one. With the origin at 0, a height of 720
    // and the map at rest this is 720 - 2 - 24 - 4 = 690, so a home of 700 is pulled up to 690.
    // With the map at -115.2 the limit becomes 805.2 and 700 stands.
    const double lowest =
        g.screenOriginY() + g.visibleHeight() - kButtonY - kButtonH / 2 - kButtonMargin - mapY;
    // The panel's origin is its foot, so the full height of 126 and the title's 8 must fit between
    // the top bar and this y.
    const double highest = g.screenOriginY() + Hud1::kHeight + kH + kTitleRise - mapY;
    // The lower limit is applied last, which is what lets the button win.
    return std::min(std::max(home_, highest), lowest);
}

}  // namespace wok
