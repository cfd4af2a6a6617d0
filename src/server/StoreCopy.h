#pragma once
// Moves a SQLite database into an empty PostgreSQL one: every table, in one transaction, with
// the row counts of both sides compared before it commits.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wokaroo::server {

struct CopiedTable {
    std::string table;
    std::int64_t rows = 0;
};

// The tables copied with their row counts; StoreError (nothing written) when the source cannot
// be read, the target cannot be reached or already holds players, or a count differs.
std::vector<CopiedTable> copySqliteToPostgres(const std::string& sqlitePath, const std::string& postgresUri);

}  // namespace wokaroo::server
