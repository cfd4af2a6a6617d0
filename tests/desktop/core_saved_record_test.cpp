#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/sdl/store/FileKeyValueStore.h"
#include "platform/test/store/MemoryCredentials.h"
#include "support/TempDir.h"

using namespace wok;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The saved record on the device's storage, launched as the game does.
struct Device {
    wok::testing::TempDir dir{"saved-record"};
    MemoryCredentials creds;
    Assets assets{WOKAROO_RES_DIR};
    SharedVars vars;
    std::vector<std::string> log;
    fs::path box() const { return dir.path / "user.json"; }

    // One launch: the store and the record read anew, `play` run on them, then saved.
    void launch(const std::function<void(GameData&)>& play) {
        sdl::FileKeyValueStore store(dir.str());
        GameData data(store, creds, assets, vars, [this](const std::string& s) { log.push_back(s); });
        data.init();
        play(data);
        data.save();
    }
};

// A record on the device whose text breaks at one field: only that field
// starts from its default, the progress stays, the file as it was is kept.
TEST(SavedRecord, OneValueThatDoesNotReadCostsOnlyItsField) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const struct {
        const char* name;
        const char* field;  // the field as the game writes it
        std::string hostile;
        int64_t coins;  // after the relaunch
        const char* name_shown;
        int64_t levels_completed;
        bool recordKept;  // a field the record reads fell back: the record as read is kept too
    } cases[] = {
        {"invalid UTF-8 in the display name", "\"display_name\":\"Chef\"",
         "\"display_name\":\"\xff\xfe\xc3\"", 777, "", 5, true},
        {"a coin count past any number", "\"coin\":777", "\"coin\":1e400", 100, "Chef", 5, true},
        {"a field nested 200,000 deep", "\"achievement\":{", "\"achievement\":" + deep + ",\"x\":{", 777,
         "Chef", 0, true},
        {"a field no one reads", "\"coin\":777", "\"later\":1e400,\"coin\":777", 777, "Chef", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device d;
        d.launch([](GameData& g) {
            g.updateCoin(777);
            g.setDisplayName("Chef");
            g.updateLocation({{1, 2}, {2, 2}, {3, 1}});
            g.updateStar(1, {1, 1, 0});
            g.updateAchievement("n_level_completed", 5);
        });
        std::string text = readFile(d.box());
        const size_t at = text.find(c.field);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, std::string(c.field).size(), c.hostile);
        std::ofstream(d.box(), std::ios::binary) << text;

        d.launch([&](GameData& g) {
            EXPECT_EQ(g.getCoin(), c.coins);
            EXPECT_EQ(g.getLocation(),
                      (std::vector<int>{2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
            EXPECT_EQ(g.getStar(1), (std::array<int, 3>{1, 1, 0}));
            EXPECT_EQ(g.getDisplayName(), c.name_shown);
            EXPECT_EQ(g.getAchievement("n_level_completed"), c.levels_completed);
        });
        // The file as it was, and the record as it was read.
        EXPECT_EQ(readFile(d.dir.path / "user.json.corrupt-1"), text);
        sdl::FileKeyValueStore store(d.dir.str());
        EXPECT_EQ(store.open("user").status, BoxStatus::ok) << "the mended box was saved whole";
        EXPECT_EQ(store.has("user", "user_unreadable-1"), c.recordKept);
        std::string said;
        for (const auto& l : d.log) said += l + "\n";
        EXPECT_NE(said.find("values that could not be read, kept as " +
                            (d.dir.path / "user.json.corrupt-1").string()),
                  std::string::npos)
            << said;

        d.launch([&](GameData& g) { EXPECT_EQ(g.getCoin(), c.coins); });
        EXPECT_FALSE(fs::exists(d.dir.path / "user.json.corrupt-2"));
    }
}

}  // namespace
