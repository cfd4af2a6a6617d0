// The SQLite store in-process: what the HTTP tests cannot reach (clock, schema versions).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ServerProcess.h"
#include "SqliteStore.h"

namespace wokaroo::server {
namespace {

class StoreFile : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_ = testing::makeTempDir("store");
  std::string path_ = (dir_ / "db.sqlite").string();
};

TEST_F(StoreFile, SessionsEndAtTheirExpiry) {
  SqliteStore store(path_);
  CredentialMatch m = store.findOrCreatePlayer(CredentialKind::Device, "d1", "", "pub1", 0);
  store.createSession("hash-a", m.player.id, 1000, 0);
  EXPECT_EQ(store.playerForSession("hash-a", 999)->publicId, "pub1");
  EXPECT_FALSE(store.playerForSession("hash-a", 1000));
  // A later login sweeps expired sessions away without touching live ones.
  store.createSession("hash-b", m.player.id, 5000, 2000);
  EXPECT_FALSE(store.playerForSession("hash-a", 0));
  EXPECT_TRUE(store.playerForSession("hash-b", 2000));
}

TEST_F(StoreFile, ThrottleCountsStartOverWhenTheirWindowHasPassed) {
  SqliteStore store(path_);
  auto count = [&](const char* key, std::int64_t now) {
    return store.countThrottle("scope", key, now, 100);
  };
  EXPECT_EQ(store.readThrottle("scope", "a").count, 0);
  EXPECT_EQ(count("a", 10).count, 1);
  ThrottleCount c = count("a", 109);
  EXPECT_EQ(c.count, 2);
  EXPECT_EQ(c.since, 10);
  EXPECT_EQ(c.lastAt, 109);
  c = count("a", 110);  // the window of 100 s from 10 is over
  EXPECT_EQ(c.count, 1);
  EXPECT_EQ(c.since, 110);
  EXPECT_EQ(store.readThrottle("other", "a").count, 0);  // scopes are apart

  count("b", 110);
  store.clearThrottle("scope", "b");
  EXPECT_EQ(store.readThrottle("scope", "b").count, 0);
  EXPECT_EQ(store.readThrottle("scope", "a").count, 1);
  // Counters untouched for over a day are dropped by the next count.
  count("c", 110 + 24 * 3600);
  EXPECT_EQ(store.readThrottle("scope", "a").count, 1);
  count("c", 111 + 24 * 3600);
  EXPECT_EQ(store.readThrottle("scope", "a").count, 0);
}

TEST_F(StoreFile, ReopeningKeepsDataAndRefusesANewerSchema) {
  {
    SqliteStore store(path_);
    auto m = store.findOrCreatePlayer(CredentialKind::Email, "a@b.c", "hash", "pub1", 0);
    EXPECT_TRUE(m.created);
    EXPECT_EQ(store.updateRecords(m.player.id, {{"coin", "5"}}), 1);
  }
  {
    SqliteStore store(path_);
    auto m = store.findOrCreatePlayer(CredentialKind::Email, "a@b.c", "other", "pub2", 0);
    EXPECT_FALSE(m.created);
    EXPECT_EQ(m.secret, "hash");
    EXPECT_EQ(store.readRecords(m.player.id, {}).records.at("coin"), "5");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "UPDATE schema_version SET version = 999", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_THROW(SqliteStore{path_}, StoreError);
  EXPECT_THROW(SqliteStore((dir_ / "missing.sqlite").string(), SqliteStore::Open::MustExist),
               StoreError);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing.sqlite"));
}

}  // namespace
}  // namespace wokaroo::server
