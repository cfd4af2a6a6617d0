#pragma once

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "platform/loop/Clock.h"
#include "platform/native/Native.h"

namespace wok {

struct ShownAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// Scripted host services. Alerts are answered from a queue of button
// indices on the next poll; with the queue empty an alert waits for
// answerAlert(). Wall time is fake: set with setWallTime and, when a clock is
// given, moving with the platform clock from then on.
class TestNative final : public Native {
public:
    explicit TestNative(const Clock* clock = nullptr) : clock_(clock) {}

    // Scripting.
    void queueAlertAnswer(int buttonIndex) { answers_.push_back(buttonIndex); }
    // Answers the oldest waiting alert (on the next poll); false if none waits.
    bool answerAlert(int buttonIndex);
    void setPlatformName(std::string name) { platform_ = std::move(name); }
    void setAndroidVersion(std::string v) { androidVersion_ = std::move(v); }
    void setSimulator(bool on) { simulator_ = on; }
    void setUrlOpens(bool ok) { urlOpens_ = ok; }
    void setWallTime(std::int64_t epochSeconds);
    // Local time = UTC + this offset (default 0).
    void setUtcOffsetSeconds(std::int64_t s) { utcOffset_ = s; }

    // Inspection.
    const std::vector<ShownAlert>& alerts() const { return alerts_; }
    std::size_t waitingAlerts() const { return waiting_.size(); }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, AlertCallback onDone) override;
    bool openUrl(const std::string& url) override;
    std::string platformName() const override { return platform_; }
    std::string androidVersion() const override { return androidVersion_; }
    bool isSimulator() const override { return simulator_; }
    std::int64_t nowEpochSeconds() const override;
    std::string formatTime(const std::string& format, std::int64_t epochSeconds) const override;

    void poll(double nowMs) override;

private:
    struct Waiting {
        AlertCallback fn;
        int answer = -2;  // -2: not answered yet
    };

    const Clock* clock_;
    std::deque<int> answers_;
    std::deque<Waiting> waiting_;
    std::vector<ShownAlert> alerts_;
    std::vector<std::string> openedUrls_;
    std::string platform_ = "linux";
    std::string androidVersion_;
    bool simulator_ = false;
    bool urlOpens_ = true;
    std::int64_t wallBase_ = 1704067200;  // 2024-01-01T00:00:00Z, a Monday
    double clockBaseMs_ = 0;
    std::int64_t utcOffset_ = 0;
};

}  // namespace wok
