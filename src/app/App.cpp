#include "app/App.h"

namespace wok {

namespace {

// Shown until the game's own scenes take over the start-up.
class PlaceholderScene : public Scene {
public:
    void create(const nlohmann::json&) override {
        Engine& e = engine();
        const auto& g = e.geometry();
        auto& bg = view().add<Rect>(g.visibleWidth() + 2, g.visibleHeight() + 2, Color{0.12f, 0.14f, 0.28f, 1});
        bg.x = g.contentCenterX();
        bg.y = g.contentCenterY();
        if (e.assets().imageSize("img/preloader.png")) {
            const double s = g.height / 640.0;
            auto& pic = view().insert(e.makeImage("img/preloader.png", 1136 * s, 640 * s));
            pic.anchorY = 1;
            pic.x = g.contentCenterX();
            pic.y = g.height;
            pic.name = "preloader";
        } else {
            auto& t = view().insert(e.makeText("Wokaroo", TextStyle{"SRF2.ttf", 48}));
            t.x = g.contentCenterX();
            t.y = g.contentCenterY();
            t.fill = Color{1, 0.85f, 0.3f, 1};
            t.name = "title";
        }
    }
};

}  // namespace

App::App(Engine& engine) : engine_(engine) {}

void App::start() {
    engine_.scenes().registerScene("Placeholder", [] { return std::make_unique<PlaceholderScene>(); });
    engine_.scenes().gotoScene("Placeholder", {500});
}

}  // namespace wok
