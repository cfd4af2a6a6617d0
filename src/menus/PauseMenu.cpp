/*
 * Dims the screen behind a panel of five buttons, each of which passes its name to act(), where
 * the level is resumed, restarted or left. The level scene and the kitchen are looked up anew on
 * each press and may be absent, so calls on them are guarded while the change of overlay or scene
 * goes ahead.
 */
#include "menus/PauseMenu.h"

#include "core/Button.h"
#include "core/Utils.h"

namespace wok {

PauseMenu::PauseMenu(MenuContext& ctx) : ctx_(ctx) {}

void PauseMenu::create(const nlohmann::json&) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
    const double cx = g.contentCenterX(), cy = g.contentCenterY();
    auto& bg = addScreenShade(view(), g, Color{0, 0, 0, 1});
    bg.alpha = 0.5;
    bg.name = "bg";
    bg.onTouch = [](Node&, const TouchEvent&) { return true; };
    auto& panel = view().insert(e.makeImage("img/menu/bg.png", 480, 320));
    panel.x = cx;
    panel.y = cy;
    panel.name = "pause_panel";
    auto& title = view().insert(e.makeImage("img/menu/pause_title.png", 176, 32));
    title.x = cx;
    title.y = cy - 160 + 34;
    // The third of the five buttons stands 22 units below the centre: their places are cy - 62, cy
    // - 20, cy + 22, cy + 64 and cy + 106.
    const double top = cy - 2 * kButtonGap + 22;
    for (int i = 0; i < 5; ++i) {
        const std::string name = kButtons[i];
        auto& b = view().insert(e.makeImage("img/menu/" + name + "_btn.png", kButtonW, kButtonH));
        b.x = cx;
        b.y = top + i * kButtonGap;
        b.name = name;
        makeButton(e, b, ButtonSpec{.onTap = [this, name] {
                       act(name);
                       ctx_.audio.playSfx("tap");
                   }});
    }
}

void PauseMenu::act(const std::string& button) {
    auto& scenes = ctx_.engine.scenes();
    LevelScene* game = ctx_.game();
    KitchenPort* kitchen = ctx_.kitchen();
    if (button == "resume") {
        if (kitchen) kitchen->resumeTimer();
        if (game) game->resume();
        scenes.hideOverlay(200);
    } else if (button == "restart") {
        if (kitchen) {
            kitchen->stopTimer();
            kitchen->resetMiniMap();
        }
        if (game) game->init();
        scenes.hideOverlay(200);
    } else if (button == "option") {
        // Nothing is resumed here: SettingMenu::close() starts the timer and the level again if
        // `in_game` is set.
        scenes.hideOverlay(400);
        scenes.showOverlay("SettingMenu", SceneOptions{.fadeMs = 400});
    } else if (button == "level") {
        scenes.hideOverlay(200);
        scenes.showOverlay("LevelSelection", SceneOptions{.fadeMs = 400});
        if (game) {
            game->showHud(false);
            game->cancel();
        }
    } else if (button == "main_menu") {
        scenes.hideOverlay(200);
        if (game) game->cancel();
        scenes.gotoScene("StageSelection");
    }
}

// Every branch of act() hides this overlay, so the banner is taken down here instead of in each
// branch.
void PauseMenu::didHide() { ctx_.services.hideBanner(); }

}  // namespace wok
