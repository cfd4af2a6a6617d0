#include <gtest/gtest.h>

#include "platform/native/AdsStandIn.h"
#include "platform/test/TestHost.h"

namespace wok {
namespace {

struct AdsRig {
    TestHost host;
    AdsStandIn ads;
    std::vector<AdEvent> events;

    explicit AdsRig(AdsStandInOptions o = {})
        : ads(host.engine.appLayer(), host.engine.geometry(), o, &host.measurer) {
        host.engine.addPollable(&ads);
    }
    // The loop holds a plain pointer to ads, so it has to be taken out before ads is destroyed.
    ~AdsRig() { host.engine.removePollable(&ads); }
    void start(const std::string& id = "app-1") {
        // The listener captures this, so a rig must stay where it was built once it has started.
        ads.start(id, [this](const AdEvent& e) { events.push_back(e); });
    }
    std::vector<AdEventType> types() const {
        std::vector<AdEventType> t;
        for (auto& e : events) t.push_back(e.type);
        return t;
    }
};

const std::string kBanner = Ads::bannerPlacement();
const std::string kVideo = Ads::videoPlacement();

TEST(PlatformAds, LoadsAfterADelayThenShowsBannerAtTheBottomAndAVideoWithReward) {
    AdsRig rig;
    rig.start();
    EXPECT_TRUE(rig.events.empty());  // events come from the loop
    rig.host.frame();
    EXPECT_EQ(rig.types(), std::vector<AdEventType>{AdEventType::started});
    rig.ads.load(kBanner);
    rig.ads.load(kVideo);
    // Together with the next advance this brackets the load delay: not ready at 700 ms, ready by
    // 900 ms.
    rig.host.advance(700);
    EXPECT_FALSE(rig.ads.isLoaded(kBanner));
    rig.host.advance(200);
    EXPECT_TRUE(rig.ads.isLoaded(kBanner));
    EXPECT_TRUE(rig.ads.isLoaded(kVideo));
    // One started event and one loaded event for each placement; the assert also guards the index
    // below.
    ASSERT_EQ(rig.events.size(), 3u);
    EXPECT_EQ(rig.events[1].type, AdEventType::loaded);

    rig.ads.show(kBanner);
    Node* banner = rig.host.find("adsBanner");
    ASSERT_NE(banner, nullptr);
    const ScreenGeometry& geo = rig.host.engine.geometry();
    // The banner is measured against the visible screen, whose origin can differ from zero, so the
    // lower edge is origin plus visible height.
    EXPECT_NEAR(banner->contentBounds().yMax, geo.screenOriginY() + geo.visibleHeight(), 1.0);
    EXPECT_NEAR(banner->contentBounds().width(), geo.visibleWidth(), 2.0);
    EXPECT_TRUE(rig.ads.isLoaded(kBanner));  // a banner stays loaded

    rig.events.clear();
    rig.ads.show(kVideo);
    EXPECT_FALSE(rig.ads.isLoaded(kVideo));  // used up
    auto* count = dynamic_cast<Text*>(rig.host.find("adsCountdown"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "5");
    // After 2.1 s two whole seconds are gone, so 5 has become 3; the next 3 s bring the total to
    // 5.1 s and end the video.
    rig.host.advance(2100);
    EXPECT_EQ(count->text(), "3");
    rig.host.advance(3000);
    EXPECT_EQ(rig.host.find("adsVideo"), nullptr);
    // The reward is reported before the end of playback, and the order of this list matters to the
    // comparison.
    EXPECT_EQ(rig.types(),
              (std::vector<AdEventType>{AdEventType::rewardedCompleted, AdEventType::playbackEnded}));
    EXPECT_NE(rig.host.find("adsBanner"), nullptr);

    rig.ads.hide();
    EXPECT_EQ(rig.host.find("adsBanner"), nullptr);
    EXPECT_EQ(rig.ads.calls(), (std::vector<std::string>{"start app-1", "load " + kBanner, "load " + kVideo,
                                                         "show " + kBanner, "show " + kVideo, "hide"}));
}

TEST(PlatformAds, FailuresAreEventsNotCrashes) {
    {  // the network refuses to start; loads fail until a start succeeds
        AdsStandInOptions o;
        o.failStart = true;
        AdsRig rig(o);
        rig.start();
        // Load is called before any frame has run, so the refused start is reported first and the
        // failed load after it.
        rig.ads.load(kVideo);
        rig.host.advance(1000);
        EXPECT_EQ(rig.types(), (std::vector<AdEventType>{AdEventType::startFailed, AdEventType::failed}));
        rig.ads.options().failStart = false;
        rig.ads.restart();  // after a resume
        rig.host.frame();
        EXPECT_EQ(rig.events.back().type, AdEventType::started);
    }
    {  // no fill; unknown placement; showing what is not loaded
        AdsStandInOptions o;
        o.failLoad = true;
        AdsRig rig(o);
        rig.start();
        rig.ads.load(kBanner);
        rig.ads.load("nope");
        rig.ads.show(kVideo);
        rig.host.advance(1000);
        ASSERT_EQ(rig.events.size(), 4u);
        // Event 0 is the successful start; the three after it are one failure for each bad
        // request.
        for (size_t i = 1; i < 4; ++i) EXPECT_EQ(rig.events[i].type, AdEventType::failed);
        EXPECT_FALSE(rig.ads.isLoaded(kBanner));
        EXPECT_EQ(rig.host.find("adsVideo"), nullptr);
    }
    {  // a video closed early ends without its reward
        AdsRig rig;
        rig.start();
        rig.ads.load(kVideo);
        rig.host.advance(1000);
        rig.events.clear();
        rig.ads.show(kVideo);
        rig.host.advance(1000);
        rig.ads.hide();
        // Runs well past the 5 s at which the video would have finished, to show that no late
        // reward follows the early close.
        rig.host.advance(6000);
        EXPECT_EQ(rig.types(), std::vector<AdEventType>{AdEventType::playbackEnded});
    }
    {  // the layer owning the nodes may be cleared under the stand-in
        AdsRig rig;
        rig.start();
        rig.ads.load(kBanner);
        rig.host.advance(1000);
        rig.ads.show(kBanner);
        rig.host.engine.appLayer().clear();
        EXPECT_FALSE(rig.ads.bannerShown());
        // Showing again without another load works: losing the node does not use up the loaded
        // banner.
        rig.ads.show(kBanner);
        EXPECT_NE(rig.host.find("adsBanner"), nullptr);
        rig.ads.hide();
    }
}

}  // namespace
}  // namespace wok
