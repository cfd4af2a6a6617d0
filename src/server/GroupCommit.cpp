#include "GroupCommit.h"

#include <algorithm>

namespace wokaroo::server {

GroupCommit::GroupCommit(std::function<void(UpdateBatch)> commit, int leaders,
                         std::size_t maxBatch)
    : commit_(std::move(commit)),
      maxLeaders_(std::max(1, leaders)),
      maxBatch_(std::max<std::size_t>(1, maxBatch)) {}

std::int64_t GroupCommit::submit(PlayerId player, const std::vector<StoredRecord>& records) {
  PendingUpdate update{.player = player, .records = &records};
  Waiter self{.update = &update};
  std::unique_lock lock(m_);
  queue_.push_back(&self);
  while (!self.done) {
    if (leading_ < maxLeaders_ && !queue_.empty())
      lead(lock);
    else
      self.cv.wait(lock);
  }
  lock.unlock();
  if (update.error) std::rethrow_exception(update.error);
  return update.version;
}

std::size_t GroupCommit::queued() {
  std::lock_guard lock(m_);
  return queue_.size();
}

// Runs with the lock held on entry and exit; commits without it.
void GroupCommit::lead(std::unique_lock<std::mutex>& lock) {
  ++leading_;
  const auto n = std::min(maxBatch_, queue_.size());
  std::vector<Waiter*> waiters(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
  lock.unlock();
  std::vector<PendingUpdate*> batch;
  batch.reserve(n);
  for (Waiter* w : waiters) batch.push_back(w->update);
  commitBatch(batch);
  lock.lock();
  --leading_;
  for (Waiter* w : waiters) {
    w->done = true;
    w->cv.notify_one();
  }
  // The next in line leads the next batch.
  if (!queue_.empty()) queue_.front()->cv.notify_one();
}

void GroupCommit::commitBatch(const std::vector<PendingUpdate*>& batch) {
  try {
    commit_(batch);
    return;
  } catch (const StoreUnavailable&) {
    for (PendingUpdate* u : batch) u->error = std::current_exception();
    return;
  } catch (...) {
    if (batch.size() == 1) {
      batch[0]->error = std::current_exception();
      return;
    }
  }
  for (PendingUpdate* u : batch) {
    u->error = nullptr;
    u->version = 0;
    try {
      commit_(UpdateBatch(&u, 1));
    } catch (...) {
      u->error = std::current_exception();
    }
  }
}

}  // namespace wokaroo::server
