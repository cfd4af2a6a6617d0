/*
 * Connects the engine, the adverts, the native layer, the saved data and the music for the screens
 * that call in. Answers come back through callbacks from adverts, frames, timers and system
 * events, which share the flags videoMode_, searching_, cancelled_ and unavailable_. A video or
 * banner that is not loaded yet is awaited by a per-frame listener, whose non-zero id marks the
 * wait as running. The daily check switches videoMode_ on, and that decides which placement is
 * loaded at start and how a failure is handled. Suspend, resume and the back key arrive once
 * installHandlers() has registered for them.
 */
#include "core/AppServices.h"

#include <cstdlib>

#include "core/KitchenPort.h"
#include "core/LevelScene.h"
#include "core/Utils.h"

namespace wok {

namespace {

// Every day is the same day until the daily bonus fills the check.
class SameDay final : public DailyCheck {
public:
    void check(std::function<void(int)>, std::function<void()> sameDay) override {
        if (sameDay) sameDay();
    }
};

}  // namespace

SystemBarMode systemBarModeFor(const std::string& androidVersion) {
    const std::string head = androidVersion.substr(0, 3);
    char* end = nullptr;
    const double v = std::strtod(head.c_str(), &end);
    if (head.empty() || end == head.c_str()) return SystemBarMode::immersiveSticky;
    return v >= 4.4 ? SystemBarMode::immersiveSticky : SystemBarMode::lowProfile;
}

AppServices::AppServices(Engine& engine, bool debugOverlay, Platform platform, GameData& data,
                         SharedVars& vars, AudioManager& audio, RecordWriter& writer, AppPopup& popup)
    : engine_(engine), debugOn_(debugOverlay), platform_(platform), data_(data), vars_(vars), audio_(audio),
      writer_(writer), popup_(popup) {}

// The callbacks hold a plain `this`, so the listeners are taken out before the members they use go
// away. An id of 0 means nothing was registered.
AppServices::~AppServices() {
    stopVideoWait();
    stopBannerWait();
    if (backListener_) engine_.input().removeBackListener(backListener_);
    if (systemListener_) platform_.native.removeSystemListener(systemListener_);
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
    // Answering true claims the touch, so the controls under the shade cannot be pressed while the
    // app is waiting.
    shade.onTouch = [](Node&, const TouchEvent&) { return true; };
    auto& spin = layer.insert(engine_.makeImage("img/spinner.png", 32, 32));
    spin.x = g.contentCenterX();
    spin.y = g.contentCenterY();
    spin.name = "busy_spinner";
    engine_.tweens().to(
        spin,
        TweenSpec{
            .to = {{Prop::Rotation, 360}}, .time = 4000, .easing = ease::inOutQuad, .iterations = 999999});
    busy_ = layer.ref<Group>();
}

void AppServices::createDebugOverlay() {
    if (!debugOn_ || debugText_) return;
    const auto& g = engine_.geometry();
    auto& t = engine_.appLayer().insert(engine_.makeText(
        "DEBUG: start", TextStyle{.font = "Calibri.ttf", .size = 10, .align = TextAlign::Right}));
    t.anchorX = 1;
    t.anchorY = 0;
    t.x = g.rightEdge() - 4;
    t.y = g.screenOriginY() + 4;
    t.name = "debug";
    t.fill = Color{1, 1, 0.4f, 1};
    debugText_ = t.ref<Text>();
}

// Lines reported before the overlay exists are stored but not copied into it later, since
// createDebugOverlay() starts from its own text.
void AppServices::setDebug(const std::string& text) {
    lines_.push_back(text);
    if (auto* t = debugText_.get()) {
        t->setText(t->text() + "\n" + text);
        t->toFront();
    }
}

StageMapPort* AppServices::stageMap() const { return engine_.scenes().get<StageMapPort>("StageSelection"); }

// --- adverts ---------------------------------------------------------------

void AppServices::startAdverts() {
    if (simulator()) return;
    platform_.ads.start(WOKAROO_AD_APP_ID, [this](const AdEvent& e) { onAdEvent(e); });
}

void AppServices::onAdEvent(const AdEvent& e) {
    switch (e.type) {
        case AdEventType::started:
            // The placement depends on the mode at this moment: the video once the daily check has
            // switched videoMode_ on, the banner before that.
            platform_.ads.load(videoMode_ ? Ads::videoPlacement() : Ads::bannerPlacement());
            break;
        case AdEventType::loaded:
            unavailable_ = false;
            // The player may have left the search while the advert was still loading, so a late
            // arrival is hidden.
            if (cancelled_) hideVideo();
            break;
        case AdEventType::startFailed:
        case AdEventType::failed: onAdFailure(); break;
        case AdEventType::rewardedCompleted:
            // The gem hangs on this event alone; playbackEnded pays nothing. The grant comes
            // before the save and the record write, so both work with the new balance.
            data_.grant(Reward{.currency = Currency::gem, .amount = 1});
            data_.save();
            writer_.write({RecordKey::gem});
            if (auto* map = stageMap()) map->updateHud(data_.getCoin(), data_.getGold());
            audio_.fadeinBgm();
            break;
        case AdEventType::playbackEnded: break;
    }
}

void AppServices::onAdFailure() {
    // Outside video mode a failure blocks showVideo() and showBanner() until something clears the
    // flag, such as a loaded event. In video mode the flag is cleared instead, so the player can
    // try again after the notice. A cancelled search ends without a notice.
    unavailable_ = !videoMode_;
    if (!videoMode_ || cancelled_) return;
    noAdsNotice();
    showProcess(false);
    searching_ = false;
    stopVideoWait();
}

void AppServices::noAdsNotice() {
    // With another popup up the notice is dropped, not queued. Its button frees the panel first,
    // then brings the music back and offers the video again if none is marked as played today.
    popup_.openIfFree([this](InfoPopup& p) {
        p.ok("info", "Sorry no ads for this device or country right now.", [this] {
            popup_.release();
            audio_.fadeinBgm();
            if (!data_.getPlayVidToday())
                if (auto* map = stageMap()) map->showVideoAds();
        });
    });
}

void AppServices::stopVideoWait() {
    if (videoWait_) engine_.removeFrameListener(videoWait_);
    videoWait_ = 0;
}

void AppServices::stopBannerWait() {
    if (bannerWait_) engine_.removeFrameListener(bannerWait_);
    bannerWait_ = 0;
}

// An advert that must be loaded first passes through here twice: the first call starts the wait,
// and the listener calls again once the advert is ready, which takes the isLoaded branch.
// requests_ then holds "showVideo" twice.
void AppServices::showVideo() {
    requests_.push_back("showVideo");
    if (simulator() || unavailable_) return;
    cancelled_ = false;
    searching_ = true;
    showProcess(true);
    const std::string video = Ads::videoPlacement();
    if (platform_.ads.isLoaded(video)) {
        searching_ = false;
        showProcess(false);
        // Marked and saved before the video starts, so the day's mark survives if the app is
        // closed during playback.
        data_.setPlayVidToday(true);
        data_.save();
        platform_.ads.show(video);
        return;
    }
    // A repeated request keeps the running listener and its start time, so it does not extend the
    // search limit.
    if (videoWait_) return;
    platform_.ads.load(video);
    videoWaitStart_ = engine_.now();
    videoWait_ = engine_.addFrameListener(
        [this, video](double) {
            if (platform_.ads.isLoaded(video)) {
                // Clears videoWait_ before showVideo() runs again, so that call could start a
                // fresh wait if it needed one.
                stopVideoWait();
                searching_ = false;
                showProcess(false);
                data_.setPlayVidToday(true);
                data_.save();
                showVideo();
            } else if (engine_.now() - videoWaitStart_ >= kVideoSearchMs) {
                // No answer from the network: give up as a failed advert, so the
                // busy layer never stays for ever.
                stopVideoWait();
                onAdFailure();
                // onAdFailure() returns early outside video mode, before it reaches the search
                // state, so the flag and the busy layer are cleared here too. A search begun at
                // 2000 ms gets here on the first frame at or after 17000 ms.
                searching_ = false;
                showProcess(false);
            }
        },
        life_);
}

void AppServices::hideVideo() {
    if (simulator()) return;
    platform_.ads.hide();
}

void AppServices::showBanner() {
    requests_.push_back("showBanner");
    if (simulator() || unavailable_ || vars_.no_ads) return;
    const std::string banner = Ads::bannerPlacement();
    if (platform_.ads.isLoaded(banner)) {
        platform_.ads.show(banner);
        if (bannerAtBottom())
            if (auto* map = stageMap()) map->moveup(true, {});
        return;
    }
    if (bannerWait_) return;
    platform_.ads.load(banner);
    bannerWait_ = engine_.addFrameListener(
        [this, banner](double) {
            // no_ads can be switched on while the banner is loading, as the daily bonus does, so
            // it is tested on each frame before the banner may appear.
            if (vars_.no_ads) {
                stopBannerWait();
                hideBanner();
            } else if (platform_.ads.isLoaded(banner)) {
                stopBannerWait();
                showBanner();
            }
        },
        life_);
}

void AppServices::hideBanner() {
    requests_.push_back("hideBanner");
    if (simulator()) return;
    // With no map to slide, the advert is hidden at once; otherwise it stays up until the map has
    // finished moving back.
    auto* map = bannerAtBottom() ? stageMap() : nullptr;
    if (!map) {
        platform_.ads.hide();
        return;
    }
    // The stage map's slide is its own tween, and its completion carries no owner of ours.
    map->moveup(false, [this, life = std::weak_ptr<LifeToken>(life_)] {
        if (!life.expired()) platform_.ads.hide();
    });
}

void AppServices::showPopupAds() {
    // No build setting names its placement: there is nothing to show.
}

void AppServices::hidePopupAds() {
    // No build setting names its placement: there is nothing to hide.
}

// --- daily check -------------------------------------------------------------

void AppServices::checkDailyBonus() {
    requests_.push_back("checkDailyBonus");
    vars_.no_ads = false;
    if (!dailyArmed_) return;
    // Disarmed before the check runs, so further calls stop above until a resume event arms it
    // again. Those calls still log the request and clear no_ads.
    dailyArmed_ = false;
    // The fallback can live on the stack because it answers inside check() and keeps nothing.
    SameDay sameDay;
    DailyCheck& check = daily_ ? *daily_ : static_cast<DailyCheck&>(sameDay);
    check.check(
        [this](int day) {
            videoMode_ = true;
            vars_.no_ads = true;
            if (auto* map = stageMap()) map->showVideoAds();
            engine_.scenes().showOverlay("BonusMenu", SceneOptions{.fadeMs = 400, .params = {{"day", day}}});
            // A new day clears the mark, so the same-day branch will offer a video again until one
            // is played.
            data_.setPlayVidToday(false);
            data_.save();
        },
        [this] {
            if (data_.getPlayVidToday()) return;
            videoMode_ = true;
            if (auto* map = stageMap()) map->showVideoAds();
        });
}

// --- screenshot, system bars ---------------------------------------------------

void AppServices::screenshot(Node& object, std::function<void()> onDone) {
    // The node may be destroyed during the delay, so a Ref is kept and resolved when the timer
    // fires. onDone runs for a vanished node and after a failed save as well: it means finished,
    // not saved.
    Ref<Node> ref = object.ref();
    engine_.timers().after(
        kScreenshotDelayMs,
        [this, ref, onDone] {
            Node* n = ref.get();
            if (!n) {
                if (onDone) onDone();
                return;
            }
            platform_.screenshot.save(*n, kScreenshotFile, [onDone](bool, const std::string&) {
                if (onDone) onDone();
            });
        },
        life_);
}

void AppServices::fixAndroidScreen() {
    requests_.push_back("fixAndroidScreen");
    if (!android()) return;
    platform_.native.setSystemBarMode(systemBarModeFor(platform_.native.androidVersion()));
}

// --- system events and the back key --------------------------------------------

void AppServices::installHandlers() {
    if (!systemListener_)
        systemListener_ = platform_.native.addSystemListener([this](SystemEvent e) { onSystemEvent(e); });
    if (!backListener_) backListener_ = engine_.input().addBackListener([this] { return onBackKey(); });
}

void AppServices::pauseLevel() {
    if (auto* k = engine_.scenes().get<KitchenPort>("Cooking")) k->pauseTimer();
    if (auto* g = engine_.scenes().get<LevelScene>("Game")) g->pause();
    engine_.scenes().showOverlay("PauseMenu", SceneOptions{.fadeMs = 400});
}

void AppServices::onSystemEvent(SystemEvent e) {
    if (e == SystemEvent::suspend) {
        // A level that is already paused or showing its result is left alone, so the pause menu is
        // not opened a second time. The resume branch does not undo this pause.
        if (!vars_.is_pause && vars_.in_game && !vars_.in_result) pauseLevel();
    } else if (e == SystemEvent::resume) {
        dailyArmed_ = true;
        fixAndroidScreen();
        if (!simulator()) platform_.ads.restart();
    }
}

bool AppServices::onBackKey() {
    // While the result is showing, the key acts as it does outside a level: it cancels a video
    // search or asks about leaving.
    if (vars_.in_game && !vars_.in_result) {
        if (!vars_.is_pause) {
            pauseLevel();
        } else if (engine_.scenes().overlayName() == "PauseMenu") {
            // Only the pause overlay's own pause is undone here; any other
            // overlay keeps the level paused.
            if (auto* g = engine_.scenes().get<LevelScene>("Game")) g->resume();
            if (auto* k = engine_.scenes().get<KitchenPort>("Cooking")) k->resumeTimer();
            engine_.scenes().hideOverlay(400);
        }
    } else if (searching_) {
        // From here a late load is hidden and a late failure in video mode stays silent. The next
        // showVideo() clears the flag again.
        cancelled_ = true;
        audio_.fadeinBgm();
        searching_ = false;
        showProcess(false);
        unavailable_ = false;
        stopVideoWait();
        hideVideo();
        if (!data_.getPlayVidToday())
            if (auto* map = stageMap()) map->showVideoAds();
    } else {
        popup_.openIfFree([this](InfoPopup& p) {
            p.yesno(
                "confirm_exit", "Are you sure you want to exit the game?",
                [this] {
                    popup_.release();
                    platform_.native.quit();
                },
                [this] { popup_.release(); });
        });
    }
    // Reached on every path, so the system bars are set again after any back key.
    fixAndroidScreen();
    return true;
}

}  // namespace wok
