#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/DailyCheck.h"
#include "core/SharedVars.h"
#include "platform/loop/Engine.h"

namespace wok {

// App-wide helpers every screen may call: the busy layer, the debug log and
// the advert and daily-check services.
class AppServices {
public:
    // `debugOverlay`: the build switch; off in release builds.
    AppServices(Engine& engine, SharedVars& vars, bool debugOverlay);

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

    // The advert and daily-check services. Until the advert network and the
    // daily bonus are wired in, they only record that they were asked
    // (requests()) and checkDailyBonus clears `no_ads`.
    void checkDailyBonus();
    // The day rule the daily check runs (armed at launch) and what a new bonus day shows.
    void setDailyCheck(DailyCheck* check, std::function<void(int day)> onBonusDay);
    void showBanner();
    void hideBanner();
    void showVideo();
    // The system-bar rule; the app hands in how it applies it.
    void fixAndroidScreen();
    std::function<void()> onFixScreen;
    const std::vector<std::string>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

private:
    Engine& engine_;
    SharedVars& vars_;
    std::vector<std::string> requests_;
    DailyCheck* dailyCheck_ = nullptr;
    std::function<void(int)> onBonusDay_;
    bool dailyArmed_ = true;
    bool debugOn_;
    Ref<Group> busy_;
    Ref<Text> debugText_;
    std::vector<std::string> lines_;
};

}  // namespace wok
