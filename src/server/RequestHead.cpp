#include "RequestHead.h"

#include <cstring>

namespace wokaroo::server {

namespace {

// No method this server knows is longer; a longer token is no HTTP request.
constexpr std::size_t kMaxMethod = 16;

bool isTchar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

// Visible ASCII: what a request target is made of.
bool isTargetChar(char c) { return c > 0x20 && c < 0x7F; }

// Field values: visible characters, spaces, tabs and bytes above ASCII; no other control byte.
bool isValueChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == '\t' || (u >= 0x20 && u != 0x7F);
}

// text in any case against a name in lower case.
bool equalsNoCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

bool isDigits(std::string_view v) {
    if (v.empty()) return false;
    for (char c : v)
        if (c < '0' || c > '9') return false;
    return true;
}

// What the fields say about the body's length.
struct Framing {
    bool http10 = false;
    bool length = false;
    bool chunked = false;

    // False when the field makes the framing ambiguous.
    bool note(std::string_view name, std::string_view value) {
        if (equalsNoCase(name, "content-length")) {
            if (length || !isDigits(value)) return false;
            length = true;
        } else if (equalsNoCase(name, "transfer-encoding")) {
            if (chunked || !equalsNoCase(value, "chunked")) return false;
            chunked = true;
        }
        return true;
    }

    bool sound() const { return !(length && chunked) && !(http10 && chunked); }
};

class Reader {
public:
    Reader(std::string_view bytes, const HeadLimits& limits) : in_(bytes), limits_(limits) {}

    HeadCheck check() {
        if (!requestLine()) return result_;
        for (std::size_t fields = 0;; ++fields) {
            if (at_ == in_.size()) return result_;
            if (in_[at_] == '\r') return emptyLine();
            if (fields == limits_.maxFields) {
                fail(HeadVerdict::TooLarge);
                return result_;
            }
            if (!fieldLine()) return result_;
        }
    }

private:
    // The line that ends the head.
    HeadCheck emptyLine() {
        if (!lineEnd()) return result_;
        if (framing_.sound()) result_ = HeadCheck{.verdict = HeadVerdict::Sound, .length = at_};
        else fail(HeadVerdict::Malformed);
        return result_;
    }

    // request-line = method SP request-target SP HTTP-version CRLF
    bool requestLine() {
        if (!token(kMaxMethod) || !expect(' ')) return false;
        const std::size_t target = at_;
        while (at_ < in_.size() && isTargetChar(in_[at_])) ++at_;
        if (at_ == target && at_ < in_.size()) return fail(HeadVerdict::Malformed);
        if (!expect(' ')) return false;
        for (char c : std::string_view("HTTP/1."))
            if (!expect(c)) return false;
        if (at_ == in_.size()) return false;
        if (in_[at_] != '0' && in_[at_] != '1') return fail(HeadVerdict::Malformed);
        framing_.http10 = in_[at_++] == '0';
        return lineEnd();
    }

    // field-line = field-name ":" OWS field-value OWS CRLF, the name a token
    bool fieldLine() {
        const std::size_t name = at_;
        if (!token(in_.size()) || !expect(':')) return false;
        const std::string_view fieldName = in_.substr(name, at_ - 1 - name);
        const std::size_t value = at_;
        while (at_ < in_.size() && isValueChar(in_[at_])) ++at_;
        const std::string_view fieldValue = trimmed(in_.substr(value, at_ - value));
        if (!lineEnd()) return false;
        if (!framing_.note(fieldName, fieldValue)) return fail(HeadVerdict::Malformed);
        return true;
    }

    // One or more token characters, at most maxLength. A line that starts with white space
    // (obs-fold) has none and fails here; white space after a name fails at the colon.
    bool token(std::size_t maxLength) {
        const std::size_t start = at_;
        while (at_ < in_.size() && isTchar(in_[at_])) {
            if (at_ - start == maxLength) return fail(HeadVerdict::Malformed);
            ++at_;
        }
        if (at_ == start && at_ < in_.size()) return fail(HeadVerdict::Malformed);
        return at_ < in_.size();
    }

    bool lineEnd() { return expect('\r') && expect('\n'); }

    // False (without a verdict when the bytes ran out) unless c is next.
    bool expect(char c) {
        if (at_ == in_.size()) return false;
        if (in_[at_] != c) return fail(HeadVerdict::Malformed);
        ++at_;
        return true;
    }

    // Records the refusal; false, so a step can end with it.
    bool fail(HeadVerdict v) {
        result_.verdict = v;
        return false;
    }

    std::string_view in_;
    const HeadLimits& limits_;
    std::size_t at_ = 0;
    Framing framing_;
    HeadCheck result_;  // Incomplete until refused
};

}  // namespace

HeadCheck checkRequestHead(std::string_view bytes, const HeadLimits& limits) {
    // A head that has not ended within the limit is too large, whatever follows.
    HeadCheck c = Reader(bytes.substr(0, limits.maxBytes), limits).check();
    if (c.verdict == HeadVerdict::Incomplete && bytes.size() >= limits.maxBytes)
        c.verdict = HeadVerdict::TooLarge;
    return c;
}

}  // namespace wokaroo::server
