// The raw head check that runs before the HTTP parser: verdicts, limits, and what may still come.

#include <string>

#include <gtest/gtest.h>

#include "RequestHead.h"

namespace wokaroo::server {
namespace {

std::string fields(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "X-F" + std::to_string(i) + ": 1\r\n";
    return out;
}

TEST(RequestHead, VerdictsOnCompleteAndCutHeads) {
    const std::string get = "GET /v1/gems HTTP/1.1\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        HeadVerdict verdict;
    } cases[] = {
        {"plain", get + "Host: x\r\n\r\n", HeadVerdict::Sound},
        {"no fields", get + "\r\n", HeadVerdict::Sound},
        {"every token character in a name", get + "az-AZ-09!#$%&'*+-.^_`|~: 1\r\n\r\n", HeadVerdict::Sound},
        {"HTTP/1.0", "GET / HTTP/1.0\r\n\r\n", HeadVerdict::Sound},
        {"chunked in any case, with spaces", get + "Transfer-Encoding:  ChUnKeD \r\n\r\n",
         HeadVerdict::Sound},
        {"one length", get + "Content-Length: 0019\r\n\r\n", HeadVerdict::Sound},
        {"tab and high bytes in a value", get + "X-A: a\tb\xC3\xA9\r\n\r\n", HeadVerdict::Sound},
        {"16-letter method", "ABCDEFGHIJKLMNOP / HTTP/1.1\r\n\r\n", HeadVerdict::Sound},
        {"17-letter method", "ABCDEFGHIJKLMNOPQ / HTTP/1.1\r\n\r\n", HeadVerdict::Malformed},
        {"identity", get + "Transfer-Encoding: identity\r\n\r\n", HeadVerdict::Malformed},
        {"identity, the name in capitals", get + "TRANSFER-ENCODING: identity\r\n\r\n",
         HeadVerdict::Malformed},
        {"a look-alike name", get + "Xransfer-Encoding: identity\r\n\r\n", HeadVerdict::Sound},
        {"a coding after chunked", get + "Transfer-Encoding: chunked, gzip\r\n\r\n", HeadVerdict::Malformed},
        {"chunked twice", get + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n",
         HeadVerdict::Malformed},
        {"empty coding", get + "Transfer-Encoding:\r\n\r\n", HeadVerdict::Malformed},
        {"length, then chunked", get + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n",
         HeadVerdict::Malformed},
        {"chunked, then length", get + "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n",
         HeadVerdict::Malformed},
        {"chunked in HTTP/1.0", "POST / HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n",
         HeadVerdict::Malformed},
        {"two equal lengths", get + "Content-Length: 3\r\ncontent-length: 3\r\n\r\n", HeadVerdict::Malformed},
        {"a list of lengths", get + "Content-Length: 3, 3\r\n\r\n", HeadVerdict::Malformed},
        {"a signed length", get + "Content-Length: +3\r\n\r\n", HeadVerdict::Malformed},
        {"a letter in a length", get + "Content-Length: 1a\r\n\r\n", HeadVerdict::Malformed},
        {"a slash in a length", get + "Content-Length: 1/\r\n\r\n", HeadVerdict::Malformed},
        {"an empty length", get + "Content-Length: \r\n\r\n", HeadVerdict::Malformed},
        {"folded line", get + "X-A: a\r\n b\r\n\r\n", HeadVerdict::Malformed},
        {"folded tab", get + "X-A: a\r\n\tb\r\n\r\n", HeadVerdict::Malformed},
        {"space before the colon", get + "Content-Length : 3\r\n\r\n", HeadVerdict::Malformed},
        {"empty name", get + ": 3\r\n\r\n", HeadVerdict::Malformed},
        {"NUL in a value", get + "X-A: a" + std::string(1, '\0') + "b\r\n\r\n", HeadVerdict::Malformed},
        {"DEL in a value", get + "X-A: a\x7F\r\n\r\n", HeadVerdict::Malformed},
        {"bare LF", "GET / HTTP/1.1\nHost: x\n\n", HeadVerdict::Malformed},
        {"CR without LF", get + "Host: x\rY\r\n\r\n", HeadVerdict::Malformed},
        {"bad end of head", get + "\rX", HeadVerdict::Malformed},
        {"HTTP/2.0", "GET / HTTP/2.0\r\n\r\n", HeadVerdict::Malformed},
        {"HTTP/1.2", "GET / HTTP/1.2\r\n\r\n", HeadVerdict::Malformed},
        {"no version", "GET /\r\n\r\n", HeadVerdict::Malformed},
        {"a version cut short", "GET / HTTP\r\n\r\n", HeadVerdict::Malformed},
        {"two spaces", "GET  / HTTP/1.1\r\n\r\n", HeadVerdict::Malformed},
        {"DEL in the target", "GET /a\x7F HTTP/1.1\r\n\r\n", HeadVerdict::Malformed},
        {"leading empty line", "\r\nGET / HTTP/1.1\r\n\r\n", HeadVerdict::Malformed},
        {"binary, first byte", "\x16\x03\x01", HeadVerdict::Malformed},
        {"binary after a method", "GET \x01", HeadVerdict::Malformed},
        {"cut in the method", "GE", HeadVerdict::Incomplete},
        {"cut in the version", "GET / HTT", HeadVerdict::Incomplete},
        {"cut in a field", get + "Host: x", HeadVerdict::Incomplete},
        {"cut in the last CRLF", get + "Host: x\r\n\r", HeadVerdict::Incomplete},
        {"100 fields", get + fields(100) + "\r\n", HeadVerdict::Sound},
        {"101 fields", get + fields(101) + "\r\n", HeadVerdict::TooLarge},
        {"101 fields, the last cut", get + fields(100) + "X-L", HeadVerdict::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkRequestHead(c.bytes, HeadLimits{}).verdict, c.verdict);
    }
}

TEST(RequestHead, EverySoundHeadIsIncompleteUntilItsLastByte) {
    // A cut anywhere is only waiting for more; the body after the head is not part of it.
    const std::string head =
        "POST /v1/login?a=1 HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nX-Empty:\r\n\r\n";
    for (std::size_t n = 0; n < head.size(); ++n)
        EXPECT_EQ(checkRequestHead(head.substr(0, n), HeadLimits{}).verdict, HeadVerdict::Incomplete) << n;
    const HeadCheck whole = checkRequestHead(head + "{}GET / HTTP/1.1\r\n", HeadLimits{});
    EXPECT_EQ(whole.verdict, HeadVerdict::Sound);
    EXPECT_EQ(whole.length, head.size());
}

TEST(RequestHead, TheByteLimitCountsTheWholeHead) {
    const std::string line = "GET / HTTP/1.1\r\nX-Pad: ";
    const std::size_t limit = 16 * 1024;
    const std::string atLimit = line + std::string(limit - line.size() - 4, 'p') + "\r\n\r\n";
    ASSERT_EQ(atLimit.size(), limit);
    EXPECT_EQ(checkRequestHead(atLimit + "more", HeadLimits{}).verdict, HeadVerdict::Sound);
    const std::string over = line + std::string(limit - line.size() - 3, 'p') + "\r\n\r\n";
    EXPECT_EQ(checkRequestHead(over, HeadLimits{}).verdict, HeadVerdict::TooLarge);
    // Cut at the limit, it can no longer end in time.
    EXPECT_EQ(checkRequestHead(over.substr(0, limit), HeadLimits{}).verdict, HeadVerdict::TooLarge);
    EXPECT_EQ(checkRequestHead(over.substr(0, limit - 1), HeadLimits{}).verdict, HeadVerdict::Incomplete);
    // Many small fields add up: 2,000 of them pass no field-by-field size check.
    EXPECT_EQ(checkRequestHead(line + "1\r\n" + fields(2000) + "\r\n",
                               HeadLimits{.maxBytes = limit, .maxFields = 5000})
                  .verdict,
              HeadVerdict::TooLarge);
}

}  // namespace
}  // namespace wokaroo::server
