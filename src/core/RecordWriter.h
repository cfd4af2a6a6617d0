#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/BackendClient.h"
#include "core/GameData.h"

namespace wok {

// Sends the player's changed server records, fire-and-forget, and keeps the
// local data version and the dirty flag honest:
// - a write's returned version becomes the local one only when it is exactly
//   one above it; otherwise another device wrote in between, and the local
//   version stays behind so that the next start downloads;
// - a write that fails or cannot be sent (offline) marks the record dirty,
//   so the next start uploads the whole record;
// - while held, writes are neither sent nor marked (the local record may be
//   older than the server's copy, which the next start downloads).
class RecordWriter {
public:
    using Log = std::function<void(const std::string&)>;
    // `log` hears the write's success text ("server data update" unless the
    // screen says otherwise) or "server data failed to update" for each sent write.
    RecordWriter(BackendClient& backend, const AppState& state, GameData& data, Log log = {});

    // Writes the named records, in the order given, encoded from the current record.
    void write(std::initializer_list<RecordKey> keys, const std::string& okText = "server data update");
    // The player's best coin rank, which the record does not hold.
    void writeRanking(long long rank);
    // The nine records of the current record. Its answer's version always
    // becomes the local one and clears the dirty flag; a failure marks it.
    // onDone runs on either answer.
    void fullUpload(std::function<void(bool ok)> onDone);

    void hold() { held_ = true; }
    bool held() const { return held_; }

private:
    void send(const std::vector<ServerRecord>& records, const std::string& okText);
    void markDirty();

    BackendClient& backend_;
    const AppState& state_;
    GameData& data_;
    Log log_;
    bool held_ = false;
};

}  // namespace wok
