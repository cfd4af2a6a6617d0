/*
 * Exercises the audio manager and the popup panel on one fixture that joins them to a test engine,
 * an in-memory store and a recording audio double. Audio tests call the manager and read back
 * channel, volume and pause state; popup tests open a panel, send touches or typed text through
 * the host, and check callbacks, visibility and layout. The two halves meet in the "tap" sound
 * that a button plays through the manager. Fades and button animations only progress when the
 * host's clock is advanced.
 */
#include <gtest/gtest.h>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "platform/test/TestHost.h"
#include "platform/test/audio/TestAudio.h"
#include "platform/test/native/TestTextInput.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

using namespace wok;

namespace {

// The members are built in declaration order and each uses earlier ones: data needs the stores and
// assets, am needs audio and data, popup needs am, data and the keyboard. Moving one above
// something it depends on would pass it an object that is not yet constructed.
struct CoreFixture : ::testing::Test {
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    TestAudio audio{host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    SharedVars vars;
    GameData data{store, creds, host.assets, vars};
    AudioManager am{audio, host.engine.timers(), host.assets, data};
    TestTextInput keyboard;
    InfoPopup popup{host.engine, am, data, &keyboard};

    void SetUp() override {
        host.engine.addPollable(&audio);
        // Must come before am.init, which takes the saved volumes from data.
        data.init();
        am.init();
    }
    // The engine belongs to host, which is destroyed after audio, so audio has to be unregistered
    // while both are alive.
    void TearDown() override { host.engine.removePollable(&audio); }
    std::string path(const std::string& id) const { return host.assets.path("audio/" + id + ".wav"); }
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // A missing node is thus reported while the test runs on, and the null check keeps the
    // fallback from dereferencing it.
    Point centre(const std::string& name) {
        Node* n = host.find(name);
        EXPECT_NE(n, nullptr) << name;
        const Bounds b = n ? n->contentBounds() : Bounds{};
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
};

TEST_F(CoreFixture, EverySoundTableRowPlaysItsFileOnItsChannel) {
    // id, channel: the table in its order, 44 rows.
    const std::vector<std::pair<std::string, int>> rows{
        {"gas", 2},       {"ing_1", 3},    {"ing_2", 3},         {"oil_1", 4},       {"oil_2", 5},
        {"cook", 6},      {"stir_1", 7},   {"stir_2", 7},        {"stir_3", 7},      {"stir_4", 7},
        {"tap", 8},       {"chaching", 9}, {"ting", 3},          {"serve", 3},       {"completed", 3},
        {"failed", 3},    {"order", 20},   {"char_1a", 9},       {"char_1b", 9},     {"char_2a", 10},
        {"char_2b", 10},  {"char_3a", 11}, {"char_3b", 11},      {"char_4a", 12},    {"char_4b", 12},
        {"char_5a", 13},  {"char_5b", 13}, {"correct_cook", 13}, {"wrong_cook", 13}, {"char_6a", 14},
        {"char_6b", 14},  {"char_7a", 15}, {"char_7b", 15},      {"char_8a", 16},    {"char_8b", 16},
        {"char_9a", 17},  {"char_9b", 17}, {"char_10a", 18},     {"char_10b", 18},   {"char_11a", 19},
        {"char_11b", 19}, {"coin", 21},    {"coin", 22},         {"coin", 23},
    };
    EXPECT_EQ(AudioManager::soundTable(), rows);
    for (const auto& [id, ch] : rows) {
        SCOPED_TRACE(id + " on " + std::to_string(ch));
        if (id != "coin") {
            EXPECT_EQ(am.getChannel(id), ch);
        }
        // Each other id has one channel, but "coin" is listed on 21, 22 and 23, so its channel
        // must be passed to reach the second and third.
        am.playSfx(id, 0, {}, id == "coin" ? std::optional<int>(ch) : std::nullopt);
        EXPECT_EQ(audio.soundOn(ch), host.assets.path("audio/" + id + ".wav"));
        // Several rows share a channel, such as "ting" and "serve" on 3, so each row is followed
        // by a full stop.
        am.stopAllSfx();
    }
    EXPECT_EQ(am.getChannel("coin"), 21) << "the first of its three channels";
    EXPECT_EQ(am.getChannel("nothing"), std::nullopt);
}

// The fixture's own manager was initialised before the settings changed, so a second manager on an
// untouched audio double is needed to show that init itself applies them. Music is channel 1;
// effects use 2 to 23.
TEST_F(CoreFixture, InitAppliesBothSavedVolumes) {
    data.updateSetting(0.6, 0.3);  // music, sound
    TestAudio fresh{host.clock};
    AudioManager other{fresh, host.engine.timers(), host.assets, data};
    other.init();
    for (int ch = 2; ch <= 23; ++ch) EXPECT_DOUBLE_EQ(fresh.getVolume(ch), 0.3) << ch;
    EXPECT_DOUBLE_EQ(fresh.getVolume(1), 0.6);
}

// A paused channel keeps its sound: playing "serve" on channel 3 resumes the paused "ting" and
// does not replace it. The id is checked before that, so an unknown id leaves the channel paused
// even when the channel is named explicitly.
TEST_F(CoreFixture, PlayOnAPausedChannelResumesWhatWasPaused) {
    am.playSfx("ting");
    am.pauseAllSfx();
    EXPECT_TRUE(audio.isPaused(3));
    am.playSfx("nothing", 0, {}, 3);  // no sound of that id: nothing resumes
    EXPECT_TRUE(audio.isPaused(3));
    am.playSfx("serve");  // same channel 3
    EXPECT_TRUE(audio.isPlaying(3));
    EXPECT_EQ(audio.soundOn(3), path("ting"));
    EXPECT_TRUE(am.sfxActive);
    am.stopSfx();
    am.stopSfx();  // nothing left to stop
    EXPECT_TRUE(am.sfxActive) << "only stopAllSfx clears it";
    am.stopAllSfx();
    EXPECT_FALSE(am.sfxActive);
}

TEST_F(CoreFixture, VolumesApplyPerGroup) {
    am.setSfxVol(0);
    for (int ch = 2; ch <= 23; ++ch) EXPECT_EQ(audio.getVolume(ch), 0) << ch;
    EXPECT_EQ(audio.getVolume(1), 1);
    am.setBgmVol(0);
    EXPECT_EQ(audio.getVolume(1), 0);
    // Puts the music back to full volume, so that a stray 0.5 on channel 1 would be seen below.
    // Channels 1 and 24 lie just outside the effect range of 2 to 23.
    am.setBgmVol(1);
    am.setSfxVolByChannel(0.5, 1);  // the music channel is not an effect channel
    am.setSfxVolByChannel(0.5, 24);
    am.setSfxVolByChannel(0.5, 5);
    EXPECT_EQ(audio.getVolume(1), 1);
    EXPECT_EQ(audio.getVolume(5), 0.5);
}

// A fade-out schedules a stop for later, and a fade-in has to keep that stop from ending the music
// it brings back. Here the fade-in comes 500 ms after the fade-out, and the 3000 ms that follow
// run well past the moment the old stop was due, since the later fade-out is finished within 2100
// ms.
TEST_F(CoreFixture, FadeOutStopDoesNotCutMusicStartedAfterIt) {
    // The whole test advances the clock by less than 6 seconds, so a 60-second track cannot end by
    // itself and be mistaken for a stop.
    audio.setDuration(path("bgm"), 60000);
    am.playBgm();
    host.advance(100);
    am.fadeoutBgm();
    EXPECT_FALSE(am.bgmPlaying()) << "a fading channel counts as not playing";
    host.advance(500);
    am.fadeinBgm();  // comes back before the pending stop fires
    host.advance(3000);
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_TRUE(am.bgmPlaying());

    // while it plays, fadeinBgm neither restarts it nor sets the saved volume
    data.updateSetting(0.7, 1);
    // With the trace emptied, anything the next call sends to the audio double would show up in
    // it.
    audio.clearTrace();
    am.fadeinBgm();
    EXPECT_TRUE(audio.trace().empty());
    EXPECT_DOUBLE_EQ(audio.getVolume(1), 1);

    am.fadeoutBgm();
    host.advance(2100);
    EXPECT_FALSE(audio.isPlaying(1));
    am.fadeoutBgm();  // nothing plays: nothing happens
    am.fadeinBgm();
    EXPECT_TRUE(audio.isPlaying(1));
    // A paused channel counts as not playing, so this time fadeinBgm does act: it gets the music
    // playing again and applies the newly saved 0.4.
    am.pauseBgm();
    data.updateSetting(0.4, 1);
    am.fadeinBgm();
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_DOUBLE_EQ(audio.getVolume(1), 0.4);
}

using Kind = std::function<void(InfoPopup&, InfoPopup::Callback, InfoPopup::Callback, InfoPopup::Callback)>;

// Opens each kind once per listed button and taps that button. The callback has to run exactly
// once, while the panel is still shown; afterwards the panel is hidden and "tap" is on channel 8.
// For "restart" in slot 2 the expected counts are {0, 0, 1}.
TEST_F(CoreFixture, EveryKindsButtonsRunTheirCallbackOnceThenHideThenTap) {
    struct Case {
        const char* kind;
        Kind open;
        std::vector<std::pair<const char*, int>> buttons;  // name, slot (0 pos, 1 neg, 2 pos2)
    };
    const std::vector<Case> cases{
        {"ok", [](InfoPopup& p, auto a, auto, auto) { p.ok("alert", "m", a); }, {{"ok", 0}}},
        {"yesno",
         [](InfoPopup& p, auto a, auto b, auto) { p.yesno("update", "m", a, b); },
         {{"yes", 0}, {"no", 1}}},
        {"retry",
         [](InfoPopup& p, auto a, auto b, auto) { p.retry("alert", "m", a, b); },
         {{"retry", 0}, {"cancel", 1}}},
        {"retry2",
         [](InfoPopup& p, auto a, auto b, auto) { p.retry2("load_game", "m", a, b); },
         {{"try_again", 0}, {"later", 1}}},
        {"retry3",
         [](InfoPopup& p, auto a, auto, auto) { p.retry3("login_failed", "m", a); },
         {{"try_again", 0}}},
        {"retry4",
         [](InfoPopup& p, auto a, auto b, auto) { p.retry4("alert", "m", a, b); },
         {{"exit", 0}, {"cancel", 1}}},
        {"continue",
         [](InfoPopup& p, auto a, auto, auto) { p.continue_("info", "m", a); },
         {{"continue", 0}}},
        {"continue2",
         [](InfoPopup& p, auto a, auto b, auto) { p.continue2("alert", "m", a, b); },
         {{"continue", 0}, {"cancel", 1}}},
        {"reward",
         [](InfoPopup& p, auto a, auto, auto) { p.reward("cha_reward", "m", 10, a); },
         {{"collect", 0}}},
        {"submit",
         [](InfoPopup& p, auto a, auto b, auto) {
             // The positive callback receives the entered name, so it is wrapped to fit the common
             // shape. Only cancel is tapped for the two name panels; their submit button depends
             // on the text, which NameFieldTyping covers.
             p.submit(
                 "", "m", [a](const std::string&) { a(); }, b);
         },
         {{"cancel", 1}}},
        {"changeName",
         [](InfoPopup& p, auto a, auto b, auto) {
             p.changeName(
                 "", [a](const std::string&) { a(); }, b);
         },
         {{"cancel", 1}}},
        {"challengeGo",
         [](InfoPopup& p, auto a, auto b, auto) { p.challengeGo("challenge_go", a, b); },
         {{"go", 0}, {"exit", 1}}},
        {"challengePaused",
         [](InfoPopup& p, auto a, auto b, auto c) { p.challengePaused("challenge_paused", a, c, b); },
         {{"resume", 0}, {"restart", 2}, {"exit", 1}}},
        {"freeCookPaused",
         [](InfoPopup& p, auto a, auto b, auto) { p.freeCookPaused("paused", a, b); },
         {{"resume", 0}, {"exit", 1}}},
    };
    for (const auto& c : cases) {
        for (const auto& [button, slot] : c.buttons) {
            SCOPED_TRACE(std::string(c.kind) + " / " + button);
            // Hiding a panel leaves its group in place, so one group serves all the kinds in turn.
            // This also shows that nothing of one kind remains when the next opens.
            if (!popup.group()) popup.create(host.engine.appLayer());
            std::array<int, 3> calls{0, 0, 0};
            bool shownDuringCallback = false;
            auto cb = [&](int i) {
                // The index is captured by value because it is a parameter of cb and is gone once
                // cb returns. The counters can be captured by reference, as they live until the
                // end of this pass.
                return [&, i] {
                    ++calls[i];
                    shownDuringCallback = popup.shown();
                };
            };
            c.open(popup, cb(0), cb(1), cb(2));
            ASSERT_TRUE(popup.shown());
            audio.clearTrace();
            ASSERT_TRUE(host.tap(std::string("popup_") + button));
            std::array<int, 3> want{0, 0, 0};
            want[slot] = 1;
            EXPECT_EQ(calls, want);
            EXPECT_TRUE(shownDuringCallback) << "the callback runs before the panel empties";
            EXPECT_FALSE(popup.shown());
            EXPECT_EQ(popup.group()->numChildren(), 2u) << "only the blocker and the panel remain";
            EXPECT_EQ(audio.soundOn(8), path("tap"));
            host.advance(200);
        }
    }
    // A missing callback still closes the panel and plays "tap".
    popup.ok("alert", "m");
    EXPECT_TRUE(host.tap("popup_ok"));
    EXPECT_FALSE(popup.shown());
}

// A release counts as a tap only if it lies less than 32 units from the press: 32 is a drag, 31
// still a tap. The panel stays open after the drag, so the second half can use the same button and
// point.
TEST_F(CoreFixture, OnlyATapUnder32UnitsCountsAndACancelledTouchIsARelease) {
    popup.create(host.engine.appLayer());
    int taps = 0;
    popup.ok("alert", "m", [&] { ++taps; });
    const Point p = centre("popup_ok");
    host.touch(TouchPhase::Began, p);
    host.touch(TouchPhase::Moved, {p.x + 32, p.y});
    host.touch(TouchPhase::Ended, {p.x + 32, p.y});
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(popup.shown());
    host.advance(150);
    EXPECT_DOUBLE_EQ(host.find("popup_ok")->xScale, 1) << "the button shrinks back";

    host.touch(TouchPhase::Began, p);
    // No move event precedes this one, so the distance has to be measured from the position of the
    // release itself.
    host.touch(TouchPhase::Cancelled, {p.x + 31, p.y});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(popup.shown());
}

TEST_F(CoreFixture, BlockerSwallowsTouchesWhileShownOnly) {
    // Large enough to lie under both points tapped below, and placed in the scene layer, which the
    // popup's layer covers.
    auto& below = host.engine.sceneLayer().add<Rect>(2000, 2000);
    below.x = 284;
    below.y = 160;
    int reached = 0;
    below.onTouch = [&](Node&, const TouchEvent&) {
        ++reached;
        return true;
    };
    popup.create(host.engine.appLayer());
    popup.yesno("update", "m");
    host.tap(Point{10, 10});    // the dark area
    host.tap(Point{284, 120});  // the panel picture
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(popup.shown());
    host.tap("popup_no");
    host.tap(Point{10, 10});
    // A single tap on the bare area counts as 2, because its press and its release both reach the
    // handler.
    EXPECT_EQ(reached, 2) << "a hidden panel blocks nothing";
}

// A leading space is dropped and a second trailing space is not added. Submit needs at least three
// characters, so the backspace from "abc" to "ab" disables it again, and the button's grey look
// must follow that state at each step.
TEST_F(CoreFixture, NameFieldTyping) {
    struct Step {
        const char* type;  // appended; "\b" is a backspace
        const char* text;
        bool submit;
    };
    const std::vector<Step> steps{
        {" ", "", false},    {"a", "a", false},   {"b", "ab", false},  {"c", "abc", true},
        {" ", "abc ", true}, {" ", "abc ", true}, {"\b", "abc", true}, {"\b", "ab", false},
    };
    popup.create(host.engine.appLayer());
    std::string got;
    popup.changeName("", [&](const std::string& n) { got = n; });
    TextField* f = popup.nameField();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(popup.submitEnabled());
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string("after \"") + s.type + "\"");
        if (std::string(s.type) == "\b") keyboard.backspace();
        else keyboard.type(s.type);
        EXPECT_EQ(f->text(), s.text);
        EXPECT_EQ(popup.submitEnabled(), s.submit);
        EXPECT_EQ(host.find("popup_submit")->greyscale, !s.submit);
    }
    host.tap("popup_submit");  // disabled: swallowed
    EXPECT_TRUE(popup.shown());
    // The steps ended with "ab", so this completes the name to "abc " with one trailing space.
    keyboard.type("c ");
    keyboard.pressReturn();
    EXPECT_FALSE(f->focused());
    host.tap("popup_submit");
    EXPECT_EQ(got, "abc ") << "handed over untrimmed";

