#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace wok {

// How deep any JSON from outside the program may nest (the top-level value is
// level 1): far above every shape the game reads, far below what a recursive
// copy, walk or destruction of the value can take on the stack.
inline constexpr int kMaxJsonDepth = 64;

// The one reader of outside JSON. Parses text whose arrays and objects nest at
// most `maxDepth` levels; parsing stops at the first value that would open one
// level deeper, so nothing deeper is ever built. Malformed or too deep text
// gives a discarded value. The result is the caller's: move it, never copy a
// value that did not come from here.
nlohmann::json parseJsonCapped(std::string_view text, int maxDepth = kMaxJsonDepth);

// What a reader says of a text parseJsonCapped refused.
inline const std::string kNotJson =
    "not valid JSON, or nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";

// The same text with each value that alone keeps it from reading replaced by
// null: a text with invalid UTF-8 or another fault inside its quotes, a number
// that is malformed or out of range, an array or object opened deeper than
// `maxDepth`. A key with such a fault becomes "\uFFFD". One pass, no
// recursion. nullopt when nothing needed mending, or when the fault is in the
// text's frame (an unclosed bracket or quote), which no value stands for.
std::optional<std::string> mendJsonValues(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace wok
