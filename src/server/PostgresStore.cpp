/*
 * Keeps players, sessions, records, gems, statistics and throttle counts in PostgreSQL. An
 * operation hands its SQL as a body to transact(), which borrows a connection through acquire(),
 * opens a transaction where the access kind asks for one, and runs the body again after a lost
 * connection unless a write may have committed. A Lease brings the connection back to the pool
 * when the body returns or throws. Record updates first queue in updates_, which hands them in
 * batches to commitUpdates(). Once the store is built, threads share idle_ and open_ under
 * poolMutex_.
 */
#include "PostgresStore.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <tuple>
#include <type_traits>

#include "PgConnection.h"
#include "PostgresSql.h"

namespace wokaroo::server {

using namespace pg;
using namespace pg_sql;

namespace {

constexpr std::int64_t kThrottleMemorySeconds = 24 * 3600;

// Record updates of one round trip at most; a quarter of the pool's connections may carry one
// each, the rest stay free for reads and the other writes. Fewer batches at once make fuller
// ones: with half the pool (8 of 16) updates at 64 to 256 connections ran 20-25 % slower.
constexpr std::size_t kMaxUpdateBatch = 64;
constexpr int kPoolShareOfUpdates = 4;

}  // namespace

// A connection borrowed from the pool for one operation; one left inside a transaction (an
// operation that threw) is rolled back before it goes back.
class PostgresStore::Lease {
public:
    Lease(PostgresStore& owner, std::unique_ptr<Connection> c) : owner_(owner), c_(std::move(c)) {}
    Lease(Lease&& o) noexcept : owner_(o.owner_), c_(std::move(o.c_)) {}
    ~Lease() {
        // A lease that was moved from holds nothing, so the connection goes back once.
        if (!c_) return;
        // The outcome of the rollback is not looked at: if the connection is still not idle
        // afterwards, reusable() says so and release() closes it.
        if (PQstatus(c_->conn) == CONNECTION_OK && PQtransactionStatus(c_->conn) != PQTRANS_IDLE)
            PQclear(PQexec(c_->conn, "ROLLBACK"));
        owner_.release(std::move(c_));
    }
    Connection* operator->() { return c_.get(); }
    Connection& operator*() { return *c_; }

private:
    PostgresStore& owner_;
    std::unique_ptr<Connection> c_;
};

namespace {

// The number goes into the credential statements as it is, so renumbering CredentialKind would
// change which saved credentials match.
int kindCode(CredentialKind k) { return static_cast<int>(k); }

}  // namespace

bool isPostgresUri(const std::string& db) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::optional<std::string> postgresUriRefusal(const std::string& uri) {
    char* err = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &err);
    if (!options) {
        // libpq's reason may quote a piece of the URI, which may hold a password: not repeated.
        PQfreemem(err);
        return "the database URI cannot be read (postgresql://[user@]host[:port]/database[?...])";
    }
    // The parser fills the same option from user:pw@host and from ?password=pw, so both are
    // caught. It reports what the string sets and not the environment, so PGPASSWORD does not
    // count, and an empty password passes.
    bool password = false;
    for (auto* o = options; o->keyword; ++o)
        if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val) password = true;
    PQconninfoFree(options);
    if (password)
        return "the database URI holds a password; give it in PGPASSWORD, a password file "
               "(PGPASSFILE) or a service file (PGSERVICEFILE) instead";
    return std::nullopt;
}

// Version n means that the first n migrations have run, so a new one may only go at the end of the
// list.
int PostgresStore::schemaVersion() { return static_cast<int>(std::size(kMigrations)); }

// The number of update batches at once is worked out before the body raises poolSize to at least
// one, hence its own lower bound: a pool of 16 gives 4, a pool of 3 gives 0 and is raised to 1.
// The first connection is opened here, so a server that cannot be reached fails the construction,
// and migrate() then finds that connection idle in the pool.
PostgresStore::PostgresStore(PostgresSettings settings)
    : settings_(std::move(settings)),
      updates_([this](UpdateBatch batch) { commitUpdates(batch); },
               std::max(1, settings_.poolSize / kPoolShareOfUpdates), kMaxUpdateBatch) {
    if (auto refusal = postgresUriRefusal(settings_.uri)) throw StoreError(*refusal);
    settings_.poolSize = std::max(1, settings_.poolSize);
    settings_.attempts = std::max(1, settings_.attempts);
    try {
        auto c = connectTo(settings_.uri);
        // Counted before release(), which lowers open_ again if it has to close the connection.
        ++open_;
        release(std::move(c));
    } catch (const ConnectionLost& e) {
        throw StoreError("cannot connect to the database: " + std::string(e.what()));
    }
    migrate();
}

