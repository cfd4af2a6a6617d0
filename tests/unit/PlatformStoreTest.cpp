/*
 * Checks the in-memory key-value store and credential store. A box has two layers: set() and
 * erase() change the opened copy, save() writes it to storage, which stored() shows, and open()
 * loads it again from there. Switches on the fakes cause corrupt boxes and failed writes, to show
 * what survives them.
 */
#include <gtest/gtest.h>

#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"

namespace wok {
namespace {

using nlohmann::json;

TEST(PlatformStore, FieldsAreKeptOnlyBySave) {
    MemoryKeyValueStore store;
    // A missing box still counts as opened, which is why the set() calls below succeed.
    EXPECT_EQ(store.open("user").status, BoxStatus::missing);
    EXPECT_TRUE(store.set("user", "user", json{{"coin", 100}, {"stage_data", {1, 0, 0}}}));
    EXPECT_TRUE(store.set("user", "flag", true));
    EXPECT_EQ(store.stored("user"), nullptr);
    EXPECT_TRUE(store.save("user"));
    EXPECT_EQ(store.get("user", "user")->at("coin"), 100);

    EXPECT_TRUE(store.erase("user", "flag"));
    // The return value tells whether there was a field to erase, so the second call gives false.
    EXPECT_FALSE(store.erase("user", "flag"));
    store.set("user", "extra", 1);
    // Opening again reads storage: unsaved changes are gone.
    EXPECT_EQ(store.open("user").status, BoxStatus::ok);
    EXPECT_TRUE(store.has("user", "flag"));
    EXPECT_FALSE(store.has("user", "extra"));
    // Keys come back sorted, not in the order they were set: "user" was set first.
    EXPECT_EQ(store.keys("user"), (std::vector<std::string>{"flag", "user"}));
}

TEST(PlatformStore, CorruptBoxIsReportedAndAFailedSaveKeepsStorage) {
    MemoryKeyValueStore store;
    store.putStored("user", {{"user", {{"coin", 5}}}});
    store.injectCorrupt("user");
    BoxOpenResult r = store.open("user");
    EXPECT_EQ(r.status, BoxStatus::corrupt);
    // A corrupt box opens too, but empty: the stored coin count of 5 is not handed on, and movedTo
    // names where the old contents went.
    EXPECT_TRUE(r.opened());
    EXPECT_EQ(r.movedTo, "user.json.corrupt-1");
    EXPECT_TRUE(store.keys("user").empty());

    store.set("user", "user", json{{"coin", 100}});
    ASSERT_TRUE(store.save("user"));
    store.set("user", "user", json{{"coin", 1}});
    store.failSaves(true);
    EXPECT_FALSE(store.save("user"));
    // Storage still holds the 100 of the good save, not the 1 that failed, and saveCount leaves
    // the failed attempt out.
    EXPECT_EQ(store.stored("user")->at("user").at("coin"), 100);
    EXPECT_EQ(store.saveCount("user"), 1);
}

TEST(PlatformStore, BoxNamesArePlainWords) {
    MemoryKeyValueStore store;
    for (const char* ok : {"user", "a", "Box_2-b"}) EXPECT_TRUE(KeyValueStore::isValidBoxName(ok)) << ok;
    // These are std::string because the last name holds a zero byte: as a plain C string it would
    // end there and become "a", a valid name.
    for (const std::string& bad :
         std::vector<std::string>{"", "../user", "a/b", "a.b", "user.json", "with space", "\xc3\xbc", "a\nb",
                                  std::string(65, 'a'), std::string("a\0b", 3)}) {
        EXPECT_EQ(store.open(bad).status, BoxStatus::invalidName) << bad;
        EXPECT_FALSE(store.set(bad, "k", 1));
        EXPECT_FALSE(store.save(bad));
    }
    // A box that was never opened takes no fields.
    EXPECT_FALSE(store.set("other", "k", 1));
    EXPECT_FALSE(store.get("other", "k").has_value());
}

TEST(PlatformStore, MemoryCredentials) {
    MemoryCredentials creds;
    EXPECT_TRUE(creds.set("fb_token", "t0k"));
    EXPECT_EQ(creds.get("fb_token"), "t0k");
    EXPECT_FALSE(creds.set("../pass", "x"));
    creds.failWrites(true);
    EXPECT_FALSE(creds.set("pass", "x"));
    // A failed write leaves no value behind.
    EXPECT_FALSE(creds.get("pass").has_value());
}

}  // namespace
}  // namespace wok
