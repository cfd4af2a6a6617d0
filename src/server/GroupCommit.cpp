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
  {
    std::lock_guard lock(m_);
    queue_.push_back(&self);
    self.lead = leading_ < maxLeaders_;
    if (self.lead) ++leading_;
  }
  std::unique_lock l(self.m);
  for (;;) {
    if (self.lead) {
      self.lead = false;
      l.unlock();
      lead();
      l.lock();
      continue;
    }
    if (self.done) break;
    self.cv.wait(l);
  }
  l.unlock();
  if (update.error) std::rethrow_exception(update.error);
  return update.version;
}

std::size_t GroupCommit::queued() {
  std::lock_guard lock(m_);
  return queue_.size();
}

void GroupCommit::wake(Waiter& w, bool Waiter::*flag) {
  std::lock_guard l(w.m);
  w.*flag = true;
  w.cv.notify_one();  // under its lock: once it is released the waiter may be gone
}

// Runs in a lead slot: commits what is queued, then hands the slot to the next in line (or
// gives it back) and wakes the batch.
void GroupCommit::lead() {
  std::vector<Waiter*> waiters;
  {
    std::lock_guard lock(m_);
    const auto n = static_cast<std::ptrdiff_t>(std::min(maxBatch_, queue_.size()));
    waiters.assign(queue_.begin(), queue_.begin() + n);
    queue_.erase(queue_.begin(), queue_.begin() + n);
  }
  if (!waiters.empty()) {
    std::vector<PendingUpdate*> batch;
    batch.reserve(waiters.size());
    for (Waiter* w : waiters) batch.push_back(w->update);
    commitBatch(batch);
  }
  {
    std::lock_guard lock(m_);
    // Woken while still queued, so it cannot have gone.
    if (!queue_.empty()) wake(*queue_.front(), &Waiter::lead);
    else --leading_;
  }
  for (Waiter* w : waiters) wake(*w, &Waiter::done);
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
