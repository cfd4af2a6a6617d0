#pragma once
// Clients that keep writing while a server or its database is cut off, and the check that the
// database kept every write that was acknowledged.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ServerSuite.h"

namespace wokaroo::server::testing {

// One client writing its own player's "coin" record: attempt i writes the value i.
struct Writer {
    std::string token;
    std::vector<std::pair<int, std::int64_t>> acked;  // (attempt, version answered)
    int attempts = 0;
    int failed = 0;
    int movedAt = -1;  // the attempt from which it wrote to the other instance
};

inline json coinWrite(int i) { return {{"Records", {{{"Key", "coin"}, {"Value", std::to_string(i)}}}}}; }

// What the database holds for the writer agrees with every acknowledged write: versions rise
// with each acknowledged write and by at most one per attempt in between (an unanswered one may
// have been written), the latest value is the last acknowledged or a later attempt's.
inline void expectEveryAcknowledgedWriteKept(const Writer& w, Api& reader) {
    ASSERT_FALSE(w.acked.empty());
    Reply r = reader.get("/v1/records", w.token);
    ASSERT_EQ(r.status, 200) << r.raw << r.error;
    const std::int64_t version = r.body.value("DataVersion", -1);
    const int value = std::stoi(r.body["Records"]["coin"].value("Value", "-1"));
    EXPECT_LE(w.acked[0].second, w.acked[0].first + 1);
    for (size_t k = 1; k < w.acked.size(); ++k) {
        const auto [i0, v0] = w.acked[k - 1];
        const auto [i1, v1] = w.acked[k];
        ASSERT_GT(v1, v0) << "version repeated";
        ASSERT_LE(v1 - v0, i1 - i0) << "version skipped";
    }
    const auto [lastAttempt, lastVersion] = w.acked.back();
    EXPECT_GE(version, lastVersion);
    EXPECT_LE(version - lastVersion, w.attempts - 1 - lastAttempt);
    if (version == lastVersion) EXPECT_EQ(value, lastAttempt);
    else EXPECT_GT(value, lastAttempt);
    if (w.failed == 0) {
        EXPECT_EQ(version, static_cast<std::int64_t>(w.acked.size()));
    }
}

}  // namespace wokaroo::server::testing
