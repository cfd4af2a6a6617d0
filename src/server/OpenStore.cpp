/*
 * Picks the store by the form of the setting: a PostgreSQL URI gets a pooled store, and any other
 * string is taken as the path of a SQLite file.
 */
#include "OpenStore.h"

#include <filesystem>

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace wokaroo::server {

std::unique_ptr<Store> openStore(const StoreSettings& settings) {
    if (isPostgresUri(settings.db)) {
        // create has no effect for PostgreSQL.
        PostgresSettings pg;
        pg.uri = settings.db;
        pg.poolSize = settings.poolSize;
        return std::make_unique<PostgresStore>(pg);
    }
    if (!settings.create && !std::filesystem::exists(settings.db))
        throw StoreError("database not found: " + settings.db);
    return std::make_unique<SqliteStore>(
        settings.db, settings.create ? SqliteStore::Open::CreateIfMissing : SqliteStore::Open::MustExist);
}

}  // namespace wokaroo::server
