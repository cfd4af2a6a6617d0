#pragma once

#include <string>

#include "menus/MenuContext.h"
#include "platform/scene/Scene.h"
#include "restaurant/ResultRecord.h"

namespace wok {

// The overlay that closes a level: stars, earnings and counts of the
// finished level, the upload of the changed progress, and three ways on.
// The record comes in the show's params under "result".
class LevelResult : public Scene {
public:
    static constexpr const char* kName = "LevelResult";
    static constexpr double kButtonSize = 48, kHideMs = 200, kListFadeMs = 400;
    // Left to right along the bottom.
    static constexpr const char* kButtons[3] = {"menu", "replay", "next"};

    explicit LevelResult(MenuContext& ctx);

    void create(const nlohmann::json& params) override;
    void willHide() override;

    // Fills the overlay from the record and writes the saved progress to the backend.
    void update(const ResultRecord& r);

private:
    void act(const std::string& button);
    Text& addNumber(const std::string& name, double x, double y);

    MenuContext& ctx_;
};

}  // namespace wok
