/*
 * Answers HTTP requests on a loopback port from handlers the test supplies. start() binds the
 * socket and passes it to an accept thread, which gives each accepted connection to a worker
 * running serve(); that parses the request, picks the handler by path and writes the answer.
 * Register handlers before start(), because workers read the map without a lock. stop() joins the
 * accept thread and then the workers, so it waits for running handlers to finish.
 */
#pragma once

// A minimal HTTP/1.1 server on 127.0.0.1 for client tests: one thread per
// connection, one request per connection, handlers by exact path.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace wok::testing {

struct LoopbackRequest {
    std::string method, path;
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
};

struct LoopbackResponse {
    // Field order matters: tests build this as an aggregate, such as {200, body, true}.
    int status = 200;
    std::string body;
    bool chunked = false;  // send the body in 64 KiB chunks without a length
};

class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

    void on(const std::string& path, Handler h) { handlers_[path] = std::move(h); }

    // Starts listening on a free port; returns it (0 on failure).
    int start() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return 0;
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The zeroed address leaves the port at 0, which asks the system for a free one;
        // getsockname() below reads back its choice.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 64) != 0) {
            ::close(fd_);
            fd_ = -1;
            return 0;
        }
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        // The loop gets its own copy of the socket: stop() resets fd_.
        acceptor_ = std::thread([this, fd = fd_] { acceptLoop(fd); });
        return ntohs(a.sin_port);
    }

    void stop() {
        if (fd_ < 0) return;
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        fd_ = -1;
        if (acceptor_.joinable()) acceptor_.join();
        // With the accept thread joined, no further worker can be added to the list.
        std::lock_guard lock(m_);
        for (auto& t : workers_) t.join();
        workers_.clear();
    }

    ~LoopbackHttpServer() { stop(); }

private:
    void acceptLoop(int fd) {
        while (!stopping_) {
            int c = ::accept(fd, nullptr, nullptr);
            if (c < 0) return;
            std::lock_guard lock(m_);
            workers_.emplace_back([this, c] { serve(c); });
        }
    }

    static bool sendAll(int c, const std::string& s) {
        std::size_t off = 0;
        while (off < s.size()) {
            // send() may take part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
            // into an error return instead of a SIGPIPE that would end the test program.
            ssize_t n = ::send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return false;
            off += static_cast<std::size_t>(n);
        }
        return true;
    }

    void serve(int c) {
        std::string data;
        char buf[8192];
        std::size_t headerEnd;
        // The whole buffer is searched again after a read, so a blank line split across two reads
        // is still found.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return (void)::close(c);
            data.append(buf, static_cast<std::size_t>(n));
        }
        LoopbackRequest req;
        std::istringstream head(data.substr(0, headerEnd));
        std::string line;
        std::getline(head, line);
        std::istringstream(line) >> req.method >> req.path;
        while (std::getline(head, line)) {
            auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            // "X-Game: wok\r" becomes key "x-game" and value "wok"; getline() cuts at \n and
            // leaves the \r.
            std::string k = line.substr(0, colon), v = line.substr(colon + 1);
            for (char& ch : k) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            v.erase(0, v.find_first_not_of(' '));
            if (!v.empty() && v.back() == '\r') v.pop_back();
            req.headers[k] = v;
        }
        std::size_t length =
            req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
        req.body = data.substr(headerEnd + 4);
        while (req.body.size() < length) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.body.append(buf, static_cast<std::size_t>(n));
        }
        // "/ok?x=1" finds the handler for "/ok", while req.path keeps the query.
        std::string path = req.path.substr(0, req.path.find('?'));
        LoopbackResponse res{404, "not found"};
        if (auto it = handlers_.find(path); it != handlers_.end()) res = it->second(req);

        std::string out = "HTTP/1.1 " + std::to_string(res.status) + " X\r\nConnection: close\r\n";
        if (res.chunked) {
            out += "Transfer-Encoding: chunked\r\n\r\n";
            if (!sendAll(c, out)) return (void)::close(c);
            // A 3 MiB body goes out as 48 chunks, each headed by its size in hex, "10000". An
            // empty body sends just the closing zero chunk.
            for (std::size_t off = 0; off < res.body.size(); off += 65536) {
                std::string part = res.body.substr(off, 65536);
                std::ostringstream hex;
                hex << std::hex << part.size();
                if (!sendAll(c, hex.str() + "\r\n" + part + "\r\n")) return (void)::close(c);
            }
            sendAll(c, "0\r\n\r\n");
        } else {
            out += "Content-Length: " + std::to_string(res.body.size()) + "\r\n\r\n" + res.body;
            sendAll(c, out);
        }
        ::shutdown(c, SHUT_WR);
        // Reading until the client closes keeps unread input from turning the close into a reset,
        // which could cost the client the end of the answer.
        while (::recv(c, buf, sizeof buf, 0) > 0) {}
        ::close(c);
    }

    int fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex m_;
    std::vector<std::thread> workers_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace wok::testing
