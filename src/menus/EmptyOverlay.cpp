#include "menus/EmptyOverlay.h"

#include "core/Utils.h"
#include "menus/MenuButton.h"

namespace wok {

EmptyOverlay::EmptyOverlay(MenuContext& ctx, std::string title) : ctx_(ctx), title_(std::move(title)) {}

void EmptyOverlay::create(const nlohmann::json&) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
    const double cx = g.contentCenterX(), cy = g.contentCenterY();
    auto& bg = addScreenShade(view(), g, Color{0, 0, 0, 1});
    bg.alpha = 0.5;
    bg.onTouch = [](Node&, const TouchEvent&) { return true; };
    view().insert(e.makeImage("img/menu/bg.png", 480, 320)).x = cx;
    view().child(view().numChildren() - 1).y = cy;
    auto& t = view().insert(e.makeText(title_, TextStyle{.font = "SRF2.ttf", .size = 24}));
    t.x = cx;
    t.y = cy;
    t.fill = Color{0.23f, 0.13f, 0.09f, 1};
    auto& close = view().insert(e.makeImage("img/menu/close_btn.png", 48, 48));
    close.x = cx + 240 - 24;
    close.y = cy - 160 + 24;
    close.name = "close";
    makeButton(e, close, ButtonSpec{.onTap = [this] {
        ctx_.engine.scenes().hideOverlay(200);
        ctx_.audio.playSfx("tap");
    }});
}

void EmptyOverlay::willShow(const nlohmann::json&) { ctx_.popup.free(); }

void EmptyOverlay::willHide() { ctx_.popup.free(); }

}  // namespace wok
