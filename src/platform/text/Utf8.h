#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wok {

// The one reading of UTF-8 text and of Unicode's character categories; every
// walker over text goes through it. Built on utf8proc: decoding is strict (no
// overlongs, no surrogates, nothing above U+10FFFF).

// One step of a walk over UTF-8 text: a whole sequence, or one invalid byte.
struct Utf8Step {
    char32_t code = 0;      // the code point (0 when invalid)
    std::size_t bytes = 0;  // bytes the step takes, 1 for an invalid byte, 0 at the end
    bool valid = false;
};

// The step at byte `at` of s.
Utf8Step utf8Step(std::string_view s, std::size_t at);

// The code points of s, or nullopt when s is not valid UTF-8.
std::optional<std::u32string> utf8Decode(std::string_view s);
std::string utf8Encode(std::u32string_view codes);

// Code points in s; each invalid byte counts as one.
std::size_t utf8Length(std::string_view s);
// Bytes of the first n steps of s: never ends inside a sequence.
std::size_t utf8PrefixBytes(std::string_view s, std::size_t n);
// The longest prefix of s at most maxBytes long that ends on a whole step.
std::size_t utf8WholeCut(std::string_view s, std::size_t maxBytes);

// The general categories the text rules tell apart; the rest is `other`.
enum class UnicodeCategory {
    control,             // Cc
    format,              // Cf: invisible, some reorder or hide text
    spaceSeparator,      // Zs
    lineSeparator,       // Zl
    paragraphSeparator,  // Zp
    other,
};
UnicodeCategory unicodeCategory(char32_t c);
// Default_Ignorable_Code_Point: drawn as nothing (fillers, joiners, variation selectors).
bool unicodeIgnorable(char32_t c);

}  // namespace wok
