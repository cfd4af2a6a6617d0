/*
 * Runs the app-wide services against a whole app on the test host: pausing on the back key and on
 * suspend, the daily bonus, adverts and screenshots. The scenes those services call are replaced
 * by recorders that append a line to the fixture's list of strings, reached through a global
 * pointer. A test calls launch() first, which registers the recorders, starts the app and empties
 * the list. It then sets the shared variables, raises an event or answers for the advert network,
 * moves time on with host.advance, and compares the list or the advert log.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "core/KitchenPort.h"
#include "core/LevelScene.h"
#include "core/StageMapPort.h"
#include "support/AppOnTestHost.h"

using namespace wok;

namespace {

// Stand-ins for the scenes the services reach by name; each records its calls.
std::vector<std::string>* gCalls = nullptr;
// Drops the line while no fixture is alive, because the pointer is null then.
void note(const std::string& s) {
    if (gCalls) gCalls->push_back(s);
}

// Writes is_pause as well as recording the call, so a test can follow the flag through a pause and
// a resume. It holds a reference to the app's variables, not a copy.
struct LevelStandIn final : Scene, LevelScene {
    explicit LevelStandIn(SharedVars& v) : vars(v) {}
    SharedVars& vars;
    void pause() override {
        note("Game.pause");
        vars.is_pause = true;
    }
    void resume() override {
        note("Game.resume");
        vars.is_pause = false;
    }
    void newCook() override {}
    void serving(bool) override {}
    void servingView() override {}
    void resetServe() override {}
    void updateChallenge() override {}
    void resetChallenge() override {}
    void init() override {}
    void cancel() override {}
    void showHud(bool) override {}
    void setBg(int) override {}
    void showResult(bool) override {}
    const ResultRecord* levelResult() const override { return nullptr; }
    void updateAchievement(bool) override {}
};

// Records the two timer calls that pausing and resuming make; the other overrides are empty so
// that the type can be created.
struct KitchenStandIn final : Scene, KitchenPort {
    void newDish(const std::string&, bool, const std::string&, bool) override {}
    void changeView(bool) override {}
    void addMiniOrder(const OrderRecord&, int, bool) override {}
    void updateBar(int, double) override {}
    void delMiniOrder() override {}
    void resetMiniMap() override {}
    void resetServeGroup() override {}
    void resetDragObject() override {}
    void removeEffect() override {}
    void stopTimer() override {}
    void pauseTimer() override { note("Cooking.pauseTimer"); }
    void resumeTimer() override { note("Cooking.resumeTimer"); }
    void challengeNextCook(bool) override {}
    double challengeCompleted() override { return 0; }
};

struct StageMapStandIn final : Scene, StageMapPort {
    void moveup(bool up, std::function<void()> done) override {
        note(up ? "moveup true" : "moveup false");
        // The end of the move is reported within the call itself, so whatever waits for it runs
        // before moveup returns. An empty callback is accepted.
        if (done) done();
    }
    void showVideoAds() override { note("showVideoAds"); }
    void updateHud(long long c, long long g) override {
        note("updateHud " + std::to_string(c) + " " + std::to_string(g));
    }
};

// One type serves three overlay names, so its line tells the parameters but not which overlay
// opened; tests ask overlayName() for that. Without parameters the line is "overlay {}", and day 3
// gives "overlay {"day":3}".
struct OverlayStandIn final : Scene {
    void create(const nlohmann::json& p) override { note("overlay " + p.dump()); }
};

// Answers within the call, so the services have their result as soon as check returns. The count
// shows how often they asked at all.
struct Daily final : DailyCheck {
    int checks = 0;
    int newDay = 0;  // 0: the same day
    void check(std::function<void(int)> onNew, std::function<void()> onSame) override {
        ++checks;
        if (newDay) onNew(newDay);
        else onSame();
    }
};

struct AppWide : ::testing::Test, wok::testing::AppOnTestHost {
    std::vector<std::string> calls;

    AppWide() : AppOnTestHost(WOKAROO_RES_DIR) { gCalls = &calls; }
    ~AppWide() override {
        // The app goes first, while the list it may still write to is alive. The pointer is then
        // cleared, since the list is destroyed right after this body.
        app.reset();
        gCalls = nullptr;
    }

    // The app started offline, with stand-ins for the level, kitchen and stage map.
    void launch() {
        makeApp();
        auto& sm = host.engine.scenes();
        sm.registerScene("Game", [this] { return std::make_unique<LevelStandIn>(app->vars()); });
        sm.registerScene("Cooking", [] { return std::make_unique<KitchenStandIn>(); });
        sm.registerScene("StageSelection", [] { return std::make_unique<StageMapStandIn>(); });
        for (const char* o : {"PauseMenu", "BonusMenu", "LevelResult"})
            sm.registerScene(o, [] { return std::make_unique<OverlayStandIn>(); });
        app->start();
        // A failed ASSERT leaves launch() but not the test that called it, so later failures may
        // follow from this one.
        ASSERT_TRUE(host.advanceUntil([&] { return app->gameStarted(); }, 500));
        // Lets the change to the title finish before a test acts.
        host.advance(600);
        // Forgets whatever the start recorded, so tests can compare the whole list with what they
        // expect.
        calls.clear();
    }
    AppServices& svc() { return app->appServices(); }
    void back() {
        host.engine.input().pushBack();
        host.advance(20);
    }
    // Gives an empty string when there is no popup, so comparing with a text also checks that the
    // popup is there.
    std::string message() {
        auto* t = dynamic_cast<Text*>(host.find("popup_message"));
        return t ? t->text() : "";
    }
    // Ignores order and repeats; tests that care about either compare the whole list.
    bool called(const std::string& c) const {
        return std::find(calls.begin(), calls.end(), c) != calls.end();
    }
};

// The order matters both ways: the kitchen timer stops before the level is paused and the overlay
// opens, and it runs again only after the level has resumed.
TEST_F(AppWide, BackKeyPausesTheLevelAndASecondResumesIt) {
    launch();
    // No level is played here; the flag alone makes the services treat the app as being in one.
    app->vars().in_game = true;
    back();
    EXPECT_EQ(calls, (std::vector<std::string>{"Cooking.pauseTimer", "Game.pause", "overlay {}"}));
    host.advance(400);
    EXPECT_EQ(host.engine.scenes().overlayName(), "PauseMenu");
    // The second comparison must see the resume calls alone.
    calls.clear();
    back();
    EXPECT_EQ(calls, (std::vector<std::string>{"Game.resume", "Cooking.resumeTimer"}));
    host.advance(400);
    EXPECT_EQ(host.engine.scenes().overlayName(), "");
    EXPECT_FALSE(app->vars().is_pause);
}

TEST_F(AppWide, BackKeyOverAnotherOverlayOfAPausedLevelIsConsumed) {
    launch();
    app->vars().in_game = true;
    app->vars().is_pause = true;
    host.engine.scenes().showOverlay("LevelResult");
    host.advance(20);
    // Opening the overlay recorded a line of its own, which would spoil the check for an empty
    // list.
    calls.clear();
    back();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(host.engine.scenes().overlayName(), "LevelResult");
    EXPECT_TRUE(app->vars().is_pause);
    EXPECT_EQ(host.find("popup"), nullptr);
}

TEST_F(AppWide, BackKeyOnTheResultOrTheTitleAsksToExit) {
    launch();
    app->vars().in_game = true;
    // With both flags set the result wins: the level is not paused and the exit question opens.
    app->vars().in_result = true;
    back();
    EXPECT_FALSE(called("Game.pause"));
    EXPECT_EQ(message(), "Are you sure you want to exit the game?");
    back();  // the slot is taken: nothing more opens
    // Touches are held back while a scene fades, so the tap waits for the fade to end.
    host.advanceUntil([&] { return !host.engine.scenes().transitioning(); }, 1000);
    host.tap("popup_yes");
    host.advance(20);
    EXPECT_TRUE(native.quitRequested());
}

TEST_F(AppWide, SuspendPausesOnlyARunningLevel) {
    launch();
    // A suspend pauses when in_game is set and the other two flags are clear, which is the first
    // row alone.
    const struct {
        bool in_game, in_result, is_pause, pauses;
    } rows[] = {
        {true, false, false, true},
        {true, false, true, false},
        {false, false, false, false},
        {true, true, false, false},
    };
    for (auto r : rows) {
        calls.clear();
        app->vars().in_game = r.in_game;
        app->vars().in_result = r.in_result;
        app->vars().is_pause = r.is_pause;
        native.raiseSystemEvent(SystemEvent::suspend);
        host.advance(20);
        // The printed flags name the failing row: 101 is in a level, not in the result, already
        // paused.
        EXPECT_EQ(called("Game.pause"), r.pauses) << r.in_game << r.in_result << r.is_pause;
        EXPECT_EQ(called("Cooking.pauseTimer"), r.pauses);
        // The first row opened the pause overlay; it must not carry over into the next row.
        host.engine.scenes().hideOverlay();
        host.advance(20);
    }
}

// The first call after a launch uses up the check and the second does not reach Daily, so the
// count stays 1. The resume event arms it again and two more calls make it 2.
TEST_F(AppWide, TheDailyCheckRunsOncePerLaunchAndOncePerResume) {
    launch();
    Daily daily;
    svc().setDailyCheck(&daily);
    svc().checkDailyBonus();
    svc().checkDailyBonus();
    EXPECT_EQ(daily.checks, 1);
    native.raiseSystemEvent(SystemEvent::resume);
    svc().checkDailyBonus();
    svc().checkDailyBonus();
    EXPECT_EQ(daily.checks, 2);
    // The same resume event also restarts the advert network.
    EXPECT_EQ(ads.calls.back(), "restart");
    // Daily is a local object, so the services must let go of it before it is destroyed.
    svc().setDailyCheck(nullptr);
}

TEST_F(AppWide, ANewBonusDayOffersTheVideoAndShowsTheBonus) {
    launch();
    Daily daily;
    daily.newDay = 3;
    // Set to true beforehand so that the reset made by the new day can be seen.
    app->gameData().setPlayVidToday(true);
    svc().setDailyCheck(&daily);
    svc().checkDailyBonus();
    host.advance(20);
    EXPECT_TRUE(svc().videoMode());
    EXPECT_TRUE(app->vars().no_ads);
    EXPECT_EQ(calls, (std::vector<std::string>{"showVideoAds", "overlay {\"day\":3}"}));
    EXPECT_FALSE(app->gameData().getPlayVidToday());
    svc().setDailyCheck(nullptr);
}

// No Daily is set here, so the app's own check runs on a fresh record and counts this as day 1.
TEST_F(AppWide, TheFirstCheckIsADayOneBonusAndTheNextTheSameDay) {
    launch();
    svc().checkDailyBonus();
    EXPECT_TRUE(app->vars().no_ads);
    EXPECT_TRUE(svc().videoMode());
    // The overlay is not open yet at this point; it comes up within the next 500 ms.
    EXPECT_EQ(calls, (std::vector<std::string>{"showVideoAds"}));
    host.advance(500);
    EXPECT_EQ(host.engine.scenes().overlayName(), "BonusMenu");
    EXPECT_EQ(app->gameData().getDailyBonus().day, 1);
    // Later in the same launch the check is not armed: nothing more is offered.
    calls.clear();
    svc().checkDailyBonus();
    EXPECT_FALSE(app->vars().no_ads);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AppWide, TheNetworkStartsWithTheGameUnlessInTheSimulator) {
    launch();
    EXPECT_EQ(ads.calls.at(0), "start wokaroo-ads");
    // The first banner is requested once the network reports that it has started, not before.
    ads.answer({AdEventType::started, "", ""});
    host.advance(20);
    EXPECT_EQ(ads.calls.back(), "load banner");

    app.reset();
    // The flag is set before the second launch, because starting the network is part of the
    // launch.
    native.setSimulator(true);
    ads.calls.clear();
    launch();
    EXPECT_TRUE(ads.calls.empty());
    svc().showBanner();
    svc().showVideo();
    EXPECT_TRUE(ads.calls.empty());
}

TEST_F(AppWide, BackKeyDuringAVideoSearchCancelsIt) {
    launch();
    svc().checkDailyBonus();  // the same day: video mode
    // The daily check has already recorded showVideoAds, so without this the later check would
    // pass even if the cancel did nothing.
    calls.clear();
    svc().showVideo();
    EXPECT_NE(host.find("busy"), nullptr);
    EXPECT_EQ(ads.calls.back(), "load rewardedVideo");
    back();
    EXPECT_EQ(host.find("busy"), nullptr);
    EXPECT_FALSE(svc().searching());
    EXPECT_TRUE(svc().cancelled());
    EXPECT_TRUE(called("showVideoAds"));
    EXPECT_TRUE(audio.isPlaying(AudioManager::kMusicChannel));
    EXPECT_EQ(host.find("popup"), nullptr);  // no exit prompt
    // The video loads later: it is hidden, not shown.
    ads.answer({AdEventType::loaded, Ads::videoPlacement(), ""});
    host.advance(100);
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_EQ(ads.calls.back(), "hide");
}

TEST_F(AppWide, AVideoSearchGivesUpAfterFifteenSeconds) {
    launch();
    svc().checkDailyBonus();
    svc().showVideo();
    // The limit lies between the two steps: the wait still shows at 14.9 s and is gone at 15.1 s.
    host.advance(14900);
    EXPECT_NE(host.find("busy"), nullptr);
    host.advance(200);
    EXPECT_EQ(host.find("busy"), nullptr);
    EXPECT_FALSE(svc().searching());
    EXPECT_EQ(message(), "Sorry no ads for this device or country right now.");
    calls.clear();
    host.tap("popup_ok");
    host.advance(20);
    EXPECT_TRUE(called("showVideoAds"));
}

TEST_F(AppWide, AFailedVideoSearchStopsWaiting) {
    launch();
    svc().checkDailyBonus();
    svc().showVideo();
    ads.answer({AdEventType::failed, Ads::videoPlacement(), "no fill"});
    host.advance(20);
    EXPECT_EQ(host.find("busy"), nullptr);
    EXPECT_EQ(message(), "Sorry no ads for this device or country right now.");
    // A failure during a video search does not mark adverts as unavailable, unlike a failure
    // outside video mode.
    EXPECT_FALSE(svc().unavailable());
    // A video that turns up later is not played.
    ads.setLoaded(Ads::videoPlacement(), true);
    host.advance(100);
    EXPECT_TRUE(ads.shown.empty());
}

TEST_F(AppWide, AVideoThatLoadsPlaysAndItsEndGrantsOneGem) {
    launch();
    svc().checkDailyBonus();
    svc().showVideo();
    ads.answer({AdEventType::loaded, Ads::videoPlacement(), ""});
    host.advance(50);
    EXPECT_EQ(ads.shown, Ads::videoPlacement());
    EXPECT_EQ(host.find("busy"), nullptr);
    // Set once the video is shown, before its end has been reported.
    EXPECT_TRUE(app->gameData().getPlayVidToday());
    calls.clear();
    ads.answer({AdEventType::rewardedCompleted, Ads::videoPlacement(), ""});
    host.advance(20);
    // A fresh record holds 2 gems, and the finished video adds 1.
    EXPECT_EQ(app->gameData().getGold(), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"updateHud 100 3"}));
    EXPECT_TRUE(audio.isPlaying(AudioManager::kMusicChannel));
    EXPECT_TRUE(app->gameData().isDirty()) << "offline: the gem write could not be sent";
}

// The failed banner opens no popup but sets unavailable(), after which neither show call reaches
// the network. One loaded answer lifts it.
TEST_F(AppWide, FailuresOutsideVideoModeSilenceTheAdvertsUntilOneLoads) {
    launch();
    ads.answer({AdEventType::failed, Ads::bannerPlacement(), "no fill"});
    host.advance(20);
    EXPECT_TRUE(svc().unavailable());
    EXPECT_EQ(host.find("popup"), nullptr);
    ads.calls.clear();
    svc().showBanner();
    svc().showVideo();
    EXPECT_TRUE(ads.calls.empty());
    ads.answer({AdEventType::loaded, Ads::bannerPlacement(), ""});
    host.advance(20);
    EXPECT_FALSE(svc().unavailable());
}

// no_ads counts at two moments: when a banner is asked for, and again when it arrives. The last
// part turns it on between the two.
TEST_F(AppWide, ABannerThatLoadsAfterNoAdsIsHiddenNotShown) {
    launch();
    app->vars().no_ads = true;
    ads.calls.clear();
    svc().showBanner();
    EXPECT_TRUE(ads.calls.empty());
    app->vars().no_ads = false;
    svc().showBanner();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"load banner"}));
    app->vars().no_ads = true;
    ads.setLoaded(Ads::bannerPlacement(), true);
    host.advance(20);
    EXPECT_EQ(ads.calls.back(), "hide");
    EXPECT_TRUE(ads.shown.empty());
}

TEST_F(AppWide, OnAndroidTheBannerMovesTheStageMap) {
    native.setPlatformName("android");
    native.setAndroidVersion("4.3");
    launch();
    // Already loaded, so showBanner shows it at once instead of asking for a load.
    ads.setLoaded(Ads::bannerPlacement(), true);
    svc().showBanner();
    EXPECT_EQ(ads.shown, Ads::bannerPlacement());
    svc().hideBanner();
    EXPECT_EQ(calls, (std::vector<std::string>{"moveup true", "moveup false"}));
    EXPECT_TRUE(ads.shown.empty());
    // Puts the bar back to normal, so that the low profile seen after the back key must come from
    // that key press.
    native.setSystemBarMode(SystemBarMode::normal);
    back();
    EXPECT_EQ(native.systemBarMode(), SystemBarMode::lowProfile);
}

// The desktop's stand-in banner lies over the map's bottom like Android's: the
// challenge panel's go button sat under it.
TEST_F(AppWide, TheBannerMovesTheStageMapWhereItLiesAtTheBottom) {
    const std::pair<const char*, bool> cases[] = {
        {"android", true}, {"linux", true}, {"macos", true}, {"windows", true}, {"ios", false}};
    for (const auto& [platform, moves] : cases) {
        SCOPED_TRACE(platform);
        native.setPlatformName(platform);
        calls.clear();
        // One app serves all the rounds, so the platform name has to be read when the banner
        // moves, not at launch.
        if (!app) launch();
        ads.setLoaded(Ads::bannerPlacement(), true);
        svc().showBanner();
        EXPECT_EQ(ads.shown, Ads::bannerPlacement());
        svc().hideBanner();
        const std::vector<std::string> expected =
            moves ? std::vector<std::string>{"moveup true", "moveup false"} : std::vector<std::string>{};
        EXPECT_EQ(calls, expected);
        EXPECT_TRUE(ads.shown.empty());
    }
}

TEST_F(AppWide, TheScreenshotIsTaken100MsLater) {
    launch();
    auto& dish = host.engine.sceneLayer().add<Group>();
    dish.name = "dish";
    bool done = false;
    svc().screenshot(dish, [&] { done = true; });
    // Nothing is saved after 90 ms and one picture after 120, which places the delay between them.
    host.advance(90);
    EXPECT_TRUE(screenshot.saved.empty());
    host.advance(30);
    ASSERT_EQ(screenshot.saved.size(), 1u);
    EXPECT_EQ(screenshot.saved[0].fileName, "shared_cook.png");
    EXPECT_EQ(screenshot.saved[0].nodeName, "dish");
    EXPECT_TRUE(done);
    // An object gone before its time is not saved, and the caller still hears back.
    auto& gone = host.engine.sceneLayer().add<Group>();
    done = false;
    // The object is removed before its time and the reference is not used again. The saved count
    // stays 1 while the callback still runs.
    svc().screenshot(gone, [&] { done = true; });
    gone.removeSelf();
    host.advance(150);
    EXPECT_EQ(screenshot.saved.size(), 1u);
    EXPECT_TRUE(done);
}

}  // namespace
