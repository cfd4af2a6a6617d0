/*
 * Lays out the end-of-level overlay, fills it from the level scene's record and carries out the
 * button the player taps. create() places named nodes around the content centre, and update()
 * finds them again by those names, so a name changed in one must change in the other. The level
 * scene is looked up by name when needed and checked for null, since the overlay can be built
 * without it. act() closes the overlay and hands control on to the next scene or list.
 */
#include "restaurant/LevelResult.h"

#include "core/AppServices.h"
#include "core/AudioManager.h"
#include "core/Button.h"
#include "core/LevelScene.h"
#include "core/RecordWriter.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "platform/loop/Engine.h"

namespace wok {

LevelScene* LevelResult::game() const { return deps_.engine.scenes().get<LevelScene>(kGame); }

Text& LevelResult::addNumber(const std::string& name, double x, double y) {
    // The "0" stands until update() finds the text by its name and replaces it.
    auto& t = view().insert(deps_.engine.makeText("0", TextStyle{.font = "SRF2.ttf", .size = 16}));
    t.x = x;
    t.y = y;
    t.name = name;
    return t;
}

void LevelResult::create(const nlohmann::json&) {
    Engine& e = deps_.engine;
    const auto& g = e.geometry();
    const double cx = g.contentCenterX(), cy = g.contentCenterY();
    // Offsets are measured from the content centre, and the file is given without folder or
    // extension.
    auto place = [&](const std::string& file, double w, double h, double dx, double dy,
                     const std::string& name) -> Node& {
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
        // The stars sit at -70, 0 and 70 from the centre; the middle one is larger and 6 units
        // higher.
        place(n, starSize[i], starSize[i], (i - 1) * 70.0, i == 1 ? -84 : -78, n);
    }
    place("result_stats", 360, 64, 0, -20, "result_stats");
    const char* stats[4] = {"stat_earn", "stat_tip", "stat_served", "stat_lost"};
    // The four columns fall at -132, -44, 44 and 132, symmetric about the centre.
    for (int i = 0; i < 4; ++i) addNumber(stats[i], cx - 132 + i * 88.0, cy - 26);
    const char* rows[3] = {"earn", "bonus", "total"};
    for (int i = 0; i < 3; ++i) {
        // One string serves as both image file and node name, and the number beside it adds
        // "_num", which update() relies on. The rows lie 32, 62 and 92 below the centre.
        const std::string n = std::string("result_") + rows[i];
        place(n, 240, 26, 0, 32 + i * 30.0, n);
        // Dark on the row's white box.
        addNumber(n + "_num", cx + 60, cy + 32 + i * 30.0).fill = Color{0.3f, 0.18f, 0.1f, 1};
    }
    for (int i = 0; i < 3; ++i) {
        const std::string name = kButtons[i];
        auto& b = place("result_" + name + "_btn", kButtonSize, kButtonSize, (i - 1) * 80.0, 128, name);
        // The name is copied into the handler because the loop's string is gone by the time of a
        // tap.
        makeButton(e, b, ButtonSpec{.grow = kResultPressGrow, .onTap = [this, name] { act(name); }});
    }
    // With no level scene or no record yet, the overlay keeps its zeros and nothing is written to
    // the backend.
    if (LevelScene* g = game())
        if (const ResultRecord* r = g->levelResult()) update(*r);
}

void LevelResult::update(const ResultRecord& r) {
    if (LevelScene* g = game()) g->resetServe();
    auto text = [this](const std::string& name, const std::string& s) {
        // A node that is absent or not a Text is skipped silently, so a misspelt name shows up
        // only as a number that stays unchanged.
        if (auto* t = dynamic_cast<Text*>(view().find(name))) t->setText(s);
    };
    text("result_level", "LEVEL " + std::to_string(r.level) + (r.passed() ? " COMPLETED" : " FAILED"));
    for (int i = 0; i < 3; ++i)
        if (Node* s = view().find("result_star_" + std::to_string(i + 1))) s->greyscale = r.stars[i] == 0;
    text("stat_earn", std::to_string(r.earn));
    text("stat_tip", std::to_string(r.tip));
    text("stat_served", std::to_string(r.served));
    text("stat_lost", std::to_string(r.lost));
    // This row joins pay and tip, while the stat above shows pay alone: earn 40 and tip 5 give 45
    // here and 40 there. The total row below is the player's whole balance, not the sum of the two
    // rows over it.
    text("result_earn_num", std::to_string(r.earn + r.tip));
    text("result_bonus_num", std::to_string(r.bonus));
    text("result_total_num", std::to_string(r.balance));
    deps_.records.write(
        {RecordKey::stagelog, RecordKey::star, RecordKey::achievement, RecordKey::badge, RecordKey::coin});
}

void LevelResult::act(const std::string& button) {
    auto& scenes = deps_.engine.scenes();
    LevelScene* g = game();
    scenes.hideOverlay(kHideMs);
    if (button == "menu") {
        scenes.gotoScene("StageSelection", SceneOptions{.fadeMs = kHideMs});
    } else {
        // A level that ended in the kitchen comes back to the cart first.
        if (scenes.currentName() == kCooking) scenes.gotoScene(kGame);
        // "next" does not start a level by itself: it hides the top bar and opens the level list
        // for the player to choose from.
        if (button == "replay") {
            if (g) g->init();
        } else {
            if (g) g->showHud(false);
            scenes.showOverlay("LevelSelection", SceneOptions{.fadeMs = kListFadeMs});
        }
    }
    deps_.audio.playSfx("tap");
    // Ends the state that LevelFinish::finish() set, whichever button was tapped.
    deps_.vars.in_result = false;
    if (g) g->showResult(false);
}

void LevelResult::willHide() { deps_.services.hideBanner(); }

}  // namespace wok
