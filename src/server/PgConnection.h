#pragma once
// One PostgreSQL connection of the store's pool, with its prepared statements, and the pieces of
// a statement call: parameters, results and the errors libpq reports.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <libpq-fe.h>

#include "PostgresStore.h"

namespace wokaroo::server::pg {

// The connection is gone or the server is going away: the operation may be tried again on a
// fresh connection unless its commit may have happened.
class ConnectionLost : public StoreUnavailable {
public:
    using StoreUnavailable::StoreUnavailable;
};

// One statement parameter, sent as text (or as raw bytes for byte columns and binary arrays);
// absent is NULL.
struct Param {
    std::string value;
    bool null = false;
    bool bytes = false;
};

inline Param text(std::string s) { return Param{std::move(s)}; }
inline Param integer(std::int64_t v) { return Param{std::to_string(v)}; }
inline Param bytes(std::string s) { return Param{std::move(s), false, true}; }

// A Postgres array literal of texts, every element quoted.
std::string textArray(const std::vector<std::string>& items);
// A bytea[] in the binary format: the values go as their bytes, with no escaping.
Param byteaArray(const std::vector<std::string>& items);

class Result {
public:
    explicit Result(PGresult* r) : r_(r) {}
    Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    Result(const Result&) = delete;
    ~Result() { PQclear(r_); }

    int rows() const { return PQntuples(r_); }
    bool isNull(int row, int col) const { return PQgetisnull(r_, row, col) != 0; }
    std::string str(int row, int col) const {
        return std::string(PQgetvalue(r_, row, col), static_cast<size_t>(PQgetlength(r_, row, col)));
    }
    std::int64_t integer(int row, int col) const;
    // Rows the statement changed.
    std::int64_t changed() const { return std::atoll(PQcmdTuples(r_)); }

private:
    PGresult* r_;
};

// Throws the error of a failed result (or of the connection when r is null): ConnectionLost when
// the connection is gone, StoreError otherwise. Takes r.
[[noreturn]] void fail(PGconn* conn, PGresult* r);

// libpq's message on one line, without its trailing newline.
std::string trimmed(std::string s);

}  // namespace wokaroo::server::pg

namespace wokaroo::server {

struct PostgresStore::Connection {
    PGconn* conn = nullptr;
    std::unordered_map<const char*, std::string> prepared;

    explicit Connection(PGconn* c) : conn(c) {}
    ~Connection() { PQfinish(conn); }

    bool reusable() const {
        return PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE &&
               PQpipelineStatus(conn) == PQ_PIPELINE_OFF;
    }
    // False when the server has already closed this idle connection (restarted, or its backend
    // ended): a statement sent on it now would be lost, one not sent can go on a fresh connection.
    bool alive();

    // A command without parameters (several may be given, separated by semicolons).
    void exec(const char* sql);
    // A prepared statement; rawResult hands back text and byte columns as their plain bytes.
    pg::Result run(const char* sql, const std::vector<pg::Param>& params = {}, bool rawResult = false);
    // The prepared statement once per parameter list, all sent at once and run as one implicit
    // transaction that commits at the end: one round trip. The results in order, or the first
    // error thrown, and then none of them was kept.
    std::vector<pg::Result> runPipelined(const char* sql, const std::vector<std::vector<pg::Param>>& calls);

private:
    const std::string& statement(const char* sql);
};

// Opens a connection (ConnectionLost with the server's reason when it cannot).
std::unique_ptr<PostgresStore::Connection> connectTo(const std::string& uri);

}  // namespace wokaroo::server
