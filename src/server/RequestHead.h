#pragma once
// The head of a request (request line and header fields) checked on its raw bytes before the
// HTTP parser reads it. Whatever two readers could frame two ways is refused here, so a body is
// never read as a request of its own.

#include <cstddef>
#include <string_view>

namespace wokaroo::server {

struct HeadLimits {
    std::size_t maxBytes = 16 * 1024;  // from the request line's first byte to the empty line
    std::size_t maxFields = 100;       // header fields, whatever their names
};

enum class HeadVerdict {
    Incomplete,  // sound so far; more bytes must come
    Sound,       // complete and unambiguous
    Malformed,   // 400: not HTTP/1.x, or framing that may be read two ways
    TooLarge,    // 431: over maxBytes or maxFields
};

struct HeadCheck {
    HeadVerdict verdict = HeadVerdict::Incomplete;
    std::size_t length = 0;  // of a sound head, its empty line included
};

// Checks the bytes received so far for a request (they may run on into its body). Refused at
// the first byte that cannot belong to a sound head, so garbage is refused as it arrives.
//
// Sound means: `method SP target SP HTTP/1.0|1.1 CRLF`, then field lines `name: value CRLF`
// (a token name straight before the colon, no control byte but HTAB in the value, no line that
// starts with white space), then CRLF; at most one Content-Length, of digits only; at most one
// Transfer-Encoding, exactly "chunked" (any case), never beside Content-Length or in HTTP/1.0.
HeadCheck checkRequestHead(std::string_view bytes, const HeadLimits& limits);

}  // namespace wokaroo::server
