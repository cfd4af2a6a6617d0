#pragma once
// A plain TCP connection to the server for bytes no HTTP client library would send.

#include <chrono>
#include <poll.h>
#include <string>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace wokaroo::server::testing {

class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        int yes = 1;
        if (fd_ >= 0) setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    }
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }

    // False when the connection no longer takes bytes.
    bool send(const std::string& bytes) {
        size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return fd_ >= 0;
    }

    // Tells the server nothing more comes (a half close), so it need not wait for more.
    void endSending() {
        if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
    }

    // Reads until the server closes or `wait` passes; what arrived.
    std::string readUntilClosed(std::chrono::milliseconds wait) {
        std::string out;
        closed_ = false;
        const auto end = std::chrono::steady_clock::now() + wait;
        while (readSome(out, end)) {}
        return out;
    }

    // Reads until `count` complete answers (headers plus Content-Length body) have arrived, the
    // server closes, or `wait` passes.
    std::string readAnswers(int count, std::chrono::milliseconds wait) {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + wait;
        while (completeAnswers(out) < count && readSome(out, end)) {}
        return out;
    }

    // True when the last read ended because the server closed the connection.
    bool closedByServer() const { return closed_; }

    // The status of the first answer in text, 0 when there is none.
    static int status(const std::string& text) {
        if (text.compare(0, 9, "HTTP/1.1 ") != 0 || text.size() < 12) return 0;
        return std::stoi(text.substr(9, 3));
    }

    static int completeAnswers(const std::string& text) {
        int n = 0;
        size_t at = 0;
        for (;;) {
            const size_t headEnd = text.find("\r\n\r\n", at);
            if (headEnd == std::string::npos) return n;
            size_t length = 0;
            const size_t cl = text.find("Content-Length: ", at);
            if (cl != std::string::npos && cl < headEnd) length = std::stoul(text.substr(cl + 16));
            if (text.size() < headEnd + 4 + length) return n;
            ++n;
            at = headEnd + 4 + length;
        }
    }

private:
    bool readSome(std::string& out, std::chrono::steady_clock::time_point end) {
        if (fd_ < 0) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        out.append(buf, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool closed_ = false;
};

}  // namespace wokaroo::server::testing
