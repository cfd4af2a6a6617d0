/*
 * Checks the daily bonus in two layers. The rule tests give checkBonusDay a stored date, a streak
 * and today's date, and compare the kind of day, the new streak and whether to store. The check
 * tests run DailyBonus over a GameData with in-memory stores and a settable clock: a test sets the
 * time or the UTC offset, calls check, then reads the recorded answers and the saved record.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "menus/DailyBonus.h"
#include "platform/test/TestHost.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

using namespace wok;
using nlohmann::json;

TEST(DailyBonusRule, DayCasesFromTheStoredDate) {
    const struct {
        const char* name;
        // A json value rather than a string, because the first row passes the number 0 where the
        // other rows pass text.
        json stored;
        int streak;
        CivilDate today;
        BonusDay kind;
        // The streak after the check: one more for next, 1 for missed however long the streak was,
        // and 0 for same and clockBack, which bring no new bonus. Text that is no real date counts
        // as yesterday, so a damaged record with streak 5 goes on to 6 instead of dropping to 1.
        int day;
        bool store;
    } cases[] = {
        {"first check ever", 0, 0, {2027, 1, 1}, BonusDay::next, 1, true},
        {"same day, later", "2027 01 01 08:00:00", 3, {2027, 1, 1}, BonusDay::same, 0, false},
        {"next day", "2027 01 01 23:59:59", 3, {2027, 1, 2}, BonusDay::next, 4, true},
        {"over 31 March", "2027 03 31 12:00:00", 5, {2027, 4, 1}, BonusDay::next, 6, true},
        {"over 31 December", "2026 12 31 12:00:00", 6, {2027, 1, 1}, BonusDay::next, 7, true},
        {"over 28 February, leap year", "2028 02 28 12:00:00", 1, {2028, 2, 29}, BonusDay::next, 2, true},
        {"29 February to 1 March", "2028 02 29 12:00:00", 1, {2028, 3, 1}, BonusDay::next, 2, true},
        {"a day missed", "2027 01 01 12:00:00", 6, {2027, 1, 3}, BonusDay::missed, 1, true},
        {"a month missed", "2026 12 01 12:00:00", 6, {2027, 1, 1}, BonusDay::missed, 1, true},
        {"clock set back", "2027 01 05 12:00:00", 4, {2027, 1, 4}, BonusDay::clockBack, 0, false},
        {"legacy 12-hour time part", "2027 01 01 1:05:09 PM", 2, {2027, 1, 2}, BonusDay::next, 3, true},
        {"legacy dotted time part", "2027 01 01 13.05.09", 2, {2027, 1, 1}, BonusDay::same, 0, false},
        {"date only", "2027 01 01", 2, {2027, 1, 2}, BonusDay::next, 3, true},
        {"unreadable text reads as yesterday", "yesterday", 5, {2027, 1, 2}, BonusDay::next, 6, true},
        {"impossible date reads as yesterday",
         "2027 02 30 10:00:00",
         5,
         {2027, 3, 2},
         BonusDay::next,
         6,
         true},
        {"a stored leap day, days missed", "2028 02 29 10:00:00", 4, {2028, 3, 5}, BonusDay::missed, 1, true},
        {"29 February of a century year is no date",
         "2100 02 29 10:00:00",
         4,
         {2100, 3, 5},
         BonusDay::next,
         5,
         true},
        {"31 April is no date", "2027 04 31 10:00:00", 4, {2027, 5, 5}, BonusDay::next, 5, true},
        {"long streak keeps counting", "2027 01 01 10:00:00", 41, {2027, 1, 2}, BonusDay::next, 42, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DayCheck r = checkBonusDay(c.stored, c.streak, c.today);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.day, c.day);
        EXPECT_EQ(r.store, c.store);
    }
}

TEST(DailyBonusRule, CivilDaysCountCalendarDays) {
    EXPECT_EQ(civilDays({1970, 1, 1}), 0);
    EXPECT_EQ(civilDays({2000, 3, 1}) - civilDays({2000, 2, 28}), 2);  // 2000 is a leap year
    EXPECT_EQ(civilDays({1900, 3, 1}) - civilDays({1900, 2, 28}), 1);  // 1900 is not
    // 57 years of 365 days are 20805, and the 14 leap days from 1972 to 2024 make 20819.
    EXPECT_EQ(civilDays({2027, 1, 1}), 20819);
}

namespace {

const std::vector<AchievementDefinition> kOne{{"a1", "a", 1, "x", 1, "coin"}};

// Members are built in the order they are declared, and later ones are handed earlier ones: native
// gets the host's clock, data the stores, bonus both data and native. Keep that order when adding
// a member.
struct DayFixture {
    TestHost host;
    TestNative native{&host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    SharedVars vars;
    GameData data{store, creds, host.assets, vars};
    DailyBonus bonus{data, native};
    std::vector<std::string> answers;

    DayFixture() { data.init(kOne); }
    // Runs one check and appends its answer, so answers holds the outcomes of successive checks in
    // order.
    void check() {
        bonus.init([this](int d) { answers.push_back("bonus " + std::to_string(d)); },
                   [this] { answers.push_back("same day"); });
    }
    const DailyBonusRecord& rec() { return data.getDailyBonus(); }
};

constexpr int64_t kJan1Noon = 1798804800;  // 2027-01-01 12:00:00 UTC

}  // namespace

TEST(DailyBonusCheck, StoresTheWrittenTimeAndTheDayThenFindsTheSameDay) {
    DayFixture f;
    f.native.setWallTime(kJan1Noon);
    f.check();
    EXPECT_EQ(f.rec().curr_time, "2027 01 01 12:00:00");
    EXPECT_EQ(f.rec().day, 1);
    f.native.setWallTime(kJan1Noon + 11 * 3600 + 59 * 60);  // 23:59
    f.check();
    EXPECT_EQ(f.rec().curr_time, "2027 01 01 12:00:00");
    // Open over midnight: the check after the resume finds the new day.
    f.native.setWallTime(kJan1Noon + 12 * 3600 + 60);
    f.check();
    EXPECT_EQ(f.answers, (std::vector<std::string>{"bonus 1", "same day", "bonus 2"}));
    EXPECT_EQ(f.rec().curr_time, "2027 01 02 00:01:00");
    // The record was saved: a new launch reads it back.
    GameData again{f.store, f.creds, f.host.assets, f.vars};
    again.init(kOne);
    EXPECT_EQ(again.getDailyBonus().day, 2);
}

TEST(DailyBonusCheck, CalendarDaysFollowTheLocalOffset) {
    DayFixture f;
    f.native.setUtcOffsetSeconds(-5 * 3600);
    f.data.setDailyBonus("curr_time", "2027 01 01 22:00:00");
    f.data.setDailyBonus("day", 3);
    // 02:00 UTC on 2 January is 21:00 on 1 January at UTC-5: the same day.
    f.native.setWallTime(kJan1Noon + 14 * 3600);
    f.check();
    // The offset moves (travel, summer time): 2 January 03:00 local is the next day.
    f.native.setUtcOffsetSeconds(1 * 3600);
    // The wall clock has not moved since the last check; the new offset alone carries the local
    // date over midnight and the streak from 3 to 4.
    f.check();
    EXPECT_EQ(f.answers, (std::vector<std::string>{"same day", "bonus 4"}));
}

// A clockBack day is answered through the same-day callback. Because the later date stays stored,
// the streak is kept: by the rule above, 9 January would still be the same day and 10 January
// would give day 6.
TEST(DailyBonusCheck, ClockSetBackGivesTheSameDayAndStoresNothing) {
    DayFixture f;
    f.data.setDailyBonus("curr_time", "2027 01 09 10:00:00");
    f.data.setDailyBonus("day", 5);
    f.native.setWallTime(kJan1Noon);
    f.check();
    EXPECT_EQ(f.answers, (std::vector<std::string>{"same day"}));
    EXPECT_EQ(f.rec().curr_time, "2027 01 09 10:00:00");
    EXPECT_EQ(f.rec().day, 5);
}
