#include "core/AppServices.h"

#include "core/Utils.h"

namespace wok {

AppServices::AppServices(Engine& engine, SharedVars& vars, bool debugOverlay)
    : engine_(engine), vars_(vars), debugOn_(debugOverlay) {}

void AppServices::checkDailyBonus() {
    requests_.push_back("checkDailyBonus");
    vars_.no_ads = false;
    if (!dailyArmed_ || !dailyCheck_) return;
    dailyArmed_ = false;
    dailyCheck_->init(onBonusDay_, {});
}

void AppServices::setDailyCheck(DailyCheck* check, std::function<void(int day)> onBonusDay) {
    dailyCheck_ = check;
    onBonusDay_ = std::move(onBonusDay);
}

void AppServices::showBanner() { requests_.push_back("showBanner"); }

void AppServices::hideBanner() { requests_.push_back("hideBanner"); }

void AppServices::showVideo() { requests_.push_back("showVideo"); }

void AppServices::fixAndroidScreen() {
    requests_.push_back("fixAndroidScreen");
    if (onFixScreen) onFixScreen();
}

void AppServices::showProcess(bool on) {
    if (!on) {
        if (auto* b = busy_.get()) b->removeSelf();
        busy_.reset();
        return;
    }
    if (busy_) return;
    const auto& g = engine_.geometry();
    auto& layer = engine_.appLayer().add<Group>();
    layer.name = "busy";
    auto& shade = addScreenShade(layer, g, Color{0, 0, 0, 1});
    shade.alpha = 0.75;
    shade.name = "busy_bg";
    shade.onTouch = [](Node&, const TouchEvent&) { return true; };
    auto& spin = static_cast<Image&>(layer.insert(engine_.makeImage("img/spinner.png", 32, 32)));
    spin.x = g.contentCenterX();
    spin.y = g.contentCenterY();
    spin.name = "busy_spinner";
    engine_.tweens().to(spin, TweenSpec{.to = {{Prop::Rotation, 360}}, .time = 4000, .easing = ease::inOutQuad,
                                        .iterations = 999999});
    busy_ = layer.ref<Group>();
}

void AppServices::createDebugOverlay() {
    if (!debugOn_ || debugText_) return;
    const auto& g = engine_.geometry();
    auto& t = static_cast<Text&>(engine_.appLayer().insert(
        engine_.makeText("DEBUG: start", TextStyle{.font = "Calibri.ttf", .size = 10, .align = TextAlign::Right})));
    t.anchorX = 1;
    t.anchorY = 0;
    t.x = g.rightEdge() - 4;
    t.y = g.screenOriginY() + 4;
    t.name = "debug";
    t.fill = Color{1, 1, 0.4f, 1};
    debugText_ = t.ref<Text>();
}

void AppServices::setDebug(const std::string& text) {
    lines_.push_back(text);
    if (auto* t = debugText_.get()) {
        t->setText(t->text() + "\n" + text);
        t->toFront();
    }
}

}  // namespace wok
