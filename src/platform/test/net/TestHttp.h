#pragma once

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/loop/Clock.h"
#include "platform/net/Http.h"

namespace wok {

// A scripted answer. `url` matches exactly, or as a prefix when `prefix`;
// with `ignoreQuery` the request's "?..." part is dropped before matching.
// `method` "" matches any. The last added route that matches wins.
struct TestRoute {
    std::string url;
    bool prefix = false;
    bool ignoreQuery = false;
    std::string method;
    int status = 200;
    std::string body;
    double delayMs = 0;        // answer this long after the request (platform clock)
    bool unreachable = false;  // connection failure instead of an answer
    bool hold = false;         // wait for release(id)
};

struct TestHttpRequest {
    HttpRequestId id = 0;
    double timeMs = 0;
    std::string method;  // "GET", "POST" or "DOWNLOAD"
    std::string url;
    std::string body;
    HttpHeaders headers;
    std::string fileName;
};

// HTTP without a network, answering from a route table on the platform clock.
// Unrouted URLs fail as unreachable (an offline device). Timeouts and the
// size cap apply as in the real client. Downloads are kept in memory (see
// file()) and reported at "<tempDir>/<name>".
class TestHttp final : public Http {
public:
    explicit TestHttp(const Clock& clock, std::string tempDir = "/tmp")
        : clock_(clock), tempDir_(std::move(tempDir)) {}

    void route(TestRoute r) { routes_.push_back(std::move(r)); }
    void clearRoutes() { routes_.clear(); }

    const std::vector<TestHttpRequest>& requests() const { return log_; }
    // Requests waiting on a held route, oldest first.
    std::vector<HttpRequestId> held() const;
    // Lets a held request answer (on the next poll); false if it is not held.
    bool release(HttpRequestId id);
    // ... with another answer than its route's.
    bool release(HttpRequestId id, int status, std::string body);
    void releaseAll();
    // Content of a finished download, or nullptr.
    const std::string* file(const std::string& fileName) const;

    HttpRequestId fetch(const std::string& url, const HttpHeaders& headers, HttpCallback onDone,
                        const HttpOptions& options = {}) override;
    HttpRequestId download(const std::string& url, const std::string& fileName, HttpCallback onDone,
                           const HttpOptions& options = {}) override;
    HttpRequestId post(const std::string& url, const std::string& body, const HttpHeaders& headers,
                       HttpCallback onDone, const HttpOptions& options = {}) override;
    void cancel(HttpRequestId id) override;
    void cancelAll() override;
    std::size_t pending() const override { return inFlight_.size(); }

    void poll(double nowMs) override;

private:
    struct InFlight {
        HttpCallback onDone;
        HttpOptions options;
        std::string fileName;
        double startMs = 0;
        double dueMs = 0;  // infinity while held
        bool held = false;
        bool unreachable = false;
        int status = 0;
        std::string body;
        std::string refused;  // request refused before sending
    };

    HttpRequestId start(TestHttpRequest req, HttpCallback onDone, const HttpOptions& options);
    const TestRoute* match(const std::string& method, const std::string& url) const;

    const Clock& clock_;
    std::string tempDir_;
    std::vector<TestRoute> routes_;
    std::vector<TestHttpRequest> log_;
    std::map<HttpRequestId, InFlight> inFlight_;
    std::map<std::string, std::string> files_;
    HttpRequestId nextId_ = 1;
};

}  // namespace wok
