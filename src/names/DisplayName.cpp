#include "names/DisplayName.h"

#include <iterator>
#include <vector>

namespace wok {

namespace {

// Decodes UTF-8 strictly (no overlongs, no surrogates, nothing above U+10FFFF).
bool decodeUtf8(const std::string& s, std::vector<char32_t>& out) {
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (b < 0x80) {
            cp = b;
            extra = 0;
        } else if (b >= 0xC2 && b <= 0xDF) {
            cp = b & 0x1F;
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            cp = b & 0x0F;
            extra = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            cp = b & 0x07;
            extra = 3;
        } else {
            return false;
        }
        if (extra > 0 && i + static_cast<size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

struct CodeRange {
    char32_t first, last;
};

bool inRanges(char32_t c, const CodeRange* ranges, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (c >= ranges[i].first && c <= ranges[i].last) return true;
    return false;
}

// Unicode's format characters (general category Cf, plus U+2065 beside them)
// and the line and paragraph separators: invisible, and some reorder or hide
// text. A name must read as written.
constexpr CodeRange kFormatting[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

// Characters that draw nothing though they are no format characters: wide
// spaces, the braille blank and the Hangul fillers. Allowed inside a name, but
// a name of only these is blank.
constexpr CodeRange kBlank[] = {
    {0x2000, 0x200A}, {0x115F, 0x1160}, {0x2800, 0x2800}, {0x3164, 0x3164}, {0xFFA0, 0xFFA0},
};

bool isFormatting(char32_t c) { return inRanges(c, kFormatting, std::size(kFormatting)); }

bool isSpace(char32_t c) { return c == 0x20 || c == 0xA0 || c == 0x3000; }

bool isBlank(char32_t c) { return isSpace(c) || inRanges(c, kBlank, std::size(kBlank)); }

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

DisplayNameCheck checkDisplayName(const std::string& raw, OverlongName overlong) {
    std::vector<char32_t> cps;
    if (!decodeUtf8(raw, cps)) return {std::nullopt, "display name is not valid UTF-8"};
    size_t b = 0, e = cps.size();
    while (b < e && isSpace(cps[b])) ++b;
    while (e > b && isSpace(cps[e - 1])) --e;
    for (size_t i = b; i < e; ++i)
        if (isControl(cps[i]) || isFormatting(cps[i])) return {std::nullopt, "display name holds control characters"};
    if (e - b > kDisplayNameMax) {
        if (overlong == OverlongName::refuse) return {std::nullopt, "display name must be 3 to 24 characters"};
        // Cut at a character boundary; the cut may leave spaces at the end.
        e = b + kDisplayNameMax;
        while (e > b && isSpace(cps[e - 1])) --e;
    }
    if (e - b < kDisplayNameMin) return {std::nullopt, "display name must be 3 to 24 characters"};
    bool visible = false;
    for (size_t i = b; i < e; ++i) visible = visible || !isBlank(cps[i]);
    if (!visible) return {std::nullopt, "display name is blank"};
    std::string out;
    for (size_t i = b; i < e; ++i) appendUtf8(out, cps[i]);
    return {out, ""};
}

}  // namespace wok
