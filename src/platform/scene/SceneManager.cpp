/*
 * Builds scenes from registered factories and moves between them, with at most one overlay on top.
 * Requests such as gotoScene() are only queued; applyPending() carries them out in order. A fade
 * is a list entry that update() advances, and its callback runs the rest of the transition. Plain
 * scenes stay in scenes_ after being hidden and are reused, while an overlay is built anew each
 * time it is shown.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/loop/Engine.h"

namespace wok {

SceneManager::SceneManager(Engine& engine, Group& sceneLayer, Group& overlayLayer)
    : engine_(engine), sceneLayer_(sceneLayer), overlayLayer_(overlayLayer) {}

SceneManager::~SceneManager() = default;

// Registering a name again replaces its factory; scenes already built stay as they are.
void SceneManager::registerScene(const std::string& name, Factory f) { factories_[name] = std::move(f); }

std::unique_ptr<Scene> SceneManager::build(const std::string& name, bool overlay,
                                           const nlohmann::json& params) {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    std::unique_ptr<Scene> s = it->second();
    if (!s) return nullptr;
    Group& layer = overlay ? overlayLayer_ : sceneLayer_;
    Group& view = layer.add<Group>();
    view.name = "scene:" + name;
    // Hidden until a transition shows it, so a scene that is only loaded does not appear.
    view.visible = false;
    s->view_ = view.ref<Group>();
    s->name_ = name;
    s->engine_ = &engine_;
    s->overlay_ = overlay;
    // Runs last, because create() may use the view, name and engine set above.
    s->create(params);
    return s;
}

void SceneManager::teardown(std::unique_ptr<Scene> s) {
    if (!s) return;
    // destroy() runs while the view is still in place; the scene itself is freed on return.
    s->destroy();
    if (Group* v = s->view_.get()) v->removeSelf();
}

Scene* SceneManager::load(const std::string& name, const nlohmann::json& params) {
    // A scene that already exists is returned as it is: create() does not run again and the params
    // are not used.
    if (Scene* s = find(name)) return s;
    auto s = build(name, false, params);
    if (!s) return nullptr;
    Scene* raw = s.get();
    scenes_[name] = std::move(s);
    return raw;
}

Scene* SceneManager::find(const std::string& name) const {
    auto it = scenes_.find(name);
    if (it != scenes_.end()) return it->second.get();
    if (overlay_ && overlay_->sceneName() == name) return overlay_.get();
    return nullptr;
}

void SceneManager::gotoScene(const std::string& name, SceneOptions opt) {
    pending_.push_back({Op::Goto, name, std::move(opt)});
}
void SceneManager::showOverlay(const std::string& name, SceneOptions opt) {
    pending_.push_back({Op::Show, name, std::move(opt)});
}
void SceneManager::hideOverlay(double fadeMs) {
    pending_.push_back({Op::Hide, "", SceneOptions{fadeMs, {}}});
}
void SceneManager::removeScene(const std::string& name) { pending_.push_back({Op::Remove, name, {}}); }

void SceneManager::applyPending() {
    // Ops queued while applying run at the next safe point.
    auto ops = std::move(pending_);
    // A moved-from vector has no promised contents, so it is emptied explicitly before new
    // requests arrive.
    pending_.clear();
    for (auto& op : ops) {
        switch (op.kind) {
            case Op::Goto: doGoto(op.name, op.opt); break;
            case Op::Show: doShow(op.name, op.opt); break;
            case Op::Hide: doHide(op.opt.fadeMs); break;
            case Op::Remove: {
                auto it = scenes_.find(op.name);
                // The current scene cannot be removed, and an unknown name is ignored.
                if (it == scenes_.end() || it->second.get() == current_) break;
                // Taken out of the map before destroy() runs, so find() no longer returns a scene
                // that is being torn down.
                auto s = std::move(it->second);
                scenes_.erase(it);
                teardown(std::move(s));
                break;
            }
        }
    }
}

void SceneManager::fade(Group& view, double from, double to, double ms, std::function<void()> done) {
    // Set at once, so the view does not show its old alpha until the next update.
    view.alpha = from;
    fades_.push_back({view.ref<Group>(), from, to, ms, 0, std::move(done)});
    // Input stays blocked until update() finds no fades left.
    engine_.input().setBlocked(true);
}

void SceneManager::doGoto(const std::string& name, const SceneOptions& opt) {
    if (current_ && current_->sceneName() == name) return;
    // Checked before anything changes, so an unknown name leaves the scene and the overlay as they
    // are.
    if (!isRegistered(name) && !find(name)) return;
    // Closing the overlay first also keeps load() from returning an overlay of the same name.
    if (overlay_) doHide(0);
    Scene* target = load(name, opt.params);
    if (!target) return;
    Scene* old = current_;
    current_ = target;
    // The fade callbacks run on later updates, when either scene may be gone, so they hold weak
    // references and test them.
    auto oldRef = old ? old->refAs<Scene>(old) : Ref<Scene>();
    auto newRef = target->refAs<Scene>(target);
    const nlohmann::json params = opt.params;

    // With or without a fade the order is the same: old willHide, new willShow, old didHide, new
    // didShow.
    if (old) old->willHide();
    target->view().toFront();
    target->view().visible = true;
    target->view().alpha = opt.fadeMs > 0 ? 0 : 1;
    target->willShow(params);

    auto showNew = [this, newRef, params, ms = opt.fadeMs / 2] {
        Scene* s = newRef.get();
        if (!s) return;
        if (ms > 0)
            fade(s->view(), 0, 1, ms, [newRef, params] {
                if (Scene* n = newRef.get()) n->didShow(params);
            });
        else {
            s->view().alpha = 1;
            s->didShow(params);
        }
    };
    auto hideOld = [oldRef, newRef] {
        Scene* o = oldRef.get();
        if (!o) return;
        if (newRef.get() == o) return;  // went back to it meanwhile
        o->view().visible = false;
        o->view().alpha = 1;
        o->didHide();
    };
    // The time is split in two: 400 ms fades the old scene out for 200 and the new one in for 200.
    // With no old scene, the new one takes all 400.
    if (opt.fadeMs > 0 && old) {
        fade(old->view(), old->view().alpha, 0, opt.fadeMs / 2, [hideOld, showNew] {
            hideOld();
            showNew();
        });
    } else {
        hideOld();
        if (opt.fadeMs > 0)
            fade(target->view(), 0, 1, opt.fadeMs, [newRef, params] {
                if (Scene* n = newRef.get()) n->didShow(params);
            });
        else {
            target->view().alpha = 1;
            target->didShow(params);
        }
    }
}

void SceneManager::doShow(const std::string& name, const SceneOptions& opt) {
    // There is one overlay slot, so the open overlay closes without a fade first. The scene below
    // gets no hide calls.
    if (overlay_) doHide(0);
    auto s = build(name, true, opt.params);
    if (!s) return;
    overlay_ = std::move(s);
    Scene* o = overlay_.get();
    o->view().toFront();
    o->view().visible = true;
    o->willShow(opt.params);
    auto ref = o->refAs<Scene>(o);
    const nlohmann::json params = opt.params;
    if (opt.fadeMs > 0)
        fade(o->view(), 0, 1, opt.fadeMs, [ref, params] {
            if (Scene* x = ref.get()) x->didShow(params);
        });
    else {
        o->view().alpha = 1;
        o->didShow(params);
    }
}

void SceneManager::doHide(double fadeMs) {
    if (!overlay_) return;
    // The slot is free at once, so another overlay can open during the fade. Ownership is shared
    // because std::function needs a callable it can copy; during a fade the callback keeps the
    // scene alive.
    std::shared_ptr<Scene> closing(overlay_.release());
    closing->willHide();
    auto finish = [this, closing]() mutable {
        if (!closing) return;
        closing->didHide();
        closing->destroy();
        if (Group* v = closing->view_.get()) v->removeSelf();
        closing.reset();
    };
    // Starts from the present alpha, so an overlay that is only partly faded in does not jump to
    // full first.
    if (fadeMs > 0) fade(closing->view(), closing->view().alpha, 0, fadeMs, finish);
    else finish();
}

void SceneManager::update(double dtMs) {
    if (fades_.empty()) return;
    std::vector<std::function<void()>> done;
    for (auto& f : fades_) {
        Group* v = f.view.get();
        if (!v) {
            // A negative time marks the entry for removal below. When the view is gone, the
            // callback is dropped without being run.
            f.time = -1;
            continue;
        }
        f.elapsed += dtMs;
        // A zero time ends on the first update, and the slack lets a nearly finished fade end now.
        // Fading 1 to 0 over 200 ms, 50 ms in, p is 0.25 and alpha 0.75.
        const double p = f.time <= 0 || f.elapsed >= f.time - kDueSlackMs ? 1 : f.elapsed / f.time;
        v->alpha = f.from + (f.to - f.from) * p;
        if (p >= 1) {
            f.time = -1;
            if (f.done) done.push_back(std::move(f.done));
        }
    }
    fades_.erase(std::remove_if(fades_.begin(), fades_.end(), [](const Fade& f) { return f.time < 0; }),
                 fades_.end());
    // Run after the loop and the erase, because a callback may call fade() and grow the list.
    for (auto& d : done) d();
    // Tested after the callbacks, so input stays blocked between the two halves of a transition.
    if (fades_.empty()) engine_.input().setBlocked(false);
}

void SceneManager::destroyAll() {
    // Fades go first, so none of their callbacks can run on scenes destroyed below. Scenes get
    // destroy() here without the hide calls.
    fades_.clear();
    if (overlay_) teardown(std::move(overlay_));
    for (auto& [n, s] : scenes_) teardown(std::move(s));
    scenes_.clear();
    current_ = nullptr;
}

}  // namespace wok
