/*
 * Checks how the time since the process started is worked out from the texts of Linux's stat and
 * uptime files, and that the live readings work on the running process. The first test hands in
 * made-up texts, so its results do not depend on the machine.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/native/ProcessStats.h"

using namespace wok;

TEST(ProcessStats, StartTimeFromTheStatLine) {
    // Fields 3 to 21, then starttime (field 22) = 500 ticks, then more.
    const std::string fields = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 500 99 98\n";
    struct Case {
        const char* name;
        std::string stat;
        std::string uptime;
        double ticks;
        double want;
    };
    // Uptime less start time: 12.50 s - 500 / 100 s = 7.5 s, and at 250 ticks a second 10 - 2 = 8
    // s. A name may hold spaces and parentheses, so fields can be counted only after the last
    // closing one.
    const Case cases[] = {
        {"plain name", "4242 (wokaroo)" + fields, "12.50 40.00\n", 100, 7500},
        {"name with spaces and a parenthesis", "4242 (wok (a) b)" + fields, "12.50 40.00\n", 100, 7500},
        {"other tick rate", "4242 (wokaroo)" + fields, "10 0", 250, 8000},
        {"no stat file", "", "12.50 40.00\n", 100, -1},
        {"line cut short", "4242 (wokaroo) S 1 2 3", "12.50 40.00\n", 100, -1},
        {"no uptime file", "4242 (wokaroo)" + fields, "", 100, -1},
        {"no tick rate", "4242 (wokaroo)" + fields, "12.50 40.00\n", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(msSinceProcessStart(c.stat, c.uptime, c.ticks), c.want);
    }
}

TEST(ProcessStats, ThisProcessIsReadOnLinux) {
    EXPECT_GT(residentKb(), 0);
    // A failed reading gives -1, so this also shows that the files were read.
    EXPECT_GE(msSinceProcessStart(), 0);
    const long long a = monotonicNs();
    EXPECT_GE(monotonicNs(), a);
}
