/*
 * Lets the player set the music and sound volumes, reset the progress and open the store page.
 * willShow() loads the stored volumes into music_ and sound_, places the knobs and applies the
 * volumes; a drag then changes those fields and the audio at once. The fields reach the game data
 * in close(), or in resetGame() when a level is running. Knobs and touch areas share one handler,
 * onSlider(), which tells them apart by node name.
 */
#include "menus/SettingMenu.h"

#include <algorithm>

#include "core/Button.h"
#include "core/Utils.h"
#include "menus/StageSelection.h"

namespace wok {

namespace {
constexpr double kPanelW = 480, kPanelH = 360;
constexpr Color kText{0.23f, 0.13f, 0.09f, 1};
}  // namespace

SettingMenu::SettingMenu(MenuContext& ctx) : ctx_(ctx) {}

void SettingMenu::create(const nlohmann::json&) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
    const double cx = g.contentCenterX(), cy = g.contentCenterY();
    auto& bg = addScreenShade(view(), g, Color{0, 0, 0, 1});
    bg.alpha = 0.5;
    bg.name = "bg";
    bg.onTouch = [](Node&, const TouchEvent&) { return true; };
    // Every release of a control sounds, tap or not.
    auto tapSound = [this] { ctx_.audio.playSfx("tap"); };
    auto& panel = view().insert(e.makeImage("img/menu/level_panel.png", kPanelW, kPanelH));
    panel.x = cx;
    panel.y = cy;
    panel.name = "option_panel";
    auto& title = view().insert(e.makeImage("img/menu/option_title.png", 176, 32));
    title.x = cx;
    title.y = cy - 140;
    title.name = "option_title";
    // This start is the same with or without the id line, so what follows does not shift: the
    // sliders stand at cy - 62 and cy - 8, the two buttons at cy + 46 and cy + 88.
    double y = cy - 108;
    if (!ctx_.state.USER_ID.empty()) {
        auto& id = view().insert(
            e.makeText("User ID : " + ctx_.state.USER_ID, TextStyle{.font = "Calibri.ttf", .size = 18}));
        id.x = cx;
        id.y = y;
        id.fill = kText;
        id.name = "user_id";
    }
    musicSlider_ = newSlider("music", y + 46).ref<Group>();
    soundSlider_ = newSlider("sound", y + 100).ref<Group>();
    const char* labels[2][2] = {{"reset", "RESET GAME"}, {"rate", "RATE THIS GAME"}};
    for (int i = 0; i < 2; ++i) {
        auto& b = view().insert(e.makeImage("img/menu/option_guide.png", 288, 32));
        b.x = cx;
        b.y = y + 154 + i * 42;
        b.name = labels[i][0];
        makeButton(e, b,
                   ButtonSpec{.grow = 1,
                              .toFront = true,
                              .onTap =
                                  [this, i] {
                                      if (i == 0) askReset();
                                      else ctx_.native.openStorePage();
                                  },
                              .onRelease = tapSound});
        auto& t = view().insert(e.makeText(labels[i][1], TextStyle{.font = "SRF2.ttf", .size = 18}));
        t.x = b.x;
        t.y = b.y;
        t.fill = Color{1, 1, 1, 1};
        t.name = std::string(labels[i][0]) + "_text";
    }
    auto& ok = view().insert(e.makeImage("img/menu/close_btn.png", 48, 48));
    ok.x = cx + kPanelW / 2 - 24;
    ok.y = cy - 136;
    ok.name = "ok";
    makeButton(e, ok, ButtonSpec{.toFront = true, .onTap = [this] { close(); }, .onRelease = tapSound});
}

Group& SettingMenu::newSlider(const std::string& name, double y) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
    auto& s = view().add<Group>();
    s.name = "slider_" + name;
    // The slider's frame starts at the track picture's left edge.
    s.x = g.contentCenterX() - kTrackW / 2 + 40;
    s.y = y;
    auto& label = s.insert(e.makeImage("img/menu/option_" + name + ".png", 80, 32));
    label.x = -44;
    auto& track = s.insert(e.makeImage("img/menu/option_panel.png", kTrackW, kTrackH));
    track.anchorX = 0;
    // The touch area reaches 16 units past the knob's travel at both ends. On the 288 wide track
    // the travel is 36.8 to 251.2, so the area runs from 20.8 to 267.2. It is not drawn, and
    // `hitTestable` keeps it open to touches all the same.
    auto& area = s.add<Rect>(trackEnd(kTrackW) - trackStart(kTrackW) + 2 * kAreaBeyond, kAreaH);
    area.anchorX = 0;
    area.x = trackStart(kTrackW) - kAreaBeyond;
    area.visible = false;
    area.hitTestable = true;
    area.name = "bar_" + name;
    area.onTouch = [this](Node& n, const TouchEvent& ev) { return onSlider(n, ev); };
    auto& knob = s.insert(e.makeImage("img/menu/option_slide_btn.png", kKnob, kKnob));
    knob.x = trackStart(kTrackW);
    // The knob bears the bare slider name because placeKnob() and moveKnob() find it in the group
    // by that name, and onSlider() passes the name on.
    knob.name = name;
    knob.onTouch = [this](Node& n, const TouchEvent& ev) { return onSlider(n, ev); };
    return s;
}

