#pragma once
// One request as the API sees it and the answer it gives, free of any HTTP library.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace wokaroo::server {

struct HttpRequest {
    std::string method;
    std::string path;                          // percent-decoded, without the query
    std::map<std::string, std::string> query;  // decoded; the first of repeated names
    std::string authorization;                 // the Authorization header, "" when absent
    std::string forwardedFor;                  // the X-Forwarded-For header, "" when absent
    std::string clientAddress;                 // the peer's address
    std::string body;

    const std::string* param(const std::string& name) const {
        auto it = query.find(name);
        return it == query.end() ? nullptr : &it->second;
    }
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int delayMs = 0;  // the answer is held back this long, without holding a thread
    // Set when the answer takes work that is slow by design (password hashing): the front runs it
    // on threads of its own, so it never holds up other requests, and sends what it returns.
    std::function<HttpResponse()> slowWork;
};

// Splits a request target into its decoded path and query. False when the target is no
// origin-form path or holds a bad percent escape.
bool parseTarget(const std::string& target, std::string& path, std::map<std::string, std::string>& query);

}  // namespace wokaroo::server

namespace wokaroo::server {

// What the HTTP front hands each complete request to. handle() may be called from many threads
// at once; it reads the request once and answers, or hands back the slow work that will.
class RequestHandler {
public:
    virtual ~RequestHandler() = default;
    virtual HttpResponse handle(const HttpRequest& request) = 0;
    // Answers through reply, exactly once and maybe from another thread, so that a call waiting
    // on the database need hold no thread; by default with handle()'s answer at once.
    using Reply = std::function<void(HttpResponse)>;
    virtual void handleAsync(const HttpRequest& request, Reply reply) { reply(handle(request)); }
    // Requests that wait on the database run on threads of their own, behind a bounded queue, so
    // the sockets' threads never wait on it and a backlog is refused at once.
    virtual bool usesStore(const HttpRequest& request) const = 0;
    // Called as the front stops, once no request runs any more and before its threads go:
    // answers still owed (a write committed, its reply not yet handed over) are handed over now.
    virtual void quiesce() {}
};

}  // namespace wokaroo::server
