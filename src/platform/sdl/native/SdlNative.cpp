/*
 * Provides native services on the desktop through SDL and the C library: alerts, opening web
 * addresses, the platform name and local time. showAlert() blocks until its box closes but only
 * queues the answer in answers_; poll() runs the callback later, so it never runs inside the
 * showAlert() call.
 */
#include "platform/sdl/native/SdlNative.h"

#include <cctype>
#include <chrono>
#include <ctime>

#include <SDL.h>

#include "platform/native/TimeFormat.h"
#include "platform/net/Http.h"

namespace wok::sdl {

void SdlNative::showAlert(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons, AlertCallback onDone) {
    std::vector<std::string> labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
    if (labels.size() > 8) labels.resize(8);
    std::vector<SDL_MessageBoxButtonData> data(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        data[i].flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        // Return picks the first button and Escape the last; a single button gets both flags.
        if (i + 1 == labels.size()) data[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data[i].buttonid = static_cast<int>(i);
        // Points into labels, which must stay unchanged until the box has closed.
        data[i].text = labels[i].c_str();
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = SDL_GetKeyboardFocus();  // the game window when it has focus
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    // SDL message boxes are modal; the loop stands still until it closes.
    if (SDL_ShowMessageBox(&box, &chosen) != 0) chosen = -1;
    // The callback gets -1 when no button was chosen, including when the box could not be shown.
    if (chosen < -1 || chosen >= static_cast<int>(labels.size())) chosen = -1;
    answers_.emplace_back(std::move(onDone), chosen);
}

bool SdlNative::openUrl(const std::string& url) {
    if (!isHttpUrl(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

std::string SdlNative::platformName() const {
    std::string p = SDL_GetPlatform();
    if (p == "Mac OS X") return "macos";
    if (p == "iOS") return "ios";
    std::string lower;
    // The unsigned type matters: tolower is undefined for negative char values.
    for (unsigned char c : p) lower += static_cast<char>(std::tolower(c));
    return lower;
}

std::int64_t SdlNative::nowEpochSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string SdlNative::formatTime(const std::string& format, std::int64_t epochSeconds) const {
    std::tm tm{};
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    // localtime_r overwrites the fields set by the first call, of which only the success counts.
    // If either fails, the result is an empty string.
    if (!shiftedUtcTm(epochSeconds, 0, tm) || !localtime_r(&t, &tm)) return {};
    return formatTm(format, tm);
}

void SdlNative::poll(double) {
    std::vector<std::pair<AlertCallback, int>> due;
    // Swapped out first, so an alert raised by a callback waits for the next poll instead of
    // growing the list being walked.
    due.swap(answers_);
    for (auto& [fn, index] : due)
        if (fn) fn(index);
}

}  // namespace wok::sdl
