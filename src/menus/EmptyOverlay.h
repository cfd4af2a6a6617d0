#pragma once

#include <string>

#include "menus/MenuContext.h"
#include "platform/scene/Scene.h"

namespace wok {

// An overlay whose content a later step builds: the panel, its title and a
// close control ("close") that hides it.
class EmptyOverlay : public Scene {
public:
    EmptyOverlay(MenuContext& ctx, std::string title);
    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;

private:
    MenuContext& ctx_;
    std::string title_;
};

}  // namespace wok
