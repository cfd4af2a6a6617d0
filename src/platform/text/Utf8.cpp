/*
 * Walks UTF-8 text and looks up character properties through utf8proc. The decoding, counting and
 * cutting functions all advance by utf8Step, so they agree on where a sequence ends. An invalid
 * byte is a step of one byte, which keeps each walk moving forward.
 */
#include "platform/text/Utf8.h"

#include <utf8proc.h>

namespace wok {

Utf8Step utf8Step(std::string_view s, std::size_t at) {
    // Zero bytes at the end would stall a walk, so callers test the position against the size
    // first.
    if (at >= s.size()) return {};
    utf8proc_int32_t code = 0;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data() + at),
                                    static_cast<utf8proc_ssize_t>(s.size() - at), &code);
    // utf8proc reports a bad or cut-off sequence as a negative length; stepping one byte lets the
    // walk pick up again at the next one.
    if (n <= 0) return {.code = 0, .bytes = 1, .valid = false};
    return {.code = static_cast<char32_t>(code), .bytes = static_cast<std::size_t>(n), .valid = true};
}

std::optional<std::u32string> utf8Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Step st = utf8Step(s, i);
        if (!st.valid) return std::nullopt;
        out += st.code;
        i += st.bytes;
    }
    return out;
}

std::string utf8Encode(std::u32string_view codes) {
    std::string out;
    for (char32_t c : codes) {
        utf8proc_uint8_t buf[4];
        // The length is 0 for a value above U+10FFFF, which therefore adds nothing to the output.
        const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buf);
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    }
    return out;
}

std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += utf8Step(s, i).bytes) ++n;
    return n;
}

std::size_t utf8PrefixBytes(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < s.size() && count < n; ++count) i += utf8Step(s, i).bytes;
    return i;
}

std::size_t utf8WholeCut(std::string_view s, std::size_t maxBytes) {
    std::size_t i = 0;
    // The step is measured before it is taken: for "aé" (3 bytes) and a limit of 2, the first step
    // reaches 1, the next would reach 3, so the cut is 1.
    for (std::size_t next; i < s.size() && (next = i + utf8Step(s, i).bytes) <= maxBytes;) i = next;
    return i;
}

UnicodeCategory unicodeCategory(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_CC: return UnicodeCategory::control;
        case UTF8PROC_CATEGORY_CF: return UnicodeCategory::format;
        case UTF8PROC_CATEGORY_ZS: return UnicodeCategory::spaceSeparator;
        case UTF8PROC_CATEGORY_ZL: return UnicodeCategory::lineSeparator;
        case UTF8PROC_CATEGORY_ZP: return UnicodeCategory::paragraphSeparator;
        default: return UnicodeCategory::other;
    }
}

bool unicodeIgnorable(char32_t c) {
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->ignorable;
}

}  // namespace wok
