#pragma once

#include "menus/MenuContext.h"
#include "platform/scene/Scene.h"

namespace wok {

// The overlay of a paused level: resume, restart, the settings, the level
// list and the stage map. Its openers pause the level first.
class PauseMenu : public Scene {
public:
    static constexpr const char* kName = "PauseMenu";
    static constexpr double kButtonW = 224, kButtonH = 32, kButtonGap = 42;
    static constexpr const char* kButtons[5] = {"resume", "restart", "option", "level", "main_menu"};

    explicit PauseMenu(MenuContext& ctx);

    void create(const nlohmann::json& params) override;
    void didHide() override;

private:
    void act(const std::string& button);

    MenuContext& ctx_;
};

}  // namespace wok
