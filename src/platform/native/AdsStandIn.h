#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/native/Ads.h"

namespace wok {

struct AdsStandInOptions {
    double loadDelayMs = 800;  // from load() to loaded on the platform clock
    double videoMs = 5000;     // length of the stand-in video
    bool failStart = false;
    bool failLoad = false;
    // WOKAROO_ADS_FAIL: "start" fails starting; "1" or "load" fails loading.
    static AdsStandInOptions fromEnvironment();
};

// A local advert network for the desktop: no network, no vendor code. It
// loads after a delay, draws a plain "Advert" strip at the bottom of the
// screen for the banner and a full-screen "video" with a countdown for the
// rewarded placement, as display nodes in the layer it is given, and records
// every call.
class AdsStandIn final : public Ads {
public:
    AdsStandIn(Group& layer, const ScreenGeometry& geometry, AdsStandInOptions options = {},
               const TextMeasurer* measurer = nullptr);
    ~AdsStandIn() override;

    void start(const std::string& applicationId, AdListener listener) override;
    void restart() override;
    void load(const std::string& placement) override;
    bool isLoaded(const std::string& placement) const override;
    void show(const std::string& placement) override;
    void hide() override;
    void poll(double nowMs) override;

    AdsStandInOptions& options() { return opt_; }
    // "start <id>", "restart", "load <p>", "show <p>", "hide", one per call.
    const std::vector<std::string>& calls() const { return calls_; }
    bool bannerShown() const { return banner_.get() != nullptr; }
    bool videoPlaying() const { return video_.get() != nullptr; }

private:
    void emit(AdEventType type, const std::string& placement = {}, const std::string& error = {});
    void closeVideo(bool watched);
    void updateCountdown();

    Group& layer_;
    const ScreenGeometry& geo_;
    AdsStandInOptions opt_;
    const TextMeasurer* measurer_;
    std::string appId_;
    AdListener listener_;
    bool started_ = false;
    double now_ = 0;
    std::map<std::string, double> loading_;  // placement -> when it is ready
    std::map<std::string, bool> loaded_;
    std::deque<AdEvent> events_;
    std::vector<std::string> calls_;
    Ref<Node> banner_;
    Ref<Node> video_;
    Ref<Text> countdown_;
    double videoEnds_ = 0;
};

}  // namespace wok
