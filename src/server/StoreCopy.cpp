/*
 * Copies the rows of one SQLite file into PostgreSQL. copySqliteToPostgres has both store classes
 * open their databases first, then works through two plain connections, SqliteReader for reading
 * and PgWriter for writing. The list in tables() drives the loop: copyTable streams one table row
 * by row, and its counts are compared before the next one starts. All the copied rows go through
 * one PgWriter between BEGIN and COMMIT, so an exception on the way closes that connection and the
 * server drops the unfinished transaction.
 */
#include "StoreCopy.h"

#include <filesystem>
#include <memory>

#include <libpq-fe.h>
#include <sqlite3.h>

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace wokaroo::server {

namespace {

// The kind decides how a cell travels: Integer as decimal text, Bytes in PostgreSQL's binary
// format, the others as text. A NULL outside NullableText ends the copy with an error.
enum class Column { Integer, Text, NullableText, Bytes };

// Name and columns are pasted unquoted into the SQL for both databases, so they must be plain
// identifiers that exist on both sides.
struct TableSpec {
    const char* name;
    std::vector<std::pair<const char*, Column>> columns;
};

// Parents before children, so every reference is in place when its row arrives.
const std::vector<TableSpec>& tables() {
    using C = Column;
    static const std::vector<TableSpec> kTables = {
        {"players",
         {{"id", C::Integer},
          {"public_id", C::Text},
          {"display_name", C::NullableText},
          {"data_version", C::Integer},
          {"gem_balance", C::Integer},
          {"created_at", C::Integer}}},
        {"credentials",
         {{"kind", C::Integer}, {"ident", C::Text}, {"secret", C::Text}, {"player_id", C::Integer}}},
        {"sessions", {{"token_hash", C::Text}, {"player_id", C::Integer}, {"expires_at", C::Integer}}},
        {"records", {{"player_id", C::Integer}, {"key", C::Text}, {"value", C::Bytes}}},
        {"statistics",
         {{"statistic", C::Text},
          {"period", C::Text},
          {"player_id", C::Integer},
          {"value", C::Integer},
          {"seq", C::Integer}}},
        {"paid_periods", {{"statistic", C::Text}, {"period", C::Text}, {"paid_at", C::Integer}}},
        {"payouts",
         {{"statistic", C::Text},
          {"period", C::Text},
          {"position", C::Integer},
          {"player_id", C::Integer},
          {"gems", C::Integer}}},
        {"throttles",
         {{"scope", C::Text},
          {"key", C::Text},
          {"count", C::Integer},
          {"since", C::Integer},
          {"last_at", C::Integer}}},
    };
    return kTables;
}

struct SqliteReader {
    sqlite3* db = nullptr;
    explicit SqliteReader(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw StoreError("cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    }
    // sqlite3_close refuses while a statement is still open, so each one from prepare must be
    // finalised before this runs.
    ~SqliteReader() { sqlite3_close(db); }
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
        return s;
    }
    // Gives 0 when the step yields no row. BEGIN goes through here too, and its 0 is ignored.
    std::int64_t scalar(const std::string& sql) {
        sqlite3_stmt* s = prepare(sql);
        const std::int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_finalize(s);
        return v;
    }
};

struct PgWriter {
    PGconn* conn = nullptr;
    explicit PgWriter(const std::string& uri) {
        // dbname is expanded as a whole connection string (the 1 in the call below). It comes
        // last, so a connect_timeout or application_name in the URI overrides the value given
        // here.
        const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
        const char* values[] = {"5", "wokaroo-server migrate", uri.c_str(), nullptr};
        conn = PQconnectdbParams(keys, values, 1);
        if (PQstatus(conn) != CONNECTION_OK)
            throw StoreError(std::string("cannot connect to the database: ") + PQerrorMessage(conn));
    }
    ~PgWriter() { PQfinish(conn); }
    // Runs one statement; its first value, when it returns rows.
    std::string run(const std::string& sql, const std::vector<const char*>& values = {},
                    const std::vector<int>& lengths = {}, const std::vector<int>& formats = {}) {
        PGresult* r = PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                   lengths.empty() ? nullptr : lengths.data(),
                                   formats.empty() ? nullptr : formats.data(), 0);
        const auto st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            std::string msg = PQresultErrorMessage(r);
            PQclear(r);
            throw StoreError("postgres: " + msg);
        }
        std::string out = (st == PGRES_TUPLES_OK && PQntuples(r) > 0) ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        return out;
    }
};

void copyTable(SqliteReader& from, PgWriter& to, const TableSpec& t) {
    // One name list builds both statements, so result column i feeds parameter i + 1. For
    // paid_periods it is "statistic, period, paid_at" with "$1, $2, $3".
    std::string names, params;
    for (size_t i = 0; i < t.columns.size(); ++i) {
        if (i) {
            names += ", ";
            params += ", ";
        }
        names += t.columns[i].first;
        params += "$" + std::to_string(i + 1);
    }
    const std::string insert =
        std::string("INSERT INTO ") + t.name + "(" + names + ") VALUES(" + params + ")";
    sqlite3_stmt* s = from.prepare(std::string("SELECT ") + names + " FROM " + t.name);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(s, sqlite3_finalize);
    const int n = static_cast<int>(t.columns.size());
    // cells owns the bytes that values points into. Both are reused for each row, which works
    // because run returns only after the server has answered.
    std::vector<std::string> cells(n);
    std::vector<const char*> values(n);
    std::vector<int> lengths(n), formats(n);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            const Column kind = t.columns[i].second;
            // Asked before the value is fetched, since SQLite leaves the type undefined once a
            // fetch has converted the value.
            const bool null = sqlite3_column_type(s, i) == SQLITE_NULL;
            if (null && kind != Column::NullableText)
                throw StoreError(std::string("unexpected NULL in ") + t.name + "." + t.columns[i].first);
            if (kind == Column::Integer) {
                cells[i] = std::to_string(sqlite3_column_int64(s, i));
            } else {
                // A zero-length blob comes back as a null pointer; the empty text put in its place
                // keeps it an empty value instead of NULL.
                const void* p = sqlite3_column_blob(s, i);
                cells[i].assign(static_cast<const char*>(p ? p : ""),
                                static_cast<size_t>(sqlite3_column_bytes(s, i)));
            }
            values[i] = null ? nullptr : cells[i].data();
            lengths[i] = static_cast<int>(cells[i].size());
            formats[i] = kind == Column::Bytes ? 1 : 0;
        }
        to.run(insert, values, lengths, formats);
    }
    // The loop also stops on a read error, which must not pass for the end of the table.
    if (rc != SQLITE_DONE) throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(from.db));
}

}  // namespace

