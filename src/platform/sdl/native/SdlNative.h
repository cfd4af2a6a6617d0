#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/native/Native.h"

namespace wok::sdl {

struct SdlNativeConfig {
    std::string storeUrl = WOKAROO_STORE_URL;
    bool simulator = false;
};

// Desktop host services: SDL message boxes (modal: the answer is delivered on
// the next poll), SDL_OpenURL, the system's local time zone.
class SdlNative final : public Native {
public:
    explicit SdlNative(SdlNativeConfig config = {}) : config_(std::move(config)) {}

    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, AlertCallback onDone) override;
    bool openUrl(const std::string& url) override;
    std::string storeUrl() const override { return config_.storeUrl; }

    std::string platformName() const override;
    std::string androidVersion() const override { return {}; }
    bool isSimulator() const override { return config_.simulator; }

    std::int64_t nowEpochSeconds() const override;
    std::string formatTime(const std::string& format, std::int64_t epochSeconds) const override;

    void poll(double nowMs) override;

private:
    SdlNativeConfig config_;
    std::vector<std::pair<AlertCallback, int>> answers_;
};

}  // namespace wok::sdl
