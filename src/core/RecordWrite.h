#pragma once

#include <string>
#include <vector>

#include "core/ServerRecord.h"

namespace wok {

class AppServices;
class BackendClient;

// Sends changed records to the backend, fire-and-forget: the answer only
// logs `okText` ("server data update" unless a screen says otherwise) or
// "server data failed to update".
void writeServerRecords(BackendClient& backend, AppServices& app, const std::vector<ServerRecord>& records,
                        const std::string& okText = "server data update");

}  // namespace wok
