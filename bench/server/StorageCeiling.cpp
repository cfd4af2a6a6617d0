/*
 * Measures how many record updates a second the storage takes by itself. For SQLite, threads with
 * a RawWriter each commit in a loop against a file that an open SqliteStore has set up. For
 * PostgreSQL, pgbench runs a generated script, and preparePgbenchPlayers must first have made at
 * least as many players as there are clients. Both write the keys and value of SaveShape, and
 * every writer has a player of its own, so no two wait for the same player's row.
 */
#include "StorageCeiling.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <sqlite3.h>

#include "PgCluster.h"
#include "PostgresStore.h"
#include "ServerProcess.h"
#include "SqliteStore.h"

namespace wokaroo::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The server's statements for one update, in its order: the version, then each record.
constexpr const char* kBump =
    "UPDATE players SET data_version = data_version + 1 WHERE id = ?1 RETURNING data_version";
// After a player's first update the same rows are overwritten, so the number of records stays at
// one per key.
constexpr const char* kUpsert =
    "INSERT INTO records(player_id, key, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value";

// One connection with its two prepared statements, made and used by a single thread.
class RawWriter {
public:
    explicit RawWriter(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open failed");
        // A writer that finds the database locked retries for up to 5 s before it gets an error.
        sqlite3_busy_timeout(db_, 5000);
        // In WAL mode with synchronous=NORMAL a commit does not wait for a sync of the log;
        // syncing is left to checkpoints.
        exec(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
            "PRAGMA wal_autocheckpoint=20000; PRAGMA journal_size_limit=67108864");
        sqlite3_prepare_v3(db_, kBump, -1, SQLITE_PREPARE_PERSISTENT, &bump_, nullptr);
        sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    ~RawWriter() {
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(bump_);
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }

    // `count` updates of the player in one transaction.
    bool commit(std::int64_t player, int count, const SaveShape& save) {
        // IMMEDIATE takes the write lock at once, so waiting for other writers happens here and
        // not halfway through the updates.
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        bool ok = true;
        for (int i = 0; i < count; ++i) {
            sqlite3_bind_int64(bump_, 1, player);
            // A row comes back only if the player exists. The step stands left of `&& ok` so that
            // it runs even after an earlier failure.
            ok = sqlite3_step(bump_) == SQLITE_ROW && ok;
            while (sqlite3_step(bump_) == SQLITE_ROW) {}
            sqlite3_reset(bump_);
            for (const auto& key : save.keys) {
                sqlite3_bind_int64(upsert_, 1, player);
                sqlite3_bind_text(upsert_, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(upsert_, 3, save.value.data(), static_cast<int>(save.value.size()),
                                  SQLITE_TRANSIENT);
                ok = sqlite3_step(upsert_) == SQLITE_DONE && ok;
                // A statement must be reset before it can be bound and run again.
                sqlite3_reset(upsert_);
            }
        }
        // A rollback that succeeds still returns false, through the last `&& ok`.
        return sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* bump_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace

double sqliteCeiling(const std::filesystem::path& dir, int threads, int perCommit, double seconds) {
    const std::string path =
        (dir / ("ceiling-" + std::to_string(threads) + "-" + std::to_string(perCommit) + ".sqlite")).string();
    // The store stays open: its checkpoint thread copies the log back, as in the server.
    server::SqliteStore store(path);
    std::vector<std::int64_t> players;
    for (int t = 0; t < threads; ++t)
        players.push_back(store
                              .findOrCreatePlayer(server::CredentialKind::Device,
                                                  "ceiling-" + std::to_string(t), "", server::randomHex(16),
                                                  0)
                              .player.id);
    // Shared by all the threads, which only read it.
    const SaveShape save;
    std::atomic<long> done{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            // Opened before the wait for `go`, so opening and preparing stay outside the measured
            // time.
            RawWriter w(path);
            while (!go) std::this_thread::yield();
            const auto end = Clock::now() + std::chrono::duration<double>(seconds);
            long n = 0;
            while (Clock::now() < end) n += w.commit(players[t], perCommit, save) ? perCommit : 0;
            // Each thread counts for itself and adds once, so the shared counter costs nothing
            // during the run.
            done += n;
        });
    }
    const auto start = Clock::now();
    go = true;
    for (auto& th : pool) th.join();
    // Divides by the time really taken, since a commit begun just before the end runs past it.
    return static_cast<double>(done) / std::chrono::duration<double>(Clock::now() - start).count();
}

void preparePgbenchPlayers(const std::string& uri, int count) {
    { server::PostgresStore store({.uri = uri, .poolSize = 1}); }  // makes the tables
    PGconn* c = PQconnectdb(uri.c_str());
    // The ids come from the table's own numbering, so they are 1 to count only in a database
    // without earlier players.
    const std::string sql =
        "INSERT INTO players(public_id, created_at) "
        "SELECT 'pub-ceiling-' || g, 0 FROM generate_series(1, " +
        std::to_string(count) + ") g";
    PGresult* r = PQexec(c, sql.c_str());
    // Read before PQclear frees the result. A failed connection also ends up here as a status
    // other than COMMAND_OK, and so throws.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(c);
    if (!ok) throw std::runtime_error("cannot make the ceiling's players");
}

double pgbenchCeiling(const std::string& pgbench, const std::string& uri, int clients, double seconds) {
    // The server's statement, with the keys and values as literals; each client its own player.
    const SaveShape save;
    // Builds {stagelog,stage,...} and ARRAY['ww...',...]::bytea[]. Nothing is quoted or escaped,
    // so keys must be free of commas, braces and quotes, and the value of quotes and backslashes.
    std::string keys = "{", values = "ARRAY[";
    for (size_t i = 0; i < save.keys.size(); ++i) {
        keys += (i ? "," : "") + save.keys[i];
        values += std::string(i ? "," : "") + "'" + save.value + "'";
    }
    keys += "}";
    values += "]::bytea[]";
    const auto script = server::testing::makeTempDir("pgbench") / "save.sql";
    // pgbench numbers its clients from 0, so client 0 updates player 1. The temporary stream
    // closes at the end of this statement, which puts the whole script on disk before pgbench
    // reads it.
    std::ofstream(script) << "\\set p :client_id + 1\n"
                          << "WITH bumped AS (UPDATE players SET data_version = data_version + 1 "
                             "WHERE id = :p RETURNING data_version), "
                             "written AS (INSERT INTO records(player_id, key, value) "
                             "SELECT :p, r.key, r.value FROM unnest('"
                          << keys << "'::text[], " << values
                          << ") AS r(key, value) WHERE EXISTS (SELECT 1 FROM bumped) "
                             "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value) "
                             "SELECT data_version FROM bumped;\n";
    // -n skips the vacuum of pgbench's standard tables, which are not made here. -T takes whole
    // seconds: 2.6 becomes 3, and 0.3 is raised to 1.
    const auto [status, out] = server::testing::runCommand(
        pgbench,
        {"-n", "-M", "prepared", "-c", std::to_string(clients), "-j", std::to_string(std::min(clients, 8)),
         "-T", std::to_string(std::max(1, static_cast<int>(seconds + 0.5))), "-f", script.string(), uri});
    // Removed before the check, so a failed run leaves no directory behind either.
    std::filesystem::remove_all(script.parent_path());
    const auto at = out.find("tps = ");
    if (status != 0 || at == std::string::npos) throw std::runtime_error("pgbench failed: " + out);
    // Skips the 6 characters of "tps = "; stod stops at the first character after the number.
    return std::stod(out.substr(at + 6));
}

}  // namespace wokaroo::bench
