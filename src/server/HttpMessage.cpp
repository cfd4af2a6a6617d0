/*
 * Turns a raw request target into a decoded path and query map. The target is split at '?', '&'
 * and '=' before decoding, so an escaped separator stays part of its name or value.
 */
#include "HttpMessage.h"

namespace wokaroo::server {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes text; in a query '+' stands for a space.
bool decode(const std::string& in, bool plusIsSpace, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '%') {
            // Both digits must be present: "%4" has size 2, so 0 + 2 >= 2 refuses it. "%2F" passes
            // and gives 2 * 16 + 15 = 47, a slash.
            if (i + 2 >= in.size()) return false;
            const int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return true;
}

}  // namespace

bool parseTarget(const std::string& target, std::string& path, std::map<std::string, std::string>& query) {
    if (target.empty() || target[0] != '/') return false;
    const size_t q = target.find('?');
    if (!decode(target.substr(0, q), false, path)) return false;
    if (q == std::string::npos) return true;
    const std::string rest = target.substr(q + 1);
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('&', start);
        if (end == std::string::npos) end = rest.size();
        const std::string pair = rest.substr(start, end - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            std::string name, value;
            if (!decode(pair.substr(0, eq), true, name)) return false;
            if (eq != std::string::npos && !decode(pair.substr(eq + 1), true, value)) return false;
            // emplace leaves an existing name alone, so "a=1&a=2" keeps "1"; a name without '='
            // gets an empty value. Entries already in the caller's map stay too, as nothing here
            // clears it.
            query.emplace(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return true;
}

}  // namespace wokaroo::server
