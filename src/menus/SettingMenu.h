#pragma once

#include "menus/MenuContext.h"
#include "platform/scene/Scene.h"

namespace wok {

// The settings overlay: the player's id, the music and sound sliders (applied
// while dragged, stored by "ok"), the progress reset and the rating page.
class SettingMenu : public Scene {
public:
    static constexpr const char* kName = "SettingMenu";
    static constexpr double kTrackW = 288, kTrackH = 52, kKnob = 36, kAreaH = 32, kAreaBeyond = 16;
    static constexpr double kCloseMs = 200;

    // The knob's travel along a track of the given width: 10 % + 8 to 90 % - 8.
    static constexpr double trackStart(double w) { return 0.1 * w + 8; }
    static constexpr double trackEnd(double w) { return 0.9 * w - 8; }

    explicit SettingMenu(MenuContext& ctx);

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;
    // Removes the overlay's content; nothing calls it.
    void free() { view().clear(); }

    double music() const { return music_; }
    double sound() const { return sound_; }

private:
    Group& newSlider(const std::string& name, double y);
    bool onSlider(Node& n, const TouchEvent& e);
    void askReset();
    void close();
    void moveKnob(const std::string& slider, Point touch);
    void placeKnob(const std::string& slider, double value);
    void resetGame();

    MenuContext& ctx_;
    Ref<Group> musicSlider_, soundSlider_;
    double music_ = 1, sound_ = 1;
    Point pressAt_;
};

}  // namespace wok
