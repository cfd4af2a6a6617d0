#pragma once

#include "core/AppState.h"
#include "core/AudioManager.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Scene.h"

namespace wok {

// The title screen: the title over a map, "play" to the stage map and
// "setting" to the settings overlay. It starts the music.
class MainMenu : public Scene {
public:
    static constexpr const char* kName = "MainMenu";
    static constexpr double kMapW = 1200, kMapH = 720;
    static constexpr double kTitleW = 672, kTitleH = 272, kBoardW = 352, kBoardH = 168;
    static constexpr double kButtonW = 176, kButtonH = 32, kAreaW = 320, kAreaH = 52;
    static constexpr double kPlayFadeMs = 200, kSettingFadeMs = 500;

    MainMenu(Engine& engine, AppState& state, AudioManager& audio);

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    // Every road out of the title takes the decoration strip with it.
    void willHide() override;

    // Removes the title's decoration strip, if it is up, and forgets its picture.
    static void removeDecoration(Engine& engine, AppState& state);

private:
    void addButton(const std::string& name, double x, double y);
    void act(const std::string& name);

    Engine& engine_;
    AppState& state_;
    AudioManager& audio_;
};

}  // namespace wok
