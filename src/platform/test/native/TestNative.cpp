#include "platform/test/native/TestNative.h"

#include "platform/native/TimeFormat.h"
#include "platform/net/Http.h"

namespace wok {

void TestNative::showAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, AlertCallback onDone) {
    alerts_.push_back({title, message, buttons.empty() ? std::vector<std::string>{"OK"} : buttons});
    Waiting w{std::move(onDone)};
    if (!answers_.empty()) {
        w.answer = answers_.front();
        answers_.pop_front();
    }
    waiting_.push_back(std::move(w));
}

bool TestNative::answerAlert(int buttonIndex) {
    for (Waiting& w : waiting_)
        if (w.answer == -2) {
            w.answer = buttonIndex;
            return true;
        }
    return false;
}

bool TestNative::openUrl(const std::string& url) {
    if (!isHttpUrl(url)) return false;
    openedUrls_.push_back(url);
    return urlOpens_;
}

void TestNative::setWallTime(std::int64_t epochSeconds) {
    wallBase_ = epochSeconds;
    clockBaseMs_ = clock_ ? clock_->nowMs() : 0;
}

std::int64_t TestNative::nowEpochSeconds() const {
    if (!clock_) return wallBase_;
    return wallBase_ + static_cast<std::int64_t>(std::floor((clock_->nowMs() - clockBaseMs_) / 1000));
}

std::string TestNative::formatTime(const std::string& format, std::int64_t epochSeconds) const {
    std::tm tm{};
    if (!shiftedUtcTm(epochSeconds, utcOffset_, tm)) return {};
    return formatTm(format, tm);
}

void TestNative::poll(double) {
    // Answered alerts are delivered in the order they were shown.
    while (!waiting_.empty() && waiting_.front().answer != -2) {
        Waiting w = std::move(waiting_.front());
        waiting_.pop_front();
        if (w.fn) w.fn(w.answer);
    }
}

}  // namespace wok
