// The whole app on the test backend with a fresh store: one fixture type for
// every TestApp test of the app binary.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/AppOnTestHost.h"

namespace wok::app_test {

// The text a node shows, or "<none>" when it is not a text.
inline std::string textOf(Node* n) {
    auto* t = dynamic_cast<Text*>(n);
    return t ? t->text() : "<none>";
}

struct AppRig : wok::testing::AppOnTestHost {
    explicit AppRig(std::string resDir = WOKAROO_RES_DIR) : AppOnTestHost(std::move(resDir)) {}
    std::vector<std::string> messages;  // what the host is told beyond the debug log

    void launch() {
        makeApp();
        app->onMessage = [this](const std::string& m) { messages.push_back(m); };
        app->start();
    }

    // The shown node of that name a player would touch: on the overlay first,
    // then on the scene, then anywhere on the stage.
    Node* shown(const std::string& name) {
        auto& scenes = host.engine.scenes();
        for (Node* root : {scenes.overlay() ? static_cast<Node*>(&scenes.overlay()->view()) : nullptr,
                           scenes.current() ? static_cast<Node*>(&scenes.current()->view()) : nullptr,
                           static_cast<Node*>(&host.engine.stage())})
            if (Node* n = root ? shownIn(*root, name) : nullptr) return n;
        return nullptr;
    }
    // Taps it once no fade holds the touches back, then lets `afterMs` pass.
    bool press(const std::string& name, double afterMs = 500) {
        host.advanceUntil([&] { return !host.engine.scenes().transitioning(); }, 2000);
        Node* n = shown(name);
        if (!n) return false;
        const Bounds b = n->contentBounds();
        host.tap(Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
        host.advance(afterMs);
        return true;
    }

private:
    static Node* shownIn(Node& n, const std::string& name) {
        if (n.name == name && n.isShown()) return &n;
        if (auto* g = dynamic_cast<Group*>(&n))
            for (const auto& c : g->children())
                if (Node* hit = shownIn(*c, name)) return hit;
        return nullptr;
    }
};

struct TestApp : ::testing::Test, AppRig {
    explicit TestApp(std::string resDir = WOKAROO_RES_DIR) : AppRig(std::move(resDir)) {}
};

}  // namespace wok::app_test
