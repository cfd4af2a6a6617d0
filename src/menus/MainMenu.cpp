/*
 * Places the map, the title and a board with two buttons over a shade, sized from the visible
 * screen. A tap goes through act, which either leaves for the stage map or opens the settings on
 * top. The music starts on each showing. Leaving also removes a decoration node that hangs on the
 * stage itself and so would not go away with this scene's view.
 */
#include "menus/MainMenu.h"

#include <algorithm>

#include "core/Button.h"
#include "core/Utils.h"

namespace wok {

MainMenu::MainMenu(Engine& engine, AppState& state, AudioManager& audio)
    : engine_(engine), state_(state), audio_(audio) {}

void MainMenu::create(const nlohmann::json&) {
    const auto& g = engine_.geometry();
    const double left = g.screenOriginX(), top = g.screenOriginY();
    const double w = g.visibleWidth(), h = g.visibleHeight();
    const double cx = left + w / 2;

    auto& bg = addScreenShade(view(), g, Color{0, 0, 0, 1});
    bg.alpha = 0.5;
    bg.name = "bg";
    bg.onTouch = [](Node&, const TouchEvent&) { return true; };

    // Covers the screen; the sides overflow to the left, the height 40 % up and 60 % down.
    const double s = std::max(w / kMapW, h / kMapH);
    auto& map = view().insert(engine_.makeImage("img/menu/map_2.jpg", kMapW * s, kMapH * s));
    map.anchorX = 1;
    map.anchorY = 0;
    map.x = left + w;
    map.y = top - 0.4 * (kMapH * s - h);
    map.name = "map";

    auto& title = view().insert(engine_.makeImage("img/menu/main_title.png", kTitleW, kTitleH));
    title.x = cx;
    title.y = top + 0.3 * h;
    title.name = "title";

    auto& board = view().insert(engine_.makeImage("img/menu/main_menu.png", kBoardW, kBoardH));
    board.x = cx;
    // The board's centre is 0.48 of its height above the lower screen edge, so the last 2 % runs
    // below it and leaves no gap.
    board.y = top + h - 0.48 * kBoardH;
    board.name = "board";

    addButton("play", cx, board.y - 0.2 * kBoardH);
    addButton("setting", cx, board.y + 0.2 * kBoardH);
}

// The name serves three purposes: it names the node, selects the picture file and decides the
// action in act.
void MainMenu::addButton(const std::string& name, double x, double y) {
    auto& b = view().add<Group>();
    b.x = x;
    b.y = y;
    b.name = name;
    b.insert(engine_.makeImage("img/menu/main_" + name + ".png", kButtonW, kButtonH));
    // The touch area reaches past the picture.
    auto& area = b.add<Rect>(kAreaW, kAreaH);
    // Hidden from drawing but still open to touches, so the larger area works without being seen.
    area.visible = false;
    area.hitTestable = true;
    // name is captured by value, because the reference is gone by the time of a tap.
    makeButton(engine_, b, ButtonSpec{.toFront = true, .onTap = [this, name] {
                                          act(name);
                                          audio_.playSfx("tap");
                                      }});
}

void MainMenu::act(const std::string& name) {
    auto& scenes = engine_.scenes();
    if (name == "play") {
        // Taken away before the scene change, so the decoration does not stay on screen during the
        // fade.
        removeDecoration(engine_, state_);
        scenes.gotoScene("StageSelection", SceneOptions{.fadeMs = kPlayFadeMs});
    } else {
        scenes.showOverlay("SettingMenu", SceneOptions{.fadeMs = kSettingFadeMs});
    }
}

void MainMenu::willShow(const nlohmann::json&) { audio_.playBgm(); }

void MainMenu::willHide() { removeDecoration(engine_, state_); }

// May be called twice, as a tap on play does it and willHide does it again. The reset at the end
// makes the second call return at once, and a node that is already gone is skipped.
void MainMenu::removeDecoration(Engine& engine, AppState& state) {
    if (!state.decor_a) return;
    if (Node* d = engine.stage().find("decor_a"); d && d->parent()) d->removeSelf();
    state.decor_a.reset();
}

}  // namespace wok
