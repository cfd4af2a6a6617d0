#pragma once
// The HTTP/1.1 front of the server: asynchronous sockets on a few threads, so an idle or slow
// client holds a connection slot and never a thread.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "HttpMessage.h"

namespace wokaroo::server {

struct FrontSettings {
    std::string bindHost = "127.0.0.1";
    int port = 8080;  // 0: any free port
    int threads = 1;  // threads running the sockets and the quick routes
    // Threads for slow work (password hashing), and how many answers may wait for one: past that,
    // or after waiting slowQueueWait, the request is answered 503 with Retry-After at once.
    int slowThreads = 1;
    std::size_t slowQueue = 1024;
    std::chrono::milliseconds slowQueueWait{5000};
    // Threads for the routes that use the database, and how many requests may wait for one: past
    // that, or after waiting storeQueueWait, a request is answered 503 with Retry-After at once.
    int storeThreads = 64;
    std::size_t storeQueue = 1024;
    std::chrono::milliseconds storeQueueWait{500};
    std::size_t maxConnections = 4096;    // past it a new connection gets 503 and is closed
    std::size_t bodyLimit = 1024 * 1024;  // 413 past it, whatever the framing
    std::size_t headerLimit = 16 * 1024;  // 431 past it
    std::size_t fieldLimit = 100;         // header fields; 431 past it
    // A request must arrive whole (headers and body) within this time of its first byte.
    std::chrono::milliseconds requestDeadline{10000};
    // How long a connection may wait for its next request (or its first).
    std::chrono::milliseconds idleTimeout{5000};
};

class HttpFront {
public:
    HttpFront(FrontSettings settings, RequestHandler& handler);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds and listens; the reason when that fails.
    std::optional<std::string> bind();
    // The port bound (after bind()).
    int port() const;
    // Serves until stop(); stop() may be called from any thread.
    void run();
    void stop();

    struct Impl;  // the sockets and threads; its connections reach it

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace wokaroo::server
