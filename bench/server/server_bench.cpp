// Requests per second and p50/p99 latency of record updates and leaderboard reads at 1, 16 and
// 64 connections, against a wokaroo-server started on a free loopback port.
//   server_bench [seconds-per-run]

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "Crypto.h"
#include "ServerProcess.h"

using namespace wokaroo::server;
using namespace wokaroo::server::testing;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kMaxRequestsPerConnection = 200000;  // a run stops at this or at its time

std::string login(httplib::Client& c, const std::string& device) {
  auto r = c.Post("/v1/login", json{{"type", "device"}, {"device_id", device}}.dump(),
                  "application/json");
  if (!r || r->status != 200) throw std::runtime_error("login failed");
  return json::parse(r->body)["SessionToken"];
}

httplib::Client makeClient(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_keep_alive(true);
  c.set_tcp_nodelay(true);
  c.set_read_timeout(10, 0);
  return c;
}

struct Result {
  double rps = 0, p50 = 0, p99 = 0;
  long errors = 0;
};

// kind 0: record update; kind 1: "Fastest Cook" top-ten read.
Result run(int port, int kind, int connections, double seconds) {
  std::vector<std::vector<double>> lat(connections);
  std::vector<long> errors(connections, 0);
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < connections; ++t) {
    threads.emplace_back([&, t] {
      auto c = makeClient(port);
      const std::string token = login(c, "bench-" + randomHex(12));
      const httplib::Headers h{{"Authorization", "Bearer " + token}};
      auto once = [&](int i) {
        httplib::Result r =
            kind == 0
                ? c.Post("/v1/records", h,
                         json{{"Records", {{{"Key", "coin"}, {"Value", std::to_string(i)}}}}}.dump(),
                         "application/json")
                : c.Get("/v1/leaderboard?statistic=Fastest%20Cook", h);
        return r && r->status == 200;
      };
      for (int i = 0; i < 20; ++i) once(i);  // connect and warm up
      ++ready;
      while (!go) std::this_thread::yield();
      const auto end = Clock::now() + std::chrono::duration<double>(seconds);
      lat[t].reserve(100000);
      for (int i = 0; i < kMaxRequestsPerConnection && Clock::now() < end; ++i) {
        auto s = Clock::now();
        bool ok = once(i);
        lat[t].push_back(std::chrono::duration<double, std::milli>(Clock::now() - s).count());
        if (!ok) ++errors[t];
      }
    });
  }
  while (ready < connections) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto start = Clock::now();
  go = true;
  for (auto& th : threads) th.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  Result r;
  for (int t = 0; t < connections; ++t) {
    all.insert(all.end(), lat[t].begin(), lat[t].end());
    r.errors += errors[t];
  }
  std::sort(all.begin(), all.end());
  r.rps = static_cast<double>(all.size()) / elapsed;
  r.p50 = all.empty() ? 0 : all[all.size() / 2];
  r.p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 3.0;
  if (!cryptoInit()) return 1;
  const auto dir = makeTempDir("server-bench");
  std::filesystem::create_directories(dir / "content");
  ServerProcess server(WOKAROO_SERVER_BIN, dir / "db.sqlite", dir / "content", "/dev/null");

  // A board of 1000 players, so the top-ten read works on a realistic index.
  {
    auto c = makeClient(server.port());
    for (int i = 0; i < 1000; ++i) {
      const std::string token = login(c, "board-" + randomHex(12));
      c.Post("/v1/statistics", {{"Authorization", "Bearer " + token}},
             json{{"StatisticName", "Fastest Cook"}, {"Value", (i * 7919) % 600000 + 1}}.dump(),
             "application/json");
    }
  }

  std::printf("%-20s %5s %12s %9s %9s %7s\n", "operation", "conns", "requests/s", "p50 ms",
              "p99 ms", "errors");
  for (int kind : {0, 1}) {
    for (int conns : {1, 16, 64}) {
      Result r = run(server.port(), kind, conns, seconds);
      std::printf("%-20s %5d %12.0f %9.3f %9.3f %7ld\n",
                  kind == 0 ? "record update" : "leaderboard read", conns, r.rps, r.p50, r.p99,
                  r.errors);
      std::fflush(stdout);
    }
  }
  server.stop();
  std::filesystem::remove_all(dir);
  return 0;
}