// Both stores are closed again before the copy opens its own connections. After the tables, the
// player id sequence is set to one past the highest id: 8 after 7, or 1 when there are no players.
std::vector<CopiedTable> copySqliteToPostgres(const std::string& sqlitePath, const std::string& postgresUri) {
    if (!std::filesystem::exists(sqlitePath)) throw StoreError("database not found: " + sqlitePath);
    // Both schemas at the current version first.
    { SqliteStore source(sqlitePath, SqliteStore::Open::MustExist); }
    { PostgresStore target(PostgresSettings{.uri = postgresUri, .poolSize = 1}); }

    SqliteReader from(sqlitePath);
    PgWriter to(postgresUri);
    to.run("BEGIN");
    if (std::stoll(to.run("SELECT count(*) FROM players")) != 0)
        throw StoreError("the target database already holds players; migrate into an empty one");
    from.scalar("BEGIN");  // one snapshot of the source for every table
    std::vector<CopiedTable> out;
    for (const TableSpec& t : tables()) {
        copyTable(from, to, t);
        const std::int64_t source = from.scalar(std::string("SELECT count(*) FROM ") + t.name);
        const std::int64_t copied = std::stoll(to.run(std::string("SELECT count(*) FROM ") + t.name));
        if (source != copied)
            throw StoreError(std::string("row counts differ in ") + t.name + ": " + std::to_string(source) +
                             " in the file, " + std::to_string(copied) + " copied");
        out.push_back({t.name, copied});
    }
    // New players and submissions continue after the copied ones.
    to.run(
        "SELECT setval(pg_get_serial_sequence('players', 'id'), "
        "(SELECT coalesce(max(id), 0) + 1 FROM players), false)");
    // A missing counter reads as 0. The sequence is then set to 1 and marked unused, so the next
    // value is 1; a counter of 41 is set as used, and the next value is 42.
    const std::string seq =
        std::to_string(from.scalar("SELECT value FROM counters WHERE name = 'statistic_seq'"));
    to.run("SELECT setval('statistic_seq', greatest($1::bigint, 1), $1::bigint > 0)", {seq.c_str()});
    to.run("COMMIT");
    return out;
}

}  // namespace wokaroo::server
