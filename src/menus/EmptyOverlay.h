#pragma once

#include <functional>
#include <memory>
#include <string>

#include "menus/MenuContext.h"
#include "platform/scene/Scene.h"

namespace wok {

// An overlay whose content a later step builds: the panel, its name and the
// close control, which already returns to where the overlay came from.
class EmptyOverlay : public Scene {
public:
    using Close = std::function<void(MenuContext&)>;
    EmptyOverlay(MenuContext& ctx, std::string title, std::string closeName, Close onClose);
    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;

private:
    MenuContext& ctx_;
    std::string title_, closeName_;
    Close onClose_;
};

// "Challenge", "Leaderboard", "BuyCoin" or "AchievementMenu" with its own close.
std::unique_ptr<EmptyOverlay> makeMenuSeam(MenuContext& ctx, const std::string& name);

}  // namespace wok
