#pragma once
// Record updates committed in groups. An update is queued with what to call once it has its
// outcome; the caller that finds no batch running (the leader) commits everything queued so far
// in one transaction, and goes on with what queued meanwhile until the queue is empty. So one
// commit is shared by all that arrived while the previous one ran, and no caller waits on
// another's commit unless it asks to.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "Store.h"

namespace wokaroo::server {

// One queued update and what became of it.
struct PendingUpdate {
    PlayerId player = 0;
    std::vector<StoredRecord> records;
    UpdateDone done;
    std::int64_t version = 0;  // set by the commit
    std::exception_ptr error;  // set instead for an update that wrote nothing
};

using UpdateBatch = std::span<PendingUpdate* const>;

class GroupCommit {
public:
    // Who tells a batch's callers: its leader before it takes the next batch, or a thread of the
    // group's own, so a leader that is the bottleneck (one writer) goes straight on.
    enum class Answers { ByLeader, OwnThread };

    // commit writes a batch in one transaction and sets each update's version (or its error, for
    // one that wrote nothing), or throws when that transaction kept nothing. A batch that threw is
    // tried again one update per transaction, so one bad update fails only itself; StoreUnavailable
    // fails the whole batch at once (the database is away, or the commit may have happened: it is
    // never sent twice). At most `leaders` batches run at once, each of at most maxBatch updates.
    GroupCommit(std::function<void(UpdateBatch)> commit, int leaders, std::size_t maxBatch,
                Answers answers = Answers::ByLeader);
    ~GroupCommit();  // answers every batch already committed, then stops
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Queues the update. done is called once, after its batch has committed, on the thread that
    // led that batch (maybe this one, before submit returns) or on the answering thread.
    void submit(PlayerId player, std::vector<StoredRecord> records, UpdateDone done);
    // Queues the update and waits for it: the new data version, or the update's error.
    std::int64_t submitAndWait(PlayerId player, std::vector<StoredRecord> records);
    // Updates waiting for a batch to take them.
    std::size_t queued();
    // Returns once every batch already committed has been answered.
    void waitUntilAnswered();

private:
    void commitBatch(std::vector<PendingUpdate>& batch);
    void answer();

    std::function<void(UpdateBatch)> commit_;
    const int maxLeaders_;
    const std::size_t maxBatch_;
    std::mutex m_;
    std::deque<PendingUpdate> queue_;  // arrival order
    int leading_ = 0;                  // batches running
    // Committed batches waiting for their callers to be told (Answers::OwnThread).
    std::mutex answerM_;
    std::condition_variable answerReady_;
    std::deque<std::vector<PendingUpdate>> answers_;
    int answering_ = 0;  // batches handed over and not yet answered
    std::condition_variable answered_;
    bool stopping_ = false;
    std::thread answerer_;
};

}  // namespace wokaroo::server