PostgresStore::~PostgresStore() = default;

// Takes an idle connection, or opens one while open_ is below poolSize, or waits for either until
// poolWait runs out. open_ counts idle, lent and still connecting ones: with a pool of 2, one lent
// and one connecting, a third caller waits.
PostgresStore::Lease PostgresStore::acquire() {
    std::unique_lock l(poolMutex_);
    if (!poolFree_.wait_for(l, settings_.poolWait,
                            [this] { return !idle_.empty() || open_ < settings_.poolSize; }))
        throw StoreUnavailable("no database connection free");
    if (!idle_.empty()) {
        auto c = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(c));
    }
    // The place is taken before the lock is let go, so other threads cannot open more than
    // poolSize connections while this one is still connecting.
    ++open_;
    l.unlock();
    try {
        return Lease(*this, connectTo(settings_.uri));
    } catch (...) {
        // Gives the place back and wakes a waiter, which could otherwise sleep until its time ran
        // out although it may now connect.
        l.lock();
        --open_;
        poolFree_.notify_one();
        throw;
    }
}

void PostgresStore::release(std::unique_ptr<Connection> c) {
    const bool keep = c->reusable();
    if (!keep) c.reset();  // closed outside the lock
    std::lock_guard l(poolMutex_);
    if (keep) idle_.push_back(std::move(c));
    else --open_;
    // One waiter can go on in either case, with the idle connection or with the freed place.
    poolFree_.notify_one();
}

// After one lost connection the idle ones are most likely gone too (a restarted server): they
// are closed rather than each costing a failed try.
void PostgresStore::dropIdle() {
    // Outlives the locked block, so the connections are closed after the lock is released.
    std::vector<std::unique_ptr<Connection>> gone;
    {
        std::lock_guard l(poolMutex_);
        gone.swap(idle_);
        open_ -= static_cast<int>(gone.size());
    }
    // Several places may have come free at once, so every waiter looks again.
    poolFree_.notify_all();
}

// Read and Write run the body between BEGIN and COMMIT; Statement and Single run it bare. Only
// ConnectionLost leads to another try, and any other exception passes through after the Lease has
// rolled back. The body may therefore run more than once, and what it changes outside the database
// must bear that. With 3 attempts the waits are firstBackoff and then twice that, and the third
// loss is thrown as StoreUnavailable.
template <class F>
auto PostgresStore::transact(Access access, F&& body) {
    using R = decltype(body(std::declval<Connection&>()));
    auto backoff = settings_.firstBackoff;
    for (int attempt = 1;; ++attempt) {
        bool committing = false;
        try {
            // Lives inside the try, so the lost connection has left the pool before the catch
            // sleeps and no place is held meanwhile. A ConnectionLost from connecting is retried
            // too, but a pool that stays full throws StoreUnavailable, which is not caught here.
            Lease c = acquire();
            const bool inTransaction = access == Access::Read || access == Access::Write;
            // Gives all statements of the body one snapshot, so the version and the records of
            // readRecords(), or the position and the rows of entriesAround(), belong to the same
            // moment.
            if (access == Access::Read) c->exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
            if (access == Access::Write) c->exec("BEGIN");
            if (access == Access::Statement) {
                // Thrown while committing is still false, so a connection found closed here is
                // replaced and the statement tried again.
                if (!c->alive()) throw ConnectionLost("the connection was closed");
                committing = true;  // from the first byte sent, the statement may commit
            }
            if constexpr (std::is_void_v<R>) {
                body(*c);
                committing = true;
                if (inTransaction) c->exec("COMMIT");
                return;
            } else {
                R out = body(*c);
                // Set before COMMIT is sent, because a connection lost while waiting for the
                // answer leaves the outcome unknown. Lost any earlier, a Write has kept nothing
                // and can start over.
                committing = true;
                if (inTransaction) c->exec("COMMIT");
                return out;
            }
        } catch (const ConnectionLost& e) {
            dropIdle();
            // A commit that may have gone through is never sent twice.
            const bool writes = access == Access::Write || access == Access::Statement;
            if ((committing && writes) || attempt >= settings_.attempts)
                throw StoreUnavailable(std::string("database unavailable: ") + e.what());
            std::this_thread::sleep_for(backoff);
            backoff *= 2;
        }
    }
}

