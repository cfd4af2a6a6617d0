#include "HttpFront.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "RequestHead.h"
#include "Validation.h"
#include "WorkLane.h"

namespace wokaroo::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using boost::system::error_code;

namespace {

constexpr std::size_t kReadChunk = 8192;
constexpr std::size_t kLargeBody = 64 * 1024;

const char* reasonOf(int status) {
    switch (status) {
        case 400: return "bad request";
        case 404: return "not found";
        case 413: return "body too large";
        case 431: return "headers too large";
        case 503: return "too many connections";
        default: return "request failed";
    }
}

// The refusal for a request the parser gave up on; the connection closes after it.
int statusForParseError(const error_code& ec) {
    if (ec == http::error::body_limit) return 413;
    if (ec == http::error::header_limit) return 431;
    return 400;
}

std::string errorBody(int status) { return std::string("{\"error\":\"") + reasonOf(status) + "\"}"; }

// Large blocks have pages of their own (see main), but a body that came in chunks grew through
// smaller ones that stay in the thread's arena: hand back what is free once it is read.
void releaseBody(HttpRequest& req) {
    if (req.body.size() < kLargeBody) return;
    req.body = std::string();
    malloc_trim(0);
}

// The answer to a request a lane could not take in time; the connection stays open.
HttpResponse busy() {
    return HttpResponse{.status = 503,
                        .headers = {{"Cache-Control", "no-store"}, {"Retry-After", "1"}},
                        .body = "{\"error\":\"server busy\"}"};
}

}  // namespace

struct HttpFront::Impl {
    Impl(FrontSettings s, RequestHandler& h)
        : settings(std::move(s)), handler(h), contexts(makeContexts(settings.threads)),
          acceptor(*contexts.front()), slowLane({.threads = settings.slowThreads,
                                                 .queue = settings.slowQueue,
                                                 .maxWait = settings.slowQueueWait}),
          storeLane({.threads = settings.storeThreads,
                     .queue = settings.storeQueue,
                     .maxWait = settings.storeQueueWait}) {}

    void accept();
    void refuse(tcp::socket socket);

    FrontSettings settings;
    RequestHandler& handler;
    // One context per thread, each connection on one of them: a connection's reads, writes and
    // answers never cross threads, and the threads share no queue.
    static std::vector<std::unique_ptr<net::io_context>> makeContexts(int threads) {
        std::vector<std::unique_ptr<net::io_context>> out;
        for (int i = 0; i < std::max(1, threads); ++i) out.push_back(std::make_unique<net::io_context>(1));
        return out;
    }
    net::io_context& nextContext() { return *contexts[nextContext_++ % contexts.size()]; }

    std::vector<std::unique_ptr<net::io_context>> contexts;
    std::size_t nextContext_ = 0;  // only the accepting thread moves it
    tcp::acceptor acceptor;
    // After the io context: their jobs hold connections, which go before it.
    WorkLane slowLane;
    WorkLane storeLane;
    std::atomic<std::size_t> open{0};
    std::optional<net::steady_timer> retry;
    int port = 0;
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, HttpFront::Impl& front)
        : stream_(std::move(socket)), front_(front), timer_(stream_.get_executor()) {
        ++front_.open;
        error_code ec;
        auto remote = stream_.socket().remote_endpoint(ec);
        if (!ec) peer_ = remote.address().to_string();
        stream_.socket().set_option(tcp::no_delay(true), ec);
    }
    ~Session() { --front_.open; }

    void start() { waitForRequest(); }

