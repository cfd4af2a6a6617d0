#pragma once
// Record updates committed in groups. A caller queues its update and waits; one waiting caller
// (the leader) takes every update queued so far and commits them in one transaction, so one
// commit is shared by all that arrived while the previous one ran. Every caller returns only
// once its own update has committed, or with its own error.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "Store.h"

namespace wokaroo::server {

// One queued update and what became of it.
struct PendingUpdate {
  PlayerId player = 0;
  const std::vector<StoredRecord>* records = nullptr;
  std::int64_t version = 0;  // set by the commit
  std::exception_ptr error;  // set instead for an update that wrote nothing
};

using UpdateBatch = std::span<PendingUpdate* const>;

class GroupCommit {
 public:
  // commit writes a batch in one transaction and sets each update's version (or its error, for
  // one that wrote nothing), or throws when that transaction kept nothing. A batch that threw is
  // tried again one update per transaction, so one bad update fails only itself; StoreUnavailable
  // fails the whole batch at once (the database is away, or the commit may have happened: it is
  // never sent twice). At most `leaders` batches run at once, each of at most maxBatch updates.
  GroupCommit(std::function<void(UpdateBatch)> commit, int leaders, std::size_t maxBatch);

  // Queues the update and waits for its commit: the new data version, or the update's error.
  std::int64_t submit(PlayerId player, const std::vector<StoredRecord>& records);
  // Updates waiting for a batch to take them.
  std::size_t queued();

 private:
  // A caller waiting for its update; woken under its own lock, so a leader never holds the
  // queue's lock while it wakes a batch.
  struct Waiter {
    PendingUpdate* update;
    std::mutex m;
    std::condition_variable cv;
    bool lead = false;  // asked to lead the next batch
    bool done = false;  // its update has its outcome
  };
  static void wake(Waiter& w, bool Waiter::*flag);
  void lead();
  void commitBatch(const std::vector<PendingUpdate*>& batch);

  std::function<void(UpdateBatch)> commit_;
  const int maxLeaders_;
  const std::size_t maxBatch_;
  std::mutex m_;
  std::deque<Waiter*> queue_;  // arrival order
  int leading_ = 0;            // batches running, and leads handed on but not yet taken
};

}  // namespace wokaroo::server
