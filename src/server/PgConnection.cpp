/*
 * Wraps libpq for the store: it encodes parameters, runs prepared statements singly or as a
 * pipeline, and turns failures into exceptions. run() and runPipelined() both get their statement
 * from statement(), which prepares it on first use on that connection, and both report errors
 * through fail(). fail() sorts errors into ConnectionLost, which a caller may answer with a fresh
 * connection, and StoreError. A successful result passes into a Result, which clears it.
 */
#include "PgConnection.h"

#include <charconv>
#include <cstring>
#include <poll.h>

#include <arpa/inet.h>

namespace wokaroo::server::pg {

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    for (char& c : s)
        if (c == '\n' || c == '\t') c = ' ';
    return s;
}

// The quotes keep commas, braces and an element spelled NULL from being read as array syntax.
// Inside them only the quote and the backslash need escaping: a and b"c become {"a","b\"c"}, and
// an empty list becomes {}.
std::string textArray(const std::vector<std::string>& items) {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += '"';
        for (char c : items[i]) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

namespace {

// The binary format wants network byte order, whatever the host uses.
void putInt32(std::string& out, std::uint32_t v) {
    const std::uint32_t n = htonl(v);
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
}

constexpr std::uint32_t kByteaOid = 17;

}  // namespace

Param byteaArray(const std::vector<std::string>& items) {
    // One dimension, no NULLs, the element type, then the dimension's length and lower bound.
    std::string out;
    putInt32(out, 1);
    putInt32(out, 0);
    putInt32(out, kByteaOid);
    putInt32(out, static_cast<std::uint32_t>(items.size()));
    putInt32(out, 1);
    // Each value follows its own byte length. The items ab and c give the header 1, 0, 17, 2, 1
    // and then 2, ab, 1, c.
    for (const auto& item : items) {
        putInt32(out, static_cast<std::uint32_t>(item.size()));
        out += item;
    }
    return bytes(std::move(out));
}

std::int64_t Result::integer(int row, int col) const {
    std::int64_t v = 0;
    const char* p = PQgetvalue(r_, row, col);
    // libpq hands back a NULL as an empty string, which has no digits, so a NULL column throws
    // here; callers that expect NULL must ask isNull() first.
    auto [end, ec] = std::from_chars(p, p + PQgetlength(r_, row, col), v);
    if (ec != std::errc()) throw StoreError("postgres: not an integer");
    return v;
}

[[noreturn]] void fail(PGconn* conn, PGresult* r) {
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string msg = trimmed(r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
    if (msg.empty()) msg = trimmed(PQerrorMessage(conn));
    // Class 08: connection exceptions; 57P01-03: the server is shutting down or starting.
    const bool lost = PQstatus(conn) != CONNECTION_OK ||
                      (state && (std::strncmp(state, "08", 2) == 0 || std::strncmp(state, "57P0", 4) == 0));
    // state points into r, so the class of the error has to be settled before this call.
    PQclear(r);
    if (lost) throw ConnectionLost(msg);
    throw StoreError("postgres: " + msg);
}

namespace {

// A parameter list as libpq takes it.
struct Args {
    // These pointers lead into the Param strings, so the parameter list must outlive the libpq
    // call. A null pointer is how libpq is told of a NULL.
    std::vector<const char*> values;
    std::vector<int> lengths, formats;

    explicit Args(const std::vector<Param>& params) {
        for (const Param& p : params) {
            values.push_back(p.null ? nullptr : p.value.data());
            lengths.push_back(static_cast<int>(p.value.size()));
            formats.push_back(p.bytes ? 1 : 0);
        }
    }
    int count() const { return static_cast<int>(values.size()); }
};

bool succeeded(PGresult* r) {
    const auto st = PQresultStatus(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

}  // namespace

}  // namespace wokaroo::server::pg

namespace wokaroo::server {

using namespace pg;

bool PostgresStore::Connection::alive() {
    if (PQstatus(conn) != CONNECTION_OK) return false;
    // The zero timeout below makes this a look at the socket, not a wait.
    pollfd p{.fd = PQsocket(conn), .events = POLLIN | POLLRDHUP, .revents = 0};
    if (poll(&p, 1, 0) <= 0) return true;  // nothing arrived while it was idle
    // The server's farewell comes before the end of the stream; a notice alone leaves it open.
    if (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) return false;
    return PQconsumeInput(conn) == 1 && PQstatus(conn) == CONNECTION_OK;
}

void PostgresStore::Connection::exec(const char* sql) {
    PGresult* r = PQexec(conn, sql);
    if (!succeeded(r)) fail(conn, r);
    PQclear(r);
}

// The map is keyed by the pointer, not by the text, so callers should pass the same lasting
// constant: equal text at another address is prepared again. Names come from the size of the map
// (s0, s1, ...) and stay unique as long as no entry is removed.
const std::string& PostgresStore::Connection::statement(const char* sql) {
    auto it = prepared.find(sql);
    if (it == prepared.end()) {
        std::string name = "s" + std::to_string(prepared.size());
        PGresult* r = PQprepare(conn, name.c_str(), sql, 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(conn, r);
        PQclear(r);
        it = prepared.emplace(sql, std::move(name)).first;
    }
    return it->second;
}

Result PostgresStore::Connection::run(const char* sql, const std::vector<Param>& params, bool rawResult) {
    const std::string& name = statement(sql);
    const Args a(params);
    PGresult* r = PQexecPrepared(conn, name.c_str(), a.count(), a.values.data(), a.lengths.data(),
                                 a.formats.data(), rawResult ? 1 : 0);
    if (!succeeded(r)) fail(conn, r);
    return Result(r);
}

std::vector<Result> PostgresStore::Connection::runPipelined(const char* sql,
                                                            const std::vector<std::vector<Param>>& calls) {
    // Must come before pipeline mode, in which libpq refuses the blocking PQprepare.
    const std::string& name = statement(sql);
    if (PQenterPipelineMode(conn) != 1) fail(conn, nullptr);
    bool sent = true;
    for (const auto& params : calls) {
        const Args a(params);
        sent = sent && PQsendQueryPrepared(conn, name.c_str(), a.count(), a.values.data(), a.lengths.data(),
                                           a.formats.data(), 0) == 1;
    }
    sent = sent && PQpipelineSync(conn) == 1;
    // Every call's results end with a null; after an error the later calls come back aborted.
    std::vector<Result> out;
    // The first real error is held back until the other results have been read. If the second of
    // three calls fails, the first result goes to out, the second is kept here, and the third
    // comes back aborted and is cleared.
    PGresult* firstError = nullptr;
    for (size_t i = 0; sent && i < calls.size(); ++i) {
        PGresult* r = PQgetResult(conn);
        if (!r) {
            sent = false;
            break;
        }
        if (succeeded(r)) {
            out.emplace_back(r);
        } else if (!firstError && PQresultStatus(r) != PGRES_PIPELINE_ABORTED) {
            firstError = r;
        } else {
            PQclear(r);
        }
        while (PGresult* rest = PQgetResult(conn)) PQclear(rest);
    }
    bool synced = false;
    // Reads on to the sync marker, and gives up after two nulls or on a broken connection so that
    // it cannot loop forever.
    for (int nulls = 0; sent && !synced && nulls < 2 && PQstatus(conn) == CONNECTION_OK;) {
        PGresult* r = PQgetResult(conn);
        if (!r) {
            ++nulls;
            continue;
        }
        synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
    }
    // Without the marker the connection stays in pipeline mode; reusable() then refuses it and the
    // pool closes it.
    if (synced) PQexitPipelineMode(conn);
    if (firstError) fail(conn, firstError);
    if (!synced || out.size() != calls.size()) fail(conn, nullptr);
    return out;
}

std::unique_ptr<PostgresStore::Connection> connectTo(const std::string& uri) {
    // The URI's own settings come after these defaults, so they win.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"5", "wokaroo-server", uri.c_str(), nullptr};
    // The last argument lets dbname hold a whole URI, which libpq expands in place.
    PGconn* c = PQconnectdbParams(keys, values, 1);
    if (!c) throw ConnectionLost("out of memory");
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish, which even a
        // failed connection needs.
        std::string msg = trimmed(PQerrorMessage(c));
        PQfinish(c);
        throw ConnectionLost(msg);
    }
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);  // "already exists, skipping"
    return std::make_unique<PostgresStore::Connection>(c);
}

}  // namespace wokaroo::server