// The schema changes and the new version number commit together, so a migration that fails leaves
// the database at its old version.
void PostgresStore::migrate() {
    transact(Access::Write, [](Connection& c) {
        c.exec(kMigrationLock);
        c.exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
        Result r = c.run("SELECT version FROM schema_version");
        const bool hasRow = r.rows() > 0;
        const std::int64_t version = hasRow ? r.integer(0, 0) : 0;
        if (version > schemaVersion())
            throw StoreError("database schema version " + std::to_string(version) +
                             " is newer than this server (" + std::to_string(schemaVersion()) + ")");
        // Entry v leads from version v to v + 1: at version 2 of 5, entries 2, 3 and 4 run. A
        // database without a version row starts at 0 and gets them all.
        for (auto v = version; v < schemaVersion(); ++v) c.exec(kMigrations[v]);
        // The UPDATE below changes nothing in an empty table, so a new database needs this row
        // first.
        if (!hasRow) c.exec("INSERT INTO schema_version(version) VALUES(0)");
        c.run("UPDATE schema_version SET version = $1", {integer(schemaVersion())});
    });
}

namespace {

std::optional<CredentialMatch> lookUpCredential(PostgresStore::Connection& c, CredentialKind kind,
                                                const std::string& ident) {
    Result r = c.run(kFindCredential, {integer(kindCode(kind)), text(ident)});
    if (r.rows() == 0) return std::nullopt;
    // The last field is false for a credential that was already there; findOrCreatePlayer() sets
    // it to true for one it has just made.
    return CredentialMatch{{r.integer(0, 0), r.str(0, 1)}, r.str(0, 2), false};
}

}  // namespace

std::optional<CredentialMatch> PostgresStore::findCredential(CredentialKind kind, const std::string& ident) {
    return transact(Access::Single, [&](Connection& c) { return lookUpCredential(c, kind, ident); });
}

// The player is inserted first because the credential needs its id. When two callers race for one
// ident, the loser gets no row back from its credential insert, deletes the player it made and
// returns the winner's match. The secret in the answer can therefore differ from the one passed
// in.
CredentialMatch PostgresStore::findOrCreatePlayer(CredentialKind kind, const std::string& ident,
                                                  const std::string& secret, const std::string& newPublicId,
                                                  std::int64_t now) {
    return transact(Access::Write, [&](Connection& c) {
        if (auto found = lookUpCredential(c, kind, ident)) return *found;
        const PlayerId id = c.run(kInsertPlayer, {text(newPublicId), integer(now)}).integer(0, 0);
        Result mine =
            c.run(kInsertCredential, {integer(kindCode(kind)), text(ident), text(secret), integer(id)});
        if (mine.rows() == 1) return CredentialMatch{{id, newPublicId}, secret, true};
        // Another instance created it meanwhile; its row is visible to the next statement.
        c.run(kDeletePlayer, {integer(id)});
        // Relies on PostgreSQL's default isolation, READ COMMITTED, where each statement sees what
        // was committed before it began. Under REPEATABLE READ the winner's row would stay unseen
        // and the throw below would follow.
        auto winner = lookUpCredential(c, kind, ident);
        if (!winner) throw StoreError("credential vanished");
        return *winner;
    });
}

void PostgresStore::createSession(const std::string& tokenHash, PlayerId player, std::int64_t expiresAt,
                                  std::int64_t now) {
    transact(Access::Write, [&](Connection& c) {
        // Expired sessions are removed when a later one is created; playerForSession() deletes
        // nothing and hands now to its query instead.
        c.run(kDeleteExpiredSessions, {integer(now)});
        c.run(kInsertSession, {text(tokenHash), integer(player), integer(expiresAt)});
    });
}