private:
    // Between requests only the short idle time applies; the request deadline starts with the
    // request's first byte.
    void waitForRequest() {
        if (buffer_.size() > 0) return readRequest();  // a pipelined request is already here
        stream_.expires_after(front_.settings.idleTimeout);
        stream_.async_read_some(buffer_.prepare(kReadChunk),
                                beast::bind_front_handler(&Session::onFirstBytes, shared_from_this()));
    }

    void onFirstBytes(error_code ec, std::size_t n) {
        if (ec) return close();
        buffer_.commit(n);
        readRequest();
    }

    void readRequest() {
        method_ = "-";
        stream_.expires_after(front_.settings.requestDeadline);
        readHead();
    }

    // The head is checked on its raw bytes as they come, before the parser reads any of it: the
    // parser would take a body it cannot frame as the next request.
    void readHead() {
        const auto* data = static_cast<const char*>(buffer_.data().data());
        const HeadCheck head = checkRequestHead(
            std::string_view(data, buffer_.size()),
            HeadLimits{.maxBytes = front_.settings.headerLimit, .maxFields = front_.settings.fieldLimit});
        switch (head.verdict) {
            case HeadVerdict::Incomplete:
                return stream_.async_read_some(
                    buffer_.prepare(kReadChunk),
                    beast::bind_front_handler(&Session::onHeadBytes, shared_from_this()));
            case HeadVerdict::Malformed: return refuse(400);
            case HeadVerdict::TooLarge: return refuse(431);
            case HeadVerdict::Sound: return readMessage();
        }
    }

    void onHeadBytes(error_code ec, std::size_t n) {
        if (ec) return close();
        buffer_.commit(n);
        readHead();
    }

    void readMessage() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(front_.settings.headerLimit));
        parser_->body_limit(front_.settings.bodyLimit);
        http::async_read(stream_, buffer_, *parser_,
                         beast::bind_front_handler(&Session::onRead, shared_from_this()));
    }

    void onRead(error_code ec, std::size_t) {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == net::error::operation_aborted)
            return close();
        if (ec) {
            if (ec.category() != http::make_error_code(http::error::bad_target).category() ||
                ec == http::error::partial_message)
                return close();  // the socket failed or the peer went away: nobody to answer
            return refuse(statusForParseError(ec));
        }
        auto& msg = parser_->get();
        keepAlive_ = msg.keep_alive();
        startedAt_ = std::chrono::steady_clock::now();
        method_ = std::string(msg.method_string());
        HttpRequest req;
        req.method = method_;
        req.clientAddress = peer_;
        // The parser has already refused control bytes (NUL included) in header values.
        if (!parseTarget(std::string(msg.target()), req.path, req.query)) return refuse(400);
        path_ = req.path;
        if (auto it = msg.find(http::field::authorization); it != msg.end())
            req.authorization = std::string(it->value());
        if (auto it = msg.find("X-Forwarded-For"); it != msg.end())
            req.forwardedFor = std::string(it->value());
        req.body = std::move(msg.body());

        if (req.body.size() >= kLargeBody) buffer_.shrink_to_fit();
        if (front_.handler.usesStore(req)) return handOff(front_.storeLane, std::move(req));
        HttpResponse res = front_.handler.handle(req);
        releaseBody(req);
        deliver(std::move(res));
    }

    // The request runs on the lane; its answer comes back to this connection's thread. A lane
    // that is full, or took too long to get to it, answers busy at once.
    void handOff(WorkLane& lane, HttpRequest req) {
        const bool taken = lane.offer([self = shared_from_this(), req = std::move(req)](bool inTime) mutable {
            auto reply = [self](HttpResponse res) {
                net::post(self->stream_.get_executor(),
                          [self, res = std::move(res)]() mutable { self->deliver(std::move(res)); });
            };
            if (!inTime) return reply(busy());
            self->front_.handler.handleAsync(req, std::move(reply));
            releaseBody(req);
        });
        if (!taken) respond(busy());
    }

    // An answer with slow work (password hashing) runs it on the hashing lane first, on this
    // connection's thread again for the answer.
    void deliver(HttpResponse res) {
        if (!res.slowWork) return respond(std::move(res));
        const bool taken =
            front_.slowLane.offer([self = shared_from_this(), work = std::move(res.slowWork)](bool inTime) {
                HttpResponse done = inTime ? work() : busy();
                net::post(self->stream_.get_executor(),
                          [self, done = std::move(done)]() mutable { self->respond(std::move(done)); });
            });
        if (!taken) respond(busy());
    }

    // A request refused before any route: the connection closes after the answer.
    void refuse(int status) {
        startedAt_ = std::chrono::steady_clock::now();
        path_ = "-";
        keepAlive_ = false;
        write(HttpResponse{.status = status, .body = errorBody(status)});
    }

    void respond(HttpResponse res) {
        if (res.delayMs <= 0) return write(std::move(res));
        timer_.expires_after(std::chrono::milliseconds(res.delayMs));
        timer_.async_wait([self = shared_from_this(), res = std::move(res)](error_code) mutable {
            self->write(std::move(res));
        });
    }

    void write(HttpResponse res) {
        log(res.status);
        auto out = std::make_shared<http::response<http::string_body>>();
        out->version(11);
        out->result(static_cast<unsigned>(res.status));
        out->set(http::field::content_type, res.contentType);
        for (const auto& [name, value] : res.headers) out->set(name, value);
        out->keep_alive(keepAlive_);
        out->body() = std::move(res.body);
        out->prepare_payload();
        // A client that does not read its answer gets no more time than one that is slow to ask.
        stream_.expires_after(front_.settings.requestDeadline);
        http::async_write(stream_, *out, [self = shared_from_this(), out](error_code ec, std::size_t) {
            if (ec) return self->close();
            if (!self->keepAlive_) return self->drainAndClose();
            self->waitForRequest();
        });
    }

    // One line per request: method, path (never the query, never a header), status, time.
    void log(int status) const {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt_).count();
        std::fprintf(stderr, "%s %s %d %.1fms\n", loggable(method_, 16).c_str(), loggable(path_).c_str(),
                     status, ms);
    }

    // After a refusal the client may still be sending: read and drop what comes for a moment, so
    // closing with unread data does not reset the connection before the answer is read.
    void drainAndClose() {
        error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.expires_after(std::chrono::seconds(1));
        drain();
    }

    void drain() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(kReadChunk),
                                [self = shared_from_this()](error_code ec, std::size_t) {
                                    if (ec) return self->stream_.close();
                                    self->drain();
                                });
    }

    void close() {
        error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.close();
    }

    beast::tcp_stream stream_;
    HttpFront::Impl& front_;
    net::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string peer_;
    std::string method_, path_;
    bool keepAlive_ = false;
    std::chrono::steady_clock::time_point startedAt_;
};

}  // namespace

