// Resident memory of a wokaroo-server (SQLite, default threads) before, at its peak and after
// bursts of 1 MiB bodies sent at once to the unauthenticated login: brackets nested a million
// deep (with a length, and in chunks), and a flat array of half a million numbers. Each burst runs three
// times, to show whether what a burst takes comes back.
//   server_memory_bench [clients-per-burst] [--threads N]

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "RawClient.h"
#include "ServerProcess.h"

using namespace wokaroo::server::testing;

namespace {

// A line of /proc/<pid>/status in MB ("VmRSS", "VmHWM").
double statusMb(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1)) / 1024.0;
    return -1;
}

// The body as a login request, with its length or in chunks of 64 KiB.
std::string loginRequest(const std::string& body, bool chunked) {
    std::string out = "POST /v1/login HTTP/1.1\r\nHost: x\r\n";
    if (!chunked) return out + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    out += "Transfer-Encoding: chunked\r\n\r\n";
    for (size_t at = 0; at < body.size(); at += 65536) {
        const std::string part = body.substr(at, 65536);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        out += size + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Sends the request from `clients` connections at once; the statuses answered.
std::map<int, int> burst(int port, const std::string& request, int clients) {
    std::vector<int> status(clients, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            RawClient c(port);
            c.send(request);
            status[i] = RawClient::status(c.readAnswers(1, std::chrono::seconds(60)));
        });
    for (auto& t : threads) t.join();
    std::map<int, int> out;
    for (int s : status) ++out[s];
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 64;
    std::vector<std::string> serverArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--threads" && i + 1 < argc) {
            serverArgs = {"--threads", argv[++i]};
        } else {
            clients = std::stoi(a);
        }
    }
    const auto dir = makeTempDir("memory-bench");
    std::filesystem::create_directories(dir / "content");
    std::ofstream(dir / "content" / "version.json") << "{}";
    int worst = 0;
    {
        ServerProcess server(WOKAROO_SERVER_BIN, (dir / "db.sqlite").string(), dir / "content",
                             dir / "server.log", {}, serverArgs);
        burst(server.port(), loginRequest(R"({"type":"device","device_id":"memory-bench-warm-up"})", false),
              4);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const double start = statusMb(server.pid(), "VmRSS");
        std::printf("start: RSS %.1f MB\n", start);
        std::string flat = "[";
        while (flat.size() + 4 <= 1024 * 1024) flat += "0,";
        flat += "0]";
        const std::string nested(1024 * 1024, '[');
        const struct {
            const char* name;
            std::string request;
        } bodies[] = {{"nested brackets", loginRequest(nested, false)},
                      {"nested brackets in chunks", loginRequest(nested, true)},
                      {"flat numbers", loginRequest(flat, false)}};
        for (const auto& b : bodies) {
            for (int round = 1; round <= 3; ++round) {
                const auto statuses = burst(server.port(), b.request, clients);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                const double after = statusMb(server.pid(), "VmRSS");
                std::printf("%d x 1 MiB %s, round %d: peak %.1f MB, after %.1f MB (%+.1f MB); answers",
                            clients, b.name, round, statusMb(server.pid(), "VmHWM"), after, after - start);
                for (const auto& [status, n] : statuses) std::printf(" %d x %d", n, status);
                std::printf("\n");
                worst = std::max(worst, static_cast<int>(after - start));
            }
        }
    }
    std::filesystem::remove_all(dir);
    std::printf("largest growth after a burst: %d MB\n", worst);
    return 0;
}
