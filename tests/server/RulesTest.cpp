// Pure rules of the server: week ids, display names, social tokens.

#include <map>

#include <gtest/gtest.h>

#include "Awards.h"
#include "Crypto.h"
#include "HttpMessage.h"
#include "SocialVerifier.h"
#include "Throttle.h"
#include "Validation.h"
#include "Week.h"

namespace wokaroo::server {
namespace {

// Checks rules one call at a time, without starting a server or a database. Each test lists rows
// of input and expected outcome, then loops over them and prints the row's input or name on a
// mismatch, so a failing row can be found. Time is passed in as Unix seconds, or through a
// FixedClock for the token verifier, which lets the rows sit exactly on the second where an answer
// changes. The tests share no state; the token test alone calls cryptoInit first.
TEST(WeekId, FollowsIsoWeeksOfTheUtcDate) {
    struct Case {
        std::int64_t t;
        const char* week;
    } cases[] = {
        {0, "1970-W01"},                   // Thursday 1970-01-01
        {1609372800, "2020-W53"},          // Thursday 2020-12-31
        {1609632000 + 86399, "2020-W53"},  // last second of Sunday 2021-01-03
        {1609718400, "2021-W01"},          // Monday 2021-01-04, 00:00 UTC
        {1735516800, "2025-W01"},          // Monday 2024-12-30 belongs to the next year
        {1767225600, "2026-W01"},
        {1798761600, "2026-W53"},  // Friday 2027-01-01 belongs to the year before
        {1781481600, "2026-W25"},
    };
    // An ISO week belongs to the year that holds its Thursday. The week of Monday 2024-12-30 has
    // its Thursday on 2025-01-02, hence 2025-W01, while Friday 2027-01-01 follows Thursday
    // 2026-12-31 and stays in 2026-W53.
    for (const auto& c : cases) EXPECT_EQ(isoWeekId(c.t), c.week) << c.t;
    // The time is the first second of 2021-W01. The step back crosses into a year with 53 weeks,
    // so the result cannot come from lowering the week number or from assuming 52.
    EXPECT_EQ(previousIsoWeekId(1609718400), "2020-W53");
}

TEST(WeekId, RecognisesOnlyWellFormedIds) {
    EXPECT_TRUE(isWeekId("2026-W01"));
    EXPECT_TRUE(isWeekId("2026-W53"));
    // Nearly every row breaks one part of the form: a week below 01 or above 53, a missing hyphen,
    // a lower-case w, a two-digit year, a one-digit week.
    for (const char* bad :
         {"2026-W00", "2026-W54", "2026W01", "2026-w01", "26-W01", "2026-W1", "'; DROP TABLE x;--"})
        EXPECT_FALSE(isWeekId(bad)) << bad;
}

// The reverse direction of isoWeekId, but stricter than a check of the form: 2025-W53 is well
// formed and still has no start, because 2025 ends with week 52. The result is an optional, empty
// for such weeks and for text that is no week id.
TEST(WeekStart, IsMondayMidnightOfWeeksThatExist) {
    struct Case {
        const char* week;
        std::int64_t start;  // -1: no such week
    } cases[] = {
        {"2021-W01", 1609718400},  // Monday 2021-01-04
        {"2020-W53", 1609113600},  // Monday 2020-12-28
        {"2025-W01", 1735516800},  // Monday 2024-12-30
        {"2026-W53", 1798416000},  // Monday 2026-12-28
        {"2025-W53", -1},          // 2025 has 52 weeks
        {"2021-W53", -1},         {"2026-W00", -1}, {"bad", -1},
    };
    for (const auto& c : cases) {
        auto start = isoWeekStart(c.week);
        // A negative number can mark a missing week only while the real rows start after 1970
        // begins. 1970-W01 itself starts on Monday 1969-12-29, at -259200, and would need another
        // marker.
        if (c.start < 0) {
            EXPECT_FALSE(start.has_value()) << c.week;
        } else {
            // Must stop the test here, since the next line reads the optional.
            ASSERT_TRUE(start.has_value()) << c.week;
            EXPECT_EQ(*start, c.start) << c.week;
        }
    }
}

// A value returned by awardRefusal means no payment; an empty optional means the week may be paid.
// A week ends 7 * 86400 = 604800 seconds after its start, so 2021-W01 is refused at 1610323199 and
// payable at 1610323200. Enough time passing is not sufficient: 2021-W53 stays refused 400 days
// on, because the week must exist.
TEST(AwardRefusal, PaysOnlyWeeksThatHaveEnded) {
    const std::int64_t monday = 1609718400;  // 2021-W01 starts
    struct Case {
        const char* week;
        std::int64_t now;
        bool refused;
    } cases[] = {
        {"2021-W01", monday + 7 * 86400, false},  // the moment it ends
        {"2021-W01", monday + 7 * 86400 - 1, true},
        {"2021-W01", monday, true},
        {"2021-W02", monday, true},  // a future week
        {"2020-W53", monday, false},
        {"2021-W53", monday + 400 * 86400, true},  // does not exist
    };
    for (const auto& c : cases)
        EXPECT_EQ(awardRefusal(c.week, c.now).has_value(), c.refused) << c.week << " at " << c.now;
}

TEST(DisplayName, AcceptsTrimmedNamesOfThreeToTwentyFourCodePoints) {
    // Several literals are split before a letter from a to f, in either case, because a hex escape
    // takes in every hex digit that follows. Joined up, \x7F and b would be read as one escape.
    struct Case {
        // A std::string and not a plain pointer, so that the row with a NUL inside keeps all 4
        // bytes. Built from a pointer alone it would end at "Bo" and be refused for its length
        // instead.
        std::string raw;
        const char* accepted;  // nullptr: refused
    } cases[] = {
        {"Bob", "Bob"},
        {"  Bob  ", "Bob"},
        {"Ab", nullptr},
        {"   Ab   ", nullptr},  // too short once trimmed
        {std::string(24, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxx"},
        {std::string(25, 'x'), nullptr},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},  // 3 code points, 6 bytes
        {"\xE5\xAF\xBF\xE5\x8F\xB8", nullptr},                     // 2 code points, 6 bytes
        {"'; DROP TABLE players;--", "'; DROP TABLE players;--"},
        {"Bo\nb", nullptr},
        {"Bob\t", nullptr},
        {"Bo\x7F"
         "b",
         nullptr},
        {"Bo\xC2\x85"
         "b",
         nullptr},  // C1 control
        {"ab\xE2\x80\xAE"
         "cd",
         nullptr},  // right-to-left override
        {"Bo\xFF"
         "b",
         nullptr},  // not UTF-8
        {"Bo\xC0\xAF"
         "b",
         nullptr},  // overlong
        {"Bo\xED\xA0\x80"
         "b",
         nullptr},                 // surrogate
        {"Bob\xE2\x82", nullptr},  // cut sequence
        {std::string("Bo\0b", 4), nullptr},
        // Names that draw nothing, though every character is allowed inside a name.
        {"\xE2\x80\x80\xE2\x80\x8A\xE2\x80\x80", nullptr},    // U+2000, U+200A
        {"\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4", nullptr},    // U+3164
        {"\xE2\xA0\x80\xE2\xA0\x80\xE2\xA0\x80", nullptr},    // U+2800
        {"\xE1\x85\x9F\xE1\x85\x9F\xE1\x85\x9F", nullptr},    // U+115F
        {"\xEF\xBE\xA0 \xE2\x80\x80 \xE3\x85\xA4", nullptr},  // U+FFA0 and spaces
        {"A\xE2\x80\x80"
         "B",
         "A\xE2\x80\x80"
         "B"},
        // Format characters (Cf) and the separators, one row per block.
        {"Bo\xE2\x80\xA8"
         "b",
         nullptr},  // U+2028 line separator
        {"Bo\xE2\x80\xA9"
         "b",
         nullptr},  // U+2029 paragraph separator
        {"Bo\xD8\x80"
         "b",
         nullptr},  // U+0600 Arabic number sign
        {"Bo\xD8\x9C"
         "b",
         nullptr},  // U+061C Arabic letter mark
        {"Bo\xE0\xA3\xA2"
         "b",
         nullptr},  // U+08E2
        {"Bo\xE1\xA0\x8E"
         "b",
         nullptr},  // U+180E Mongolian vowel separator
        {"Bo\xE2\x81\xA4"
         "b",
         nullptr},  // U+2064 invisible plus
        {"Bo\xE2\x81\xAF"
         "b",
         nullptr},  // U+206F nominal digit shapes
        {"Bo\xEF\xBF\xB9"
         "b",
         nullptr},  // U+FFF9 interlinear annotation
        {"Bo\xF0\x91\x82\xBD"
         "b",
         nullptr},  // U+110BD Kaithi number sign
        {"Bo\xF0\x93\x90\xB0"
         "b",
         nullptr},  // U+13430 Egyptian hieroglyph joiner
        {"Bo\xF0\x9B\xB2\xA0"
         "b",
         nullptr},  // U+1BCA0 shorthand format
        {"Bo\xF0\x9D\x85\xB3"
         "b",
         nullptr},  // U+1D173 musical symbol begin beam
        {"Bo\xF3\xA0\x80\x81"
         "b",
         nullptr},  // U+E0001 language tag
        {"Bo\xF3\xA0\x81\x81"
         "b",
         nullptr},  // U+E0041 tag letter A
    };
    // Length is counted in code points after trimming, so 6 bytes can be 3 characters and pass or
    // 2 and fail. Trimming covers the spaces around a name but not a tab: "Bob\t" is refused, not
    // shortened. Quotes and semicolons are allowed, and that row is exactly 24 long. A blank
    // character such as U+2000 passes between visible letters, but a name made only of blanks does
    // not.
    for (const auto& c : cases) {
        Checked r = checkDisplayName(c.raw);
        if (c.accepted) {
            ASSERT_TRUE(r.value.has_value()) << c.raw << ": " << r.error;
            // The accepted value is the trimmed name, so callers must store this and not the raw
            // input.
            EXPECT_EQ(*r.value, c.accepted);
        } else {
            EXPECT_FALSE(r.value.has_value()) << c.raw;
            // A refusal has to carry a text that says why.
            EXPECT_FALSE(r.error.empty());
        }
    }
}

TEST(LoginThrottle, LocksGrowFromTheHeldBackAnswer) {
    // Locks begin with the fifth failure itself, not with the one after it: a count of 4 gives no
    // lock, a count of 5 does.
    const FailureLimits limits{.freeFailures = 5, .windowSeconds = 3600, .maxLockSeconds = 900};
    struct Case {
        const char* name;
        // In order: how many failures, when their window began, when the last one happened.
        ThrottleCount failures;
        std::int64_t now;
        std::int64_t locked;
    } cases[] = {
        {"under the free failures", {4, 0, 100}, 100, 0},
        {"fifth: 1 s after the 2 s answer", {5, 0, 100}, 100, 3},
        {"fifth, lock over", {5, 0, 100}, 103, 0},
        {"sixth: 2 s", {6, 0, 100}, 101, 3},
        {"fifteenth: capped", {15, 0, 100}, 100, 904},
        {"fortieth: capped", {40, 0, 100}, 100, 904},
        {"window over", {10, 0, 3500}, 3600, 0},
    };
    // The lock starts once the delayed answer is out, and the result is the seconds left. The
    // sixth failure at 100 is answered after 1.5 s, counted as 2, then locks for 2 s, so it ends
    // at 104 and 3 s remain at 101. The lock doubles with each failure: the fifteenth would reach
    // 1024 s and is cut to 900, plus 4 s for the answer, giving 904.
    for (const auto& c : cases) EXPECT_EQ(lockedFor(c.failures, limits, c.now), c.locked) << c.name;

    struct Delay {
        std::int64_t failures;
        int ms;
    } delays[] = {{0, 250}, {1, 250}, {4, 1000}, {16, 4000}, {100, 4000}};
    // The rows fit 250 ms per failure, never under 250 or over 4000: 4 failures give 1000 ms, and
    // from 16 on it stays at 4000.
    for (const auto& d : delays) EXPECT_EQ(failureDelayMs(d.failures), d.ms) << d.failures;
}

TEST(LoginThrottle, SignUpsWaitForTheHourToPass) {
    struct Case {
        ThrottleCount signups;
        std::int64_t now;
        std::int64_t wait;
    } cases[] = {
        {{2, 0, 5}, 10, 0},   {{3, 0, 5}, 10, 3590},      {{3, 0, 5}, 3599, 1},
        {{3, 0, 5}, 3600, 0}, {{9, 100, 200}, 200, 3500},
    };
    // Three sign-ups are allowed per hour, and the wait runs from the start of the window, not
    // from the last sign-up. With the window begun at 100 and the time at 200, it is 100 + 3600 -
    // 200 = 3500.
    for (const auto& c : cases) EXPECT_EQ(signupWait(c.signups, 3, c.now), c.wait) << c.signups.count;
}

TEST(RequestTarget, DecodesPathAndQueryOrRefusesBadEscapes) {
    struct Case {
        const char* target;
        bool ok;
        const char* path;
        std::map<std::string, std::string> query;
    } cases[] = {
        {"/v1/records", true, "/v1/records", {}},
        {"/game/wokaroo/version.jso%6E", true, "/game/wokaroo/version.json", {}},  // escape at the end
        {"/a%2Fb+c", true, "/a/b+c", {}},  // '+' is a space only in the query
        {"/v1/leaderboard?statistic=Coin%20Balance&x",
         true,
         "/v1/leaderboard",
         {{"statistic", "Coin Balance"}, {"x", ""}}},
        {"/p?k=a+b&k=second&&e=%41", true, "/p", {{"k", "a b"}, {"e", "A"}}},
        {"/p%2", false, "", {}},
        {"/p%", false, "", {}},
        {"/p%2z", false, "", {}},
        {"/p%z2", false, "", {}},
        {"/p?k=%2z", false, "", {}},
        {"/p?%2z=v", false, "", {}},
        {"v1/records", false, "", {}},
        {"", false, "", {}},
        {"http://host/v1/records", false, "", {}},
    };
    for (const auto& c : cases) {
        std::string path;
        std::map<std::string, std::string> query;
        ASSERT_EQ(parseTarget(c.target, path, query), c.ok) << c.target;
        // What a refused target leaves in path and query is not checked, so nothing may depend on
        // it.
        if (!c.ok) continue;
        EXPECT_EQ(path, c.path) << c.target;
        EXPECT_EQ(query, c.query) << c.target;
    }
}

TEST(PlainNumber, ReadsEveryInt64AndNothingElse) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"123456789012345678", 123456789012345678LL},
        {"1234567890123456789", 1234567890123456789LL},  // 19 digits
        {"9223372036854775807", 9223372036854775807LL},
        {"9223372036854775808", std::nullopt},
        {"9999999999999999999", std::nullopt},
        {"10000000000000000000", std::nullopt},
        {"", std::nullopt},
        {"+5", std::nullopt},
        {"-5", std::nullopt},
        {" 5", std::nullopt},
        {"5x", std::nullopt},
    };
    // Only digits are read, so results run from 0 to 9223372036854775807. Counting digits cannot
    // detect overflow: that maximum and the refused 9223372036854775808 both have 19.
    for (const auto& c : cases) EXPECT_EQ(toInt(c.text), c.value) << c.text;
}