void HttpFront::Impl::refuse(tcp::socket socket) {
    static const std::string kRefusal =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
        "Retry-After: 1\r\nConnection: close\r\nContent-Length: " +
        std::to_string(errorBody(503).size()) + "\r\n\r\n" + errorBody(503);
    auto s = std::make_shared<tcp::socket>(std::move(socket));
    net::async_write(*s, net::buffer(kRefusal), [s](error_code, std::size_t) {
        error_code ec;
        s->shutdown(tcp::socket::shutdown_send, ec);
        s->close(ec);
    });
}

void HttpFront::Impl::accept() {
    acceptor.async_accept(nextContext(), [this](error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors or the like: try again shortly instead of spinning.
            retry.emplace(*contexts.front());
            retry->expires_after(std::chrono::milliseconds(50));
            retry->async_wait([this](error_code e) {
                if (!e) accept();
            });
            return;
        }
        if (open.load() >= settings.maxConnections) refuse(std::move(socket));
        else std::make_shared<Session>(std::move(socket), *this)->start();
        accept();
    });
}

HttpFront::HttpFront(FrontSettings settings, RequestHandler& handler)
    : impl_(std::make_unique<Impl>(std::move(settings), handler)) {}

HttpFront::~HttpFront() {
    // No request runs once the lanes have ended; what the handler still owes is handed over while
    // the connections' threads' contexts are still there to take it.
    impl_->slowLane.stop();
    impl_->storeLane.stop();
    impl_->slowLane.join();
    impl_->storeLane.join();
    impl_->handler.quiesce();
}

std::optional<std::string> HttpFront::bind() {
    error_code ec;
    auto address = net::ip::make_address(impl_->settings.bindHost, ec);
    if (ec) return "invalid bind address " + impl_->settings.bindHost;
    tcp::endpoint endpoint(address, static_cast<unsigned short>(impl_->settings.port));
    auto& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    if (!ec) a.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) a.bind(endpoint, ec);
    if (!ec) a.listen(1024, ec);
    if (ec)
        return "cannot bind " + impl_->settings.bindHost + ":" + std::to_string(impl_->settings.port) + ": " +
               ec.message();
    impl_->port = a.local_endpoint().port();
    return std::nullopt;
}

int HttpFront::port() const { return impl_->port; }

void HttpFront::run() {
    impl_->accept();
    std::vector<net::executor_work_guard<net::io_context::executor_type>> busy;
    for (auto& c : impl_->contexts) busy.push_back(net::make_work_guard(*c));
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < impl_->contexts.size(); ++i)
        threads.emplace_back([c = impl_->contexts[i].get()] { c->run(); });
    impl_->contexts.front()->run();
    for (auto& t : threads) t.join();
}

void HttpFront::stop() {
    impl_->slowLane.stop();
    impl_->storeLane.stop();
    for (auto& c : impl_->contexts) c->stop();
}

}  // namespace wokaroo::server
