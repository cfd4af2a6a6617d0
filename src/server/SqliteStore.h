#pragma once
// The embedded default store: one SQLite file in WAL mode, a pool of connections (one per busy
// worker), prepared statements cached per connection and bound parameters throughout. Record
// updates are committed in groups by one writer.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GroupCommit.h"
#include "Store.h"

struct sqlite3;

namespace wokaroo::server {

// A lock that hands itself out in arrival order, so no writer waits behind a stream of
// later ones (std::mutex makes no such promise, which shows in the latency tail).
class FifoMutex {
public:
    void lock();
    void unlock();

private:
    struct Waiter {
        std::condition_variable cv;
        bool granted = false;
    };
    std::mutex m_;
    bool locked_ = false;
    std::deque<Waiter*> waiters_;
};

class SqliteStore final : public Store {
public:
    enum class Open { CreateIfMissing, MustExist };
    // Opens the database (creating it when missing, if so asked) and brings its schema to the
    // current version. StoreError when it cannot be opened.
    explicit SqliteStore(std::string path, Open mode = Open::CreateIfMissing);
    ~SqliteStore() override;

    static int schemaVersion();

    std::optional<CredentialMatch> findCredential(CredentialKind kind, const std::string& ident) override;
    CredentialMatch findOrCreatePlayer(CredentialKind kind, const std::string& ident,
                                       const std::string& secret, const std::string& newPublicId,
                                       std::int64_t now) override;
    void createSession(const std::string& tokenHash, PlayerId player, std::int64_t expiresAt,
                       std::int64_t now) override;
    std::optional<SessionMatch> playerForSession(const std::string& tokenHash, std::int64_t now) override;

    std::int64_t updateRecords(PlayerId player, const std::vector<StoredRecord>& records) override;
    void updateRecordsAsync(PlayerId player, std::vector<StoredRecord> records, UpdateDone done) override;
    RecordSet readRecords(PlayerId player, const std::vector<std::string>& keys) override;

    std::int64_t gemBalance(PlayerId player) override;
    GemClear clearGems(PlayerId player, std::int64_t amount) override;

    void setStatistic(PlayerId player, const std::string& statistic, const std::string& period,
                      std::int64_t value) override;
    std::vector<LeaderboardRow> topEntries(const std::string& statistic, const std::string& period,
                                           int limit) override;
    std::vector<LeaderboardRow> entriesAround(PlayerId player, const std::string& statistic,
                                              const std::string& period, int radius) override;
    void setDisplayName(PlayerId player, const std::string& name) override;

    ThrottleCount readThrottle(const std::string& scope, const std::string& key) override;
    ThrottleAdmission admitThrottled(const std::vector<ThrottleKey>& keys, std::int64_t now,
                                     const ThrottleRule& rule) override;
    void uncountThrottle(const std::string& scope, const std::string& key) override;
    void clearThrottle(const std::string& scope, const std::string& key) override;

    AwardOutcome awardPeriod(const std::string& statistic, const std::string& period,
                             const std::vector<std::int64_t>& prizes, std::int64_t now) override;
    void quiesce() override;

    struct Connection;

private:
    class Lease;
    std::unique_ptr<Connection> openConnection(bool create = false);
    Lease acquire();
    void release(std::unique_ptr<Connection> c);
    void migrate();
    void checkpointLoop();
    void commitUpdates(UpdateBatch batch);

    std::string path_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    // One process writes at a time anyway; queueing writers here instead of in SQLite's busy
    // handler (which sleeps) keeps write latency flat. busy_timeout still covers other processes.
    FifoMutex writeMutex_;
    // WAL checkpoints run on their own thread, so no request pays for copying the log back.
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    std::thread checkpointer_;
    // The record writer's own connection, used by one batch at a time.
    std::unique_ptr<Connection> writer_;
    GroupCommit updates_;
};

}  // namespace wokaroo::server
