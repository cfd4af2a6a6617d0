/*
 * Stands between a client and the test server so that a test can cut off single calls while the
 * server keeps running. start() opens a loopback port and an acceptor thread, which gives each
 * connection a worker; the worker reads one request, then either closes the connection or relays
 * the exchange. Rules may change at any time from the test's thread and apply to requests checked
 * after the change, with one mutex guarding the rules and the worker list.
 */
#pragma once
// A loopback HTTP proxy in front of the test server that refuses chosen
// requests (the connection is closed without an answer, as when the server is
// down) and forwards every other one. One request per connection.

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace wok::testing {

class FaultProxy {
public:
    // The server's port must be known by now; nothing listens until start().
    explicit FaultProxy(int serverPort) : serverPort_(serverPort) {}
    ~FaultProxy() { stop(); }

    // Refuses every request ("*"), or those whose method and target (path with
    // its query) are exactly these, or whose target is the path without a query.
    void refuse(const std::string& method, const std::string& target) {
        std::lock_guard lock(m_);
        refused_.insert({method, target});
    }
    // The pair ("*", "*") is matched as a whole; a star in one place only is compared as plain
    // text.
    void refuseAll() { refuse("*", "*"); }
    void allowAll() {
        std::lock_guard lock(m_);
        refused_.clear();
    }

    // Returns the port to connect to, or 0 when binding or listening fails. The zeroed port in `a`
    // lets the system choose a free one, and getsockname reads it back.
    int start() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 64) != 0) return 0;
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        // The descriptor is handed over by value because stop() overwrites `fd_` while the
        // acceptor may still be running.
        acceptor_ = std::thread([this, fd = fd_] { acceptLoop(fd); });
        port_ = ntohs(a.sin_port);
        return port_;
    }
    int port() const { return port_; }

    void stop() {
        // Makes a second call harmless, such as the destructor's after an explicit stop().
        if (fd_ < 0) return;
        // Set before the socket is shut down, so that the acceptor, woken from accept(), finds the
        // loop at its end.
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        fd_ = -1;
        // After this join no new worker can be added to the list.
        if (acceptor_.joinable()) acceptor_.join();
        std::lock_guard lock(m_);
        for (auto& t : workers_) t.join();
        workers_.clear();
    }

private:
    // Targets are compared whole: a rule for "/v1/records" lets "/v1/records?keys=stage" through.
    bool refused(const std::string& method, const std::string& target) {
        std::lock_guard lock(m_);
        const std::string path = target.substr(0, target.find('?'));
        return refused_.count({"*", "*"}) || refused_.count({method, target}) ||
               (path == target && refused_.count({method, path}));
    }

    void acceptLoop(int fd) {
        while (!stopping_) {
            int c = ::accept(fd, nullptr, nullptr);
            if (c < 0) return;
            std::lock_guard lock(m_);
            workers_.emplace_back([this, c] { serve(c); });
        }
    }

    static bool sendAll(int c, const std::string& s) {
        size_t off = 0;
        while (off < s.size()) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a peer
            // that has gone into an error return, where SIGPIPE would end the test process.
            ssize_t n = ::send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return false;
            off += static_cast<size_t>(n);
        }
        return true;
    }

    void serve(int c) {
        std::string data;
        char buf[8192];
        size_t headerEnd;
        // A request can arrive in pieces of any size, so reading goes on until the blank line that
        // ends the headers.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return (void)::close(c);
            data.append(buf, static_cast<size_t>(n));
        }
        const std::string line = data.substr(0, data.find("\r\n"));
        const std::string method = line.substr(0, line.find(' '));
        // For "GET /v1/gems HTTP/1.1" the first space is at 3, so t0 is 4; the next space is at
        // 12, which gives a target of 8 characters.
        const size_t t0 = line.find(' ') + 1;
        const std::string target = line.substr(t0, line.find(' ', t0) - t0);
        // Read the body too, so a refused request is refused whole.
        std::string lower = data.substr(0, headerEnd);
        // Header names are case-insensitive, so the search runs on a lowercase copy.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        size_t length = 0;
        // 15 is the length of "content-length:"; stoul skips the space after it and stops at the
        // line end. Without the header the length stays 0.
        if (auto p = lower.find("content-length:"); p != std::string::npos)
            length = std::stoul(lower.substr(p + 15));
        // The 4 is the blank-line sequence. Part of the body may already have come with the
        // headers.
        while (data.size() < headerEnd + 4 + length) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
        }
        // The server never sees a refused request, so its state cannot have changed.
        if (refused(method, target)) return (void)::close(c);
        // One exchange per connection on both sides.
        std::string head = data.substr(0, headerEnd);
        std::string rest = data.substr(headerEnd);
        std::string out;
        size_t pos = 0;
        while (pos < head.size()) {
            size_t e = head.find("\r\n", pos);
            if (e == std::string::npos) e = head.size();
            std::string h = head.substr(pos, e - pos);
            std::string hl = h;
            for (char& ch : hl) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            // The client's own Connection header is dropped, since the one added below must be the
            // only one.
            if (hl.rfind("connection:", 0) != 0) out += h + "\r\n";
            pos = e + 2;
        }
        // Takes off the last line end, because the added header brings its own in front; `rest`
        // then begins with the blank line that closes the headers.
        out.resize(out.size() - 2);
        out += "\r\nConnection: close" + rest;
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(serverPort_));
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || !sendAll(s, out)) {
            ::close(s);
            return (void)::close(c);
        }
        // The answer is not parsed: it is relayed until the server closes, which the added
        // "Connection: close" asks it to do.
        for (;;) {
            ssize_t n = ::recv(s, buf, sizeof buf, 0);
            if (n <= 0 || !sendAll(c, std::string(buf, static_cast<size_t>(n)))) break;
        }
        ::close(s);
        ::close(c);
    }

    int serverPort_;
    int port_ = 0;
    int fd_ = -1;
    // Atomic because the acceptor reads it without holding the mutex.
    std::atomic<bool> stopping_{false};
    std::mutex m_;
    std::set<std::pair<std::string, std::string>> refused_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

}  // namespace wok::testing