void SettingMenu::placeKnob(const std::string& slider, double value) {
    Group* s = (slider == "music" ? musicSlider_ : soundSlider_).get();
    if (!s) return;
    if (Node* k = s->find(slider))
        k->x = trackStart(kTrackW) + std::clamp(value, 0.0, 1.0) * (trackEnd(kTrackW) - trackStart(kTrackW));
}

// The touch is turned into the slider's own coordinates and held to the travel, and the volume is
// taken from the knob's place, not the finger's. A finger dragged past the end of the track
// therefore still gives the volume of that end.
void SettingMenu::moveKnob(const std::string& slider, Point touch) {
    Group* s = (slider == "music" ? musicSlider_ : soundSlider_).get();
    if (!s) return;
    Node* k = s->find(slider);
    if (!k) return;
    const double start = trackStart(kTrackW), end = trackEnd(kTrackW);
    k->x = std::clamp(s->contentToLocal(touch).x, start, end);
    const double v = InfoPopup::knobValue(k->x, start, end);
    if (slider == "music") {
        music_ = v;
        ctx_.audio.setBgmVol(v);
    } else {
        sound_ = v;
        ctx_.audio.setSfxVol(v);
    }
}

void SettingMenu::willShow(const nlohmann::json&) {
    // The popup is shared through the context; askReset() builds it in this view when it has no
    // group.
    ctx_.popup.free();
    music_ = ctx_.data.getMusic();
    sound_ = ctx_.data.getSound();
    placeKnob("music", music_);
    placeKnob("sound", sound_);
    ctx_.audio.setBgmVol(music_);
    ctx_.audio.setSfxVol(sound_);
}

void SettingMenu::willHide() { ctx_.popup.free(); }

// A knob follows the finger it holds; a tap on a slider's touch area, which
// takes no focus, moves the knob to the release. Every release sounds.
bool SettingMenu::onSlider(Node& n, const TouchEvent& e) {
    auto& input = ctx_.engine.input();
    const bool area = n.name == "bar_music" || n.name == "bar_sound";
    switch (e.phase) {
        case TouchPhase::Began:
            pressAt_ = {e.x, e.y};
            if (!area) {
                n.toFront();
                input.setFocus(&n);
            }
            return true;
        case TouchPhase::Moved:
            if (!area && input.focus() == &n) moveKnob(n.name, {e.x, e.y});
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!area) {
                // A knob that does not hold the focus ignores the release, and then no sound is
                // played.
                if (input.focus() != &n) return true;
                input.setFocus(nullptr);
            }
            // substr(4) cuts off "bar_", so a tap on "bar_music" moves the knob "music". A drag
            // that starts on the area fails the tap test and leaves the knob where it was.
            if (area && isTap({e.x, e.y}, pressAt_)) moveKnob(n.name.substr(4), {e.x, e.y});
            ctx_.audio.playSfx("tap");
            return true;
    }
    return true;
}

void SettingMenu::askReset() {
    InfoPopup& p = ctx_.popup;
    if (!p.group()) p.create(view());
    p.group()->toFront();
    p.continue2("alert", "This will erase your current progress!", [this] { resetGame(); });
}

void SettingMenu::close() {
    ctx_.data.updateSetting(music_, sound_);
    ctx_.data.save();
    // Outside a level there is nothing to resume, so the overlay just closes.
    if (ctx_.vars.in_game) {
        if (KitchenPort* k = ctx_.kitchen()) k->resumeTimer();
        if (LevelScene* g = ctx_.game()) g->resume();
    }
    ctx_.engine.scenes().hideOverlay(kCloseMs);
}

// Runs once the player has agreed to the question of askReset(). The stage map is redrawn if it is
// loaded, so that it does not go on showing the erased progress.
void SettingMenu::resetGame() {
    GameData& d = ctx_.data;
    d.reset();
    if (auto* map = ctx_.engine.scenes().get<StageSelection>(StageSelection::kName)) map->update();
    ctx_.records.write({RecordKey::stagelog, RecordKey::star, RecordKey::achievement});
    // Outside a level the overlay stays open and close() stores the volumes later. In a level it
    // is hidden here without close(), so the volumes are stored first, and the level is cancelled
    // before the map is shown.
    if (!ctx_.vars.in_game) return;
    d.updateSetting(music_, sound_);
    d.save();
    ctx_.engine.scenes().hideOverlay(kCloseMs);
    if (LevelScene* g = ctx_.game()) g->cancel();
    ctx_.engine.scenes().gotoScene(StageSelection::kName);
}

}  // namespace wok