    // With a saved display name submit is enabled before any edit.
    data.setDisplayName("Budi");
    // The field is filled from the saved name, and the enabled state has to be worked out on
    // opening, because no edit event has occurred yet.
    popup.submit("", "m");
    EXPECT_EQ(popup.nameField()->text(), "Budi");
    EXPECT_TRUE(popup.submitEnabled());
}

// The callback destroys the panel from within the panel's own button handling. What follows the
// callback must therefore cope with the group being gone, and the "tap" sound still has to play.
TEST_F(CoreFixture, FreeRemovesThePanelAndACallbackMayFreeIt) {
    popup.create(host.engine.appLayer());
    popup.yesno("confirm_exit", "m", [&] { popup.free(); });
    host.tap("popup_yes");
    EXPECT_EQ(popup.group(), nullptr);
    EXPECT_EQ(host.find("popup"), nullptr);
    EXPECT_EQ(audio.soundOn(8), path("tap"));
}

// Creating again must forget the field and submit button of the earlier group. If they were kept,
// the panel would go on referring to controls that belong to the previous content.
TEST_F(CoreFixture, ASecondCreateStartsWithoutTheNameFieldOfTheFirst) {
    popup.create(host.engine.appLayer());
    popup.changeName("");
    ASSERT_NE(popup.nameField(), nullptr);
    popup.create(host.engine.appLayer());  // again, without free()
    EXPECT_EQ(popup.nameField(), nullptr);
    EXPECT_EQ(popup.submitButton(), nullptr);
    int oks = 0;
    popup.ok("alert", "m", [&] { ++oks; });
    ASSERT_TRUE(host.tap("popup_ok"));
    EXPECT_EQ(oks, 1) << "an ok panel's button runs its own callback";
}

}  // namespace

