#pragma once
// A closed-loop HTTP load: each connection sends its request, waits for the answer and sends it
// again, for a set time, on a few asynchronous threads (so a thousand connections cost a
// thousand sockets, not a thousand threads). Latency counts from the request's first byte sent
// to the answer's last byte read.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace wokaroo::bench {

struct Target {
    int port = 0;
    std::string request;  // the whole HTTP/1.1 request, sent as it is, again and again
};

struct LoadSettings {
    std::vector<Target> targets;  // one per connection
    int threads = 4;
    std::chrono::milliseconds warmUp{500};  // answers before it are not counted
    std::chrono::milliseconds run{3000};
};

struct LoadResult {
    double seconds = 0;
    std::int64_t ok = 0;       // 2xx
    std::int64_t refused = 0;  // 503
    std::int64_t failed = 0;   // any other status, a broken connection, or no answer at the end
    std::int64_t overOneSecond = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;  // over every answer, refused ones included
    double okP99Ms = 0, okMaxMs = 0;         // over the 2xx answers alone
    double refusedMaxMs = 0;

    double okPerSecond() const { return seconds > 0 ? static_cast<double>(ok) / seconds : 0; }
    double refusedPerSecond() const { return seconds > 0 ? static_cast<double>(refused) / seconds : 0; }
};

LoadResult runLoad(const LoadSettings& settings);

// "POST path" with a JSON body, or "GET path" (empty body), with a bearer token when given.
std::string httpRequest(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& token);

}  // namespace wokaroo::bench
