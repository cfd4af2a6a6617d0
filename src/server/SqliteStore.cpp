/*
 * Keeps players, sessions, records, gems, statistics and throttle counters in SQLite, through
 * bound, cached statements. Most operations borrow a connection with acquire(), and the Lease
 * hands it back at the end of the scope. Those that write then take writeMutex_ and open a write
 * Transaction, in that order. Record updates go another way: updates_ gathers them into batches
 * and commitUpdates writes these through writer_, under the same writeMutex_. A background thread
 * copies the log back into the database. Failures are thrown, and a Transaction that goes out of
 * scope without commit() is rolled back.
 */
#include "SqliteStore.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_map>

#include <sqlite3.h>

#include "SqliteSql.h"

namespace wokaroo::server {

namespace {

using namespace sqlite_sql;

// One use of a cached statement, which the Connection owns and finalizes. Two live Stmt objects
// for the same SQL on one connection would share a single cursor and its bindings, so the first
// must go out of scope before the second is prepared.
class Stmt {
public:
    Stmt(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
    ~Stmt() {
        // Ends the read even when rows are left. An idle pooled connection would otherwise keep
        // its old snapshot and hold back checkpoints. Any code returned here only repeats an error
        // that step() has already thrown.
        sqlite3_reset(s_);
        // A reset keeps the bound values, so without this they would carry over into the next use
        // of the statement.
        sqlite3_clear_bindings(s_);
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Parameters count from 1, while the columns read below count from 0.
    Stmt& bind(int i, std::int64_t v) {
        check(sqlite3_bind_int64(s_, i, v));
        return *this;
    }
    Stmt& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the string may be a temporary
        // that dies before step().
        check(sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // true while a row is available.
    bool step() {
        // After false, a further call would start the statement over and execute it again, so
        // callers stop there.
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("sqlite step: ") + sqlite3_errmsg(db_));
    }
    // Steps to the end and drops the rows. It also finishes a statement whose first row was
    // already read with step().
    void run() {
        while (step()) {}
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }
    // Ask this before text() on the same column: the type SQLite reports is undefined once a
    // conversion has taken place.
    bool isNull(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
    std::string text(int col) const {
        // The text is fetched before its length because fetching may convert the value and change
        // the byte count. The pointer dies with the next step or reset, hence the copy. NULL comes
        // back as an empty string; isNull() tells the two apart.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, col))) : std::string();
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) throw StoreError(std::string("sqlite bind: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* s_;
};

// Runs all the statements in the string, so one migration entry may hold several. The message
// belongs to SQLite's allocator and is copied before it is freed.
void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw StoreError("sqlite: " + msg);
    }
}

}  // namespace

// A database handle and its prepared statements, for one thread at a time. The cache is keyed by
// the address of the SQL, not its text, so pass only constants that outlive the connection: a
// reused buffer would fetch the statement of its former contents.
struct SqliteStore::Connection {
    sqlite3* db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> cache;

    ~Connection() {
        // Statements go first, since sqlite3_close refuses to close a handle that still has some.
        for (auto& [sql, s] : cache) sqlite3_finalize(s);
        if (db) sqlite3_close(db);
    }

    Stmt prepare(const char* sql) {
        auto it = cache.find(sql);
        if (it == cache.end()) {
            sqlite3_stmt* s = nullptr;
            // The flag tells SQLite the statement will be kept for long. A failed prepare throws
            // before anything is cached, so the next call tries again.
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
                throw StoreError(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
            it = cache.emplace(sql, s).first;
        }
        return Stmt(db, it->second);
    }
};

// A connection borrowed from the pool for the length of one operation.
class SqliteStore::Lease {
public:
    Lease(SqliteStore& owner, std::unique_ptr<Connection> c) : owner_(owner), c_(std::move(c)) {}
    // The moved-from lease is left with a null pointer, so only one of the two returns the
    // connection.
    Lease(Lease&& o) noexcept : owner_(o.owner_), c_(std::move(o.c_)) {}
    // Methods declare the lease before their lock, transaction and statements. Destruction runs in
    // reverse, so the connection reaches the pool only after its statements are reset and its
    // transaction has ended.
    ~Lease() {
        if (c_) owner_.release(std::move(c_));
    }
    Connection* operator->() { return c_.get(); }
    sqlite3* db() { return c_->db; }

private:
    SqliteStore& owner_;
    std::unique_ptr<Connection> c_;
};

namespace {

// Rolls back unless committed, so a thrown error never leaves a transaction open.
class Transaction {
public:
    // BEGIN IMMEDIATE takes the file's write lock at once, so what is read inside stays true until
    // the commit. A plain BEGIN that turned to writing later could fail because another connection
    // had written meanwhile. If BEGIN throws, the destructor doesn't run and no ROLLBACK is sent.
    Transaction(sqlite3* db, bool write) : db_(db) { exec(db_, write ? "BEGIN IMMEDIATE" : "BEGIN"); }
    ~Transaction() {
        // Called directly rather than through exec(), because a destructor must not throw.
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        exec(db_, "COMMIT");
        // Set only once COMMIT has succeeded, so a failed commit is still rolled back.
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// These numbers are stored with the credentials and searched for, so renumbering the enumerators
// would cut existing rows off from their kind.
int kindCode(CredentialKind k) { return static_cast<int>(k); }

}  // namespace

void FifoMutex::lock() {
    std::unique_lock l(m_);
    if (!locked_) {
        locked_ = true;
        return;
    }
    // Each waiter is woken alone, when the lock is handed to it.
    Waiter w;
    // The waiter lives on this thread's stack. That holds because lock() can't return before
    // granted is set, and unlock() removes the pointer from the queue before setting it.
    waiters_.push_back(&w);
    w.cv.wait(l, [&] { return w.granted; });
}

void FifoMutex::unlock() {
    std::lock_guard l(m_);
    if (waiters_.empty()) {
        locked_ = false;
        return;
    }
    Waiter* next = waiters_.front();
    waiters_.pop_front();
    next->granted = true;  // stays locked: ownership passes straight to the next in line
    // Notifying while m_ is still held matters: the woken thread can't return and destroy its
    // condition variable until this function has let go of m_.
    next->cv.notify_one();
}

// The version is the number of migrations, so a schema change is a new entry at the end.
// Reordering or removing entries would shift what the stored versions mean.
int SqliteStore::schemaVersion() { return static_cast<int>(std::size(kMigrations)); }

// One writer commits the record updates queued while the previous batch ran, at most this many
// in one transaction (a batch holds the write lock for about a millisecond). Its batches are
// answered on a thread of their own: telling the callers took ≈40 % of the writer's time.
constexpr std::size_t kMaxUpdateBatch = 128;

SqliteStore::SqliteStore(std::string path, Open mode)
    : path_(std::move(path)), updates_([this](UpdateBatch batch) { commitUpdates(batch); }, 1,
                                       kMaxUpdateBatch, GroupCommit::Answers::OwnThread) {
    // Only this first connection may create the file. It goes into the pool, where migrate() picks
    // it up.
    release(openConnection(mode == Open::CreateIfMissing));
    migrate();
    // commitUpdates dereferences writer_, which is null up to here, so no update may be submitted
    // during construction.
    writer_ = openConnection();
    checkpointer_ = std::thread([this] { checkpointLoop(); });
}

// The checkpoint thread is joined before any member is destroyed. updates_ is declared last and so
// is destroyed first, while the writer connection and writeMutex_ still exist.
SqliteStore::~SqliteStore() {
    {
        // Changing the flag under the mutex keeps the loop from testing it, missing the
        // notification and then sleeping on.
        std::lock_guard l(stopMutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    checkpointer_.join();
}

void SqliteStore::checkpointLoop() {
    std::unique_ptr<Connection> c;
    try {
        c = openConnection();
    } catch (const StoreError&) {
        return;  // the size limit of each connection's own auto-checkpoint still applies
    }
    // Busy readers can keep the log from ever starting over, so once it is long and fully copied
    // back, writers are held for a moment while it restarts (and is cut to journal_size_limit).
    constexpr int kRestartFrames = 4096;
    std::unique_lock l(stopMutex_);
    while (!stopCv_.wait_for(l, std::chrono::milliseconds(200), [this] { return stopping_; })) {
        // Released during the checkpoint, so the destructor can set stopping_ meanwhile and this
        // thread never holds stopMutex_ and writeMutex_ together.
        l.unlock();
        int frames = 0, copied = 0;
        // PASSIVE waits for neither readers nor writers and copies what it can. With 5000 frames
        // in the log and 4800 copied, nothing more happens this round; with all 5000 copied, the
        // restart below follows. A failed attempt is left to the next round.
        sqlite3_wal_checkpoint_v2(c->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
        if (frames > kRestartFrames && copied == frames) {
            std::lock_guard w(writeMutex_);
            sqlite3_wal_checkpoint_v2(c->db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        }
        l.lock();
    }
}

std::unique_ptr<SqliteStore::Connection> SqliteStore::openConnection(bool create) {
    // SQLite's memory statistics (which nothing here reads) take one process-wide lock on every
    // allocation; with a connection per store thread that lock stalled the record writer. The
    // setting only takes before SQLite's first use, and this is it.
    static const int noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)noMemoryStatistics;
    auto c = std::make_unique<Connection>();
    // NOMUTEX turns off SQLite's own locking of the handle, so two threads must never use one
    // connection at once. The lease, the writer and the checkpoint thread each keep theirs to
    // themselves.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    // SQLite usually sets the handle even when opening fails. The message is read from it, and the
    // Connection's destructor closes it.
    if (sqlite3_open_v2(path_.c_str(), &c->db, flags, nullptr) != SQLITE_OK) {
        std::string msg = c->db ? sqlite3_errmsg(c->db) : "out of memory";
        throw StoreError("cannot open database " + path_ + ": " + msg);
    }
    sqlite3_busy_timeout(c->db, 5000);
    exec(c->db, "PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL loses no committed data on an application crash, only on power loss.
    exec(c->db, "PRAGMA synchronous=NORMAL");
    // SQLite keeps this setting per connection, so it has to be repeated for each one opened.
    exec(c->db, "PRAGMA foreign_keys=ON");
    // A backstop only: the checkpoint thread normally keeps the log far below this many pages.
    exec(c->db, "PRAGMA wal_autocheckpoint=20000");
    exec(c->db, "PRAGMA journal_size_limit=67108864");
    return c;
}

// Takes the most recently returned connection, whose statements are likely prepared already. With
// none idle it opens a new one instead of waiting, so the pool grows to the largest number of
// leases held at once and doesn't shrink.
SqliteStore::Lease SqliteStore::acquire() {
    {
        std::lock_guard lock(poolMutex_);
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(c));
        }
    }
    // Opened outside poolMutex_, so a slow open doesn't stop others from taking or returning
    // connections.
    return Lease(*this, openConnection());
}

void SqliteStore::release(std::unique_ptr<Connection> c) {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(std::move(c));
}

void SqliteStore::migrate() {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    // One write transaction spans the version check and all migrations. A second process starting
    // at the same time waits, then reads the raised version, and a failing migration leaves the
    // schema as it was.
    Transaction tx(c.db(), true);
    exec(c.db(), "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    std::int64_t version = 0;
    bool hasRow = false;
    {
        // The inner scope resets this SELECT before the migrations run; an open read can make
        // SQLite refuse a schema change.
        auto s = c->prepare("SELECT version FROM schema_version");
        if (s.step()) {
            version = s.integer(0);
            hasRow = true;
        }
    }
    if (version > schemaVersion())
        throw StoreError("database schema version " + std::to_string(version) +
                         " is newer than this server (" + std::to_string(schemaVersion()) + ")");
    // Entry v leads from version v to v + 1. With five migrations and a stored version of 3,
    // entries 3 and 4 run; a new database starts at 0 and runs them all.
    for (auto v = version; v < schemaVersion(); ++v) exec(c.db(), kMigrations[v]);
    // Gives the UPDATE below a row to change in a new database.
    if (!hasRow) exec(c.db(), "INSERT INTO schema_version(version) VALUES(0)");
    {
        auto s = c->prepare("UPDATE schema_version SET version = ?1");
        s.bind(1, static_cast<std::int64_t>(schemaVersion())).run();
    }
    tx.commit();
}

namespace {

// The player already holding the credential, if any.
std::optional<CredentialMatch> lookUpCredential(SqliteStore::Connection& c, CredentialKind kind,
                                                const std::string& ident) {
    auto s = c.prepare(kFindCredential);
    s.bind(1, kindCode(kind)).bind(2, ident);
    if (!s.step()) return std::nullopt;
    return CredentialMatch{{s.integer(0), s.text(1)}, s.text(2), false};
}

}  // namespace

std::optional<CredentialMatch> SqliteStore::findCredential(CredentialKind kind, const std::string& ident) {
    auto c = acquire();
    return lookUpCredential(*c.operator->(), kind, ident);
}

CredentialMatch SqliteStore::findOrCreatePlayer(CredentialKind kind, const std::string& ident,
                                                const std::string& secret, const std::string& newPublicId,
                                                std::int64_t now) {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    Transaction tx(c.db(), true);
    // Looked up under the write lock, so of two simultaneous first uses of a credential the second
    // finds the player the first created. The match carries the stored secret, not the one passed
    // in, and the transaction ends with nothing written.
    if (auto found = lookUpCredential(*c.operator->(), kind, ident)) return *found;
    c->prepare(kInsertPlayer).bind(1, newPublicId).bind(2, now).run();
    // Must be read before the credential is inserted, as that insert may replace the connection's
    // last row id.
    PlayerId id = sqlite3_last_insert_rowid(c.db());
    c->prepare(kInsertCredential).bind(1, kindCode(kind)).bind(2, ident).bind(3, secret).bind(4, id).run();
    tx.commit();
    return CredentialMatch{{id, newPublicId}, secret, true};
}

void SqliteStore::createSession(const std::string& tokenHash, PlayerId player, std::int64_t expiresAt,
                                std::int64_t now) {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    Transaction tx(c.db(), true);
    // Shares the transaction with the insert, so if the insert fails the deletion is undone too.
    c->prepare(kDeleteExpiredSessions).bind(1, now).run();
    c->prepare(kInsertSession).bind(1, tokenHash).bind(2, player).bind(3, expiresAt).run();
    tx.commit();
}

std::optional<SessionMatch> SqliteStore::playerForSession(const std::string& tokenHash, std::int64_t now) {
    auto c = acquire();
    auto s = c->prepare(kFindSession);
    // Expiry is left to the query, which receives now; a session it doesn't return gives nullopt.
    s.bind(1, tokenHash).bind(2, now);
    if (!s.step()) return std::nullopt;
    return SessionMatch{{s.integer(0), s.text(1)}, s.integer(2)};
}

std::int64_t SqliteStore::updateRecords(PlayerId player, const std::vector<StoredRecord>& records) {
    return updates_.submitAndWait(player, records);
}

void SqliteStore::updateRecordsAsync(PlayerId player, std::vector<StoredRecord> records, UpdateDone done) {
    updates_.submit(player, std::move(records), std::move(done));
}

// Each update raises its player's version first, so an unknown player writes nothing and fails
// alone; the batch commits whole or not at all.
void SqliteStore::commitUpdates(UpdateBatch batch) {
    Connection& c = *writer_;
    std::lock_guard w(writeMutex_);
    std::optional<Transaction> tx;
    try {
        // BEGIN has a try block of its own so that only a failure to start becomes
        // StoreUnavailable. Later errors leave as StoreError and roll back the whole batch.
        tx.emplace(c.db, true);
    } catch (const StoreError& e) {
        // Another process has held the write lock past the busy timeout: no update was tried.
        throw StoreUnavailable(e.what());
    }
    for (PendingUpdate* u : batch) {
        auto s = c.prepare(kBumpVersion);
        s.bind(1, u->player);
        if (!s.step()) {
            // Kept in the update itself rather than thrown, which would undo the other updates in
            // the batch.
            u->error = std::make_exception_ptr(StoreError("unknown player"));
            continue;
        }
        // Filled in before the commit, so it counts only if this function returns without
        // throwing. A second update for the same player in the batch starts from the version set
        // here.
        u->version = s.integer(0);
        s.run();
        for (const auto& r : u->records)
            c.prepare(kUpsertRecord).bind(1, u->player).bind(2, r.key).bind(3, r.value).run();
    }
    tx->commit();
}

void SqliteStore::quiesce() { updates_.waitUntilAnswered(); }

RecordSet SqliteStore::readRecords(PlayerId player, const std::vector<std::string>& keys) {
    auto c = acquire();
    // Both reads see one snapshot. Without it, an update landing between them could pair an old
    // version with newer records.
    Transaction tx(c.db(), false);
    RecordSet out;
    {
        auto s = c->prepare(kReadVersion);
        s.bind(1, player);
        if (s.step()) out.version = s.integer(0);
    }
    // An empty list asks for all records, not for none. Requested keys that have no record are
    // simply left out of the result.
    if (keys.empty()) {
        auto s = c->prepare(kReadAllRecords);
        s.bind(1, player);
        while (s.step()) out.records.emplace(s.text(0), s.text(1));
    } else {
        for (const auto& k : keys) {
            auto s = c->prepare(kReadRecord);
            s.bind(1, player).bind(2, k);
            if (s.step()) out.records.emplace(k, s.text(0));
        }
    }
    tx.commit();
    return out;
}

std::int64_t SqliteStore::gemBalance(PlayerId player) {
    auto c = acquire();
    auto s = c->prepare(kReadGems);
    s.bind(1, player);
    return s.step() ? s.integer(0) : 0;
}

GemClear SqliteStore::clearGems(PlayerId player, std::int64_t amount) {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    Transaction tx(c.db(), true);
    std::int64_t before = 0;
    {
        auto s = c->prepare(kReadGems);
        s.bind(1, player);
        if (s.step()) before = s.integer(0);
    }
    // Never more than the balance, never below nothing; a negative balance is cleared to zero.
    const std::int64_t cleared = std::min(before, std::max<std::int64_t>(amount, 0));
    c->prepare(kTakeGems).bind(1, player).bind(2, cleared).run();
    tx.commit();
    // Computed without a second read, since the write lock has kept the balance unchanged from the
    // read on.
    return GemClear{cleared, before - cleared};
}

void SqliteStore::setStatistic(PlayerId player, const std::string& statistic, const std::string& period,
                               std::int64_t value) {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    Transaction tx(c.db(), true);
    {
        // Re-posting the same value keeps the original submission's place among equal values.
        auto s = c->prepare(kReadStatistic);
        s.bind(1, statistic).bind(2, period).bind(3, player);
        if (s.step() && s.integer(0) == value) return;
    }
    // The number orders equal values by when they were reached. It is drawn in the same
    // transaction as the row that uses it, so a failure undoes both.
    std::int64_t seq = 0;
    {
        auto s = c->prepare(kNextSeq);
        if (!s.step()) throw StoreError("statistic counter missing");
        seq = s.integer(0);
        s.run();
    }
    c->prepare(kUpsertStatistic)
        .bind(1, statistic)
        .bind(2, period)
        .bind(3, player)
        .bind(4, value)
        .bind(5, seq)
        .run();
    tx.commit();
}

namespace {

// The rows of the board from offset on, best first; players, when given, receives who holds
// each row.
std::vector<LeaderboardRow> rankedRows(SqliteStore::Connection& c, const std::string& statistic,
                                       const std::string& period, std::int64_t offset, std::int64_t limit,
                                       std::vector<Player>* players) {
    std::vector<LeaderboardRow> rows;
    auto s = c.prepare(kRankedRows);
    s.bind(1, statistic).bind(2, period).bind(3, limit).bind(4, offset);
    // Positions count from 0 and go on from the offset: an offset of 10 numbers the rows 10, 11,
    // 12. Equal values still get different positions.
    std::int64_t pos = offset;
    while (s.step()) {
        LeaderboardRow r;
        r.position = pos++;
        r.value = s.integer(2);
        // A missing name stays unset, which keeps it distinct from an empty one.
        if (!s.isNull(3)) r.displayName = s.text(3);
        rows.push_back(std::move(r));
        // Grows in step with rows, so index i means the same entry in both; callers rely on that.
        if (players) players->push_back(Player{s.integer(0), s.text(1)});
    }
    return rows;
}

}  // namespace

std::vector<LeaderboardRow> SqliteStore::topEntries(const std::string& statistic, const std::string& period,
                                                    int limit) {
    auto c = acquire();
    return rankedRows(*c.operator->(), statistic, period, 0, limit, nullptr);
}

std::vector<LeaderboardRow> SqliteStore::entriesAround(PlayerId player, const std::string& statistic,
                                                       const std::string& period, int radius) {
    auto c = acquire();
    // The count and the rows below must come from one snapshot, or the player's position might not
    // fit the neighbours listed.
    Transaction tx(c.db(), false);
    LeaderboardRow own;
    {
        auto s = c->prepare(kDisplayName);
        s.bind(1, player);
        if (s.step() && !s.isNull(0)) own.displayName = s.text(0);
    }
    std::optional<std::int64_t> value, seq;
    {
        auto s = c->prepare(kReadStatistic);
        s.bind(1, statistic).bind(2, period).bind(3, player);
        // Only values above zero are ranked; a player with zero or less is treated like one with
        // no entry.
        if (s.step() && s.integer(0) > 0) {
            value = s.integer(0);
            seq = s.integer(1);
        }
    }
    if (value) {
        auto s = c->prepare(kCountAhead);
        s.bind(1, statistic).bind(2, period).bind(3, *value).bind(4, *seq);
        s.step();
        // The number of entries ahead is the zero-based position itself: three ahead means
        // position 3, as rankedRows numbers it.
        own.position = s.integer(0);
        own.value = value;
    } else {
        // Unranked players stand after everyone ranked.
        auto s = c->prepare(kCountRanked);
        s.bind(1, statistic).bind(2, period);
        s.step();
        own.position = s.integer(0);
    }
    std::vector<LeaderboardRow> out{own};
    // Position 7 with radius 2 starts at 5 and asks for 7 - 5 + 2 + 1 = 5 rows, 5 to 9. Position 1
    // starts at 0 and asks for 4, rows 0 to 3. An unranked player behind 10 others starts at 8 and
    // gets only rows 8 and 9.
    std::int64_t from = std::max<std::int64_t>(0, own.position - radius);
    std::vector<Player> holders;
    auto rows =
        rankedRows(*c.operator->(), statistic, period, from, own.position - from + radius + 1, &holders);
    for (size_t i = 0; i < rows.size(); ++i)
        if (holders[i].id != player) out.push_back(std::move(rows[i]));
    tx.commit();
    return out;
}

void SqliteStore::setDisplayName(PlayerId player, const std::string& name) {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    Transaction tx(c.db(), true);
    c->prepare(kSetDisplayName).bind(1, player).bind(2, name).run();
    tx.commit();
}

ThrottleCount SqliteStore::readThrottle(const std::string& scope, const std::string& key) {
    auto c = acquire();
    auto s = c->prepare(kReadThrottle);
    s.bind(1, scope).bind(2, key);
    // A key with no row yields a default ThrottleCount, not an error.
    if (!s.step()) return {};
    return ThrottleCount{s.integer(0), s.integer(1), s.integer(2)};
}

// The write lock (in the process and on the file) is taken before the counters are read, so
// the rule judges them as no other attempt can change them until this one is counted.
ThrottleAdmission SqliteStore::admitThrottled(const std::vector<ThrottleKey>& keys, std::int64_t now,
                                              const ThrottleRule& rule) {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    Transaction tx(c.db(), true);
    ThrottleAdmission out;
    for (const ThrottleKey& k : keys) {
        auto s = c->prepare(kReadThrottle);
        s.bind(1, k.scope).bind(2, k.key);
        out.counts.push_back(s.step() ? ThrottleCount{s.integer(0), s.integer(1), s.integer(2)}
                                      : ThrottleCount{});
    }
    // The rule runs with the write lock held, so a slow one delays all writers. It must not call a
    // writing method of this store, because writeMutex_ isn't recursive and the thread would wait
    // for itself.
    out.wait = rule(out.counts);
    // A refused attempt isn't counted: the transaction rolls back, and the caller gets the counts
    // as they were read.
    if (out.wait > 0) return out;
    c->prepare(kForgetThrottles).bind(1, now - kThrottleMemorySeconds).run();
    for (size_t i = 0; i < keys.size(); ++i) {
        auto s = c->prepare(kCountThrottle);
        s.bind(1, keys[i].scope).bind(2, keys[i].key).bind(3, now).bind(4, keys[i].windowSeconds);
        // Throwing here also undoes the counts already made for earlier keys, so an attempt counts
        // against all its keys or none.
        if (!s.step()) throw StoreError("throttle not counted");
        out.counts[i] = ThrottleCount{s.integer(0), s.integer(1), s.integer(2)};
        s.run();
    }
    tx.commit();
    return out;
}

void SqliteStore::uncountThrottle(const std::string& scope, const std::string& key) {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    Transaction tx(c.db(), true);
    c->prepare(kUncountThrottle).bind(1, scope).bind(2, key).run();
    tx.commit();
}

void SqliteStore::clearThrottle(const std::string& scope, const std::string& key) {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    Transaction tx(c.db(), true);
    c->prepare(kClearThrottle).bind(1, scope).bind(2, key).run();
    tx.commit();
}

AwardOutcome SqliteStore::awardPeriod(const std::string& statistic, const std::string& period,
                                      const std::vector<std::int64_t>& prizes, std::int64_t now) {
    auto c = acquire();
    std::lock_guard w(writeMutex_);
    Transaction tx(c.db(), true);
    AwardOutcome out;
    {
        // Marking comes first but commits together with the prizes. If a payout fails, the mark is
        // rolled back as well and the period can be awarded again.
        auto s = c->prepare(kMarkPaid);
        s.bind(1, statistic).bind(2, period).bind(3, now).run();
        // No changed row means the mark was there before, so a repeated call pays nothing and
        // returns no payouts.
        if (sqlite3_changes(c.db()) == 0) {
            out.alreadyPaid = true;
            return out;
        }
    }
    std::vector<Player> winners;
    // Asks for as many rows as there are prizes, so prizes[i] below stays in range. With prizes
    // 100, 50 and 25 and two ranked players, 100 and 50 are paid and 25 is not. With no prizes the
    // period is still marked as paid.
    rankedRows(*c.operator->(), statistic, period, 0, static_cast<std::int64_t>(prizes.size()), &winners);
    for (size_t i = 0; i < winners.size(); ++i) {
        const Player& winner = winners[i];
        c->prepare(kAddGems).bind(1, winner.id).bind(2, prizes[i]).run();
        c->prepare(kInsertPayout)
            .bind(1, statistic)
            .bind(2, period)
            .bind(3, static_cast<std::int64_t>(i))
            .bind(4, winner.id)
            .bind(5, prizes[i])
            .run();
        out.payouts.push_back(Payout{winner, static_cast<std::int64_t>(i), prizes[i]});
    }
    tx.commit();
    return out;
}

}  // namespace wokaroo::server