TEST(LocalSocialVerifier, AcceptsOnlyUnexpiredTokensSignedWithItsSecret) {
    // Comes before the first token is made, as signing relies on the crypto library being ready.
    ASSERT_TRUE(cryptoInit());
    const std::int64_t now = 1800000000;
    FixedClock clock(now);
    LocalSocialVerifier v("s3cret", clock);
    const std::string good = makeLocalSocialToken("s3cret", "user_42", now + 3600);
    EXPECT_EQ(v.verify(good), "local:user_42");
    // The expiry may lie at most 24 hours ahead, this limit included; one second more is refused
    // below. It must also be later than now, as an expiry equal to now counts as expired.
    EXPECT_EQ(v.verify(makeLocalSocialToken("s3cret", "user_42", now + 24 * 3600)), "local:user_42");
    EXPECT_EQ(v.verify(makeLocalSocialToken("s3cret", std::string(64, 'u'), now + 60)),
              "local:" + std::string(64, 'u'));

    // The signature is what follows the last colon and covers everything before it, so reusing it
    // with another user or expiry must fail.
    const std::string mac = good.substr(good.rfind(':') + 1);
    // A well-signed token whose expiry is written in some other way.
    auto signedAs = [](const std::string& subject) {
        // Signs the subject correctly whatever it holds, so a refusal can come only from how the
        // expiry is written.
        return subject + ":" + hmacSha256Hex("s3cret", subject);
    };
    std::string tampered = good;
    // Picks a digit that differs from the present one; a fixed digit could equal it and leave the
    // token valid.
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string token;
    } refused[] = {
        {"other secret", makeLocalSocialToken("other", "user_42", now + 3600)},
        {"tampered mac", tampered},
        {"other user, same mac", "local-social:user_43:" + std::to_string(now + 3600) + ":" + mac},
        {"later expiry, same mac", "local-social:user_42:" + std::to_string(now + 3601) + ":" + mac},
        {"expired", makeLocalSocialToken("s3cret", "user_42", now)},
        {"long expired", makeLocalSocialToken("s3cret", "user_42", 1)},
        {"over a day ahead", makeLocalSocialToken("s3cret", "user_42", now + 24 * 3600 + 1)},
        {"signed expiry", signedAs("local-social:user_42:+" + std::to_string(now + 3600))},
        {"spaced expiry", signedAs("local-social:user_42: " + std::to_string(now + 3600))},
        {"no expiry (old form)", "local-social:user_42:" + mac},
        {"bad user", makeLocalSocialToken("s3cret", "bad user", now + 3600)},
        {"user over 64", makeLocalSocialToken("s3cret", std::string(65, 'u'), now + 3600)},
        {"empty user", makeLocalSocialToken("s3cret", "", now + 3600)},
        {"empty", ""},
        {"foreign", "facebook-token"},
    };
    for (const auto& c : refused) EXPECT_FALSE(v.verify(c.token).has_value()) << c.name;

    EXPECT_FALSE(LocalSocialVerifier("", clock).verify(makeLocalSocialToken("", "u", now + 60)).has_value());
}

}  // namespace
}  // namespace wokaroo::server