std::optional<SessionMatch> PostgresStore::playerForSession(const std::string& tokenHash, std::int64_t now) {
    return transact(Access::Single, [&](Connection& c) -> std::optional<SessionMatch> {
        Result r = c.run(kFindSession, {text(tokenHash), integer(now)});
        if (r.rows() == 0) return std::nullopt;
        return SessionMatch{{r.integer(0, 0), r.str(0, 1)}, r.integer(0, 2)};
    });
}

// This and the asynchronous form feed the same queue, so commitUpdates() is the one place in the
// store that writes records.
std::int64_t PostgresStore::updateRecords(PlayerId player, const std::vector<StoredRecord>& records) {
    return updates_.submitAndWait(player, records);
}

void PostgresStore::updateRecordsAsync(PlayerId player, std::vector<StoredRecord> records, UpdateDone done) {
    updates_.submit(player, std::move(records), std::move(done));
}

namespace {

// The two arrays run side by side, the value at an index belonging to the key at that index: a=1
// and b=2 become the keys a, b and the values 1, 2.
std::vector<Param> saveParams(const PendingUpdate& u) {
    std::vector<std::string> keys, values;
    for (const auto& r : u.records) {
        keys.push_back(r.key);
        values.push_back(r.value);
    }
    return {integer(u.player), text(textArray(keys)), byteaArray(values)};
}

}  // namespace

// A batch is one implicit transaction in one round trip. Its updates go in player order, so two
// batches (of this instance or another) always take players' row locks in the same order and
// never deadlock; one player's updates keep their arrival order.
void PostgresStore::commitUpdates(UpdateBatch batch) {
    // Only pointers are copied and sorted, so the versions and errors set below land in the
    // batch's own updates.
    std::vector<PendingUpdate*> ordered(batch.begin(), batch.end());
    // Updates for players 7, 3, 7 go out as 3, 7, 7. An unstable sort could swap the two for
    // player 7 and let the older values win.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const PendingUpdate* a, const PendingUpdate* b) { return a->player < b->player; });
    // Built once, outside the body, so another try sends the same parameters.
    std::vector<std::vector<Param>> calls;
    for (const PendingUpdate* u : ordered) calls.push_back(saveParams(*u));
    transact(Access::Statement, [&](Connection& c) {
        std::vector<Result> results;
        if (calls.size() == 1) results.push_back(c.run(kSaveRecords, calls[0]));
        else results = c.runPipelined(kSaveRecords, calls);
        for (size_t i = 0; i < ordered.size(); ++i) {
            // results[i] answers ordered[i]. A missing row fails that one update while the rest of
            // the batch stands; an SQL error throws out of the body instead and none of the batch
            // is kept.
            if (results[i].rows() == 0)
                ordered[i]->error = std::make_exception_ptr(StoreError("unknown player"));
            else ordered[i]->version = results[i].integer(0, 0);
        }
    });
}

RecordSet PostgresStore::readRecords(PlayerId player, const std::vector<std::string>& keys) {
    return transact(Access::Read, [&](Connection& c) {
        RecordSet out;
        // Read apart from the records and in text format, because integer() parses digits and
        // could not read a column of a raw result.
        Result v = c.run(kReadVersion, {integer(player)});
        if (v.rows() > 0) out.version = v.integer(0, 0);
        // An empty key list means every record, not none.
        Result r = keys.empty() ? c.run(kReadAllRecords, {integer(player)}, true)
                                : c.run(kReadSomeRecords, {integer(player), text(textArray(keys))}, true);
        for (int i = 0; i < r.rows(); ++i) out.records.emplace(r.str(i, 0), r.str(i, 1));
        return out;
    });
}

std::int64_t PostgresStore::gemBalance(PlayerId player) {
    return transact(Access::Single, [&](Connection& c) -> std::int64_t {
        Result r = c.run(kReadGems, {integer(player)});
        // A player without a row has a balance of zero, as in clearGems().
        return r.rows() > 0 ? r.integer(0, 0) : 0;
    });
}

GemClear PostgresStore::clearGems(PlayerId player, std::int64_t amount) {
    return transact(Access::Write, [&](Connection& c) {
        Result r = c.run(kLockGems, {integer(player)});
        const std::int64_t before = r.rows() > 0 ? r.integer(0, 0) : 0;
        // Never more than the balance, never below nothing; a negative balance is cleared to zero.
        const std::int64_t cleared = std::min(before, std::max<std::int64_t>(amount, 0));
        c.run(kTakeGems, {integer(player), integer(cleared)});
        return GemClear{cleared, before - cleared};
    });
}

