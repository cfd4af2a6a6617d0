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
}

}  // namespace
}  // namespace wokaroo::server
