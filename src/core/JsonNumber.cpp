/*
 * Reads a JSON value as a double, taking a text only when the parse uses all of it.
 */
#include "core/JsonNumber.h"

#include <cmath>
#include <cstdlib>

namespace wok {

std::optional<double> jsonNumber(const nlohmann::json& j) {
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        // The finite test turns away "inf", "nan" and overflowing texts such as "1e999", which
        // strtod itself accepts.
        if (!s.empty() && end && *end == '\0' && std::isfinite(v)) return v;
    }
    return std::nullopt;
}

}  // namespace wok
