/*
 * Runs HTTP fetches, downloads and posts on one curl multi handle, with transfers advancing only
 * inside poll(). start() places a request in active_; when curl reports it done, finish() turns it
 * into a response, which waits in ready_ until poll() runs its callback. Requests that fail at the
 * start go through ready_ too, so no callback runs inside the call that made the request.
 * Cancelled and finished requests both end in discard(), which releases whatever they still hold.
 */
#include "platform/sdl/net/CurlHttp.h"

#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include <curl/curl.h>

namespace wok::sdl {

struct CurlHttp::Request {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpCallback onDone;
    std::size_t maxBytes = 0;
    std::size_t received = 0;
    bool tooBig = false;
    bool writeFailed = false;
    std::string body;
    FILE* file = nullptr;  // downloads write here
    std::string partPath;  // ... under this name until they succeed
    std::string finalPath;
};

namespace {

std::size_t onWrite(char* data, std::size_t size, std::size_t n, void* user) {
    auto* r = static_cast<CurlHttp::Request*>(user);
    std::size_t len = size * n;
    // Checked before storing, so the limit itself is allowed. With 1000 bytes allowed and 900
    // received, a chunk of 100 is kept and one of 101 ends the transfer. This also covers bodies
    // whose length was not announced.
    if (r->received + len > r->maxBytes) {
        r->tooBig = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    r->received += len;
    if (r->file) {
        if (std::fwrite(data, 1, len, r->file) != len) {
            r->writeFailed = true;
            return 0;
        }
    } else {
        r->body.append(data, len);
    }
    return len;
}

// curl does not treat a timeout of 0 as an immediate one, so anything below 1 becomes 1 ms.
// Fractions are cut: 2.9 gives 2.
long toMs(double ms) { return ms < 1 ? 1 : static_cast<long>(ms); }

}  // namespace

CurlHttp::CurlHttp(std::string tempDir) : tempDir_(std::move(tempDir)) {
    // The global set-up runs once per process, however many CurlHttp objects are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    cancelAll();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// The easy handle leaves the multi handle before its cleanup, and the header list is freed after
// it because curl uses the list without copying it. Each released field is reset, so a second call
// does nothing.
void CurlHttp::discard(Request& r) {
    if (r.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), r.easy);
        curl_easy_cleanup(r.easy);
        r.easy = nullptr;
    }
    if (r.headers) curl_slist_free_all(r.headers);
    r.headers = nullptr;
    if (r.file) {
        std::fclose(r.file);
        r.file = nullptr;
    }
    // Empty for requests that are not downloads and after a successful rename, so a finished file
    // is left alone.
    if (!r.partPath.empty()) ::unlink(r.partPath.c_str());
    r.partPath.clear();
}

// For requests that have no id yet; the overload below keeps an id already given out by start().
HttpRequestId CurlHttp::fail(HttpCallback onDone, std::string error) {
    return fail(nextId_++, std::move(onDone), std::move(error));
}

HttpRequestId CurlHttp::fail(HttpRequestId id, HttpCallback onDone, std::string error) {
    HttpResponse res;
    res.isError = true;
    res.error = std::move(error);
    ready_[id] = {std::move(onDone), std::move(res)};
    return id;
}

HttpRequestId CurlHttp::fetch(const std::string& url, const HttpHeaders& headers, HttpCallback onDone,
                              const HttpOptions& o) {
    return start(url, nullptr, &headers, nullptr, std::move(onDone), o);
}

HttpRequestId CurlHttp::download(const std::string& url, const std::string& fileName, HttpCallback onDone,
                                 const HttpOptions& o) {
    return start(url, nullptr, nullptr, &fileName, std::move(onDone), o);
}

HttpRequestId CurlHttp::post(const std::string& url, const std::string& body, const HttpHeaders& headers,
                             HttpCallback onDone, const HttpOptions& o) {
    return start(url, &body, &headers, nullptr, std::move(onDone), o);
}

HttpRequestId CurlHttp::start(const std::string& url, const std::string* postBody, const HttpHeaders* headers,
                              const std::string* fileName, HttpCallback onDone, const HttpOptions& options) {
    if (!multi_) return fail(std::move(onDone), "http unavailable");
    if (std::string refused = requestRefusal(url, headers, fileName); !refused.empty())
        return fail(std::move(onDone), std::move(refused));

    auto r = std::make_unique<Request>();
    r->id = nextId_++;
    r->onDone = std::move(onDone);
    r->maxBytes = options.maxBodyBytes;

    if (fileName) {
        r->finalPath = tempDir_ + "/" + *fileName;
        // The id keeps two downloads of the same name from writing into one part file: map.png
        // with id 7 is written as map.png.part-7.
        r->partPath = r->finalPath + ".part-" + std::to_string(r->id);
        int fd = ::open(r->partPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) r->file = ::fdopen(fd, "wb");
        if (!r->file) {
            // When fdopen fails the descriptor is still owned here; once it succeeds, fclose
            // closes both.
            if (fd >= 0) ::close(fd);
            ::unlink(r->partPath.c_str());
            r->partPath.clear();
            return fail(r->id, std::move(r->onDone), "cannot write file");
        }
    }

    CURL* e = curl_easy_init();
    if (!e) {
        discard(*r);
        return fail(r->id, std::move(r->onDone), "http unavailable");
    }
    r->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Keeps curl from using signals for timeouts, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets have their own list of schemes, so the limit on the first address alone
    // would not cover them.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMs(options.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMs(options.timeoutMs));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onWrite);
    // The raw pointer stays valid when r moves into active_, since the move passes on ownership
    // and leaves the Request in place.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Wokaroo");
    if (postBody) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Set before the copy below, which would otherwise stop at the first zero byte. Copying
        // lets the caller's body go away once start() returns.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
        // The empty value removes curl's own Expect header, so a larger post does not wait for the
        // server's go-ahead.
        r->headers = curl_slist_append(r->headers, "Expect:");
    }
    if (headers)
        for (auto& [k, v] : *headers) r->headers = curl_slist_append(r->headers, (k + ": " + v).c_str());
    if (r->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        // The handle never joined the multi handle, so it is cleaned up here and cleared before
        // discard(), which would try to remove it.
        curl_easy_cleanup(e);
        r->easy = nullptr;
        discard(*r);
        return fail(r->id, std::move(r->onDone), "http unavailable");
    }
    HttpRequestId id = r->id;
    active_[id] = std::move(r);
    return id;
}

