/*
 * Answers HTTP requests from a scripted route list, with poll and the clock standing in for
 * network time. The start method logs a request, settles its answer and due time from the matching
 * route, and parks it in a map by id. Nothing is reported until poll finds the request due or
 * timed out. Callbacks run inside poll after their entry has left the map, so they may start or
 * cancel requests.
 */
#include "platform/test/net/TestHttp.h"

namespace wok {

namespace {
// Later than any finite poll time or deadline, so a held request ends only by release, cancel or
// timeout.
constexpr double kNever = std::numeric_limits<double>::infinity();
}

const TestRoute* TestHttp::match(const std::string& method, const std::string& url) const {
    // Walking backwards lets a later route override an earlier one. The result points into
    // routes_, so it holds only until that list changes; start copies what it needs at once.
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        if (!it->method.empty() && it->method != method) continue;
        std::string u = it->ignoreQuery ? url.substr(0, url.find('?')) : url;
        if (it->prefix ? u.rfind(it->url, 0) == 0 : u == it->url) return &*it;
    }
    return nullptr;
}

HttpRequestId TestHttp::start(TestHttpRequest req, HttpCallback onDone, const HttpOptions& options) {
    req.id = nextId_++;
    req.timeMs = clock_.nowMs();
    InFlight f;
    f.onDone = std::move(onDone);
    f.options = options;
    f.fileName = req.fileName;
    f.startMs = req.timeMs;
    f.dueMs = req.timeMs;
    // A refused request skips routing and stays due at its start time, so its error arrives with
    // the next poll and not from inside this call.
    f.refused = requestRefusal(req.url, &req.headers, req.method == "DOWNLOAD" ? &req.fileName : nullptr);
    if (f.refused.empty()) {
        // A download is looked up as GET, so one route can serve both, while the log keeps
        // DOWNLOAD.
        if (const TestRoute* r = match(req.method == "DOWNLOAD" ? "GET" : req.method, req.url)) {
            f.status = r->status;
            f.body = r->body;
            f.unreachable = r->unreachable;
            f.held = r->hold;
            f.dueMs = r->hold ? kNever : req.timeMs + r->delayMs;
        } else {
            f.unreachable = true;
        }
    }
    HttpRequestId id = req.id;
    log_.push_back(std::move(req));
    inFlight_[id] = std::move(f);
    return id;
}

HttpRequestId TestHttp::fetch(const std::string& url, const HttpHeaders& headers, HttpCallback onDone,
                              const HttpOptions& o) {
    return start({0, 0, "GET", url, {}, headers, {}}, std::move(onDone), o);
}

HttpRequestId TestHttp::download(const std::string& url, const std::string& fileName, HttpCallback onDone,
                                 const HttpOptions& o) {
    return start({0, 0, "DOWNLOAD", url, {}, {}, fileName}, std::move(onDone), o);
}

HttpRequestId TestHttp::post(const std::string& url, const std::string& body, const HttpHeaders& headers,
                             HttpCallback onDone, const HttpOptions& o) {
    return start({0, 0, "POST", url, body, headers, {}}, std::move(onDone), o);
}

std::vector<HttpRequestId> TestHttp::held() const {
    std::vector<HttpRequestId> ids;
    for (auto& [id, f] : inFlight_)
        if (f.held) ids.push_back(id);
    return ids;
}

bool TestHttp::release(HttpRequestId id) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end() || !it->second.held) return false;
    it->second.held = false;
    // The timeout still counts from the start: released 400 ms in with a 300 ms timeout, the
    // request ends as a timeout.
    it->second.dueMs = clock_.nowMs();
    return true;
}

bool TestHttp::release(HttpRequestId id, int status, std::string body) {
    if (!release(id)) return false;
    InFlight& f = inFlight_[id];
    f.status = status;
    f.body = std::move(body);
    f.unreachable = false;
    return true;
}

void TestHttp::releaseAll() {
    for (HttpRequestId id : held()) release(id);
}

const std::string* TestHttp::file(const std::string& fileName) const {
    auto it = files_.find(fileName);
    return it == files_.end() ? nullptr : &it->second;
}

void TestHttp::cancel(HttpRequestId id) { inFlight_.erase(id); }
void TestHttp::cancelAll() { inFlight_.clear(); }

void TestHttp::poll(double nowMs) {
    // Settle everything due by now first; callbacks may add or cancel requests.
    std::vector<HttpRequestId> due;
    for (auto& [id, f] : inFlight_) {
        double timeoutAt = f.startMs + f.options.timeoutMs;
        if (f.dueMs <= nowMs || timeoutAt <= nowMs) due.push_back(id);
    }
    for (HttpRequestId id : due) {
        auto it = inFlight_.find(id);
        // A callback earlier in this round may have cancelled this id.
        if (it == inFlight_.end()) continue;
        InFlight f = std::move(it->second);
        inFlight_.erase(it);
        HttpResponse res;
        if (!f.refused.empty()) {
            res.error = f.refused;
        } else if (f.dueMs > f.startMs + f.options.timeoutMs) {
            // Judged by due time, not by when poll runs: started at 1000 with delay 500 and
            // timeout 300, it times out even if first polled at 2000.
            res.error = "timeout";
        } else if (f.unreachable) {
            res.error = "connection failed";
        } else if (f.body.size() > f.options.maxBodyBytes) {
            res.status = f.status;
            res.error = "body too large";
        } else {
            res.status = f.status;
            res.error = statusError(f.status);
            if (!f.fileName.empty()) {
                if (res.error.empty()) {
                    // Only a status without an error stores the file and reports a path.
                    files_[f.fileName] = f.body;
                    res.path = tempDir_ + "/" + f.fileName;
                }
            } else {
                res.body = std::move(f.body);
            }
        }
        res.isError = !res.error.empty();
        if (f.onDone) f.onDone(res);
    }
}

}  // namespace wok
