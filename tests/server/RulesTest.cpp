// Pure rules of the server: week ids, display names, social tokens.

#include <gtest/gtest.h>

#include "Crypto.h"
#include "SocialVerifier.h"
#include "Validation.h"
#include "Week.h"

namespace wokaroo::server {
namespace {

TEST(WeekId, FollowsIsoWeeksOfTheUtcDate) {
  struct Case {
    std::int64_t t;
    const char* week;
  } cases[] = {
      {0, "1970-W01"},                  // Thursday 1970-01-01
      {1609372800, "2020-W53"},         // Thursday 2020-12-31
      {1609632000 + 86399, "2020-W53"}, // last second of Sunday 2021-01-03
      {1609718400, "2021-W01"},         // Monday 2021-01-04, 00:00 UTC
      {1735516800, "2025-W01"},         // Monday 2024-12-30 belongs to the next year
      {1767225600, "2026-W01"},
      {1798761600, "2026-W53"},         // Friday 2027-01-01 belongs to the year before
      {1781481600, "2026-W25"},
  };
  for (const auto& c : cases) EXPECT_EQ(isoWeekId(c.t), c.week) << c.t;
  EXPECT_EQ(previousIsoWeekId(1609718400), "2020-W53");
}

TEST(WeekId, RecognisesOnlyWellFormedIds) {
  EXPECT_TRUE(isWeekId("2026-W01"));
  EXPECT_TRUE(isWeekId("2026-W53"));
  for (const char* bad : {"2026-W00", "2026-W54", "2026W01", "2026-w01", "26-W01", "2026-W1",
                          "'; DROP TABLE x;--"})
    EXPECT_FALSE(isWeekId(bad)) << bad;
}

TEST(DisplayName, AcceptsTrimmedNamesOfThreeToTwentyFourCodePoints) {
  struct Case {
    std::string raw;
    const char* accepted;  // nullptr: refused
  } cases[] = {
      {"Bob", "Bob"},
      {"  Bob  ", "Bob"},
      {"Ab", nullptr},
      {"   Ab   ", nullptr},                               // too short once trimmed
      {std::string(24, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxx"},
      {std::string(25, 'x'), nullptr},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},  // 3 code points, 6 bytes
      {"\xE5\xAF\xBF\xE5\x8F\xB8", nullptr},                 // 2 code points, 6 bytes
      {"'; DROP TABLE players;--", "'; DROP TABLE players;--"},
      {"Bo\nb", nullptr},
      {"Bob\t", nullptr},
      {"Bo\x7F" "b", nullptr},
      {"Bo\xC2\x85" "b", nullptr},                           // C1 control
      {"ab\xE2\x80\xAE" "cd", nullptr},                      // right-to-left override
      {"Bo\xFF" "b", nullptr},                               // not UTF-8
      {"Bo\xC0\xAF" "b", nullptr},                           // overlong
      {"Bo\xED\xA0\x80" "b", nullptr},                       // surrogate
      {"Bob\xE2\x82", nullptr},                              // cut sequence
      {std::string("Bo\0b", 4), nullptr},
  };
  for (const auto& c : cases) {
    Checked r = checkDisplayName(c.raw);
    if (c.accepted) {
      ASSERT_TRUE(r.value.has_value()) << c.raw << ": " << r.error;
      EXPECT_EQ(*r.value, c.accepted);
    } else {
      EXPECT_FALSE(r.value.has_value()) << c.raw;
      EXPECT_FALSE(r.error.empty());
    }
  }
}

TEST(LocalSocialVerifier, AcceptsOnlyTokensSignedWithItsSecret) {
  ASSERT_TRUE(cryptoInit());
  LocalSocialVerifier v("s3cret");
  const std::string good = makeLocalSocialToken("s3cret", "user_42");
  EXPECT_EQ(v.verify(good), "local:user_42");

  std::string tampered = good;
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  const std::string otherUser = "local-social:user_43:" + good.substr(good.rfind(':') + 1);
  for (const std::string& bad :
       {makeLocalSocialToken("other", "user_42"), tampered, otherUser,
        makeLocalSocialToken("s3cret", "bad user"), std::string("local-social:user_42"),
        std::string("local-social::") + good.substr(good.rfind(':') + 1), std::string(""),
        std::string("facebook-token")})
    EXPECT_FALSE(v.verify(bad).has_value()) << bad;

  EXPECT_FALSE(LocalSocialVerifier("").verify(makeLocalSocialToken("", "u")).has_value());
}

}  // namespace
}  // namespace wokaroo::server
