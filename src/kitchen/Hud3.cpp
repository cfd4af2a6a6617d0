/*
 * Builds the mode bar and runs its stopwatch from a frame listener, which works out the elapsed
 * time from the engine clock rather than adding up frame steps. A listener id of 0 stands for a
 * stopped watch. The nodes are held by reference and looked up before use, so time can go on being
 * counted after they are gone. Counted time goes from elapsed_ to carried_ on a pause and to
 * timer_ on a stop.
 */
#include "kitchen/Hud3.h"

#include <cmath>

#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/Button.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {
constexpr double kSlideMs = 400;
}  // namespace

Hud3::~Hud3() { stopListening(); }

Group& Hud3::create(Node& parent) {
    auto& g = parent.add<Group>();
    g.name = "hud3";
    const ScreenGeometry& geo = engine_.geometry();
    g.x = geo.visibleCenterX();
    // Half the height below the screen's top edge, since the bar is placed by its middle: 24 units
    // down. show() slides back to this value.
    restY_ = geo.screenOriginY() + kHeight / 2;
    g.y = restY_;

    auto& picture = g.insert(engine_.makeImage("img/hud/timer.png", 112, 48));
    picture.name = "hud3.timer";
    picture_ = picture.ref();

    auto& time =
        g.insert(engine_.makeText("00:00:00", TextStyle{.font = "Calibri.ttf", .size = 18, .boxWidth = 120}));
    time.name = "hud3.time";
    time_ = time.ref<Text>();

    auto& button = g.insert(engine_.makeImage("img/hud/menu.png", 64, 48));
    button.name = "menu";
    button.x = kMenuOffset;
    // Touch handlers have no owner: the bar's nodes may outlive it.
    auto life = lifeToken();
    // The bar may go before its button: the owner's life is read first on every touch.
    makeButton(engine_, button,
               ButtonSpec{.deaf = [this, life] { return life.expired() || vars_.guide_active; },
                          .onTap = [this] { menuTapped(); }});
    button_ = button.ref();

    group_ = g.ref<Group>();
    return g;
}

std::string Hud3::text() const {
    const Text* t = time_.get();
    return t ? t->text() : std::string();
}

void Hud3::start() {
    // A second start while running must not move startTime_, or the time counted so far in this
    // run would be lost.
    if (listener_) return;
    startTime_ = engine_.now();
    listener_ = engine_.addFrameListener([this](double) { onStopwatchFrame(); }, lifeToken());
}

void Hud3::stopListening() {
    if (listener_) engine_.removeFrameListener(listener_);
    listener_ = 0;
}

void Hud3::pause() {
    // The next start sets a new startTime_, so what was counted has to be carried over here.
    carried_ = elapsed_;
    stopListening();
}

void Hud3::stop() {
    stopListening();
    timer_ = elapsed_;
}

void Hud3::reset() {
    if (Text* t = time_.get()) t->setText("00:00:00");
    elapsed_ = carried_ = timer_ = 0;
}

void Hud3::onStopwatchFrame() {
    // With 5000 ms carried, a start at 20000 and the clock at 21500, this gives 1500 + 5000 =
    // 6500.
    elapsed_ = int(std::lround(engine_.now() - startTime_)) + carried_;
    const bool capped = elapsed_ >= AppState::CHALLENGE_LIMIT;
    if (capped) elapsed_ = AppState::CHALLENGE_LIMIT;
    if (Text* t = time_.get()) t->setText(Utils::msToString(elapsed_));
    // Comes after the clamp and the text, so timer_ receives exactly the limit and the display
    // shows it.
    if (capped) stop();
}

void Hud3::hideTimer() {
    if (Node* p = picture_.get()) p->visible = false;
    if (Text* t = time_.get()) t->visible = false;
    if (Node* b = button_.get()) b->x = 0;
}

void Hud3::showTimer() {
    if (Node* p = picture_.get()) p->visible = true;
    if (Text* t = time_.get()) t->visible = true;
    if (Node* b = button_.get()) b->x = kMenuOffset;
}

void Hud3::show(bool flag) {
    Group* g = group_.get();
    if (!g) return;
    g->visible = flag;
    engine_.tweens().to(*g, TweenSpec{.to = {{Prop::Y, flag ? restY_ : -kHeight}}, .time = kSlideMs});
}

void Hud3::menuTapped() {
    audio_.playSfx("tap");
    if (vars_.is_challenge) menu_.pauseChallenge();
    else if (vars_.is_freecook) menu_.pauseFreeCook();
}

}  // namespace wok
