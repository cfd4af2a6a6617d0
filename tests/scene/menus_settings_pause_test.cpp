/*
 * Plays the settings overlay, the pause menu and the map's top bar with simulated taps and drags,
 * then reads the effects back from the stored data, the audio volumes, the logged calls and the
 * service requests. A fixture gives each test a new MenuHost, brought to the map or into the level
 * scene. The host's logs keep growing, so a test clears them just before the step it measures.
 * Time passes through host.advance, which the tests call between an input and the checks that wait
 * for it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "scene/menus_fixture.h"
#include "support/NextLaunch.h"

using namespace wok;
using namespace wok::menus_test;

namespace {

constexpr int kMusic = 1, kFirstSfx = 2;

struct Settings : ::testing::Test {
    MenuHost m;
    void SetUp() override { m.enterMap(); }
    // Clearing the sounds last leaves out anything that opening the overlay played, so m.sounds()
    // starts with the test's own first tap.
    void open() {
        m.show(SettingMenu::kName);
        m.clearSounds();
    }
    // Dereferences the shown overlay, so call it only between open() and the tap that closes the
    // menu.
    SettingMenu& menu() { return *m.overlay<SettingMenu>(); }
    // A point on slider `name`'s track at x (in the slider's own frame).
    Point onTrack(const std::string& name, double x) {
        Node* s = m.scenes().overlay()->view().find("slider_" + name);
        return s->localToContent({x, 0});
    }
    Point knob(const std::string& name) {
        Node* k = m.scenes().overlay()->view().find(name);
        return k->localToContent({0, 0});
    }
};

TEST_F(Settings, TheKnobSilencesAtOnceAndOnlyOkStores) {
    open();
    EXPECT_EQ(m.audio.getVolume(kMusic), 1);
    // x 0 lies left of the track's start at 36.8, so the value must stop at 0 and not go below it.
    m.host.drag(knob("music"), onTrack("music", 0));
    m.host.advance(50);
    EXPECT_EQ(menu().music(), 0);
    EXPECT_EQ(m.audio.getVolume(kMusic), 0) << "applied while dragged";
    EXPECT_EQ(m.data.getMusic(), 1) << "not stored yet";
    EXPECT_EQ(m.sounds(), std::vector<std::string>{"tap"}) << "a release away from the press still sounds";
    {
        // Built over the same store and credentials, this acts as a restart and sees what was
        // saved. A second one after the ok reads the store afresh.
        wok::testing::NextLaunch before{m.store, m.creds, m.host.assets};
        EXPECT_EQ(before.data.getMusic(), 1) << "nothing stored before the ok";
    }
    m.tapOverlay("ok");
    m.host.advance(300);
    EXPECT_EQ(m.data.getMusic(), 0);
    wok::testing::NextLaunch next{m.store, m.creds, m.host.assets};
    EXPECT_EQ(next.data.getMusic(), 0) << "the ok saves";
    EXPECT_EQ(next.data.getSound(), 1);
    EXPECT_EQ(m.scenes().overlayName(), "");
    EXPECT_TRUE(m.calls.empty()) << "from the map nothing resumes";
}

TEST_F(Settings, AVolumeIsKeptInHundredthsWithHalvesRoundedUp) {
    const double start = SettingMenu::trackStart(SettingMenu::kTrackW),
                 end = SettingMenu::trackEnd(SettingMenu::kTrackW);
    const struct {
        double share;  // of the track
        double stored;
    } rows[] = {{0.125, 0.13}, {0.1249, 0.12}, {0.005, 0.01}, {0.0049, 0}, {0.995, 1}, {0.9949, 0.99}};
    // Each row sits next to a rounding edge: 0.125 is 12.5 hundredths and goes up to 0.13, while
    // 0.1249 is 12.49 and goes down to 0.12. The ok closes the overlay, so every pass opens it
    // again.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.share);
        m.data.updateSetting(1, r.share < 0.5 ? 1 : 0);  // the knob away from the tap, which it would take
        open();
        // From share to position: 0.125 of the 214.4 units between 36.8 and 251.2 is 26.8, so the
        // tap lands at x 63.6.
        m.host.tap(onTrack("sound", start + r.share * (end - start)));
        m.tapOverlay("ok");
        m.host.advance(300);
        EXPECT_DOUBLE_EQ(m.data.getSound(), r.stored);
    }
}

TEST_F(Settings, TapsOnTheTouchAreasBeyondTheTrackEnds) {
    const double start = SettingMenu::trackStart(SettingMenu::kTrackW),
                 end = SettingMenu::trackEnd(SettingMenu::kTrackW);
    // Fixes the two ends in numbers, on which the positions below rest: 15.5 outside them is 21.3
    // and 266.7, and the middle is 144.
    EXPECT_DOUBLE_EQ(start, 36.8);
    EXPECT_DOUBLE_EQ(end, 251.2);
    struct Case {
        const char* slider;
        double x, value;
    };
    // Taps outside the ends still count and give the end value, 0 or 1. No ok follows, so the
    // results are read from the open menu and the audio, not from the stored data.
    for (const Case& c : {Case{"sound", start - 15.5, 0}, Case{"sound", end + 15.5, 1},
                          Case{"music", start - 15.5, 0}, Case{"music", (start + end) / 2, 0.5}}) {
        SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(c.x));
        open();
        m.host.tap(onTrack(c.slider, c.x));
        m.host.advance(50);
        EXPECT_EQ(std::string(c.slider) == "music" ? menu().music() : menu().sound(), c.value);
        if (std::string(c.slider) == "sound") {
            EXPECT_EQ(m.audio.getVolume(kFirstSfx), c.value);
        }
        EXPECT_EQ(m.sounds().back(), "tap");
    }
}

TEST_F(Settings, UserIdLine) {
    open();
    EXPECT_EQ(dynamic_cast<Text*>(m.host.find("user_id"))->text(), "User ID : not logged in");
}

TEST_F(Settings, ResetFromTheMapKeepsTheOverlayVolumesAndMoney) {
    m.data.updateSetting(0.4, 0.6);
    m.data.updateCoin(777);
    // Pairs of level and value: {1, 2} puts 2 into slot 0. A reset brings that slot back to 1, not
    // 0, so the first level stays open.
    m.data.updateLocation({{1, 2}, {2, 1}});
    m.data.updateAchievement("n_star_completed", 3, true);
    open();
    m.tapOverlay("reset");
    m.host.advance(50);
    EXPECT_EQ(m.popupMessage(), "This will erase your current progress!");
    m.tapPopup("popup_cancel");
    m.host.advance(50);
    EXPECT_EQ(m.data.getLocation()[0], 2) << "cancel changes nothing";
    m.tapOverlay("reset");
    m.host.advance(50);
    m.tapPopup("popup_continue");
    m.host.advance(50);
    EXPECT_EQ(m.data.getLocation()[0], 1);
    EXPECT_EQ(m.data.getAchievement("n_star_completed"), 0);
    EXPECT_EQ(m.data.getCoin(), 777);
    EXPECT_EQ(m.data.getMusic(), 0.4);
    EXPECT_EQ(menu().music(), 0.4) << "the knobs keep showing the volumes";
    EXPECT_EQ(m.scenes().overlayName(), SettingMenu::kName);
    EXPECT_EQ(m.services.debugLines().back(), "server data failed to update") << "offline: only logged";
    // A volume set after a reset is stored.
    m.host.tap(onTrack("music", SettingMenu::trackStart(SettingMenu::kTrackW)));
    m.host.advance(50);
    m.tapOverlay("ok");
    m.host.advance(300);
    EXPECT_EQ(m.data.getMusic(), 0);
}

TEST_F(Settings, ResetDuringALevelEndsItAndShowsTheMap) {
    m.scenes().gotoScene(MenuContext::kGame);
    m.host.advance(50);
    m.vars.in_game = true;
    open();
    // Cleared after opening, so that the list holds only what the reset itself causes: one
    // Game.cancel and no resume, since the level is given up.
    m.calls.clear();
    m.tapOverlay("reset");
    m.host.advance(50);
    m.tapPopup("popup_continue");
    m.host.advance(300);
    EXPECT_EQ(m.calls, std::vector<std::string>{"Game.cancel"});
    EXPECT_EQ(m.scenes().currentName(), StageSelection::kName);
    EXPECT_EQ(m.scenes().overlayName(), "");
}

TEST_F(Settings, CloseDuringALevelResumesIt) {
    // Only the flag is set and the scene is still the map: closing the settings goes by in_game
    // when it decides to resume.
    m.vars.in_game = true;
    open();
    m.calls.clear();
    m.tapOverlay("ok");
    m.host.advance(300);
    EXPECT_EQ(m.calls, (std::vector<std::string>{"Cooking.resumeTimer", "Game.resume"}));
}

TEST_F(Settings, RateOpensTheStorePage) {
    open();
    m.tapOverlay("rate");
    m.host.advance(50);
    EXPECT_EQ(m.native.openedUrls().size(), 1u);
}

struct Pause : ::testing::Test {
    MenuHost m;
    void SetUp() override {
        m.scenes().gotoScene(MenuContext::kGame);
        m.host.advance(50);
        m.vars.in_game = true;
    }
};

TEST_F(Pause, EachButtonsCallsInOrder) {
    struct Case {
        const char* button;
        std::vector<std::string> calls;
        const char* overlayAfter;
        const char* sceneAfter;
        double sceneFadeMs;  // until the scene after is on screen in full
    };
    // The calls are compared as a whole list, so order and extra entries count too. The option row
    // is empty because the level stays paused behind the settings.
    const Case cases[] = {
        {"resume", {"Cooking.resumeTimer", "Game.resume"}, "", "Game", 0},
        {"restart", {"Cooking.stopTimer", "Cooking.resetMiniMap", "Game.init"}, "", "Game", 0},
        {"option", {}, SettingMenu::kName, "Game", 0},
        {"level", {"Game.showHud(false)", "Game.cancel"}, LevelSelection::kName, "Game", 0},
        {"main_menu", {"Game.cancel"}, "", StageSelection::kName, 0},  // without a transition
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        m.scenes().gotoScene(MenuContext::kGame);
        m.host.advance(50);
        // The overlay is shown before the logs are cleared, so what remains comes from the button.
        // Otherwise a request made while the menu opened could satisfy the hideBanner check.
        m.show(PauseMenu::kName);
        m.calls.clear();
        m.clearSounds();
        m.services.clearRequests();
        ASSERT_TRUE(m.tapOverlay(c.button));
        EXPECT_NEAR(m.msUntilShown(c.sceneAfter), c.sceneFadeMs, TestHost::kFrameMs);
        m.host.advance(600);
        EXPECT_EQ(m.calls, c.calls);
        EXPECT_EQ(m.scenes().overlayName(), c.overlayAfter);
        EXPECT_EQ(m.scenes().currentName(), c.sceneAfter);
        EXPECT_EQ(m.sounds().front(), "tap");
        const auto& r = m.services.requests();
        EXPECT_NE(std::find(r.begin(), r.end(), "hideBanner"), r.end()) << "the overlay's hide";
        // Option and level leave an overlay open; it has to go before the next row shows the pause
        // menu.
        m.scenes().hideOverlay();
        m.host.advance(50);
    }
}

TEST_F(Pause, TouchesBesideThePanelDoNothing) {
    m.show(PauseMenu::kName);
    m.calls.clear();
    m.host.tap(Point{2, 2});
    m.host.advance(50);
    EXPECT_TRUE(m.calls.empty());
    EXPECT_EQ(m.scenes().overlayName(), PauseMenu::kName);
}

TEST_F(Pause, OptionKeepsTheLevelPausedUntilTheSettingsClose) {
    m.show(PauseMenu::kName);
    m.calls.clear();
    m.tapOverlay("option");
    m.host.advance(600);
    // Swapping the pause menu for the settings must not resume anything; the resume comes once,
    // from the ok, since in_game is still set.
    EXPECT_TRUE(m.calls.empty());
    m.tapOverlay("ok");
    m.host.advance(300);
    EXPECT_EQ(m.calls, (std::vector<std::string>{"Cooking.resumeTimer", "Game.resume"}));
}

struct TopBar : ::testing::Test {
    MenuHost m;
    void SetUp() override { m.enterMap(); }
};

TEST_F(TopBar, LayoutAndCounts) {
    Hud1& hud = m.map().hud();
    const double home = hud.homeY();
    // 0.4 of 48 is 19.2, so the bar's home lies 19.2 below the screen's top edge, wherever that
    // edge falls in content units.
    EXPECT_DOUBLE_EQ(home, m.host.engine.geometry().screenOriginY() + 0.4 * 48);
    const Bounds a = m.host.find("achievement")->contentBounds();
    const Bounds c = m.host.find("hud1_coin")->contentBounds();
    const Bounds g = m.host.find("hud1_gem")->contentBounds();
    // Left to right the row is achievement, coins, gems, with gaps of 32. The whole span, not one
    // of its parts, is centred on the visible width.
    EXPECT_NEAR(c.xMin - a.xMax, 32, 1e-9);
    EXPECT_NEAR(g.xMin - c.xMax, 32, 1e-9);
    EXPECT_NEAR((a.xMin + g.xMax) / 2, m.host.engine.geometry().visibleCenterX(), 1e-9);
    hud.setCoin(0);
    EXPECT_EQ(dynamic_cast<Text*>(m.host.find("hud1_coin_text"))->text(), "0");
    hud.show(false);
    EXPECT_FALSE(hud.group()->visible);
}

TEST_F(TopBar, ButtonsUnderATutorialStepAndFarReleases) {
    // While guide_active is set the two buttons ignore taps altogether, without even a sound.
    m.vars.guide_active = true;
    m.clearSounds();
    m.host.tap("achievement");
    m.host.tap("add_coin");
    m.host.advance(500);
    EXPECT_EQ(m.scenes().overlayName(), "");
    EXPECT_TRUE(m.sounds().empty());
    m.vars.guide_active = false;
    const Bounds b = m.host.find("add_coin")->contentBounds();
    const Point p{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    m.host.drag(p, {p.x, p.y + 32});
    m.host.advance(500);
    EXPECT_EQ(m.scenes().overlayName(), "") << "32 units is no tap";
    EXPECT_EQ(m.host.find("add_coin")->xScale, 1) << "it shrinks back";
    m.host.tap("add_coin");
    m.host.advance(500);
    EXPECT_EQ(m.scenes().overlayName(), "BuyCoin");
    EXPECT_TRUE(m.vars.no_ads);
}

TEST(TopBarButtons, EachOpensItsOverlayAndKeepsBannersAway) {
    const struct {
        const char* button;
        const char* overlay;
    } rows[] = {{"achievement", "AchievementMenu"}, {"add_coin", "BuyCoin"}};
    // A new host for each row keeps the overlay and the no_ads flag of one button from reaching
    // the next.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        MenuHost m;
        m.enterMap();
        m.vars.no_ads = false;
        m.services.clearRequests();
        m.host.tap(r.button);
        m.host.advance(500);
        EXPECT_EQ(m.scenes().overlayName(), r.overlay);
        EXPECT_TRUE(m.vars.no_ads);
        const auto& asked = m.services.requests();
        EXPECT_NE(std::find(asked.begin(), asked.end(), "hideBanner"), asked.end());
    }
}

TEST_F(TopBar, TheAchievementListHidesTheAlert) {
    // The alert on the bar and the new_achieve flag are set separately here; opening the list must
    // clear both.
    m.map().updateAchievement(true);
    m.vars.new_achieve = true;
    m.host.tap("achievement");
    m.host.advance(500);
    EXPECT_EQ(m.scenes().overlayName(), "AchievementMenu");
    EXPECT_FALSE(m.map().hud().alertShown());
    EXPECT_FALSE(m.vars.new_achieve);
    EXPECT_EQ(m.sounds().back(), "tap");
}

}  // namespace
