/*
 * Checks URLs, file names and headers before a request is sent, and turns a finished request's
 * status into an error text.
 */
#include "platform/net/Http.h"

#include <cctype>
#include <string_view>

namespace wok {

bool isSafeFileName(const std::string& name) {
    // Refusing a leading dot also rules out "." and "..".
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    // The bytes are unsigned because isalnum is undefined for negative values.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

bool isHttpUrl(const std::string& url) {
    std::string rest;
    if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else if (url.rfind("https://", 0) == 0) {
        rest = url.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest[0] == '/' || url.size() > 8192) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool isSafeHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos)
            return false;
    for (unsigned char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

std::string requestRefusal(const std::string& url, const HttpHeaders* headers, const std::string* fileName) {
    if (!isHttpUrl(url)) return "bad url";
    if (fileName && !isSafeFileName(*fileName)) return "bad file name";
    // The first bad header ends the check.
    if (headers)
        for (auto& [k, v] : *headers)
            if (!isSafeHeader(k, v)) return "bad header";
    return {};
}

std::string statusError(int status) {
    // Redirects count as errors here: 304 gives "status 304".
    if (status >= 200 && status < 300) return {};
    return "status " + std::to_string(status);
}

}  // namespace wok
