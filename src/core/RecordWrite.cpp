#include "core/RecordWrite.h"

#include "core/AppServices.h"
#include "core/BackendClient.h"
#include "core/RecordSync.h"

namespace wok {

void writeServerRecords(BackendClient& backend, AppServices& app, const std::vector<ServerRecord>& records,
                        const std::string& okText) {
    writeRecords(backend, records, [&app, okText](const std::string& line) {
        app.setDebug(line == "server data update" ? okText : line);
    });
}

}  // namespace wok
