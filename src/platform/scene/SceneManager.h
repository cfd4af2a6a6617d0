/*
 * Keeps scenes made by named factories and lets at most one overlay sit over the current scene,
 * each in a layer group passed to the constructor. Switch requests go into pending_ as operations,
 * and running fades are held apart from them in fades_ with a callback each. The two states are
 * asked about separately: a switch that is queued shows in hasPending(), while transitioning()
 * sees nothing but fades.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace wok {

struct SceneOptions {
    double fadeMs = 0;
    nlohmann::json params = nlohmann::json::object();
};

// Named scenes from registered factories. Scenes stay loaded once created;
// overlays are built anew for every showing and destroyed when hidden. Every
// switch is queued and applied at the frame's safe point.
class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager(Engine& engine, Group& sceneLayer, Group& overlayLayer);
    ~SceneManager();

    void registerScene(const std::string& name, Factory f);
    bool isRegistered(const std::string& name) const { return factories_.count(name) > 0; }

    // Creates the scene now, without showing it. No-op when already loaded.
    Scene* load(const std::string& name, const nlohmann::json& params = nlohmann::json::object());
    void gotoScene(const std::string& name, SceneOptions opt = {});
    void showOverlay(const std::string& name, SceneOptions opt = {});
    void hideOverlay(double fadeMs = 0);
    void removeScene(const std::string& name);

    Scene* find(const std::string& name) const;
    template <class T>
    T* get(const std::string& name) const {
        // A null from find() goes through dynamic_cast as null, so a null result can mean that no
        // scene was found or that it is of another type.
        return dynamic_cast<T*>(find(name));
    }
    Scene* current() const { return current_; }
    // An empty string stands for no current scene.
    std::string currentName() const { return current_ ? current_->sceneName() : std::string(); }
    Scene* overlay() const { return overlay_.get(); }
    std::string overlayName() const { return overlay_ ? overlay_->sceneName() : std::string(); }
    bool transitioning() const { return !fades_.empty(); }
    bool hasPending() const { return !pending_.empty(); }

    // Engine hooks.
    void applyPending();
    void update(double dtMs);
    void destroyAll();

private:
    // Name and options are held by value, so a queued operation stays valid after the caller's own
    // objects are gone.
    struct Op {
        enum Kind { Goto, Show, Hide, Remove } kind;
        std::string name;
        SceneOptions opt;
    };
    struct Fade {
        Ref<Group> view;
        double from, to, time, elapsed = 0;
        std::function<void()> done;
    };
    std::unique_ptr<Scene> build(const std::string& name, bool overlay, const nlohmann::json& params);
    void teardown(std::unique_ptr<Scene> s);
    void doGoto(const std::string& name, const SceneOptions& opt);
    void doShow(const std::string& name, const SceneOptions& opt);
    void doHide(double fadeMs);
    void fade(Group& view, double from, double to, double ms, std::function<void()> done);

    Engine& engine_;
    Group& sceneLayer_;
    Group& overlayLayer_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    // Owns nothing; loaded scenes belong to the unique_ptrs in scenes_, and erasing an entry there
    // destroys its scene.
    Scene* current_ = nullptr;
    // Held apart from scenes_, so resetting or replacing this pointer destroys the overlay.
    std::unique_ptr<Scene> overlay_;
    std::vector<Op> pending_;
    std::vector<Fade> fades_;
};

}  // namespace wok
