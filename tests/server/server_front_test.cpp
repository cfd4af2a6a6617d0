// The HTTP front under hostile, slow, idle and many clients.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sqlite3.h>

#include "RawClient.h"
#include "ServerSuite.h"

namespace wokaroo::server::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kRequestDeadline = 2000ms;
constexpr auto kIdleTimeout = 1000ms;

class HostileClients : public ServerSuite<HostileClients> {
public:
    static std::vector<std::string> serverArgs() {
        return {"--request-timeout-ms", std::to_string(kRequestDeadline.count()), "--idle-timeout-ms",
                std::to_string(kIdleTimeout.count())};
    }
};

std::string chunkedBody(size_t total, size_t chunk) {
    std::string out;
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", chunk);
    const std::string data(chunk, ' ');
    for (size_t sent = 0; sent < total; sent += chunk) out += size + data + "\r\n";
    return out + "0\r\n\r\n";
}

TEST_F(HostileClients, BadFramingAndOversizedBodiesAreRefusedAndTheConnectionClosed) {
    const std::string post = "POST /v1/login HTTP/1.1\r\nHost: x\r\n";
    struct Case {
        const char* name;
        std::string request;
        int status;
    } cases[] = {
        {"two different lengths", post + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}x", 400},
        {"length with chunked",
         post + "Content-Length: 7\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 400},
        {"chunked with length",
         post + "Transfer-Encoding: chunked\r\nContent-Length: 7\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 400},
        {"signed length", post + "Content-Length: +2\r\n\r\n{}", 400},
        {"negative length", post + "Content-Length: -2\r\n\r\n{}", 400},
        {"NUL in a header value",
         "GET /v1/gems HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer a" + std::string(1, '\0') + "b\r\n\r\n",
         400},
        {"target without a slash", "GET v1/gems HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"bad escape in the target", "GET /game/wokaroo/%zz HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"a chunk size that is no number", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n",
         400},
        {"declared body over 1 MiB", post + "Content-Length: 1048577\r\n\r\n", 413},
        {"chunked body over 1 MiB, before any login",
         post + "Transfer-Encoding: chunked\r\n\r\n" + chunkedBody(1024 * 1024 + 65536, 65536), 413},
        {"headers over 16 KiB",
         "GET /v1/gems HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(17 * 1024, 'p') + "\r\n\r\n", 431},
    };
    for (const auto& c : cases) {
        RawClient client(port());
        ASSERT_TRUE(client.connected());
        client.send(c.request);
        const std::string answer = client.readUntilClosed(5s);
        EXPECT_EQ(RawClient::status(answer), c.status) << c.name << ": " << answer.substr(0, 80);
        EXPECT_NE(answer.find("{\"error\":"), std::string::npos) << c.name;
        EXPECT_TRUE(client.closedByServer()) << c.name;
    }
    // Exactly 1 MiB in chunks is within the limit: refused as JSON, not as a size.
    RawClient atLimit(port());
    atLimit.send(post + "Transfer-Encoding: chunked\r\n\r\n" + chunkedBody(1024 * 1024, 65536));
    EXPECT_EQ(RawClient::status(atLimit.readAnswers(1, 5s)), 400);
    EXPECT_EQ(api.get("/game/wokaroo/version.json").status, 200);
}

std::string manyFields(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "X-F" + std::to_string(i) + ": 1\r\n";
    return out;
}

TEST_F(HostileClients, AmbiguousFramingIsRefusedAndTheRequestInItsBodyNeverRuns) {
    const Session player = api.newPlayer();
    // The player's own write, hidden where a reader that frames the carrier another way would
    // take it for the next request.
    const auto smuggled = [&](const std::string& mark) {
        const std::string body = R"({"Records":[{"Key":"coin","Value":")" + mark + R"("}]})";
        return "POST /v1/records HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + player.token +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const auto coin = [&] {
        Reply r = api.get("/v1/records?keys=coin", player.token);
        EXPECT_EQ(r.status, 200) << r.raw;
        return r.body["Records"].value("coin", json::object()).value("Value", "");
    };
    const std::string post = "POST /v1/login HTTP/1.1\r\nHost: x\r\n";
    const std::string end = "0\r\n\r\n";  // the end of a chunked body
    struct Case {
        const char* name;
        std::string carrier;  // the request the smuggled one follows
        int status;
        // Garbage is sent alone: the smuggled head's empty line would let a parser that waits for
        // a whole head start on it.
        bool alone = false;
    } cases[] = {
        {"identity", post + "Transfer-Encoding: identity\r\n\r\n", 400},
        {"gzip", post + "Transfer-Encoding: gzip\r\n\r\n", 400},
        {"deflate", post + "Transfer-Encoding: deflate\r\n\r\n", 400},
        {"xchunked", post + "Transfer-Encoding: xchunked\r\n\r\n", 400},
        {"chunked, identity", post + "Transfer-Encoding: chunked, identity\r\n\r\n", 400},
        {"gzip, chunked", post + "Transfer-Encoding: gzip, chunked\r\n\r\n" + end, 400},
        {"chunked twice", post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n" + end,
         400},
        {"chunked with a length", post + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n" + end,
         400},
        {"a length with chunked", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" + end,
         400},
        {"chunked in HTTP/1.0",
         "POST /v1/login HTTP/1.0\r\nHost: x\r\nConnection: keep-alive\r\n"
         "Transfer-Encoding: chunked\r\n\r\n" +
             end,
         400},
        {"two equal lengths", post + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", 400},
        {"a list of lengths", post + "Content-Length: 2, 2\r\n\r\n{}", 400},
        {"a folded line", post + "X-Note: a\r\n b\r\nContent-Length: 2\r\n\r\n{}", 400},
        {"a folded coding", post + "Transfer-Encoding: chunked\r\n identity\r\n\r\n" + end, 400},
        {"space before the colon", post + "Transfer-Encoding : chunked\r\n\r\n" + end, 400},
        {"101 header fields", post + manyFields(101) + "Content-Length: 2\r\n\r\n{}", 431},
        {"2,000 small header fields", post + manyFields(2000) + "Content-Length: 2\r\n\r\n{}", 431},
        {"binary", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), 400, true},
        {"words that are no request line", "no request at all", 400, true},
        {"one long word", std::string(1000, 'A'), 400, true},
        {"bare line feeds", "POST /v1/login HTTP/1.1\nHost: x\nContent-Length: 2\n\n{}", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(port());
        ASSERT_TRUE(client.connected());
        client.send(c.alone ? c.carrier : c.carrier + smuggled(c.name));
        client.endSending();
        // Answered (a close at the deadline or the end of the bytes has no answer), only once.
        const std::string answer = client.readUntilClosed(5s);
        EXPECT_EQ(RawClient::status(answer), c.status) << answer.substr(0, 80);
        EXPECT_EQ(RawClient::completeAnswers(answer), 1) << answer;
        EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos) << answer;
        EXPECT_TRUE(client.closedByServer());
        EXPECT_NE(coin(), c.name);
    }
    // The same write after a request framed one way only is run: the probe above is a real one.
    RawClient client(port());
    client.send(post + "Content-Length: 2\r\n\r\n{}" + smuggled("pipelined"));
    EXPECT_EQ(RawClient::completeAnswers(client.readAnswers(2, 5s)), 2);
    EXPECT_EQ(coin(), "pipelined");
}

TEST_F(HostileClients, FramingWithinTheRulesIsServedAndKeepsTheConnection) {
    const std::string login = R"({"type":"device","device_id":"framing-within-rules"})";
    char size[16];
    std::snprintf(size, sizeof size, "%zx", login.size());
    const std::string version = "GET /game/wokaroo/version.json HTTP/1.1\r\nHost: x\r\n";
    struct Case {
        const char* name;
        std::string request;
    } cases[] = {
        {"chunked in another case",
         "POST /v1/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: CHUNKED\r\n\r\n" + std::string(size) +
             "\r\n" + login + "\r\n0\r\n\r\n"},
        {"a length with spaces around it", "POST /v1/login HTTP/1.1\r\nHost: x\r\nContent-Length:  " +
                                               std::to_string(login.size()) + " \r\n\r\n" + login},
        {"100 header fields", version + manyFields(99) + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(port());
        client.send(c.request + version + "\r\n");
        const std::string answers = client.readAnswers(2, 5s);
        ASSERT_EQ(RawClient::completeAnswers(answers), 2) << answers;
        EXPECT_EQ(RawClient::status(answers), 200) << answers.substr(0, 200);
        EXPECT_EQ(RawClient::status(answers.substr(answers.find("HTTP/1.1 ", 1))), 200);
    }
}

TEST_F(HostileClients, PipelinedRequestsAreAllAnsweredInOrder) {
    RawClient client(port());
    const std::string get = "GET /game/wokaroo/version.json HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string missing = "GET /game/wokaroo/none.json HTTP/1.1\r\nHost: x\r\n\r\n";
    client.send(get + missing + get);
    const std::string answers = client.readAnswers(3, 5s);
    ASSERT_EQ(RawClient::completeAnswers(answers), 3) << answers;
    EXPECT_EQ(RawClient::status(answers), 200);
    const size_t second = answers.find("HTTP/1.1 ", 1);
    EXPECT_EQ(RawClient::status(answers.substr(second)), 404);
    EXPECT_EQ(RawClient::status(answers.substr(answers.find("HTTP/1.1 ", second + 1))), 200);
}

TEST_F(HostileClients, DrippingClientsLockNobodyOutAndAreDroppedAtTheDeadline) {
    constexpr int kDrippers = 64;
    std::vector<std::unique_ptr<RawClient>> drippers;
    for (int i = 0; i < kDrippers; ++i) {
        drippers.push_back(std::make_unique<RawClient>(port()));
        drippers.back()->send("GET /v1/gems HTTP/1.1\r\nHost: x\r\n");
    }
    std::atomic<bool> stop{false};
    std::thread drip([&] {
        for (int line = 0; !stop; ++line) {
            for (auto& d : drippers) d->send("X-Drip-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(200ms);
        }
    });

    // While they drip, normal requests are answered at once (the client waits 1 s at most).
    Session s = api.newPlayer();
    Api quick(port());
    quick.raw().set_read_timeout(1, 0);
    for (int i = 0; i < 5; ++i) {
        Reply r = quick.get("/v1/records", s.token);
        EXPECT_EQ(r.status, 200) << r.error;
        std::this_thread::sleep_for(200ms);
    }

    // None of them finishes its request, so each is closed at the whole-request deadline.
    int closed = 0;
    for (auto& d : drippers) {
        d->readUntilClosed(kRequestDeadline + 2s);
        closed += d->closedByServer() ? 1 : 0;
    }
    stop = true;
    drip.join();
    EXPECT_EQ(closed, kDrippers);
}

TEST_F(HostileClients, IdleConnectionsAreClosedAfterTheIdleTime) {
    RawClient silent(port());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(silent.readUntilClosed(kIdleTimeout + 3s), "");
    EXPECT_TRUE(silent.closedByServer());
    EXPECT_LT(std::chrono::steady_clock::now() - start, kRequestDeadline + 1s);

    // After an answer, a kept-alive connection waits only the idle time for the next request.
    RawClient kept(port());
    kept.send("GET /game/wokaroo/version.json HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(RawClient::status(kept.readAnswers(1, 2s)), 200);
    kept.readUntilClosed(kIdleTimeout + 3s);
    EXPECT_TRUE(kept.closedByServer());
}

TEST_F(HostileClients, TwoHundredClientsAreAllAnswered) {
    constexpr int kClients = 200;
    constexpr int kRequests = 20;
    std::vector<std::vector<double>> latencies(kClients);
    std::vector<int> failures(kClients, 0);
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            Session s = Api(port()).newPlayer();
            ++ready;
            while (!go) std::this_thread::sleep_for(1ms);
            // A fresh connection: on a slow machine the wait for the others can outlast the idle
            // keep-alive, and the server rightly closes a connection that sat idle.
            Api client(port());
            for (int i = 0; i < kRequests; ++i) {
                const auto start = std::chrono::steady_clock::now();
                Reply r = i % 4 == 0
                              ? client.post("/v1/records", {{"Records", {{{"Key", "coin"}, {"Value", "1"}}}}},
                                            s.token)
                              : client.get("/v1/records", s.token);
                latencies[c].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
                if (r.status != 200) ++failures[c];
            }
        });
    }
    while (ready < kClients) std::this_thread::sleep_for(5ms);
    go = true;
    for (auto& t : threads) t.join();

    std::vector<double> all;
    int failed = 0;
    for (int c = 0; c < kClients; ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        failed += failures[c];
    }
    std::sort(all.begin(), all.end());
    std::printf("200 clients: %zu requests, p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", all.size(),
                all[all.size() / 2], all[all.size() * 99 / 100], all.back());
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(all.size(), static_cast<size_t>(kClients * kRequests));
}

TEST(PasswordHashing, ABurstOfEmailLoginsDoesNotHoldUpOtherRoutes) {
    // Real hashing cost here (no cheap test settings): the logins queue for the hashing threads
    // while everything else is answered as usual.
    ASSERT_TRUE(cryptoInit());
    const auto dir = makeTempDir("hashing");
    writeContent(dir);
    {
        ServerProcess server(kServerBinary, dir / "db.sqlite", dir / "content", dir / "server.log", {},
                             {"--signups-per-hour", "1000000"});
        Api reader(server.port());
        Session s = reader.newPlayer();
        std::atomic<int> done{0}, ok{0};
        std::vector<std::thread> logins;
        for (int i = 0; i < 100; ++i) {
            logins.emplace_back([&, i] {
                Api client(server.port());
                Reply r = client.post("/v1/login", {{"type", "email"},
                                                    {"email", "burst" + std::to_string(i) + "@example.com"},
                                                    {"pass", "wokwok1"}});
                ok += r.status == 200 ? 1 : 0;
                ++done;
            });
        }
        reader.raw().set_read_timeout(1, 0);
        int answered = 0, asked = 0;
        while (done < 100 && asked < 1000) {
            ++asked;
            answered += reader.get("/v1/records", s.token).status == 200 ? 1 : 0;
            std::this_thread::sleep_for(20ms);
        }
        for (auto& t : logins) t.join();
        std::printf("while 100 e-mail logins hashed: %d of %d reads answered\n", answered, asked);
        EXPECT_EQ(answered, asked);
        EXPECT_EQ(ok, 100);
    }
    std::filesystem::remove_all(dir);
}

class ConnectionCap : public ServerSuite<ConnectionCap> {
public:
    static std::vector<std::string> serverArgs() { return {"--max-connections", "4"}; }
};

TEST_F(ConnectionCap, ConnectionsPastTheCapAreRefusedWithAClearAnswer) {
    std::vector<std::unique_ptr<RawClient>> holders;
    for (int i = 0; i < 4; ++i) {
        holders.push_back(std::make_unique<RawClient>(port()));
        holders.back()->send("GET /v1/gems HTTP/1.1\r\n");  // never finished
    }
    RawClient extra(port());
    const std::string refusal = extra.readUntilClosed(3s);
    EXPECT_EQ(RawClient::status(refusal), 503) << refusal;
    EXPECT_EQ(RawClient::completeAnswers(refusal), 1) << refusal;
    EXPECT_EQ(refusal.substr(refusal.find("\r\n\r\n") + 4), "{\"error\":\"too many connections\"}")
        << refusal;
    EXPECT_TRUE(extra.closedByServer());

    // A freed place is taken again.
    holders.pop_back();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(api.get("/game/wokaroo/version.json").status, 200);
}

// One thread for the database's routes and no room to wait: while it is held, the next request
// is answered 503 with Retry-After at once, and the connection stays open.
class StoreQueue : public ServerSuite<StoreQueue> {
public:
    static std::vector<std::string> serverArgs() { return {"--store-threads", "1", "--store-queue", "0"}; }
};

TEST_F(StoreQueue, ARequestPastTheQueueIsAnswered503WithRetryAfterAtOnce) {
    const Session s = api.newPlayer();
    // Another process's write lock holds the store thread on the next update.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &holder), SQLITE_OK);
    sqlite3_busy_timeout(holder, 5000);  // the server's own writes and checkpoints pass first
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(holder);
    Reply held;
    std::thread writer([&] {
        Api client(port());
        // Refused while a probe has the thread: sent again, as a client does on 503.
        do {
            held = client.post("/v1/records", {{"Records", {{{"Key", "coin"}, {"Value", "7"}}}}}, s.token);
        } while (held.status == 503);
    });
    // Reads do not wait on the write lock: a probe is answered 200 until the update holds the
    // thread.
    const std::string gems =
        "GET /v1/gems HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + s.token + "\r\n\r\n";
    RawClient probe(port());
    std::string answer;
    for (int i = 0; i < 1000 && RawClient::status(answer) != 503; ++i) {
        probe.send(gems);
        answer = probe.readAnswers(1, 5s);
        if (RawClient::status(answer) == 200) std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(RawClient::status(answer), 503) << answer;
    EXPECT_NE(answer.find("Retry-After: 1\r\n"), std::string::npos) << answer;
    EXPECT_NE(answer.find("{\"error\":\"server busy\"}"), std::string::npos) << answer;
    probe.send("GET /game/wokaroo/version.json HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(RawClient::status(probe.readAnswers(1, 5s)), 200);

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    writer.join();
    EXPECT_EQ(held.status, 200) << held.raw;
    // The one store thread may still be finishing the update's group after its answer went out.
    Reply read;
    for (int i = 0; i < 200; ++i) {
        read = api.get("/v1/records", s.token);
        if (read.status != 503) break;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(read.body["DataVersion"], 1) << read.raw;
}

}  // namespace
}  // namespace wokaroo::server::testing
