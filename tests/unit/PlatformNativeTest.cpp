#include <gtest/gtest.h>

#include "platform/native/TimeFormat.h"
#include "platform/test/native/TestNative.h"

namespace wok {
namespace {

TEST(PlatformNative, FormatsLocalTimeWithMondayWeeks) {
    struct Case {
        std::int64_t epoch;
        const char* format;
        const char* expected;
    };
    // %W counts weeks from the first Monday, and the days before it are week 00. 2024 began on a
    // Monday, so its last day, day 366, falls in week 53. Expected texts are UTC, as no offset is
    // set yet.
    const Case cases[] = {
        {1672531200, "%W", "00"},         // Sun 2023-01-01: before the first Monday
        {1672617600, "%W %a", "01 Mon"},  // Mon 2023-01-02
        {1704067200, "%W", "01"},         // Mon 2024-01-01
        {1735603200, "%W %j", "53 366"},  // Tue 2024-12-31
        {1704067200 + 3600 * 13 + 62, "%d/%m/%Y %H:%M:%S", "01/01/2024 13:01:02"},
        {1709164800, "%A %d %B %y", "Thursday 29 February 24"},
        {0, "%F %T %%", "1970-01-01 00:00:00 %"},
        {1704067200, "%c %x %Q %", "%c %x %Q %"},  // unsupported: copied
        {1704067200, "", ""},
    };
    TestNative native;
    for (const Case& c : cases) EXPECT_EQ(native.formatTime(c.format, c.epoch), c.expected) << c.format;
    // The year of such a time cannot be represented, and the result is an empty text.
    EXPECT_EQ(native.formatTime("%Y", INT64_MAX), "");
    // Local time is the platform's: an offset moves the date.
    native.setUtcOffsetSeconds(8 * 3600);
    // Eight hours on, 20:00 on 31 December becomes 04:00 on 1 January, so date and week number
    // change together.
    EXPECT_EQ(native.formatTime("%d/%m/%Y %W", 1704052800), "01/01/2024 01");  // 2023-12-31T20:00Z
}

TEST(PlatformNative, FakeWallTimeFollowsThePlatformClock) {
    ManualClock clock;
    clock.set(5000);
    TestNative native(&clock);
    // Wall time is tied to the clock's reading at this moment, so the 5000 ms already on the clock
    // add nothing.
    native.setWallTime(1704067200);
    // One day and 999 ms: the unfinished second is dropped, leaving exactly 86400 seconds more.
    clock.advance(86400 * 1000.0 + 999);
    EXPECT_EQ(native.nowEpochSeconds(), 1704067200 + 86400);
    EXPECT_EQ(native.formatTime("%d/%m/%Y", native.nowEpochSeconds()), "02/01/2024");
}

TEST(PlatformNative, AlertsAnswerOnPollInOrder) {
    TestNative native;
    std::vector<int> answers;
    // Queued ahead, this answer goes to the first alert; the second finds none and stays waiting.
    native.queueAlertAnswer(1);
    native.showAlert("Log in failed", "Input your e-mail!", {"Ok", "Later"},
                     [&](int i) { answers.push_back(i); });
    native.showAlert("t", "m", {}, [&](int i) { answers.push_back(10 + i); });
    EXPECT_TRUE(answers.empty());
    native.poll(0);
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_EQ(native.waitingAlerts(), 1u);
    // An index of -1 is passed on as given, so the callback adds 10 + -1 = 9. The alert stops
    // waiting at once, before the poll, which is why a further answer is refused.
    EXPECT_TRUE(native.answerAlert(-1));
    EXPECT_FALSE(native.answerAlert(0));
    native.poll(0);
    EXPECT_EQ(answers, (std::vector<int>{1, 9}));
    ASSERT_EQ(native.alerts().size(), 2u);
    EXPECT_EQ(native.alerts()[0].message, "Input your e-mail!");
    // An alert shown without buttons is given a single "OK".
    EXPECT_EQ(native.alerts()[1].buttons, (std::vector<std::string>{"OK"}));
}

TEST(PlatformNative, UrlsQuitAndBars) {
    TestNative native;
    EXPECT_TRUE(native.openStorePage());
    EXPECT_FALSE(native.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(native.openUrl("sh -c 'x'"));
    // Refused addresses leave no entry; the store page is recorded like any opened link.
    EXPECT_EQ(native.openedUrls(), (std::vector<std::string>{WOKAROO_STORE_URL}));
    EXPECT_FALSE(native.quitRequested());
    // Quitting sets a flag that can be read back, and the test runs on.
    native.quit();
    EXPECT_TRUE(native.quitRequested());
    native.setStatusBarVisible(false);
    native.setSystemBarMode(SystemBarMode::immersiveSticky);
    EXPECT_FALSE(native.statusBarVisible());
    EXPECT_EQ(native.systemBarMode(), SystemBarMode::immersiveSticky);
    native.setPlatformName("android");
    native.setAndroidVersion("4.4.2");
    EXPECT_EQ(native.platformName(), "android");
    EXPECT_EQ(native.androidVersion(), "4.4.2");
}

TEST(PlatformNative, SystemListenersMayRemoveThemselvesWhileRaised) {
    TestNative native;
    std::vector<std::string> heard;
    int once = 0;
    // The id is assigned when the call returns, before any event is raised, so the listener can
    // read it by reference. It still uses its captures after removing itself, so it must stay
    // alive until it returns.
    once = native.addSystemListener([&](SystemEvent e) {
        heard.push_back(e == SystemEvent::suspend ? "once:suspend" : "once:other");
        native.removeSystemListener(once);
        native.addSystemListener([&](SystemEvent) { heard.push_back("late"); });
    });
    native.addSystemListener(
        [&](SystemEvent e) { heard.push_back(e == SystemEvent::resume ? "all:resume" : "all:suspend"); });
    native.raiseSystemEvent(SystemEvent::suspend);
    native.raiseSystemEvent(SystemEvent::resume);
    // "late" misses the event during which it was added and hears the next one, after the older
    // listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"once:suspend", "all:suspend", "all:resume", "late"}));
}

}  // namespace
}  // namespace wok
