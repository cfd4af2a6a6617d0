/*
 * Sends records to the backend and shows the outcome as debug text.
 */
#include "core/RecordWrite.h"

#include "core/AppServices.h"
#include "core/BackendClient.h"

namespace wok {

void writeServerRecords(BackendClient& backend, AppServices& app, const std::vector<ServerRecord>& records,
                        const std::string& okText) {
    // okText is copied into the handler, but `app` is held by reference and must still exist when
    // the answer arrives.
    backend.update(records, [&app, okText](long long) { app.setDebug(okText); },
                   [&app] { app.setDebug("server data failed to update"); });
}

}  // namespace wok
