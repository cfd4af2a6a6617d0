#include "names/DisplayName.h"

#include "platform/text/Utf8.h"

namespace wok {

namespace {

// Control and format characters and the line and paragraph separators:
// invisible, and some reorder or hide text. A name must read as written.
bool isRefused(char32_t c) {
    switch (unicodeCategory(c)) {
        case UnicodeCategory::control:
        case UnicodeCategory::format:
        case UnicodeCategory::lineSeparator:
        case UnicodeCategory::paragraphSeparator: return true;
        default: return false;
    }
}

bool isSpace(char32_t c) { return unicodeCategory(c) == UnicodeCategory::spaceSeparator; }

// The braille blank draws nothing, yet no category or property says so.
constexpr char32_t kBrailleBlank = 0x2800;

// Spaces and the characters drawn as nothing (the Hangul fillers, variation
// selectors): allowed inside a name, but a name of only these is blank.
bool isBlank(char32_t c) { return isSpace(c) || unicodeIgnorable(c) || c == kBrailleBlank; }

}  // namespace

DisplayNameCheck checkDisplayName(const std::string& raw, OverlongName overlong) {
    const std::optional<std::u32string> decoded = utf8Decode(raw);
    if (!decoded) return {std::nullopt, "display name is not valid UTF-8"};
    const std::u32string& cps = *decoded;
    size_t b = 0, e = cps.size();
    while (b < e && isSpace(cps[b])) ++b;
    while (e > b && isSpace(cps[e - 1])) --e;
    for (size_t i = b; i < e; ++i)
        if (isRefused(cps[i])) return {std::nullopt, "display name holds control characters"};
    if (e - b > kDisplayNameMax) {
        if (overlong == OverlongName::refuse)
            return {std::nullopt, "display name must be 3 to 24 characters"};
        // Cut at a character boundary; the cut may leave spaces at the end.
        e = b + kDisplayNameMax;
        while (e > b && isSpace(cps[e - 1])) --e;
    }
    if (e - b < kDisplayNameMin) return {std::nullopt, "display name must be 3 to 24 characters"};
    bool visible = false;
    for (size_t i = b; i < e; ++i) visible = visible || !isBlank(cps[i]);
    if (!visible) return {std::nullopt, "display name is blank"};
    return {utf8Encode(std::u32string_view(cps).substr(b, e - b)), ""};
}

}  // namespace wok
