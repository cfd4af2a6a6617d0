#pragma once
// Rules for what the API accepts. Pure functions, so they are tested as tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wokaroo::server {

constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
constexpr std::size_t kMaxRecordValueBytes = 64 * 1024;
constexpr std::int64_t kChallengeLimit = 600000;  // ms; "Fastest Cook" values lie in 0..this

// The record keys the API stores (a test holds them to the game's own list).
constexpr std::array<const char*, 10> kRecordKeys = {
    "stagelog", "stage", "star", "achievement", "badge", "ingredient", "equipment", "coin", "gem", "ranking"};

// One of kRecordKeys.
bool isRecordKey(const std::string& key);

struct StatisticRule {
    const char* name;
    std::int64_t maxValue;
    bool weekly;  // ranked per ISO week, otherwise all-time
};

// The rule of a known statistic, or nothing.
const StatisticRule* findStatistic(const std::string& name);

// Outcome of a check: the accepted (normalised) text, or the reason it was refused.
struct Checked {
    std::optional<std::string> value;
    std::string error;
};

// Display names: valid UTF-8, no control characters, format characters (Unicode Cf) or line and
// paragraph separators, 3 to 24 code points after trimming spaces, and not blank once the
// characters that draw nothing (wide spaces, braille blank, Hangul fillers) are left out.
Checked checkDisplayName(const std::string& raw);

// Ids and plain names: minLen to maxLen characters of A-Z a-z 0-9 - _ and the characters in
// extra.
bool isIdText(const std::string& s, std::size_t minLen, std::size_t maxLen, std::string_view extra = {});

// A whole number written in plain digits that fits an int64; nothing for anything else (signs,
// spaces, empty text, larger numbers).
std::optional<long long> toInt(const std::string& s);

// Device ids: 16 to 128 characters of A-Z a-z 0-9 - _.
bool isValidDeviceId(const std::string& id);

// E-mail addresses: one "@" with text on both sides, no spaces or control characters, at most
// 254 bytes; folded to lower case.
Checked checkEmail(const std::string& raw);

// Passwords: 6 to 256 bytes.
bool isValidPassword(const std::string& pass);

// Text safe for a log line: control bytes replaced, cut to a length.
std::string loggable(const std::string& text, std::size_t maxLen = 200);

}  // namespace wokaroo::server
