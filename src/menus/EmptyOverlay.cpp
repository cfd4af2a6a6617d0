/*
 * Builds a plain titled panel over a dimmed screen, with one close control whose action is handed
 * in from outside. makeMenuSeam picks that action by name, and the tap handler runs it with the
 * shared menu context. Whatever popup the context holds is freed both on showing and on hiding.
 */
#include "menus/EmptyOverlay.h"

#include "core/Utils.h"
#include "menus/MenuButton.h"
#include "menus/StageSelection.h"

namespace wok {

EmptyOverlay::EmptyOverlay(MenuContext& ctx, std::string title, std::string closeName, Close onClose)
    : ctx_(ctx), title_(std::move(title)), closeName_(std::move(closeName)), onClose_(std::move(onClose)) {}

std::unique_ptr<EmptyOverlay> makeMenuSeam(MenuContext& ctx, const std::string& name) {
    // ms is captured by value because the returned action runs long after this function has ended.
    auto hide = [](double ms) { return [ms](MenuContext& c) { c.engine.scenes().hideOverlay(ms); }; };
    if (name == "Challenge")
        // The map's go button stopped the music.
        return std::make_unique<EmptyOverlay>(ctx, name, "close", [](MenuContext& c) {
            c.engine.scenes().hideOverlay(200);
            c.audio.fadeinBgm();
        });
    if (name == "AchievementMenu")
        // Back to where the list came from: the result, the running level or the map.
        return std::make_unique<EmptyOverlay>(ctx, name, "back", [](MenuContext& c) {
            c.engine.scenes().hideOverlay(400);
            const bool badge = c.data.getCollectBadge();
            LevelScene* game = c.game();
            // in_result is tested first, so the result comes back even when in_game is set as
            // well. The map is looked up only when neither flag is set.
            if (c.vars.in_result) {
                if (game) {
                    game->showResult(true);
                    game->updateAchievement(badge);
                }
            } else if (c.vars.in_game) {
                // The level and the kitchen timer are resumed separately, as either may be absent.
                if (game) game->resume();
                if (KitchenPort* k = c.kitchen()) k->resumeTimer();
                if (game) game->updateAchievement(badge);
            } else if (auto* map = c.engine.scenes().get<StageSelection>(StageSelection::kName)) {
                map->updateAchievement(badge);
            }
        });
    // Names without a branch above get the plain close: a 400 ms fade for "BuyCoin", 200 ms for
    // the rest.
    return std::make_unique<EmptyOverlay>(ctx, name, "close", hide(name == "BuyCoin" ? 400 : 200));
}

void EmptyOverlay::create(const nlohmann::json&) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
    const double cx = g.contentCenterX(), cy = g.contentCenterY();
    auto& bg = addScreenShade(view(), g, Color{0, 0, 0, 1});
    bg.alpha = 0.5;
    bg.onTouch = [](Node&, const TouchEvent&) { return true; };
    view().insert(e.makeImage("img/menu/bg.png", 480, 320)).x = cx;
    // The last child is the panel picture inserted on the line before.
    view().child(view().numChildren() - 1).y = cy;
    auto& t = view().insert(e.makeText(title_, TextStyle{.font = "SRF2.ttf", .size = 24}));
    t.x = cx;
    t.y = cy;
    t.fill = Color{0.23f, 0.13f, 0.09f, 1};
    auto& close = view().insert(e.makeImage("img/menu/close_btn.png", 48, 48));
    // Half the 480 by 320 panel less half the 48-unit button puts the button flush in the top
    // right corner.
    close.x = cx + 240 - 24;
    close.y = cy - 160 + 24;
    close.name = closeName_;
    makeButton(e, close, ButtonSpec{.onTap = [this] {
        if (onClose_) onClose_(ctx_);
        ctx_.audio.playSfx("tap");
    }});
}

void EmptyOverlay::willShow(const nlohmann::json&) { ctx_.popup.free(); }

void EmptyOverlay::willHide() { ctx_.popup.free(); }

}  // namespace wok
