#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/loop/Pollable.h"

namespace wok {

struct HttpResponse {
    // True for anything but a completed 2xx answer: connection failure,
    // timeout, a body over the size cap, a non-2xx status, a bad request.
    bool isError = false;
    int status = 0;     // HTTP status; 0 when no answer arrived
    std::string body;   // the answer's text (also for non-2xx); empty for downloads
    std::string error;  // short reason when isError ("timeout", "status 404", ...)
    std::string path;   // download: the file written in the temp folder
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = std::uint64_t;

struct HttpOptions {
    double timeoutMs = 10000;             // whole request, connect included
    std::size_t maxBodyBytes = 4u << 20;  // answers longer than this fail
};

// Asynchronous HTTP. Every callback runs exactly once, from poll() on the
// loop, never inside the call that started the request (an immediate failure
// is delivered on the next poll). Cancelled requests never call back.
class Http : public Pollable {
public:
    HttpRequestId get(const std::string& url, HttpCallback onDone, const HttpOptions& options = {}) {
        return fetch(url, {}, std::move(onDone), options);
    }
    // GET with request headers (e.g. an Authorization bearer token).
    virtual HttpRequestId fetch(const std::string& url, const HttpHeaders& headers, HttpCallback onDone,
                                const HttpOptions& options = {}) = 0;
    // Saves the body as `fileName` in the temp folder. `fileName` must be a
    // plain name (see isSafeFileName); the file appears under that name only
    // once complete and successful.
    virtual HttpRequestId download(const std::string& url, const std::string& fileName, HttpCallback onDone,
                                   const HttpOptions& options = {}) = 0;
    virtual HttpRequestId post(const std::string& url, const std::string& body, const HttpHeaders& headers,
                               HttpCallback onDone, const HttpOptions& options = {}) = 0;

    virtual void cancel(HttpRequestId id) = 0;
    virtual void cancelAll() = 0;
    // Requests started and not yet called back.
    virtual std::size_t pending() const = 0;
};

// Shared request checks, so every backend refuses the same inputs.
// A plain file name: 1..128 of [A-Za-z0-9._-], not starting with '.'.
bool isSafeFileName(const std::string& name);
// An absolute http:// or https:// URL without control characters or spaces.
bool isHttpUrl(const std::string& url);
// Header name is a token, value has no CR/LF/NUL (no header injection).
bool isSafeHeader(const std::string& name, const std::string& value);
// Why a request is refused before it is sent: "bad url", "bad file name" or
// "bad header" (checked in that order), or "" when it may go out. `headers`
// and `fileName` may be null when the request has none.
std::string requestRefusal(const std::string& url, const HttpHeaders* headers, const std::string* fileName);
// The error (or "") a finished exchange gets from its status.
std::string statusError(int status);

}  // namespace wok
