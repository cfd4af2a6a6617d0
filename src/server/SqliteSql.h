/*
 * Holds the SQL text that defines the SQLite tables and works on them. Parameters are numbered, so
 * values are bound by position and a changed number must be matched where the statement is bound.
 * Leaderboards rest on one order, value descending and then seq ascending, with seq drawn from a
 * row in counters; kRankedRows and kCountAhead must agree on it. Several tasks take more than one
 * statement, such as storing records and raising the version, and need a transaction around them
 * to stay consistent.
 */
#pragma once
// The SQLite store's schema, one migration a version, and every statement it runs.

#include <cstdint>

namespace wokaroo::server::sqlite_sql {

// Each migration brings the schema from version i to i + 1.
inline const char* const kMigrations[] = {
    R"sql(
CREATE TABLE players(
  id INTEGER PRIMARY KEY,
  public_id TEXT NOT NULL UNIQUE,
  display_name TEXT,
  data_version INTEGER NOT NULL DEFAULT 0,
  gem_balance INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE TABLE credentials(
  kind INTEGER NOT NULL,
  ident TEXT NOT NULL,
  secret TEXT NOT NULL DEFAULT '',
  player_id INTEGER NOT NULL REFERENCES players(id),
  PRIMARY KEY(kind, ident)) WITHOUT ROWID;
CREATE TABLE sessions(
  token_hash TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  expires_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX sessions_expiry ON sessions(expires_at);
CREATE TABLE records(
  player_id INTEGER NOT NULL REFERENCES players(id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(player_id, key)) WITHOUT ROWID;
CREATE TABLE statistics(
  statistic TEXT NOT NULL,
  period TEXT NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  value INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  PRIMARY KEY(statistic, period, player_id)) WITHOUT ROWID;
CREATE INDEX statistics_rank ON statistics(statistic, period, value DESC, seq);
CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
INSERT INTO counters(name, value) VALUES('statistic_seq', 0);
CREATE TABLE paid_periods(
  statistic TEXT NOT NULL,
  period TEXT NOT NULL,
  paid_at INTEGER NOT NULL,
  PRIMARY KEY(statistic, period)) WITHOUT ROWID;
CREATE TABLE payouts(
  statistic TEXT NOT NULL,
  period TEXT NOT NULL,
  position INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  gems INTEGER NOT NULL,
  PRIMARY KEY(statistic, period, position)) WITHOUT ROWID;
)sql",
    R"sql(
CREATE TABLE throttles(
  scope TEXT NOT NULL,
  key TEXT NOT NULL,
  count INTEGER NOT NULL,
  since INTEGER NOT NULL,
  last_at INTEGER NOT NULL,
  PRIMARY KEY(scope, key)) WITHOUT ROWID;
CREATE INDEX throttles_age ON throttles(last_at);
)sql",
};

// Statement texts. Their addresses key the per-connection statement cache.
inline constexpr const char* kFindCredential =
    "SELECT p.id, p.public_id, c.secret FROM credentials c JOIN players p ON p.id = c.player_id "
    "WHERE c.kind = ?1 AND c.ident = ?2";
// SQLite assigns the id, and version and gems start at 0. A repeated public_id fails on the UNIQUE
// constraint.
inline constexpr const char* kInsertPlayer = "INSERT INTO players(public_id, created_at) VALUES(?1, ?2)";
// Needs the id of an existing player. With no conflict clause, a second credential of the same
// kind and ident fails rather than replacing the first.
inline constexpr const char* kInsertCredential =
    "INSERT INTO credentials(kind, ident, secret, player_id) VALUES(?1, ?2, ?3, ?4)";
// The exact complement of the test in kFindSession: a session expiring at 100 is no longer found
// at 100 and can be deleted then.
inline constexpr const char* kDeleteExpiredSessions = "DELETE FROM sessions WHERE expires_at <= ?1";
inline constexpr const char* kInsertSession =
    "INSERT INTO sessions(token_hash, player_id, expires_at) VALUES(?1, ?2, ?3)";
inline constexpr const char* kFindSession =
    "SELECT p.id, p.public_id, s.expires_at FROM sessions s JOIN players p ON p.id = s.player_id "
    "WHERE s.token_hash = ?1 AND s.expires_at > ?2";
// Leaves data_version alone; kBumpVersion raises it separately, so one bump can cover a whole
// batch of records.
inline constexpr const char* kUpsertRecord =
    "INSERT INTO records(player_id, key, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value";
// Returns the version after the increment, or no row when the player does not exist.
inline constexpr const char* kBumpVersion =
    "UPDATE players SET data_version = data_version + 1 WHERE id = ?1 RETURNING data_version";
inline constexpr const char* kReadVersion = "SELECT data_version FROM players WHERE id = ?1";
// Has no ORDER BY, so callers must not rely on the order of the keys.
inline constexpr const char* kReadAllRecords = "SELECT key, value FROM records WHERE player_id = ?1";
inline constexpr const char* kReadRecord = "SELECT value FROM records WHERE player_id = ?1 AND key = ?2";
inline constexpr const char* kReadGems = "SELECT gem_balance FROM players WHERE id = ?1";
// Neither this statement nor the schema stops at zero: taking 8 from 5 would store -3. The amount
// must be limited against a balance read in the same transaction.
inline constexpr const char* kTakeGems = "UPDATE players SET gem_balance = gem_balance - ?2 WHERE id = ?1";
inline constexpr const char* kAddGems = "UPDATE players SET gem_balance = gem_balance + ?2 WHERE id = ?1";
// The first number drawn is 1, as the migration seeds the counter with 0.
inline constexpr const char* kNextSeq =
    "UPDATE counters SET value = value + 1 WHERE name = 'statistic_seq' RETURNING value";
// Yields the pair that kCountAhead takes as ?3 and ?4.
inline constexpr const char* kReadStatistic =
    "SELECT value, seq FROM statistics WHERE statistic = ?1 AND period = ?2 AND player_id = ?3";
// Replaces seq along with the value, so rewriting an equal score costs the player their place in a
// tie: with two players at 50 and seq 3 and 7, storing the first again with seq 9 puts it second.
inline constexpr const char* kUpsertStatistic =
    "INSERT INTO statistics(statistic, period, player_id, value, seq) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(statistic, period, player_id) DO UPDATE SET value = excluded.value, "
    "seq = excluded.seq";
// Value 0 means "no value": stored, never ranked.
inline constexpr const char* kRankedRows =
    "SELECT s.player_id, p.public_id, s.value, p.display_name FROM statistics s "
    "JOIN players p ON p.id = s.player_id "
    "WHERE s.statistic = ?1 AND s.period = ?2 AND s.value > 0 "
    "ORDER BY s.value DESC, s.seq ASC LIMIT ?3 OFFSET ?4";
// Gives a zero-based rank that fits the OFFSET of kRankedRows. Among (90, seq 2), (70, seq 3) and
// (70, seq 5), the last has 2 rows ahead.
inline constexpr const char* kCountAhead =
    "SELECT count(*) FROM statistics WHERE statistic = ?1 AND period = ?2 AND value > 0 "
    "AND (value > ?3 OR (value = ?3 AND seq < ?4))";
// Uses the same value > 0 filter as kRankedRows, so the count matches the rows that can be listed.
inline constexpr const char* kCountRanked =
    "SELECT count(*) FROM statistics WHERE statistic = ?1 AND period = ?2 AND value > 0";
// The name is NULL until one is set, which differs from no row at all for an unknown player.
inline constexpr const char* kDisplayName = "SELECT display_name FROM players WHERE id = ?1";
inline constexpr const char* kSetDisplayName = "UPDATE players SET display_name = ?2 WHERE id = ?1";
// Returns the stored window even when it has run out; only kCountThrottle restarts it, so a reader
// must judge the age from since.
inline constexpr const char* kReadThrottle =
    "SELECT count, since, last_at FROM throttles WHERE scope = ?1 AND key = ?2";
// One event: a window older than ?4 seconds starts over at this event.
inline constexpr const char* kCountThrottle =
    "INSERT INTO throttles(scope, key, count, since, last_at) VALUES(?1, ?2, 1, ?3, ?3) "
    "ON CONFLICT(scope, key) DO UPDATE SET "
    "count = CASE WHEN ?3 - since >= ?4 THEN 1 ELSE count + 1 END, "
    "since = CASE WHEN ?3 - since >= ?4 THEN ?3 ELSE since END, last_at = ?3 "
    "RETURNING count, since, last_at";
// Stops at 0 and leaves since and last_at as they are, so the window keeps running.
inline constexpr const char* kUncountThrottle =
    "UPDATE throttles SET count = max(count - 1, 0) WHERE scope = ?1 AND key = ?2";
// Removes the row, so the next event starts a new window with a count of 1.
inline constexpr const char* kClearThrottle = "DELETE FROM throttles WHERE scope = ?1 AND key = ?2";
// Counters untouched for a day are spent whatever their window.
inline constexpr const char* kForgetThrottles = "DELETE FROM throttles WHERE last_at < ?1";
// The cutoff for kForgetThrottles is the current time less this: at 200000 it is 113600, and a row
// last touched exactly then stays.
inline constexpr std::int64_t kThrottleMemorySeconds = 24 * 3600;
// A second attempt changes no row instead of failing, so the change count tells whether the period
// was still unpaid. Mark, payouts and gems belong in one transaction, or a failure could leave a
// period marked but not paid.
inline constexpr const char* kMarkPaid =
    "INSERT INTO paid_periods(statistic, period, paid_at) VALUES(?1, ?2, ?3) "
    "ON CONFLICT DO NOTHING";
// The primary key allows one payout per position in a period; a duplicate fails.
inline constexpr const char* kInsertPayout =
    "INSERT INTO payouts(statistic, period, position, player_id, gems) VALUES(?1, ?2, ?3, ?4, ?5)";

}  // namespace wokaroo::server::sqlite_sql
