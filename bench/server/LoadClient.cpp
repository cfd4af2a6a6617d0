/*
 * Keeps one request at a time in flight on each connection, timing every answer with the steady
 * clock. runLoad spreads the connections over several io_contexts, each run by a single thread; a
 * connection then goes round send, read and answered until the window closes, with broken and
 * reconnect as the way back after an error. Connections on one context share that thread's Stats
 * and nothing else writes to it, so no locks are needed. Once the threads are joined, finish
 * settles what is still awaited and the raw samples are merged.
 */
#include "LoadClient.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace wokaroo::bench {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

// What one thread's connections saw; merged at the end.
struct Stats {
    // A 2xx answer goes into both vectors, so the size of `ok` is also the count of good answers.
    std::vector<std::uint32_t> all, ok;  // microseconds
    std::int64_t refused = 0, failed = 0, overOneSecond = 0;
    std::uint32_t refusedMax = 0;
};

struct Window {
    Clock::time_point from, to;  // answers within it count; no request is sent after `to`
};

// The handler of the pending operation holds a shared_ptr to the connection, which keeps it alive
// until that handler has run or been destroyed. Only one operation is pending at a time, so the
// members need no strand.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(net::io_context& ioc, const Target& target, const Window& window, Stats& stats)
        : ioc_(ioc), socket_(ioc), target_(target), window_(window), stats_(stats) {}

    void start() {
        socket_ = tcp::socket(ioc_);
        const tcp::endpoint to(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(target_.port));
        socket_.async_connect(to, [self = shared_from_this()](error_code ec) {
            if (ec) return self->broken();
            self->socket_.set_option(tcp::no_delay(true), ec);
            self->send();
        });
    }

    // Called once the threads have stopped: an answer still awaited counts as failed.
    void finish(Clock::time_point stoppedAt) {
        // The wait so far goes into `all`, so a server that falls silent shows in the maximum and
        // the percentiles.
        if (!waiting_) return;
        waiting_ = false;
        ++stats_.failed;
        stats_.all.push_back(micros(stoppedAt - sent_));
    }

private:
    static std::uint32_t micros(Clock::duration d) {
        // Fractions of a microsecond are dropped. 32 bits hold about 71 minutes, far beyond a wait
        // in a short run.
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
    }

    void send() {
        sent_ = Clock::now();
        // With no new operation started here, the context runs out of work and its thread can
        // return before the deadline. waiting_ is still false, so finish counts nothing.
        if (sent_ >= window_.to) return;
        waiting_ = true;
        // The buffer only points at the target's string, which must outlive the write; runLoad's
        // settings do.
        net::async_write(socket_, net::buffer(target_.request),
                         [self = shared_from_this()](error_code ec, std::size_t) {
                             if (ec) return self->broken();
                             self->read();
                         });
    }

    void read() {
        // A Beast parser takes one message only, so each answer gets a new one. A body over 1 MiB
        // ends the read with an error and goes to broken.
        parser_.emplace();
        parser_->body_limit(1 << 20);
        http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](error_code ec, std::size_t) {
            if (ec) return self->broken();
            self->answered();
        });
    }

    void answered() {
        waiting_ = false;
        const auto now = Clock::now();
        // The time of the answer decides, not that of the request. With 500 ms of warm-up, a
        // request sent at 499 ms and answered at 501 ms counts, as 2 ms.
        if (now >= window_.from && now <= window_.to) {
            const std::uint32_t us = micros(now - sent_);
            const unsigned status = parser_->get().result_int();
            stats_.all.push_back(us);
            if (us > 1000000) ++stats_.overOneSecond;
            if (status / 100 == 2) {
                stats_.ok.push_back(us);
            } else if (status == 503) {
                ++stats_.refused;
                stats_.refusedMax = std::max(stats_.refusedMax, us);
            } else {
                ++stats_.failed;
            }
        }
        // The parser still holds the answer here; send leads to the read that replaces it.
        if (!parser_->get().keep_alive()) return reconnect();
        send();
    }

    void broken() {
        if (waiting_ && Clock::now() <= window_.to) ++stats_.failed;
        waiting_ = false;
        reconnect();
    }

    void reconnect() {
        error_code ec;
        socket_.close(ec);
        // Bytes left from the old connection would otherwise be parsed as the start of the next
        // answer.
        buffer_.clear();
        if (Clock::now() < window_.to) start();
    }

    net::io_context& ioc_;
    tcp::socket socket_;
    const Target& target_;
    const Window& window_;
    Stats& stats_;
    beast::flat_buffer buffer_;
    std::optional<http::response_parser<http::string_body>> parser_;
    Clock::time_point sent_;
    bool waiting_ = false;
};

