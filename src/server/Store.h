#pragma once
// Storage of the backend. Everything the HTTP layer needs goes through this interface, so the
// embedded SQLite store can be swapped for a server database. Every operation is one transaction.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wokaroo::server {

// A store operation that failed; the operation changed nothing.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database cannot be reached just now (the store retried already); the request may be tried
// again later.
class StoreUnavailable : public StoreError {
public:
    using StoreError::StoreError;
};

using PlayerId = std::int64_t;  // internal row id; never leaves the server

// How a player proves who they are. The identifier is what the credential table is keyed by:
// a hash of the device id, the normalised e-mail, or the verified social user.
enum class CredentialKind { Device, Email, Social };

struct Player {
    PlayerId id = 0;
    std::string publicId;  // the player id handed to the game
};

// A session found by its token: whose it is, and until when it holds (it never changes before).
struct SessionMatch {
    Player player;
    std::int64_t expiresAt = 0;  // seconds; the session holds while now < expiresAt
};

struct CredentialMatch {
    Player player;
    std::string secret;    // stored password hash (e-mail logins), empty otherwise
    bool created = false;  // this call created the player
};

struct StoredRecord {
    std::string key;
    std::string value;
};

// What becomes of an update given to updateRecordsAsync: its new version, or its error.
using UpdateDone = std::function<void(std::int64_t version, std::exception_ptr error)>;

struct RecordSet {
    std::int64_t version = 0;
    std::map<std::string, std::string> records;
};

struct GemClear {
    std::int64_t cleared = 0;  // what was taken off
    std::int64_t balance = 0;  // what is left
};

struct LeaderboardRow {
    std::int64_t position = 0;  // 0-based rank
    std::optional<std::string> displayName;
    std::optional<std::int64_t> value;  // absent: the player has no ranked value
};

// One prize of a weekly payout.
struct Payout {
    Player player;
    std::int64_t position = 0;
    std::int64_t gems = 0;
};

struct AwardOutcome {
    bool alreadyPaid = false;
    std::vector<Payout> payouts;  // empty when already paid
};

// A counter of events per (scope, key) within a window that starts at its first event.
struct ThrottleCount {
    std::int64_t count = 0;
    std::int64_t since = 0;   // the window's first event
    std::int64_t lastAt = 0;  // the latest event
};

// One counter an attempt is counted on; a window older than windowSeconds starts over with it.
struct ThrottleKey {
    std::string scope;
    std::string key;
    std::int64_t windowSeconds = 0;
};

// Seconds an attempt must wait, judged on the counters of its keys (in their order) as they
// stand before it; 0 admits it.
using ThrottleRule = std::function<std::int64_t(const std::vector<ThrottleCount>&)>;

struct ThrottleAdmission {
    std::int64_t wait = 0;              // > 0: refused, and nothing was counted
    std::vector<ThrottleCount> counts;  // per key: as they stood when refused, after it when admitted
};

class Store {
public:
    virtual ~Store() = default;

    // Accounts and sessions.
    virtual std::optional<CredentialMatch> findCredential(CredentialKind kind, const std::string& ident) = 0;
    // Finds the player holding the credential, or creates a new player with it. Atomic, so two
    // first logins with the same credential end with one player.
    virtual CredentialMatch findOrCreatePlayer(CredentialKind kind, const std::string& ident,
                                               const std::string& secret, const std::string& newPublicId,
                                               std::int64_t now) = 0;
    virtual void createSession(const std::string& tokenHash, PlayerId player, std::int64_t expiresAt,
                               std::int64_t now) = 0;
    virtual std::optional<SessionMatch> playerForSession(const std::string& tokenHash, std::int64_t now) = 0;

    // Records: the version rises by one per call, in the same transaction as the write.
    virtual std::int64_t updateRecords(PlayerId player, const std::vector<StoredRecord>& records) = 0;
    // The same without waiting: done is called once, maybe on another thread, after the commit.
    virtual void updateRecordsAsync(PlayerId player, std::vector<StoredRecord> records, UpdateDone done) {
        std::int64_t version = 0;
        try {
            version = updateRecords(player, records);
        } catch (...) {
            return done(0, std::current_exception());
        }
        done(version, nullptr);
    }
    // keys empty: every record.
    virtual RecordSet readRecords(PlayerId player, const std::vector<std::string>& keys) = 0;

    // Server-held gems.
    virtual std::int64_t gemBalance(PlayerId player) = 0;
    virtual GemClear clearGems(PlayerId player, std::int64_t amount) = 0;

    // Statistics, kept per period ("" for all-time). Ties rank the earlier submission first.
    virtual void setStatistic(PlayerId player, const std::string& statistic, const std::string& period,
                              std::int64_t value) = 0;
    virtual std::vector<LeaderboardRow> topEntries(const std::string& statistic, const std::string& period,
                                                   int limit) = 0;
    // The player's own row first (present without a value), then the ranked rows within
    // `radius` places of it in rank order.
    virtual std::vector<LeaderboardRow> entriesAround(PlayerId player, const std::string& statistic,
                                                      const std::string& period, int radius) = 0;
    virtual void setDisplayName(PlayerId player, const std::string& name) = 0;

    // Throttles, kept here so that every server on one database sees the same counts.
    // The counter as it stands (zeros when there is none).
    virtual ThrottleCount readThrottle(const std::string& scope, const std::string& key) = 0;
    // Counts one attempt at now on every key, unless the rule, judging the counters as they stand
    // before it, makes it wait: then nothing changes. Atomic over the keys and against every
    // other attempt on them from any server on the database, so however many arrive at once no
    // more are admitted than the rule allows. The rule may be asked more than once.
    virtual ThrottleAdmission admitThrottled(const std::vector<ThrottleKey>& keys, std::int64_t now,
                                             const ThrottleRule& rule) = 0;
    // Takes back one attempt counted on the key: it turned out not to be what the limit counts.
    virtual void uncountThrottle(const std::string& scope, const std::string& key) = 0;
    virtual void clearThrottle(const std::string& scope, const std::string& key) = 0;

    // Pays prizes[i] gems to rank i of the period's board, once per period.
    virtual AwardOutcome awardPeriod(const std::string& statistic, const std::string& period,
                                     const std::vector<std::int64_t>& prizes, std::int64_t now) = 0;

    // Returns once every write already committed has had its done called (nothing new is asked).
    virtual void quiesce() {}
};

}  // namespace wokaroo::server
