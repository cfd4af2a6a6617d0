#pragma once
// Opens the store a --db setting names: a PostgreSQL URI or a SQLite file.

#include <memory>
#include <string>

#include "Store.h"

namespace wokaroo::server {

struct StoreSettings {
    std::string db;       // "postgresql://..." or a file path
    bool create = false;  // a missing SQLite file is created, else refused
    int poolSize = 16;    // PostgreSQL connections per instance
};

// StoreError with a reason fit to print (never a password) when it cannot be opened.
std::unique_ptr<Store> openStore(const StoreSettings& settings);

}  // namespace wokaroo::server
