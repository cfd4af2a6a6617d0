#pragma once

#include <string>
#include <vector>

#include "platform/loop/Engine.h"

namespace wok {

// App-wide helpers every screen may call: the busy layer and the debug log.
class AppServices {
public:
    // `debugOverlay`: the build switch; off in release builds.
    AppServices(Engine& engine, bool debugOverlay);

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

private:
    Engine& engine_;
    bool debugOn_;
    Ref<Group> busy_;
    Ref<Text> debugText_;
    std::vector<std::string> lines_;
};

}  // namespace wok
