#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ServerRecord.h"

namespace wok {

class BackendClient;

// The one way screens write player records to the backend: fire and forget;
// the answer only reaches the log ("server data update" or
// "server data failed to update").
void writeRecords(BackendClient& backend, const std::vector<ServerRecord>& records,
                  const std::function<void(const std::string&)>& log);

}  // namespace wok
