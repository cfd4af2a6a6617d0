#include "restaurant/LevelResult.h"

#include "core/Utils.h"
#include "menus/MenuButton.h"

namespace wok {

LevelResult::LevelResult(MenuContext& ctx) : ctx_(ctx) {}

Text& LevelResult::addNumber(const std::string& name, double x, double y) {
    auto& t = view().insert(ctx_.engine.makeText("0", TextStyle{.font = "SRF2.ttf", .size = 16}));
    t.x = x;
    t.y = y;
    t.name = name;
    return t;
}

void LevelResult::create(const nlohmann::json& params) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
    const double cx = g.contentCenterX(), cy = g.contentCenterY();
    auto place = [&](const std::string& file, double w, double h, double dx, double dy, const std::string& name) -> Node& {
        auto& n = view().insert(e.makeImage("img/menu/" + file + ".png", w, h));
        n.x = cx + dx;
        n.y = cy + dy;
        n.name = name;
        return n;
    };
    place("level_panel", 480, 360, 0, 0, "result_panel");
    place("result_banner", 320, 48, 0, -126, "result_banner");
    auto& line = view().insert(e.makeText("", TextStyle{.font = "SRF2.ttf", .size = 16}));
    line.x = cx;
    line.y = cy - 131;
    line.name = "result_level";
    const double starSize[3] = {56, 64, 56};
    for (int i = 0; i < 3; ++i) {
        const std::string n = "result_star_" + std::to_string(i + 1);
        place(n, starSize[i], starSize[i], (i - 1) * 70.0, i == 1 ? -84 : -78, n);
    }
    place("result_stats", 360, 64, 0, -20, "result_stats");
    const char* stats[4] = {"stat_earn", "stat_tip", "stat_served", "stat_lost"};
    for (int i = 0; i < 4; ++i) addNumber(stats[i], cx - 132 + i * 88.0, cy - 26);
    const char* rows[3] = {"earn", "bonus", "total"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::string("result_") + rows[i];
        place(n, 240, 26, 0, 32 + i * 30.0, n);
        // Dark on the row's white box.
        addNumber(n + "_num", cx + 60, cy + 32 + i * 30.0).fill = Color{0.3f, 0.18f, 0.1f, 1};
    }
    for (int i = 0; i < 3; ++i) {
        const std::string name = kButtons[i];
        auto& b = place("result_" + name + "_btn", kButtonSize, kButtonSize, (i - 1) * 80.0, 128, name);
        makeButton(e, b, ButtonSpec{.grow = kButtonGrow, .onTap = [this, name] { act(name); }});
    }
    if (params.contains("result")) update(resultFromJson(params["result"]));
}

void LevelResult::update(const ResultRecord& r) {
    if (LevelScene* game = ctx_.game()) game->resetServe();
    auto text = [this](const std::string& name, const std::string& s) {
        if (auto* t = dynamic_cast<Text*>(view().find(name))) t->setText(s);
    };
    text("result_level", "LEVEL " + std::to_string(r.level) + (r.passed() ? " COMPLETED" : " FAILED"));
    for (int i = 0; i < 3; ++i)
        if (Node* s = view().find("result_star_" + std::to_string(i + 1))) s->greyscale = r.stars[i] == 0;
    text("stat_earn", std::to_string(r.earn));
    text("stat_tip", std::to_string(r.tip));
    text("stat_served", std::to_string(r.served));
    text("stat_lost", std::to_string(r.lost));
    text("result_earn_num", std::to_string(r.earn + r.tip));
    text("result_bonus_num", std::to_string(r.bonus));
    text("result_total_num", std::to_string(r.balance));
    ctx_.sendRecords({"stagelog", "star", "achievement", "badge", "coin"});
}

void LevelResult::act(const std::string& button) {
    auto& scenes = ctx_.engine.scenes();
    LevelScene* game = ctx_.game();
    scenes.hideOverlay(kHideMs);
    if (button == "menu") {
        scenes.gotoScene("StageSelection", SceneOptions{.fadeMs = kHideMs});
    } else {
        // A level that ended in the kitchen comes back to the cart first.
        if (scenes.currentName() == MenuContext::kCooking) scenes.gotoScene(MenuContext::kGame);
        if (button == "replay") {
            if (game) game->init();
        } else {
            if (game) game->showHud(false);
            scenes.showOverlay("LevelSelection", SceneOptions{.fadeMs = kListFadeMs});
        }
    }
    ctx_.audio.playSfx("tap");
    ctx_.vars.in_result = false;
    if (game) game->showResult(false);
}

void LevelResult::willHide() { ctx_.services.hideBanner(); }

}  // namespace wok
