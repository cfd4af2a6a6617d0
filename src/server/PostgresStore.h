#pragma once
// The store on a PostgreSQL server (or an engine speaking its protocol), for several server
// instances on one database. Each instance keeps a pool of connections; a lost connection is
// dropped and the operation retried on a fresh one with back-off, then StoreUnavailable. Record
// updates are committed in groups, one round trip per group.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GroupCommit.h"
#include "Store.h"

namespace wokaroo::server {

struct PostgresSettings {
    std::string uri;    // postgresql://... ; the password comes from PGPASSWORD or a file
    int poolSize = 16;  // connections this instance keeps at most
    int attempts = 4;   // tries of one operation while connections are being lost
    std::chrono::milliseconds firstBackoff{50};  // doubles per further try
    std::chrono::milliseconds poolWait{5000};    // longest wait for a free connection
};

// "postgresql://" and "postgres://" URIs name a PostgreSQL database; anything else is a file.
bool isPostgresUri(const std::string& db);
// Why the URI must not be used, if so: it carries a password (visible to every local user on
// the command line) or cannot be read.
std::optional<std::string> postgresUriRefusal(const std::string& uri);

class PostgresStore final : public Store {
public:
    // Connects once (StoreError with the server's reason, never a password, when that fails) and
    // brings the schema to the current version, once even when several instances start together.
    explicit PostgresStore(PostgresSettings settings);
    ~PostgresStore() override;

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

    struct Connection;
    // Write: one read-committed transaction. Read: one repeatable-read snapshot. Single: one
    // reading statement, no transaction around it. Statement: one writing statement (or pipeline)
    // that commits by itself; sent only on a connection seen alive, and never sent twice.
    enum class Access { Write, Read, Single, Statement };

private:
    class Lease;
    Lease acquire();
    void release(std::unique_ptr<Connection> c);
    void dropIdle();
    void migrate();
    template <class F>
    auto transact(Access access, F&& body);
    void commitUpdates(UpdateBatch batch);

    PostgresSettings settings_;
    std::mutex poolMutex_;
    std::condition_variable poolFree_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int open_ = 0;  // connections in the pool or leased
    GroupCommit updates_;
};

}  // namespace wokaroo::server