namespace {

// Messages are 24 high unless the caller of ok passes another size; challengeGo uses 28. Each row
// creates and frees its own panel, so the lookup by name can only find that row's message.
TEST_F(CoreFixture, MessageSizesPerKind) {
    const struct {
        const char* kind;
        std::function<void(InfoPopup&)> open;
        double size;
    } rows[] = {
        {"ok", [](InfoPopup& p) { p.ok("alert", "m"); }, 24},
        {"ok at 20", [](InfoPopup& p) { p.ok("info", "m", {}, 20); }, 20},
        {"yesno", [](InfoPopup& p) { p.yesno("update", "m"); }, 24},
        {"reward", [](InfoPopup& p) { p.reward("cha_reward", "m", 5); }, 24},
        {"submit", [](InfoPopup& p) { p.submit("", "m"); }, 24},
        {"challengeGo", [](InfoPopup& p) { p.challengeGo("challenge_go"); }, 28},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        popup.create(host.engine.appLayer());
        r.open(popup);
        auto* t = dynamic_cast<Text*>(host.find("popup_message"));
        // Catches both a missing node and one that is not a Text, as the cast yields null in
        // either case.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->style().size, r.size);
        popup.free();
    }
}

// The decoration's sparkles stand at the top corners of the panel and its
// corner pieces fill the bottom corners, from 57 units below the centre.
TEST_F(CoreFixture, ContentStaysClearOfTheDecoration) {
    popup.create(host.engine.appLayer());
    popup.reward("cha_reward", "Congratulation you have won", 10);
    const Bounds panel = host.find("popup_panel")->contentBounds();
    const double cx = (panel.xMin + panel.xMax) / 2, cy = (panel.yMin + panel.yMax) / 2;
    const Bounds msg = host.find("popup_message")->contentBounds();
    // The limit is on the width of the laid-out text, so a longer message has to wrap or it would
    // run into the sparkles.
    EXPECT_LE(msg.xMax - msg.xMin, 224) << "between the sparkles";
    popup.free();
    popup.create(host.engine.appLayer());
    popup.challengeGo("challenge_go");
    // y grows downwards, so yMax is a button's lower edge and must end above the line where the
    // corner pieces begin.
    for (const char* b : {"popup_exit", "popup_go"})
        EXPECT_LT(host.find(b)->contentBounds().yMax, cy + 57) << b;
    // Averages the left edge of exit and the right edge of go, which shows that the pair as a
    // whole is centred, whatever the widths of the two buttons.
    EXPECT_NEAR(
        (host.find("popup_exit")->contentBounds().xMin + host.find("popup_go")->contentBounds().xMax) / 2, cx,
        1e-9);
}

// The label shows the placeholder while the field is empty and the typed text afterwards, and must
// be centred in both states. The caret changes sides: before the placeholder, but behind typed
// text. The field has focus as soon as the panel opens, with no tap.
TEST_F(CoreFixture, TheNameFieldCentresItsTextAndTheCaretStandsBeforeThePlaceholder) {
    popup.create(host.engine.appLayer());
    popup.changeName("");
    TextField* f = popup.nameField();
    ASSERT_NE(f, nullptr);
    const Bounds box = f->background().contentBounds();
    const Bounds placeholder = f->label().contentBounds();
    EXPECT_NEAR((placeholder.xMin + placeholder.xMax) / 2, (box.xMin + box.xMax) / 2, 0.5);
    ASSERT_TRUE(f->focused());
    EXPECT_LT(f->caret().contentBounds().xMax, placeholder.xMin) << "the caret is not on the first letter";
    keyboard.type("Budi");
    // Measured anew because typing changes the label's width, while the background box is taken as
    // fixed.
    const Bounds typed = f->label().contentBounds();
    EXPECT_NEAR((typed.xMin + typed.xMax) / 2, (box.xMin + box.xMax) / 2, 0.5);
    EXPECT_GE(f->caret().contentBounds().xMin, typed.xMax);
}

}  // namespace

TEST_F(CoreFixture, APressBringsTheButtonToTheFrontAndGrowsItTo1Point1) {
    Group& g = popup.create(host.engine.appLayer());
    popup.yesno(
        "alert", "m", [] {}, [] {});
    const Point p = centre("popup_yes");
    host.touch(TouchPhase::Began, p);
    host.advance(150);
    Node* yes = host.find("popup_yes");
    EXPECT_DOUBLE_EQ(yes->xScale, 1.1);
    // The last child of a group is drawn on top, so the grown button is not covered by its
    // neighbours.
    EXPECT_EQ(&g.child(g.numChildren() - 1), yes);
    // Released 40 units away, past the 32-unit limit, so this is no tap. The panel stays open and
    // the node behind yes still exists for the final scale check.
    host.touch(TouchPhase::Ended, {p.x, p.y + 40});
    host.advance(150);
    EXPECT_DOUBLE_EQ(yes->xScale, 1);
}
