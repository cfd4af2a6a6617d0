#pragma once

#include <functional>
#include <string>

#include "platform/loop/Pollable.h"

// One banner and one rewarded-video placement per platform, build settings.
#ifndef WOKAROO_AD_BANNER_PLACEMENT
#define WOKAROO_AD_BANNER_PLACEMENT "banner"
#endif
#ifndef WOKAROO_AD_VIDEO_PLACEMENT
#define WOKAROO_AD_VIDEO_PLACEMENT "rewardedVideo"
#endif

namespace wok {

enum class AdEventType {
    started,            // start() succeeded
    startFailed,        // start() failed; nothing loads until a successful start
    loaded,             // the placement is ready to show
    failed,             // load or show of the placement failed
    playbackEnded,      // a shown video closed (watched or not)
    rewardedCompleted,  // a rewarded video was watched to its end (before playbackEnded)
};

struct AdEvent {
    AdEventType type;
    std::string placement;  // empty for started / startFailed
    std::string error;      // why, for the failures
};

using AdListener = std::function<void(const AdEvent&)>;

// An advert network client. Every event reaches the listener from poll(), on
// the loop, never inside a call.
class Ads : public Pollable {
public:
    static std::string bannerPlacement() { return WOKAROO_AD_BANNER_PLACEMENT; }
    static std::string videoPlacement() { return WOKAROO_AD_VIDEO_PLACEMENT; }

    virtual void start(const std::string& applicationId, AdListener listener) = 0;
    // Starts again with the same id and listener, after a resume.
    virtual void restart() = 0;
    virtual void load(const std::string& placement) = 0;
    virtual bool isLoaded(const std::string& placement) const = 0;
    // The banner is aligned to the bottom of the screen; a video covers it.
    virtual void show(const std::string& placement) = 0;
    // Hides the banner, and closes a playing video without its reward.
    virtual void hide() = 0;
};

}  // namespace wok
