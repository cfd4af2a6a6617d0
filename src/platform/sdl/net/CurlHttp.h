#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Http.h"

namespace wok::sdl {

// libcurl's multi interface, driven from poll(): one curl_multi_perform per
// frame and no waiting, so a slow server never holds up the loop.
// Only http and https are allowed, also on redirects.
class CurlHttp final : public Http {
public:
    // `tempDir`: the folder downloads are written to (must exist).
    explicit CurlHttp(std::string tempDir);
    ~CurlHttp() override;  // aborts everything; no callbacks run
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpRequestId fetch(const std::string& url, const HttpHeaders& headers, HttpCallback onDone,
                        const HttpOptions& options = {}) override;
    HttpRequestId download(const std::string& url, const std::string& fileName, HttpCallback onDone,
                           const HttpOptions& options = {}) override;
    HttpRequestId post(const std::string& url, const std::string& body, const HttpHeaders& headers,
                       HttpCallback onDone, const HttpOptions& options = {}) override;
    void cancel(HttpRequestId id) override;
    void cancelAll() override;
    std::size_t pending() const override;

    void poll(double nowMs) override;

    struct Request;

private:
    HttpRequestId start(const std::string& url, const std::string* postBody, const HttpHeaders* headers,
                        const std::string* fileName, HttpCallback onDone, const HttpOptions& options);
    // Queues a failure for the next poll, under a new id or one already taken.
    HttpRequestId fail(HttpCallback onDone, std::string error);
    HttpRequestId fail(HttpRequestId id, HttpCallback onDone, std::string error);
    HttpResponse finish(Request& r, int curlCode);
    void discard(Request& r);

    std::string tempDir_;
    void* multi_ = nullptr;
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Request>> active_;
    // Finished (or refused) and waiting for the next poll to call back.
    std::map<HttpRequestId, std::pair<HttpCallback, HttpResponse>> ready_;
};

}  // namespace wok::sdl
