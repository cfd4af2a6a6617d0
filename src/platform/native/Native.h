#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/loop/Pollable.h"

// The store page of the game, a build setting.
#ifndef WOKAROO_STORE_URL
#define WOKAROO_STORE_URL "https://store.example.invalid/wokaroo"
#endif

namespace wok {

enum class SystemEvent { start, exit, suspend, resume };

// Android system-bar modes; other platforms only record the request.
enum class SystemBarMode { normal, lowProfile, immersive, immersiveSticky };

// The answer of an alert: the index of the button chosen, -1 when the dialog
// was dismissed without one (or could not be shown).
using AlertCallback = std::function<void(int buttonIndex)>;
using SystemListener = std::function<void(SystemEvent)>;

// Services of the host system. The single-line text field and saving a node
// as a picture need the display list and are separate interfaces.
class Native : public Pollable {
public:
    // Shows a dialog with the buttons in order (an empty list gets one "OK").
    // The callback runs from poll(), never inside this call.
    virtual void showAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, AlertCallback onDone) = 0;

    // Opens an http(s) address in the system's browser or store; other
    // schemes are refused. False when it could not be opened.
    virtual bool openUrl(const std::string& url) = 0;
    virtual std::string storeUrl() const { return WOKAROO_STORE_URL; }
    bool openStorePage() { return openUrl(storeUrl()); }

    // Asks the loop to end after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    virtual void setStatusBarVisible(bool visible) { statusBarVisible_ = visible; }
    bool statusBarVisible() const { return statusBarVisible_; }
    virtual void setSystemBarMode(SystemBarMode mode) { systemBarMode_ = mode; }
    SystemBarMode systemBarMode() const { return systemBarMode_; }

    // "android", "ios", "linux", "macos", "windows" (or another lower-case name).
    virtual std::string platformName() const = 0;
    // The Android release text ("4.4.2"); "" on other platforms.
    virtual std::string androidVersion() const = 0;
    // Running in a desktop simulator of the phone platform (adverts are off).
    virtual bool isSimulator() const = 0;

    // Wall time: seconds since 1970-01-01 UTC.
    virtual std::int64_t nowEpochSeconds() const = 0;
    // strftime-style formatting in local time. Supported: %a %A %b %B %C %d
    // %D %e %F %g %G %H %I %j %m %M %n %p %R %S %t %T %u %U %V %w %W %y %Y %%;
    // anything else is copied as written.
    virtual std::string formatTime(const std::string& format, std::int64_t epochSeconds) const = 0;

    // System events, raised by the backend on the loop thread.
    int addSystemListener(SystemListener listener);
    void removeSystemListener(int id);
    void raiseSystemEvent(SystemEvent event);

private:
    struct Listener {
        int id;
        SystemListener fn;
    };
    bool quitRequested_ = false;
    bool statusBarVisible_ = true;
    SystemBarMode systemBarMode_ = SystemBarMode::normal;
    int nextListener_ = 1;
    std::vector<Listener> listeners_;
};

}  // namespace wok
