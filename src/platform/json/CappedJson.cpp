#include "platform/json/CappedJson.h"

#include <cstddef>
#include <vector>

namespace wok {

namespace {

using nlohmann::json;

// Builds the value while the parser reads it and ends the parse at the first
// array or object past the cap. Only the open containers are held: each is the
// last element of the one below it, which nothing changes while it is open.
class CappedBuilder {
public:
    CappedBuilder(json& root, int maxDepth) : root_(root), maxDepth_(static_cast<std::size_t>(maxDepth)) {}

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
    bool string(json::string_t& v) { return put(std::move(v)); }
    bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool key(json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    json* place(json v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        json& slot = top[key_];  // a repeated key keeps its last value
        slot = std::move(v);
        return &slot;
    }
    bool put(json v) {
        place(std::move(v));
        return true;
    }
    bool open(json empty) {
        if (open_.size() >= maxDepth_) return false;
        open_.push_back(place(std::move(empty)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    std::size_t maxDepth_;
    std::vector<json*> open_;
    json::string_t key_;
};

constexpr std::size_t kNone = std::string_view::npos;

// Past the closing quote of the text opened at `at`; kNone when unclosed.
std::size_t stringEnd(std::string_view text, std::size_t at) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return kNone;
}

// Past the bracket that closes the one at `at`; kNone when unclosed.
std::size_t containerEnd(std::string_view text, std::size_t at) {
    std::size_t open = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = stringEnd(text, i);
            if (i == kNone) return kNone;
            --i;
        } else if (c == '[' || c == '{') {
            ++open;
        } else if ((c == ']' || c == '}') && --open == 0) {
            return i + 1;
        }
    }
    return kNone;
}

std::size_t numberEnd(std::string_view text, std::size_t at) {
    std::size_t i = at;
    while (i < text.size()) {
        const char c = text[i];
        if ((c < '0' || c > '9') && c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E') break;
        ++i;
    }
    return i;
}

// The text at `at` is followed by a colon: it is a key.
bool isKey(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at < text.size() && text[at] == ':';
}

bool readable(std::string_view token) { return !parseJsonCapped(token, 1).is_discarded(); }

}  // namespace

json parseJsonCapped(std::string_view text, int maxDepth) {
    json out;
    CappedBuilder builder(out, maxDepth);
    if (!json::sax_parse(text, &builder)) return json::value_t::discarded;
    return out;
}

std::optional<std::string> mendJsonValues(std::string_view text, int maxDepth) {
    std::string out;
    out.reserve(text.size());
    bool mended = false;
    int depth = 0;
    std::size_t i = 0;
    // Each token is copied as it is, or replaced whole when it does not read.
    auto take = [&](std::size_t end, std::string_view replacement) {
        const std::string_view token = text.substr(i, end - i);
        if (readable(token)) {
            out += token;
        } else {
            out += replacement;
            mended = true;
        }
        i = end;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t end = stringEnd(text, i);
            if (end == kNone) return std::nullopt;
            take(end, isKey(text, end) ? "\"\\ufffd\"" : "null");
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            take(numberEnd(text, i), "null");
        } else if ((c == '[' || c == '{') && depth >= maxDepth) {
            const std::size_t end = containerEnd(text, i);
            if (end == kNone) return std::nullopt;
            out += "null";
            mended = true;
            i = end;
        } else {
            if (c == '[' || c == '{') ++depth;
            else if (c == ']' || c == '}') --depth;
            out += c;
            ++i;
        }
    }
    if (!mended) return std::nullopt;
    return out;
}

}  // namespace wok
