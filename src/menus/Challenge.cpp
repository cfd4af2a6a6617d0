/*
 * Shows the weekly challenge card and keeps its play button locked while a cooldown runs. Two
 * independent flows start in willShow(): update() loads the week's entry, after which loaded()
 * requests the best time and draws dish and question; tick() compares the saved time stamp with
 * the clock on each frame until the lock ends. A time stamp of 0 means no cooldown. Server answers
 * can arrive after the scene has gone, so their callbacks test a Ref to it first.
 */
#include "menus/Challenge.h"

#include <algorithm>
#include <cstdio>

#include "core/AppServices.h"
#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/BackendClient.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/LevelScene.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "menus/Boards.h"
#include "platform/native/Native.h"

namespace wok {

namespace {
constexpr Color kInk{0.24f, 0.13f, 0.06f, 1};
constexpr double kPlateW = 120, kPlateH = 80;
}  // namespace

// An empty result doubles as the test for an unsupported base: loaded() turns it into a failed
// load.
std::string Challenge::question(const std::string& base, size_t orders) {
    const std::string n = std::to_string(orders);
    if (base == "fried_rice") return "How fast can you cook\n" + n + " portions of Tumisa?";
    if (base == "mie_tektek") return "How fast can you cook\n" + n + " portions of Mie Tektek?";
    return "";
}

int64_t Challenge::remainingMs(int64_t elapsedS) {
    // The bounds end the cooldown at exactly 0 and hold a negative elapsed time to one hour. 600 s
    // elapsed leaves 3600000 - 600000 = 3000000 ms.
    return std::clamp<int64_t>(kCooldownMs - 1000 * elapsedS, 0, kCooldownMs);
}

std::string Challenge::clockText(int64_t ms) {
    // Fractions of a second are cut off, so 999 ms already reads 00:00:00, while 3725000 ms gives
    // 3725 s, or 01:02:05.
    const int64_t s = std::max<int64_t>(0, ms) / 1000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

void Challenge::create(const nlohmann::json&) {
    Engine& e = engine();
    const auto& g = e.geometry();
    addDimLayer(view(), g);
    auto& panel = view().add<Group>();
    panel.name = "challenge_panel";
    panel.x = g.visibleCenterX();
    panel.y = g.visibleCenterY();
    panel.xScale = panel.yScale = fitScale(g, kPanelW, kPanelH);
    panel_ = panel.ref<Group>();
    panel.insert(e.makeImage("img/menu/bg.png", kPanelW, kPanelH)).name = "panel";
    auto& title = panel.insert(e.makeImage("img/menu/challenge_title.png", 200, 40));
    title.y = -kPanelH / 2 + 24;
    auto& help = panel.insert(e.makeImage("img/menu/help_btn.png", 48, 48));
    help.x = -kPanelW / 2 + 24;
    help.y = -kPanelH / 2 + 24;
    help.name = "help";
    buttons_.push_back(std::make_unique<PressButton>(e, help, kPressGrow, [this] {
        popup().ok("info", kHelp);
        deps_.audio.playSfx("tap");
    }));
    auto& close = panel.insert(e.makeImage("img/menu/close_btn.png", 48, 48));
    close.x = kPanelW / 2 - 24;
    close.y = -kPanelH / 2 + 24;
    close.name = "close";
    buttons_.push_back(std::make_unique<PressButton>(e, close, kPressGrow, [this] {
        this->close();
        deps_.audio.playSfx("tap");
    }));
    question_ = addText(e, panel, "", 18, kInk, 0, -80, "Calibri.ttf").ref<Text>();
    question_.get()->name = "question";
    panel.insert(e.makeImage("img/plate.png", kPlateW, kPlateH)).y = -10;
    auto& dish = panel.add<Group>();
    dish.y = -10;
    dish.name = "dish";
    dish_ = dish.ref<Group>();
    best_ = addText(e, panel, "", 16, kInk, 0, 46, "SRF2.ttf").ref<Text>();
    best_.get()->name = "best_time";
    auto& count = addText(e, panel, "", 16, Color{0.8f, 0.2f, 0.15f, 1}, 0, 70, "SRF2.ttf");
    count.name = "countdown";
    count.visible = false;
    countdown_ = count.ref<Text>();
    auto& play = panel.insert(e.makeImage("img/popup/btn_play.png", 128, 48));
    play.y = kPanelH / 2 - 40;
    play.name = "play";
    play_ = std::make_unique<PressButton>(e, play, kPressGrow, [this] {
        auto& scenes = engine().scenes();
        scenes.hideOverlay(kQuickFadeMs);
        // The mode flags are set before gotoScene() and init(), so the level starts with them in
        // place.
        deps_.vars.is_challenge = true;
        deps_.vars.is_freecook = false;
        scenes.gotoScene("Game");
        if (auto* game = scenes.get<LevelScene>("Game")) game->init();
        deps_.audio.playSfx("tap");
    });
}

void Challenge::willShow(const nlohmann::json&) {
    // The old popup goes before update(), which opens a new one at once when the player is logged
    // out.
    deps_.popup.free();
    update();
    if (deps_.data.getTimeStamp() == 0) {
        play_->setEnabled(true);
        return;
    }
    countdown_.get()->visible = true;
    play_->setEnabled(false);
    // The listener is registered before the first tick(), because that call may find the hour over
    // and must then be able to remove it. Calling tick() directly also fills the countdown without
    // waiting for a frame.
    listener_ = engine().addFrameListener([this](double) { tick(); }, lifeToken());
    tick();
}

void Challenge::willHide() {
    deps_.popup.free();
    // A load or best-time request may still be open when the card is hidden, so the process
    // indicator is switched off here.
    deps_.app.showProcess(false);
    if (listener_) engine().removeFrameListener(listener_);
    listener_ = 0;
}

void Challenge::free() {
    buttons_.clear();
    play_.reset();
    view().clear();
}

InfoPopup& Challenge::popup() {
    InfoPopup& p = deps_.popup;
    if (!p.group()) p.create(view());
    p.group()->toFront();
    return p;
}

void Challenge::update() {
    deps_.app.showProcess(true);
    // Logged out, the server is not asked at all.
    if (!deps_.state.isLogin) {
        loadFailed();
        return;
    }
    Ref<Scene> self = refAs<Scene>(this);
    source_.load(
        [this, self](const LevelRecord& entry) {
            if (self.get()) loaded(entry);
        },
        [this, self] {
            if (self.get()) loadFailed();
        });
}

void Challenge::loaded(const LevelRecord& entry) {
    // A week without orders, or with a base the card cannot draw, is no challenge.
    if (entry.order.empty() || question(entry.order.front().id, entry.order.size()).empty()) {
        loadFailed();
        return;
    }
    entry_ = entry;
    requestBestTime();
    buildDish(entry.order.front().id);
    question_.get()->setText(question(entry.order.front().id, entry.order.size()));
}

void Challenge::loadFailed() {
    deps_.app.showProcess(false);
    // A logged-in player can repeat the load; a logged-out one is offered quitting the app
    // instead. The other answer closes the card in both cases.
    if (deps_.state.isLogin)
        popup().retry(
            "alert", BoardOverlay::kFailed, [this] { update(); }, [this] { close(); });
    else
        popup().retry4(
            "alert", BoardOverlay::kNotLoggedIn, [this] { deps_.native.quit(); }, [this] { close(); });
}

void Challenge::requestBestTime() {
    deps_.app.showProcess(true);
    Ref<Scene> self = refAs<Scene>(this);
    deps_.backend.getUserLeaderBoard(
        "Fastest Cook",
        [this, self](const std::vector<LeaderboardEntry>& list) {
            if (!self.get()) return;
            deps_.app.showProcess(false);
            // An empty list, a missing value and 0 are one case: no time yet.
            // ChallengeResult::statisticValue() likewise yields 0 for a time of 0.
            const long long v = list.empty() ? 0 : list.front().StatValue.value_or(0);
            if (v == 0) {
                best_.get()->setText("Your best time: --:--:--");
            } else {
                // The statistic is the limit minus the time, so subtracting it again restores the
                // time: 60000 ms is posted as limit - 60000 and shown as 60000.
                const long long held = std::clamp<long long>(v, 0, AppState::CHALLENGE_LIMIT);
                best_.get()->setText("Your best time: " + Utils::msToString(static_cast<double>(
                                                              AppState::CHALLENGE_LIMIT - held)));
            }
        },
        [this, self] {
            if (!self.get()) return;
            deps_.app.showProcess(false);
            popup().retry(
                "alert", BoardOverlay::kFailed, [this] { requestBestTime(); }, [this] { close(); });
        });
}

void Challenge::buildDish(const std::string& base) {
    Group* dish = dish_.get();
    dish->clear();
    // Pictures are inserted in list order, base first and toppings after it. mie_tektek gets seven
    // layers, with sawi between kol and cracker; fried_rice gets six.
    std::vector<std::string> layers{base, "leek", "kol"};
    if (base == "mie_tektek") layers.push_back("sawi");
    for (const char* top : {"cracker", "pickle", "egg"}) layers.push_back(top);
    for (const auto& l : layers)
        dish->insert(engine().makeImage("img/serve/" + l + ".png", kPlateW, kPlateH)).name = "serve_" + l;
}

void Challenge::tick() {
    GameData& data = deps_.data;
    const int64_t now = deps_.native.nowEpochSeconds();
    // A mark in the future (the clock was set back) starts the hour now.
    if (data.getTimeStamp() > now) {
        // Left alone, a future mark would hold the countdown at a full hour until the clock caught
        // up with it.
        data.setTimeStamp(now);
        data.save();
    }
    const int64_t left = remainingMs(now - data.getTimeStamp());
    if (left <= 0) {
        if (listener_) engine().removeFrameListener(listener_);
        listener_ = 0;
        countdown_.get()->setText("00:00:00");
        countdown_.get()->visible = false;
        play_->setEnabled(true);
        // 0 marks the cooldown as over, so the next willShow() enables play without a countdown.
        data.setTimeStamp(0);
        data.save();
        return;
    }
    countdown_.get()->setText(clockText(left));
}

void Challenge::close() {
    engine().scenes().hideOverlay(kQuickFadeMs);
    deps_.audio.fadeinBgm();
}

}  // namespace wok
