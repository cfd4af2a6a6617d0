/*
 * Sends player records to the backend and lets each answer update the local version or the dirty
 * flag. The handlers use `this`, so the writer must outlive its pending requests.
 */
#include "core/RecordWriter.h"

namespace wok {

RecordWriter::RecordWriter(BackendClient& backend, const AppState& state, GameData& data, Log log)
    : backend_(backend), state_(state), data_(data), log_(std::move(log)) {}

void RecordWriter::markDirty() {
    // Already dirty means already saved, so repeated failures do not save again.
    if (data_.isDirty()) return;
    data_.setDirty(true);
    data_.save();
}

void RecordWriter::write(std::initializer_list<RecordKey> keys, const std::string& okText) {
    std::vector<ServerRecord> records;
    for (RecordKey k : keys) records.push_back(data_.serverRecord(k));
    send(records, okText);
}

void RecordWriter::writeRanking(long long rank) {
    send({{kRankingRecordKey, std::to_string(rank)}}, "server data update");
}

void RecordWriter::send(const std::vector<ServerRecord>& records, const std::string& okText) {
    // Tested before the login state, so a held write made offline does not mark the record dirty.
    if (held_ || records.empty()) return;
    if (!state_.isLogin) {
        if (log_) log_("server data failed to update");
        markDirty();
        return;
    }
    backend_.update(
        records,
        [this, okText](long long version) {
            if (log_) log_(okText);
            // Compared with the local version at the time of the answer: at 7, an answer of 8 is
            // taken, while 9 leaves it at 7.
            if (version == data_.getVersion() + 1) {
                data_.updateVersion(version);
                data_.save();
            }
        },
        [this] {
            if (log_) log_("server data failed to update");
            markDirty();
        });
}

// Goes to the backend directly, not through send, so neither the hold nor the login state is
// consulted here.
void RecordWriter::fullUpload(std::function<void(bool)> onDone) {
    backend_.update(
        data_.fullUpload(),
        [this, onDone](long long version) {
            data_.updateVersion(version);
            data_.setDirty(false);
            data_.save();
            if (onDone) onDone(true);
        },
        [this, onDone] {
            markDirty();
            if (onDone) onDone(false);
        });
}

}  // namespace wok
