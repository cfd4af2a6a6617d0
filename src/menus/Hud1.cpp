/*
 * Lays out the achievement, coin and gem pictures in one group centred on the visible screen, and
 * keeps references to the parts that change later. The setters go through those references and do
 * nothing when the node is gone, so they may be called before create or after free. The two
 * buttons open overlays and switch ads off on the way. The alert picture mirrors
 * vars_.new_achieve, which is read again whenever the bar is shown.
 */
#include "menus/Hud1.h"

#include <string>

#include "core/AppServices.h"
#include "core/AudioManager.h"
#include "core/Button.h"
#include "core/SharedVars.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {
constexpr double kAchievementW = 64, kCoinW = 136, kGemW = 112, kAddW = 48;
constexpr Color kCountColour{1, 1, 1, 1};
}  // namespace

Hud1::Hud1(Engine& engine, SharedVars& vars, AudioManager& audio, AppServices& services)
    : engine_(engine), vars_(vars), audio_(audio), services_(services) {}

Hud1::~Hud1() = default;

// The centre lies 0.4 * 48 = 19.2 below the top edge, so the upper 4.8 units of the pictures run
// past it.
double Hud1::homeY() const { return engine_.geometry().screenOriginY() + kCentreDown * kHeight; }

Group& Hud1::create(Node& parent) {
    // Removes an earlier bar first, so a second create does not leave two on screen.
    free();
    auto& g = parent.add<Group>();
    g.name = "hud1";
    group_ = g.ref<Group>();
    // The widths and two gaps add up to 64 + 136 + 112 + 64 = 376, which puts the centres at -156,
    // -24 and 132 around the group's origin.
    const double total = kAchievementW + kCoinW + kGemW + 2 * kGap;
    const double achX = -total / 2 + kAchievementW / 2;
    const double coinX = -total / 2 + kAchievementW + kGap + kCoinW / 2;
    const double gemX = total / 2 - kGemW / 2;

    auto& ach = g.insert(engine_.makeImage("img/hud/achievement.png", kAchievementW, kHeight));
    ach.x = achX;
    ach.name = "achievement";
    auto& alert = ach.insert(engine_.makeImage("img/hud/achievement_alert.png", kAchievementW, kHeight));
    alert.name = "achievement_alert";
    alert.visible = vars_.new_achieve;
    alert_ = alert.ref<Image>();

    auto& coin = g.insert(engine_.makeImage("img/hud/coin.png", kCoinW, kHeight));
    coin.x = coinX;
    coin.name = "hud1_coin";
    const TextStyle style{.font = "SRF2.ttf", .size = 18};
    auto& coinText = g.insert(engine_.makeText("0", style));
    // Moved right by half the "+" button, which covers the left end of the coin picture, so the
    // number is centred in the space that remains.
    coinText.x = coinX + kAddW / 2;
    coinText.fill = kCountColour;
    coinText.name = "hud1_coin_text";
    coin_ = coinText.ref<Text>();
    auto& add = g.insert(engine_.makeImage("img/hud/add_btn.png", kAddW, kHeight));
    add.x = coinX - kCoinW / 2 + kAddW / 2;
    add.name = "add_coin";

    auto& gem = g.insert(engine_.makeImage("img/hud/diamond.png", kGemW, kHeight));
    gem.x = gemX;
    gem.name = "hud1_gem";
    auto& gemText = g.insert(engine_.makeText("0", style));
    gemText.x = gemX + kHeight / 4;
    gemText.fill = kCountColour;
    gemText.name = "hud1_gem_text";
    gem_ = gemText.ref<Text>();

    // Reads guide_active at the time of the call, not when the bar is built, so both buttons
    // follow the flag as it changes.
    auto deaf = [this] { return vars_.guide_active; };
    makeButton(engine_, ach, ButtonSpec{.toFront = true, .deaf = deaf, .onTap = [this] {
                                            vars_.no_ads = true;
                                            engine_.scenes().showOverlay(
                                                kAchievementMenu, SceneOptions{.fadeMs = kOverlayFadeMs});
                                            // Picture and flag are cleared together; with the flag
                                            // left set, the next show(true) would light the alert
                                            // again.
                                            updateAchievement(false);
                                            vars_.new_achieve = false;
                                            services_.hideBanner();
                                            audio_.playSfx("tap");
                                        }});
    makeButton(engine_, add, ButtonSpec{.toFront = true, .deaf = deaf, .onTap = [this] {
                                            vars_.no_ads = true;
                                            services_.hideBanner();
                                            engine_.scenes().showOverlay(
                                                kBuyCoin, SceneOptions{.fadeMs = kOverlayFadeMs});
                                            audio_.playSfx("tap");
                                        }});

    g.x = engine_.geometry().visibleCenterX();
    g.y = homeY();
    return g;
}

void Hud1::setCoin(int64_t n) {
    if (Text* t = coin_.get()) t->setText(std::to_string(n));
}

void Hud1::setGem(int64_t n) {
    if (Text* t = gem_.get()) t->setText(std::to_string(n));
}

void Hud1::updateAchievement(bool on) {
    if (Image* a = alert_.get()) a->visible = on;
}

bool Hud1::alertShown() const {
    const Image* a = alert_.get();
    return a && a->visible;
}

void Hud1::show(bool on) {
    Group* g = group_.get();
    if (!g) return;
    g->visible = on;
    // A slide still running is cancelled so that two tweens never drive y at once. The visible
    // flag switches immediately, while the position takes kSlideMs.
    engine_.tweens().cancel(slide_);
    slide_ = engine_.tweens().to(*g, TweenSpec{.to = {{Prop::Y, on ? homeY() : -kHeight}}, .time = kSlideMs});
    // The flag may have changed while the bar was hidden.
    if (on) updateAchievement(vars_.new_achieve);
}

void Hud1::free() {
    if (Group* g = group_.get()) g->removeSelf();
    group_.reset();
}

}  // namespace wok
