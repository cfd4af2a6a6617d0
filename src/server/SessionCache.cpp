/*
 * Spreads sessions over separately locked shards by a hash of the token hash; find drops an entry
 * that no longer holds, and the caller is then to ask the store and hand the result to keep.
 */
#include "SessionCache.h"

#include <algorithm>
#include <functional>

namespace wokaroo::server {

// Rounds up per shard: 16384 gives 1024 and 17 gives 2. The floor of 1 means a full shard has an
// entry to evict.
SessionCache::SessionCache(std::size_t capacity)
    : perShard_(std::max<std::size_t>(1, (capacity + kShards - 1) / kShards)) {}

SessionCache::Shard& SessionCache::shardOf(const std::string& tokenHash) {
    return shards_[std::hash<std::string>{}(tokenHash) % kShards];
}

std::optional<Player> SessionCache::find(const std::string& tokenHash, std::int64_t now) {
    Shard& shard = shardOf(tokenHash);
    std::lock_guard l(shard.m);
    auto it = shard.kept.find(tokenHash);
    if (it == shard.kept.end()) return std::nullopt;
    // Refers into the map, so it must not be used after the erase below.
    const Kept& k = it->second;
    // A clock set back counts as stale too.
    const bool holds = now < k.match.expiresAt && now >= k.checkedAt && now - k.checkedAt < kRecheckSeconds;
    if (!holds) {
        shard.kept.erase(it);
        return std::nullopt;
    }
    return k.match.player;
}

void SessionCache::keep(const std::string& tokenHash, const SessionMatch& match, std::int64_t now) {
    Shard& shard = shardOf(tokenHash);
    std::lock_guard l(shard.m);
    auto it = shard.kept.find(tokenHash);
    // Only a new token evicts. The victim is whichever entry the map lists first, not the oldest.
    if (it == shard.kept.end() && shard.kept.size() >= perShard_) shard.kept.erase(shard.kept.begin());
    shard.kept.insert_or_assign(tokenHash, Kept{.match = match, .checkedAt = now});
}

}  // namespace wokaroo::server
