/*
 * Runs one table of raw names through checkDisplayName under both of its policies for overlong
 * names, and through InfoPopup::nameAccepted. Each row gives the expected name for either policy,
 * or nullptr for a refusal. Non-ASCII characters are written as UTF-8 bytes. Some literals are
 * split in two because a hex escape would otherwise swallow a following letter such as b or c as
 * another digit.
 */
#include <gtest/gtest.h>

#include "core/InfoPopup.h"
#include "names/DisplayName.h"

using namespace wok;

// Length is counted in characters after trimming, from 3 to 24. Control, format and separator
// characters such as the line feed refuse the name wherever they stand; a tab at the end is not
// trimmed away. Blank-looking characters such as fillers and variation selectors refuse it when
// nothing visible is left, so a heart with its selector passes.
TEST(DisplayNameRule, GameCutsBackendRefuses) {
    const std::string x24(24, 'x');
    // U+00E9 is two bytes: 23 ASCII letters and two of it make 25 characters.
    const std::string multi = std::string(23, 'a') + "\xC3\xA9\xC3\xA9";
    const struct {
        const char* name;
        // Owns its text because some rows build it by concatenation. The cut pointers taken from
        // x24 rely on x24 outliving the table.
        std::string raw;
        const char* cut;     // the game's name, nullptr: refused
        // Differs from cut in the overlong rows alone. With 23 letters, two spaces and "bbb",
        // cutting at 24 characters leaves one trailing space, and a second trim brings the name to
        // 23; the refusing policy gives no name at all.
        const char* refuse;  // the backend's
    } cases[] = {
        {"plain", "Budi", "Budi", "Budi"},
        {"spaces trimmed", "  Budi  ", "Budi", "Budi"},
        {"inner spaces kept", "Mie Man", "Mie Man", "Mie Man"},
        {"only spaces", "     ", nullptr, nullptr},
        {"2 characters", "Bo", nullptr, nullptr},
        {"2 once trimmed", "  Bo ", nullptr, nullptr},
        {"3 characters", "Bob", "Bob", "Bob"},
        {"3 characters of 6 bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"24 characters", x24, x24.c_str(), x24.c_str()},
        {"25 characters", x24 + "y", x24.c_str(), nullptr},
        {"cut keeps a whole character", multi, "aaaaaaaaaaaaaaaaaaaaaaa\xC3\xA9", nullptr},
        {"cut then trimmed", std::string(23, 'a') + "  bbb", "aaaaaaaaaaaaaaaaaaaaaaa", nullptr},
        {"line feed", "Bo\nb", nullptr, nullptr},
        {"tab", "Bob\t", nullptr, nullptr},
        {"C1 control",
         "Bo\xC2\x85"
         "b",
         nullptr, nullptr},
        {"right-to-left override",
         "ab\xE2\x80\xAE"
         "cd",
         nullptr, nullptr},
        {"soft hyphen",
         "ab\xC2\xAD"
         "cd",
         nullptr, nullptr},
        {"four-byte characters", "\xF0\x9F\x8D\x9C\xF0\x9F\x8D\x9C\xF0\x9F\x8D\x9C",
         "\xF0\x9F\x8D\x9C\xF0\x9F\x8D\x9C\xF0\x9F\x8D\x9C",
         "\xF0\x9F\x8D\x9C\xF0\x9F\x8D\x9C\xF0\x9F\x8D\x9C"},
        {"zero-width space",
         "ab\xE2\x80\x8B"
         "cd",
         nullptr, nullptr},
        {"only Hangul fillers", "\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4", nullptr, nullptr},
        {"not UTF-8",
         "Bo\xFF"
         "b",
         nullptr, nullptr},
        {"cut sequence", "Bob\xE2\x82", nullptr, nullptr},
        {"overlong slash",
         "Bo\xC0\xAF"
         "b",
         nullptr, nullptr},
        {"surrogate",
         "Bo\xED\xA0\x80"
         "b",
         nullptr, nullptr},
        {"above U+10FFFF",
         "Bo\xF4\x90\x80\x80"
         "b",
         nullptr, nullptr},
        {"line separator",
         "ab\xE2\x80\xA8"
         "cd",
         nullptr, nullptr},
        {"paragraph separator",
         "ab\xE2\x80\xA9"
         "cd",
         nullptr, nullptr},
        {"only braille blanks", "\xE2\xA0\x80\xE2\xA0\x80\xE2\xA0\x80", nullptr, nullptr},
        {"emoji with its variation selector",
         "\xE2\x9D\xA4\xEF\xB8\x8F"
         "Bob",
         "\xE2\x9D\xA4\xEF\xB8\x8F"
         "Bob",
         "\xE2\x9D\xA4\xEF\xB8\x8F"
         "Bob"},
        // Where the categories differ from the earlier hand-written lists.
        {"unassigned U+2065 is no format character",
         "ab\xE2\x81\xA5"
         "cd",
         "ab\xE2\x81\xA5"
         "cd",
         "ab\xE2\x81\xA5"
         "cd"},
        {"en quads trimmed as spaces",
         "\xE2\x80\x80"
         "Bob\xE2\x80\x80",
         "Bob", "Bob"},
        {"narrow no-break space trimmed", "Bob\xE2\x80\xAF", "Bob", "Bob"},
        {"only Ogham space marks", "\xE1\x9A\x80\xE1\x9A\x80\xE1\x9A\x80", nullptr, nullptr},
        {"only medium mathematical spaces", "\xE2\x81\x9F\xE2\x81\x9F\xE2\x81\x9F", nullptr, nullptr},
        {"only combining grapheme joiners", "\xCD\x8F\xCD\x8F\xCD\x8F", nullptr, nullptr},
        {"only Khmer inherent vowels", "\xE1\x9E\xB4\xE1\x9E\xB5\xE1\x9E\xB4", nullptr, nullptr},
        {"only Mongolian variation selectors", "\xE1\xA0\x8B\xE1\xA0\x8C\xE1\xA0\x8F", nullptr, nullptr},
        {"only variation selectors", "\xEF\xB8\x8F\xEF\xB8\x80\xEF\xB8\x8F", nullptr, nullptr},
        {"only supplementary variation selectors", "\xF3\xA0\x84\x80\xF3\xA0\x84\x80\xF3\xA0\x87\xAF",
         nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cut = checkDisplayName(c.raw, OverlongName::cut);
        const auto refuse = checkDisplayName(c.raw, OverlongName::refuse);
        // value_or keeps an unexpected refusal a readable mismatch instead of reading an empty
        // optional.
        if (c.cut) EXPECT_EQ(cut.name.value_or("<refused>"), c.cut);
        else EXPECT_FALSE(cut.name) << *cut.name;
        if (c.refuse) EXPECT_EQ(refuse.name.value_or("<refused>"), c.refuse);
        else EXPECT_FALSE(refuse.name);
        // A refusal has to come with a text that says why.
        if (!refuse.name) {
            EXPECT_FALSE(refuse.error.empty());
        }
        // The popup follows the cutting policy, so it accepts a name of 25 characters that the
        // refusing policy turns down.
        EXPECT_EQ(InfoPopup::nameAccepted(c.raw), c.cut != nullptr);
    }
}