void PostgresStore::setStatistic(PlayerId player, const std::string& statistic, const std::string& period,
                                 std::int64_t value) {
    transact(Access::Write, [&](Connection& c) {
        // Re-posting the same value keeps the original submission's place among equal values.
        Result old = c.run(kLockStatistic, {text(statistic), text(period), integer(player)});
        if (old.rows() > 0 && old.integer(0, 0) == value) return;
        // Any changed value takes a new seq, so a player who goes from 100 to 90 and back to 100
        // gives up the earlier place among those at 100.
        const std::int64_t seq = c.run(kNextSeq).integer(0, 0);
        c.run(kUpsertStatistic,
              {text(statistic), text(period), integer(player), integer(value), integer(seq)});
    });
}

namespace {

// The rows of the board from offset on, best first; players, when given, receives who holds
// each row.
std::vector<LeaderboardRow> rankedRows(PostgresStore::Connection& c, const std::string& statistic,
                                       const std::string& period, std::int64_t offset, std::int64_t limit,
                                       std::vector<Player>* players) {
    std::vector<LeaderboardRow> rows;
    Result r = c.run(kRankedRows, {text(statistic), text(period), integer(limit), integer(offset)});
    for (int i = 0; i < r.rows(); ++i) {
        LeaderboardRow row;
        // Positions count from zero over the whole board, not within the rows read: offset 20
        // numbers them 20, 21 and so on.
        row.position = offset + i;
        row.value = r.integer(i, 2);
        if (!r.isNull(i, 3)) row.displayName = r.str(i, 3);
        rows.push_back(std::move(row));
        // Added once for each row, so both lists share their indexes; entriesAround() depends on
        // that to leave the player out.
        if (players) players->push_back(Player{r.integer(i, 0), r.str(i, 1)});
    }
    return rows;
}

}  // namespace

std::vector<LeaderboardRow> PostgresStore::topEntries(const std::string& statistic, const std::string& period,
                                                      int limit) {
    return transact(Access::Single,
                    [&](Connection& c) { return rankedRows(c, statistic, period, 0, limit, nullptr); });
}

std::vector<LeaderboardRow> PostgresStore::entriesAround(PlayerId player, const std::string& statistic,
                                                         const std::string& period, int radius) {
    return transact(Access::Read, [&](Connection& c) {
        LeaderboardRow own;
        {
            Result r = c.run(kDisplayName, {integer(player)});
            if (r.rows() > 0 && !r.isNull(0, 0)) own.displayName = r.str(0, 0);
        }
        Result stat = c.run(kReadStatistic, {text(statistic), text(period), integer(player)});
        // Only a value above zero is ranked. With none, or with zero or less, own.value stays
        // unset and the position is the number of ranked players, one past the last ranked
        // position.
        if (stat.rows() > 0 && stat.integer(0, 0) > 0) {
            own.value = stat.integer(0, 0);
            own.position = c.run(kCountAhead, {text(statistic), text(period), integer(*own.value),
                                               integer(stat.integer(0, 1))})
                               .integer(0, 0);
        } else {
            // Unranked players stand after everyone ranked.
            own.position = c.run(kCountRanked, {text(statistic), text(period)}).integer(0, 0);
        }
        // The player's own row comes first whatever its position; the neighbours follow, best
        // first.
        std::vector<LeaderboardRow> out{own};
        const std::int64_t from = std::max<std::int64_t>(0, own.position - radius);
        std::vector<Player> holders;
        // The limit reaches radius rows past the player and shrinks at the top of the board:
        // position 5 with radius 2 reads 5 rows from 3, position 1 with radius 2 reads 4 rows from
        // 0.
        auto rows = rankedRows(c, statistic, period, from, own.position - from + radius + 1, &holders);
        for (size_t i = 0; i < rows.size(); ++i)
            if (holders[i].id != player) out.push_back(std::move(rows[i]));
        return out;
    });
}

