#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AppPopup.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/RecordWriter.h"
#include "core/SharedVars.h"
#include "core/StageMapPort.h"
#include "platform/loop/Engine.h"
#include "platform/native/Ads.h"
#include "platform/native/Native.h"
#include "platform/native/Screenshot.h"

// The advert network's application id, a build setting per platform.
#ifndef WOKAROO_AD_APP_ID
#define WOKAROO_AD_APP_ID "wokaroo-ads"
#endif

namespace wok {

// The system-bar mode for an Android version text: sticky immersive from
// 4.4 on, low profile before (a text that does not read as a number counts
// as a current release).
SystemBarMode systemBarModeFor(const std::string& androidVersion);

// App-wide services every screen may call: the busy layer, the debug log, the
// banner and rewarded-video adverts, the daily check, the screenshot of a
// dish, the system-bar fix, and the handlers of suspend, resume and the back key.
class AppServices {
public:
    static constexpr double kVideoSearchMs = 15000;  // a video search gives up after this
    static constexpr double kScreenshotDelayMs = 100;
    static constexpr const char* kScreenshotFile = "shared_cook.png";

    struct Platform {
        Ads& ads;
        Native& native;
        Screenshot& screenshot;
    };
    // `debugOverlay`: the build switch; off in release builds.
    AppServices(Engine& engine, bool debugOverlay, Platform platform, GameData& data, SharedVars& vars,
                AudioManager& audio, RecordWriter& writer, AppPopup& popup);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // false removes the busy layer; true shows it unless it is already up.
    void showProcess(bool on);
    bool processShown() const { return static_cast<bool>(busy_); }

    // Creates the "DEBUG: start" text when the overlay is on.
    void createDebugOverlay();
    // Appends a line to the debug overlay; silent when it is off. The lines
    // are kept either way so tests can read what was reported.
    void setDebug(const std::string& text);
    const std::vector<std::string>& debugLines() const { return lines_; }
    bool debugOverlayOn() const { return debugOn_; }

    // Adverts. Outside the desktop simulator only.
    void startAdverts();
    void showBanner();
    void hideBanner();
    void showVideo();
    void hideVideo();
    // A third placement that no build setting fills: nothing to show or hide.
    void showPopupAds();
    void hidePopupAds();

    // Once per launch and per resume, when the stage map is about to show.
    void checkDailyBonus();
    // Until the daily bonus is built every day counts as the same day.
    void setDailyCheck(DailyCheck* check) { daily_ = check; }

    // 100 ms later saves `object` (also its parts off the screen, on a
    // transparent background) as "shared_cook.png" in the documents folder.
    void screenshot(Node& object, std::function<void()> onDone);
    // The android system-bar rule.
    void fixAndroidScreen();

    // Suspend, resume and the back key (Escape on the desktop).
    void installHandlers();
    void onSystemEvent(SystemEvent e);
    // True: the key was the app's (always).
    bool onBackKey();

    // The services the screens asked for, by name, in order (checkDailyBonus,
    // showBanner, hideBanner, showVideo, fixAndroidScreen).
    const std::vector<std::string>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    // Advert state, for the screens and tests.
    bool videoMode() const { return videoMode_; }
    bool cancelled() const { return cancelled_; }
    bool unavailable() const { return unavailable_; }
    bool searching() const { return searching_; }
    bool dailyArmed() const { return dailyArmed_; }

private:
    bool simulator() const { return platform_.native.isSimulator(); }
    bool android() const { return platform_.native.platformName() == "android"; }
    // The banner lies over the map's bottom on Android and under the desktop's
    // stand-in network alike: the map moves up there, or it hides the challenge's go.
    bool bannerAtBottom() const {
        const std::string p = platform_.native.platformName();
        return p == "android" || p == "linux" || p == "macos" || p == "windows";
    }
    StageMapPort* stageMap() const;
    void onAdEvent(const AdEvent& e);
    void onAdFailure();
    void stopVideoWait();
    void stopBannerWait();
    void videoOfferAgain();
    void noAdsNotice();
    void pauseLevel();

    Engine& engine_;
    bool debugOn_;
    Platform platform_;
    GameData& data_;
    SharedVars& vars_;
    AudioManager& audio_;
    RecordWriter& writer_;
    AppPopup& popup_;
    DailyCheck* daily_ = nullptr;
    Ref<Group> busy_;
    Ref<Text> debugText_;
    std::vector<std::string> lines_;
    std::vector<std::string> requests_;

    bool videoMode_ = false;
    bool cancelled_ = false;
    bool unavailable_ = false;
    bool searching_ = false;
    bool dailyArmed_ = true;
    int videoWait_ = 0;  // per-frame listener of showVideo
    double videoWaitStart_ = 0;
    int bannerWait_ = 0;  // per-frame listener of showBanner
    int backListener_ = 0;
    int systemListener_ = 0;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>(LifeToken{this});
};

}  // namespace wok
