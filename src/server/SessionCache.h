#pragma once
// Sessions found in the store, kept a short while so that an authenticated request need not ask
// the database each time. A session never changes once made and is removed only once expired,
// so a kept one is honoured until its expiry; it is looked up again after kRecheckSeconds, so a
// session deleted by hand stops working within that time. A miss is never kept: a session just
// made (on this instance or another) is found at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "Store.h"

namespace wokaroo::server {

class SessionCache {
public:
    static constexpr std::int64_t kRecheckSeconds = 60;

    // At most `capacity` sessions are kept; past it a kept one makes room.
    explicit SessionCache(std::size_t capacity = 16384);

    // The kept session's player, while it holds and was checked less than kRecheckSeconds ago.
    std::optional<Player> find(const std::string& tokenHash, std::int64_t now);
    // Keeps a session just found in the store.
    void keep(const std::string& tokenHash, const SessionMatch& match, std::int64_t now);

private:
    struct Kept {
        SessionMatch match;
        std::int64_t checkedAt = 0;
    };
    // Requests of many threads look up at once: each shard has its own lock.
    struct Shard {
        std::mutex m;
        std::unordered_map<std::string, Kept> kept;
    };
    static constexpr std::size_t kShards = 16;

    Shard& shardOf(const std::string& tokenHash);

    const std::size_t perShard_;
    std::array<Shard, kShards> shards_;
};

}  // namespace wokaroo::server