void PostgresStore::setDisplayName(PlayerId player, const std::string& name) {
    transact(Access::Write, [&](Connection& c) { c.run(kSetDisplayName, {integer(player), text(name)}); });
}

ThrottleCount PostgresStore::readThrottle(const std::string& scope, const std::string& key) {
    return transact(Access::Single, [&](Connection& c) {
        Result r = c.run(kReadThrottle, {text(scope), text(key)});
        // A key that was not counted yet gives a default count, not an error.
        if (r.rows() == 0) return ThrottleCount{};
        return ThrottleCount{r.integer(0, 0), r.integer(0, 1), r.integer(0, 2)};
    });
}

// The keys' rows are locked before the rule judges them, in one order for every attempt (so two
// never wait on each other), and stay locked until this attempt is counted.
ThrottleAdmission PostgresStore::admitThrottled(const std::vector<ThrottleKey>& keys, std::int64_t now,
                                                const ThrottleRule& rule) {
    // Holds indexes, so the rows are visited by scope and key while counts keeps the caller's
    // order, which the rule sees. The keys (login, b) and (ip, a) are visited as 1, 0, yet
    // counts[0] still belongs to login.
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::tie(keys[a].scope, keys[a].key) < std::tie(keys[b].scope, keys[b].key);
    });
    return transact(Access::Write, [&](Connection& c) {
        ThrottleAdmission out;
        out.counts.resize(keys.size());
        for (size_t i : order) {
            Result r = c.run(kLockThrottle, {text(keys[i].scope), text(keys[i].key), integer(now)});
            out.counts[i] = ThrottleCount{r.integer(0, 0), r.integer(0, 1), r.integer(0, 2)};
        }
        // Runs while the transaction is open and again if the connection is lost, so the rule
        // should be quick and have no lasting effect of its own.
        out.wait = rule(out.counts);
        // A refused attempt is not counted, and the counts returned are the ones the rule judged.
        if (out.wait > 0) return out;
        for (size_t i : order) {
            Result r = c.run(kCountThrottle, {text(keys[i].scope), text(keys[i].key), integer(now),
                                              integer(keys[i].windowSeconds)});
            out.counts[i] = ThrottleCount{r.integer(0, 0), r.integer(0, 1), r.integer(0, 2)};
        }
        // Reached by admitted attempts only. The cutoff lies a day back: a now of 100000 gives
        // 13600.
        c.run(kForgetThrottles, {integer(now - kThrottleMemorySeconds)});
        return out;
    });
}

void PostgresStore::uncountThrottle(const std::string& scope, const std::string& key) {
    transact(Access::Write, [&](Connection& c) { c.run(kUncountThrottle, {text(scope), text(key)}); });
}

void PostgresStore::clearThrottle(const std::string& scope, const std::string& key) {
    transact(Access::Write, [&](Connection& c) { c.run(kClearThrottle, {text(scope), text(key)}); });
}

AwardOutcome PostgresStore::awardPeriod(const std::string& statistic, const std::string& period,
                                        const std::vector<std::int64_t>& prizes, std::int64_t now) {
    return transact(Access::Write, [&](Connection& c) {
        AwardOutcome out;
        // The mark comes before any gems and decides who pays: a call that changes no row here
        // stops. It commits together with the gems and payouts, so a failure midway takes the mark
        // back too and the period can still be paid later. An empty prize list marks the period as
        // paid all the same.
        if (c.run(kMarkPaid, {text(statistic), text(period), integer(now)}).changed() == 0) {
            out.alreadyPaid = true;
            return out;
        }
        std::vector<Player> winners;
        // The limit is the number of prizes, which keeps prizes[i] in range below. With 3 prizes
        // and 2 ranked players the third prize goes to nobody.
        rankedRows(c, statistic, period, 0, static_cast<std::int64_t>(prizes.size()), &winners);
        for (size_t i = 0; i < winners.size(); ++i) {
            const auto position = static_cast<std::int64_t>(i);
            c.run(kAddGems, {integer(winners[i].id), integer(prizes[i])});
            c.run(kInsertPayout, {text(statistic), text(period), integer(position), integer(winners[i].id),
                                  integer(prizes[i])});
            out.payouts.push_back(Payout{winners[i], position, prizes[i]});
        }
        return out;
    });
}

}  // namespace wokaroo::server
