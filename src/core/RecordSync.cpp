/*
 * Passes records to the backend and turns either answer into a log line.
 */
#include "core/RecordSync.h"

#include "core/BackendClient.h"

namespace wok {

void writeRecords(BackendClient& backend, const std::vector<ServerRecord>& records,
                  const std::function<void(const std::string&)>& log) {
    // Both handlers hold their own copy of `log`, since the answer may come after this call
    // returns; an empty `log` is skipped.
    backend.update(
        records, [log](long long) { if (log) log("server data update"); },
        [log] { if (log) log("server data failed to update"); });
}

}  // namespace wok
