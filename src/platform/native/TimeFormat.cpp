/*
 * Turns epoch seconds plus a fixed offset into broken-down time, and broken-down time into text
 * one conversion at a time.
 */
#include "platform/native/TimeFormat.h"

#include <string_view>

namespace wok {

std::string formatTm(const std::string& format, const std::tm& tm) {
    static constexpr std::string_view kAllowed = "aAbBCdDeFgGHIjmMnpRStTuUVwWyY";
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // A lone % at the end is copied as it is.
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        char k = format[++i];
        if (k == '%') {
            out += '%';
        } else if (kAllowed.find(k) != std::string_view::npos) {
            // Handing strftime one listed conversion at a time keeps unlisted ones away from it,
            // and an empty result simply adds nothing.
            char spec[3] = {'%', k, '\0'};
            char buf[64];
            std::size_t n = std::strftime(buf, sizeof buf, spec, &tm);
            out.append(buf, n);
        } else {
            out += '%';
            out += k;
        }
    }
    return out;
}

bool shiftedUtcTm(std::int64_t epochSeconds, std::int64_t offsetSeconds, std::tm& out) {
    constexpr std::int64_t kLimit = 253402300799;  // 9999-12-31T23:59:59Z
    std::int64_t t = epochSeconds + offsetSeconds;
    if (epochSeconds < -kLimit || epochSeconds > kLimit || t < -kLimit || t > kLimit) return false;
    std::time_t tt = static_cast<std::time_t>(t);
    // The offset is already added, so the machine's own time zone plays no part.
    return gmtime_r(&tt, &out) != nullptr;
}

}  // namespace wok
