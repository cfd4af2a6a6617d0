#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace wok {

// A player's display name, one rule for the game and the backend: trimmed of
// spaces, valid UTF-8, free of control and format characters (bidirectional
// marks, invisible joiners), not only blanks, and 3 to 24 characters.
struct DisplayNameCheck {
    std::optional<std::string> name;  // the normalised name, when accepted
    std::string error;                // why it was refused
};

inline constexpr std::size_t kDisplayNameMin = 3;
inline constexpr std::size_t kDisplayNameMax = 24;

// What a name longer than kDisplayNameMax gets: the game cuts what the player
// typed at a character boundary; the backend refuses it.
enum class OverlongName { cut, refuse };

DisplayNameCheck checkDisplayName(const std::string& raw, OverlongName overlong);

}  // namespace wok
