/*
 * Checks incoming text against fixed rules and keeps no state. Some checks answer yes or no, while
 * others return the accepted value in normalised form or nothing. Lengths measured here are in
 * bytes; display names are passed on to the wok library code.
 */
#include "Validation.h"

#include <array>
#include <climits>
#include <iterator>
#include <vector>

#include "names/DisplayName.h"

namespace wokaroo::server {

namespace {

constexpr std::array<StatisticRule, 2> kStatistics = {{
    {"Fastest Cook", kChallengeLimit, true},
    {"Coin Balance", INT64_MAX, false},
}};

}  // namespace

bool isRecordKey(const std::string& key) {
    for (const char* k : kRecordKeys)
        if (key == k) return true;
    return false;
}

// The pointer leads into a constant table, so it stays valid and the caller must not free it.
const StatisticRule* findStatistic(const std::string& name) {
    for (const auto& s : kStatistics)
        if (name == s.name) return &s;
    return nullptr;
}

Checked checkDisplayName(const std::string& raw) {
    wok::DisplayNameCheck c = wok::checkDisplayName(raw, wok::OverlongName::refuse);
    return {std::move(c.name), std::move(c.error)};
}

bool isIdText(const std::string& s, std::size_t minLen, std::size_t maxLen, std::string_view extra) {
    if (s.size() < minLen || s.size() > maxLen) return false;
    for (char c : s) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || extra.find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

std::optional<long long> toInt(const std::string& s) {
    // The largest int64 has 19 digits. Longer text is refused even when it only has leading zeros.
    if (s.empty() || s.size() > 19) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Tested before multiplying, as signed overflow is undefined. After 922337203685477580 a
        // final 7 still fits, but an 8 lowers the bound to 922337203685477579 and is refused.
        if (value > (LLONG_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

bool isValidDeviceId(const std::string& id) { return isIdText(id, 16, 128); }

Checked checkEmail(const std::string& raw) {
    if (raw.empty() || raw.size() > 254) return {std::nullopt, "invalid e-mail address"};
    size_t at = raw.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == raw.size() ||
        raw.find('@', at + 1) != std::string::npos)
        return {std::nullopt, "invalid e-mail address"};
    std::string out;
    for (char c : raw) {
        // Where char is signed, bytes from 0x80 up would be negative and look like control
        // characters. As unsigned they pass, and only A-Z is folded.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return {std::nullopt, "invalid e-mail address"};
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return {out, ""};
}

bool isValidPassword(const std::string& pass) { return pass.size() >= 6 && pass.size() <= 256; }

// The cut counts bytes and may split a UTF-8 character. The dots come on top, so the result can
// reach maxLen + 3 bytes.
std::string loggable(const std::string& text, std::size_t maxLen) {
    std::string out;
    for (char c : text.substr(0, maxLen)) {
        auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    if (text.size() > maxLen) out += "...";
    return out;
}

}  // namespace wokaroo::server
