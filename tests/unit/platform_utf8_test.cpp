/*
 * Checks the UTF-8 helpers and the Unicode lookups against fixed byte strings and code points.
 * Counting and cutting must tolerate broken input and step over it byte by byte, whereas decoding
 * must refuse the whole string. No state passes between the tests.
 */
#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace wok {
namespace {

// Each walk over text: code points counted, the bytes of the first n, the
// longest whole cut within a byte budget. An invalid byte is one step.
TEST(Utf8, WalksCountAndCutWholeSequences) {
    const struct {
        const char* name;
        std::string text;
        size_t length;
        size_t n, prefix;    // the first n steps take `prefix` bytes
        size_t budget, cut;  // the longest whole cut within `budget` bytes
    } cases[] = {
        {"ASCII", "abc", 3, 2, 2, 2, 2},
        {"two-byte", "\xC3\xA9\xC3\xA9", 2, 1, 2, 3, 2},
        {"four-byte",
         "a\xF0\x9F\x8D\x9C"
         "b",
         3, 2, 5, 4, 1},
        {"budget past the end", "ab", 2, 5, 2, 9, 2},
        {"stray continuation byte",
         "a\x80"
         "b",
         3, 2, 2, 2, 2},
        {"cut sequence at the end", "ab\xE2\x82", 4, 3, 3, 4, 4},
        {"overlong",
         "\xC0\xAF"
         "a",
         3, 1, 1, 1, 1},
        {"empty", "", 0, 1, 0, 1, 0},
    };
    // In the four-byte row the text is 1 + 4 + 1 bytes: two steps take 5, but a budget of 4 cuts
    // back to 1, as the middle sequence no longer fits whole. Counts and budgets past the end stop
    // at the text's size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8Length(c.text), c.length);
        EXPECT_EQ(utf8PrefixBytes(c.text, c.n), c.prefix);
        EXPECT_EQ(utf8WholeCut(c.text, c.budget), c.cut);
    }
}

TEST(Utf8, DecodesStrictlyAndEncodesBack) {
    EXPECT_EQ(utf8Decode("a\xC3\xA9\xF0\x9F\x8D\x9C"), std::u32string(U"a\u00E9\U0001F35C"));
    EXPECT_EQ(utf8Encode(U"a\u00E9\U0001F35C"), "a\xC3\xA9\xF0\x9F\x8D\x9C");
    // Two overlong forms, a surrogate (U+D800), a value above U+10FFFF, a byte UTF-8 never uses
    // and a sequence that ends early.
    for (const char* bad :
         {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\xE2\x82"})
        EXPECT_FALSE(utf8Decode(bad)) << bad;
}

TEST(Utf8, CategoriesAndIgnorables) {
    const struct {
        char32_t c;
        UnicodeCategory category;
        // Not derivable from the category: 0x3164 and 0xFE0F are `other` yet ignorable, while the
        // two controls are not.
        bool ignorable;
    } cases[] = {
        {U'a', UnicodeCategory::other, false},           {0x09, UnicodeCategory::control, false},
        {0x85, UnicodeCategory::control, false},         {0x200B, UnicodeCategory::format, true},
        {0x202E, UnicodeCategory::format, true},         {0x3000, UnicodeCategory::spaceSeparator, false},
        {0x2028, UnicodeCategory::lineSeparator, false}, {0x2029, UnicodeCategory::paragraphSeparator, false},
        {0x3164, UnicodeCategory::other, true},          {0xFE0F, UnicodeCategory::other, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(unicodeCategory(c.c), c.category);
        EXPECT_EQ(unicodeIgnorable(c.c), c.ignorable);
    }
}

}  // namespace
}  // namespace wok
