#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/Node.h"

namespace wok {

class Engine;

// A screen. The manager creates its view group, calls the phases in order
// (create, will/did show, will/did hide, destroy) and owns the scene.
class Scene : public Living {
public:
    ~Scene() override = default;

    virtual void create(const nlohmann::json& /*params*/) {}
    virtual void willShow(const nlohmann::json& /*params*/) {}
    virtual void didShow(const nlohmann::json& /*params*/) {}
    virtual void willHide() {}
    virtual void didHide() {}
    virtual void destroy() {}

    Group& view() { return *view_.get(); }
    const std::string& sceneName() const { return name_; }
    Engine& engine() { return *engine_; }
    bool isOverlay() const { return overlay_; }

private:
    friend class SceneManager;
    Ref<Group> view_;
    std::string name_;
    Engine* engine_ = nullptr;
    bool overlay_ = false;
};

}  // namespace wok
