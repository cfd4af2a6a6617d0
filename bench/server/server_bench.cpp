// Requests per second and p50/p99 latency of record updates and leaderboard reads at 1, 16, 64
// and 256 connections, against a wokaroo-server started on a free loopback port; and the storage
// ceiling: the record update's statements run straight on SQLite, with the route's rate as a
// share of it. Then the same routes at 16, 64 and 256 connections on a PostgreSQL server of the
// bench's own, with one instance and with two (the connections spread over both).
//   server_bench [seconds-per-run]

#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "Crypto.h"
#include "PgCluster.h"
#include "ServerProcess.h"
#include "SqliteStore.h"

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
Result run(const std::vector<int>& ports, int kind, int connections, double seconds) {
  std::vector<std::vector<double>> lat(connections);
  std::vector<long> errors(connections, 0);
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < connections; ++t) {
    threads.emplace_back([&, t] {
      auto c = makeClient(ports[static_cast<size_t>(t) % ports.size()]);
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

// The statements of one record update (upsert, version bump, in one write transaction) on a
// connection of its own, with the server's settings.
struct RawUpdater {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* bump = nullptr;

  explicit RawUpdater(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open failed");
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO records(player_id, key, value) VALUES(?1, 'coin', ?2) "
                       "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db,
                       "UPDATE players SET data_version = data_version + 1 WHERE id = ?1 "
                       "RETURNING data_version",
                       -1, &bump, nullptr);
  }
  ~RawUpdater() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(bump);
    sqlite3_close(db);
  }
  bool once(std::int64_t player, int i) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    const std::string value = std::to_string(i);
    sqlite3_bind_int64(upsert, 1, player);
    sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    bool ok = sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
    sqlite3_bind_int64(bump, 1, player);
    ok = sqlite3_step(bump) == SQLITE_ROW && ok;
    while (sqlite3_step(bump) == SQLITE_ROW) {
    }
    sqlite3_reset(bump);
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK &&
           ok;
  }
};

// Record-update transactions per second straight on SQLite, from `threads` connections.
double storageCeiling(const std::filesystem::path& dir, int threads, double seconds) {
  const std::string path = (dir / ("ceiling-" + std::to_string(threads) + ".sqlite")).string();
  std::vector<std::int64_t> players;
  {
    SqliteStore store(path);
    for (int t = 0; t < threads; ++t)
      players.push_back(store
                            .findOrCreatePlayer(CredentialKind::Device, "ceiling-" + std::to_string(t),
                                                "", randomHex(16), 0)
                            .player.id);
  }
  std::atomic<long> done{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      RawUpdater u(path);
      while (!go) std::this_thread::yield();
      const auto end = Clock::now() + std::chrono::duration<double>(seconds);
      long n = 0;
      for (int i = 0; Clock::now() < end; ++i) n += u.once(players[t], i) ? 1 : 0;
      done += n;
    });
  }
  const auto start = Clock::now();
  go = true;
  for (auto& th : pool) th.join();
  return static_cast<double>(done) / std::chrono::duration<double>(Clock::now() - start).count();
}

// One table block: updates then reads at each connection count, against the given instances.
void measure(const char* store, const std::vector<int>& ports, std::initializer_list<int> counts,
             double seconds, double ceiling, bool seedBoard) {
  // A board of 1000 players, so the top-ten read works on a realistic index.
  if (seedBoard) {
    auto c = makeClient(ports[0]);
    for (int i = 0; i < 1000; ++i) {
      const std::string token = login(c, "board-" + randomHex(12));
      c.Post("/v1/statistics", {{"Authorization", "Bearer " + token}},
             json{{"StatisticName", "Fastest Cook"}, {"Value", (i * 7919) % 600000 + 1}}.dump(),
             "application/json");
    }
  }
  for (int kind : {0, 1}) {
    for (int conns : counts) {
      Result r = run(ports, kind, conns, seconds);
      std::printf("%-10s %4zu %-17s %5d %12.0f %9.3f %9.3f %7ld", store, ports.size(),
                  kind == 0 ? "record update" : "leaderboard read", conns, r.rps, r.p50, r.p99,
                  r.errors);
      // Only the update shares the ceiling's work.
      if (kind == 0 && ceiling > 0) std::printf(" %9.2f", r.rps / ceiling);
      std::printf("\n");
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 3.0;
  if (!cryptoInit()) return 1;
  const auto dir = makeTempDir("server-bench");
  std::filesystem::create_directories(dir / "content");
  double ceiling = 0;
  std::printf("%-28s %7s %12s\n", "storage ceiling", "threads", "updates/s");
  for (int threads : {1, 4}) {
    const double rate = storageCeiling(dir, threads, seconds);
    ceiling = std::max(ceiling, rate);
    std::printf("%-28s %7d %12.0f\n", "record update on SQLite", threads, rate);
  }
  std::printf("\n");

  std::printf("%-10s %4s %-17s %5s %12s %9s %9s %7s %9s\n", "store", "inst", "operation", "conns",
              "requests/s", "p50 ms", "p99 ms", "errors", "/ceiling");
  ServerProcess server(WOKAROO_SERVER_BIN, (dir / "db.sqlite").string(), (dir / "content").string(),
                       "/dev/null", {}, {"--signups-per-hour", "1000000000"});
  measure("SQLite", {server.port()}, {1, 16, 64, 256}, seconds, ceiling, true);
  server.stop();

  PgCluster cluster;
  const std::string uri = cluster.uri(cluster.createDatabase());
  const std::vector<std::string> args = {"--signups-per-hour", "1000000000", "--db-pool", "16"};
  ServerProcess first(WOKAROO_SERVER_BIN, uri, (dir / "content").string(), "/dev/null", {}, args);
  ServerProcess second(WOKAROO_SERVER_BIN, uri, (dir / "content").string(), "/dev/null", {}, args);
  measure("PostgreSQL", {first.port()}, {16, 64, 256}, seconds, 0, true);
  measure("PostgreSQL", {first.port(), second.port()}, {16, 64, 256}, seconds, 0, false);
  std::filesystem::remove_all(dir);
  return 0;
}