HttpResponse CurlHttp::finish(Request& r, int code) {
    HttpResponse res;
    long status = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    res.status = static_cast<int>(status);
    if (r.file) {
        // Buffered data may fail to reach the disk only now, so this runs before the error is
        // chosen and before the file gets its final name.
        if (std::fflush(r.file) != 0 || ::fsync(::fileno(r.file)) != 0) r.writeFailed = true;
        std::fclose(r.file);
        r.file = nullptr;
    }
    // The two flags are tested ahead of the general curl codes because an abort in onWrite reaches
    // here as a plain write error, which would not tell the causes apart.
    if (r.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        res.error = "body too large";
    } else if (r.writeFailed) {
        res.error = "cannot write file";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        res.error = "timeout";
    } else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST) {
        res.error = "connection failed";
    } else if (code != CURLE_OK) {
        res.error = curl_easy_strerror(static_cast<CURLcode>(code));
    } else {
        // The transfer itself worked, so the HTTP status decides; an empty text means success.
        res.error = statusError(res.status);
    }
    res.isError = !res.error.empty();
    if (!res.isError) {
        if (!r.partPath.empty()) {
            // The final name appears only for a complete download, replacing an older file of that
            // name. Clearing partPath tells discard() there is nothing left to remove.
            if (std::rename(r.partPath.c_str(), r.finalPath.c_str()) == 0) {
                r.partPath.clear();
                res.path = r.finalPath;
            } else {
                res.isError = true;
                res.error = "cannot write file";
            }
        }
        res.body = std::move(r.body);
    } else if (r.partPath.empty()) {
        res.body = std::move(r.body);  // the error page, for callers that want it
    }
    discard(r);  // removes a part file left by a failure
    return res;
}

void CurlHttp::poll(double) {
    auto* multi = static_cast<CURLM*>(multi_);
    if (multi && !active_.empty()) {
        int running = 0;
        // Does the work that is possible now and returns without waiting for the network.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Request* r = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &r);
            // Copied before finish(), because removing the handle from the multi handle
            // invalidates the message m points to.
            CURLcode code = m->data.result;
            if (!r) continue;
            auto it = active_.find(r->id);
            if (it == active_.end()) continue;
            HttpResponse res = finish(*r, code);
            // r belongs to the active_ entry, so its id and callback are taken before the erase
            // destroys it.
            ready_[r->id] = {std::move(r->onDone), std::move(res)};
            active_.erase(it);
        }
    }
    // Deliver in id order; a callback may start or cancel other requests,
    // which then wait for the next poll.
    std::vector<HttpRequestId> ids;
    for (auto& [id, v] : ready_) ids.push_back(id);
    for (HttpRequestId id : ids) {
        auto it = ready_.find(id);
        if (it == ready_.end()) continue;  // cancelled by an earlier callback
        auto [fn, res] = std::move(it->second);
        // Removed before the call, so the callback may change ready_ freely and pending() no
        // longer counts this request.
        ready_.erase(it);
        if (fn) fn(res);
    }
}

// Drops the request at either stage without running its callback; an unknown or already delivered
// id does nothing.
void CurlHttp::cancel(HttpRequestId id) {
    if (auto it = active_.find(id); it != active_.end()) {
        discard(*it->second);
        active_.erase(it);
    }
    ready_.erase(id);
}

void CurlHttp::cancelAll() {
    // Needs multi_ alive, which is why the destructor calls this before cleaning it up.
    for (auto& [id, r] : active_) discard(*r);
    active_.clear();
    ready_.clear();
}

// Includes results whose callbacks have not run yet, so 0 means nothing is left to deliver.
std::size_t CurlHttp::pending() const { return active_.size() + ready_.size(); }

}  // namespace wok::sdl
