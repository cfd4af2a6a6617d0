/*
 * Gathers concurrent record updates into shared commits, with the submitting threads doing the
 * committing. submit queues under m_, and a caller that finds a leader slot free drains the queue
 * through commitBatch, which leaves a version or an error in the updates. The outcomes then reach
 * the callbacks on the leader's own thread, or through answers_ on the thread running answer. m_
 * guards the queue and the leader count, answerM_ the handover, and no thread here holds either
 * across a commit or a callback.
 */
#include "GroupCommit.h"

#include <algorithm>
#include <iterator>

namespace wokaroo::server {

GroupCommit::GroupCommit(std::function<void(UpdateBatch)> commit, int leaders, std::size_t maxBatch,
                         Answers answers)
    : commit_(std::move(commit)), maxLeaders_(std::max(1, leaders)),
      maxBatch_(std::max<std::size_t>(1, maxBatch)) {
    if (answers == Answers::OwnThread) answerer_ = std::thread([this] { answer(); });
}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard l(answerM_);
        stopping_ = true;
    }
    answerReady_.notify_one();
    if (answerer_.joinable()) answerer_.join();
}

void GroupCommit::answer() {
    std::unique_lock l(answerM_);
    for (;;) {
        answerReady_.wait(l, [this] { return stopping_ || !answers_.empty(); });
        if (answers_.empty()) return;  // stopping, and every batch answered
        std::vector<PendingUpdate> batch = std::move(answers_.front());
        answers_.pop_front();
        l.unlock();
        for (PendingUpdate& u : batch) u.done(u.version, u.error);
        batch.clear();  // what the callbacks hold goes before the lock is taken again
        l.lock();
        // Lowered only after the callbacks have run: an empty answers_ would not show that, since
        // the batch in hand has already left it.
        --answering_;
        answered_.notify_all();
    }
}

void GroupCommit::waitUntilAnswered() {
    std::unique_lock l(answerM_);
    answered_.wait(l, [this] { return answering_ == 0; });
}

void GroupCommit::submit(PlayerId player, std::vector<StoredRecord> records, UpdateDone done) {
    std::unique_lock lock(m_);
    queue_.push_back(PendingUpdate{.player = player, .records = std::move(records), .done = std::move(done)});
    if (leading_ >= maxLeaders_) return;  // a running leader takes it next
    ++leading_;
    while (!queue_.empty()) {
        // With maxBatch_ 100 and 250 updates queued, successive rounds take 100, 100 and 50,
        // oldest first.
        const auto n = static_cast<std::ptrdiff_t>(std::min(maxBatch_, queue_.size()));
        std::vector<PendingUpdate> batch(std::make_move_iterator(queue_.begin()),
                                         std::make_move_iterator(queue_.begin() + n));
        queue_.erase(queue_.begin(), queue_.begin() + n);
        lock.unlock();
        commitBatch(batch);
        if (answerer_.joinable()) {
            {
                std::lock_guard l(answerM_);
                answers_.push_back(std::move(batch));
                ++answering_;
            }
            answerReady_.notify_one();
        } else {
            for (PendingUpdate& u : batch) u.done(u.version, u.error);
        }
        // The emptiness check and the drop of leading_ happen under one hold of m_. A submitter
        // that returned because the leaders were at their limit has therefore queued its update
        // where a leader still looks, and it cannot be stranded.
        lock.lock();
    }
    --leading_;
}

std::int64_t GroupCommit::submitAndWait(PlayerId player, std::vector<StoredRecord> records) {
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    std::int64_t version = 0;
    std::exception_ptr error;
    submit(player, std::move(records), [&](std::int64_t v, std::exception_ptr e) {
        std::lock_guard l(m);
        version = v;
        error = e;
        finished = true;
        cv.notify_one();  // under the lock: once it is released this frame may be gone
    });
    std::unique_lock l(m);
    cv.wait(l, [&] { return finished; });
    if (error) std::rethrow_exception(error);
    return version;
}

std::size_t GroupCommit::queued() {
    std::lock_guard lock(m_);
    return queue_.size();
}

void GroupCommit::commitBatch(std::vector<PendingUpdate>& batch) {
    std::vector<PendingUpdate*> all;
    for (PendingUpdate& u : batch) all.push_back(&u);
    try {
        commit_(all);
        return;
    } catch (const StoreUnavailable& e) {
        // Each its own copy: the callers may look at it on threads of their own.
        for (PendingUpdate* u : all) u->error = std::make_exception_ptr(StoreUnavailable(e.what()));
        return;
    } catch (...) {
        // A lone update has no others to be separated from, so its first failure stands and it is
        // not tried again.
        if (all.size() == 1) {
            all[0]->error = std::current_exception();
            return;
        }
    }
    for (PendingUpdate* u : all) {
        // The failed attempt may have set outcomes before it threw; they are cleared so that only
        // this retry's result is reported.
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