// Reorders `v`. The index is q times the size, cut to a whole number: for 1000, 2000, 3000 and
// 4000 us, q = 0.5 gives index 2, so 3.0 ms. The min keeps q = 1 inside the vector.
double percentile(std::vector<std::uint32_t>& v, double q) {
    if (v.empty()) return 0;
    const auto k = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k] / 1000.0;
}

double maximum(const std::vector<std::uint32_t>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end()) / 1000.0;
}

}  // namespace

std::string httpRequest(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& token) {
    std::string r = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.empty()) r += "Authorization: Bearer " + token + "\r\n";
    // Only a POST states its length, so any other method must come with an empty body, or the
    // server would take the body for the next request.
    if (method == "POST")
        r += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

LoadResult runLoad(const LoadSettings& settings) {
    const int threads = std::max(1, settings.threads);
    std::vector<std::unique_ptr<net::io_context>> contexts;
    // Sized once, because the connections keep references to the elements.
    std::vector<Stats> stats(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) contexts.push_back(std::make_unique<net::io_context>(1));
    Window window;
    window.from = Clock::now() + settings.warmUp;
    window.to = window.from + settings.run;
    std::vector<std::shared_ptr<Connection>> connections;
    for (std::size_t i = 0; i < settings.targets.size(); ++i) {
        // With 4 threads, targets 0, 4 and 8 share context 0.
        const auto t = i % static_cast<std::size_t>(threads);
        connections.push_back(
            std::make_shared<Connection>(*contexts[t], settings.targets[i], window, stats[t]));
        // This only queues the connect; its handler waits until a thread runs the context.
        connections.back()->start();
    }
    // A thread returns once its connections are done; a server that stops answering ends the run
    // 10 s after its time, and what it owes counts as failed.
    std::vector<std::thread> pool;
    for (auto& ioc : contexts)
        pool.emplace_back([&ioc, &window] { ioc->run_until(window.to + std::chrono::seconds(10)); });
    for (auto& t : pool) t.join();
    const auto stoppedAt = Clock::now();
    for (auto& c : connections) c->finish(stoppedAt);

    LoadResult out;
    out.seconds = std::chrono::duration<double>(settings.run).count();
    // Percentiles of separate threads cannot be combined, so the samples themselves are.
    std::vector<std::uint32_t> all, ok;
    for (auto& s : stats) {
        all.insert(all.end(), s.all.begin(), s.all.end());
        ok.insert(ok.end(), s.ok.begin(), s.ok.end());
        out.refused += s.refused;
        out.failed += s.failed;
        out.overOneSecond += s.overOneSecond;
        out.refusedMaxMs = std::max(out.refusedMaxMs, s.refusedMax / 1000.0);
    }
    out.ok = static_cast<std::int64_t>(ok.size());
    out.maxMs = maximum(all);
    out.okMaxMs = maximum(ok);
    out.p50Ms = percentile(all, 0.50);
    out.p99Ms = percentile(all, 0.99);
    out.okP99Ms = percentile(ok, 0.99);
    return out;
}

}  // namespace wokaroo::bench
