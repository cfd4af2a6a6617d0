#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Catalogue.h"
#include "platform/display/Assets.h"
#include "platform/particle/EmitterConfig.h"

namespace wok {
namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every particle file that ships parses, and its texture is a shipped picture:
// a broken or misnamed effect fails here rather than on the stove. The
// catalogue's list, which the start-up checks, is the shipped folder.
TEST(AssetsContent, EveryShippedParticleFileParses) {
    const Assets assets(WOKAROO_RES_DIR);
    const std::filesystem::path dir = std::filesystem::path(WOKAROO_RES_DIR) / "eff";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") names.push_back("eff/" + e.path().filename().string());
    ASSERT_FALSE(names.empty()) << dir;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              std::set<std::string>(kEffectFiles.begin(), kEffectFiles.end()));
    for (const std::string& name : names) {
        const EmitterConfigRead r = readEmitterConfig(slurp(assets.path(name)));
        ASSERT_TRUE(r.config.has_value()) << name << ": " << r.error;
        EXPECT_TRUE(assets.imageSize(r.config->texture).has_value()) << name << ": " << r.config->texture;
    }
}

// The wok smokes come in three thicknesses: a swapped or mistyped file shows as
// a thinner smoke where the burnt dish wants the thickest.
TEST(AssetsContent, WokSmokesThickenFromOneToThree) {
    const Assets assets(WOKAROO_RES_DIR);
    auto density = [&](const std::string& name) {
        const EmitterConfigRead r = readEffectFile(assets, name);
        EXPECT_TRUE(r.config.has_value()) << name << ": " << r.error;
        const EmitterConfig c = r.config.value_or(EmitterConfig{});
        return c.emissionRate * c.lifespan / 1000 * c.startColor.a;
    };
    const double small = density("eff/small_smoke.json");
    const double one = density("eff/smoke1.json");
    const double two = density("eff/smoke2.json");
    const double three = density("eff/smoke3.json");
    EXPECT_LT(small, one);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
}

// The pointer and hand sheets have the frames their sequences play.
TEST(AssetsContent, PointerAndHandSheets) {
    const Assets assets(WOKAROO_RES_DIR);
    struct Row {
        const char* sheet;
        int frames;
        const char* sequence;
        std::vector<int> sequenceFrames;
        double time;
    };
    const std::vector<Row> rows = {
        {"guide", 25, "ARROW", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 500},
        {"guide", 25, "STIR", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}, 1000},
        {"hand", 2, "anim", {1, 2}, 1000},
    };
    for (const Row& r : rows) {
        const auto sheet = assets.sheet(r.sheet);
        ASSERT_TRUE(sheet) << r.sheet;
        EXPECT_EQ(sheet->frames, r.frames) << r.sheet;
        EXPECT_TRUE(assets.imageSize(sheet->image).has_value()) << r.sheet;
        const Sequence* s = sheet->sequence(r.sequence);
        ASSERT_NE(s, nullptr) << r.sheet << " " << r.sequence;
        EXPECT_EQ(s->frames, r.sequenceFrames) << r.sequence;
        EXPECT_EQ(s->time, r.time) << r.sequence;
        EXPECT_EQ(s->loopCount, 0) << r.sequence;
    }
}

// The customers' sheets carry the sequences the customer plays by name (walk and impatience
// run slower for some characters), and the coin and card-count sheets theirs.
TEST(AssetsContent, CustomerCoinAndCountSheets) {
    const Assets assets(WOKAROO_RES_DIR);
    struct Row {
        const char* sheet;
        int frames;
        const char* sequence;
        int first, count;
        double time;
        int loopCount;
    };
    const std::vector<Row> rows = {
        {"char_1", 20, "idle", 1, 1, 500, 1},   {"char_1", 20, "angry", 2, 1, 500, 1},
        {"char_1", 20, "happy", 3, 1, 500, 1},  {"char_8", 22, "idle", 1, 1, 500, 1},
        {"char_8", 22, "angry", 2, 1, 500, 1},  {"char_8", 22, "happy", 3, 1, 500, 1},
        {"char_1", 20, "walk", 4, 8, 500, 0},   {"char_1", 20, "idle_2", 12, 9, 500, 0},
        {"char_2", 20, "walk", 4, 8, 500, 0},   {"char_2", 20, "idle_2", 12, 9, 500, 0},
        {"char_3", 20, "walk", 4, 8, 500, 0},   {"char_3", 20, "idle_2", 12, 9, 500, 0},
        {"char_4", 20, "walk", 4, 8, 500, 0},   {"char_4", 20, "idle_2", 12, 9, 500, 0},
        {"char_5", 20, "walk", 4, 8, 1000, 0},  {"char_5", 20, "idle_2", 12, 9, 1000, 0},
        {"char_6", 20, "walk", 4, 8, 500, 0},   {"char_6", 20, "idle_2", 12, 9, 500, 0},
        {"char_7", 20, "walk", 4, 8, 1000, 0},  {"char_7", 20, "idle_2", 12, 9, 2000, 0},
        {"char_8", 22, "walk", 4, 10, 500, 0},  {"char_8", 22, "idle_2", 14, 9, 500, 0},
        {"char_9", 20, "walk", 4, 8, 500, 0},   {"char_9", 20, "idle_2", 12, 9, 500, 0},
        {"char_10", 20, "walk", 4, 8, 1000, 0}, {"char_10", 20, "idle_2", 12, 9, 2000, 0},
        {"char_11", 20, "walk", 4, 8, 1000, 0}, {"char_11", 20, "idle_2", 12, 9, 1000, 0},
        {"coin", 5, "idle", 1, 1, 200, 1},      {"coin", 5, "turn", 2, 4, 200, 0},
        {"num", 10, "anim", 1, 10, 500, 1},
    };
    for (const Row& r : rows) {
        const auto sheet = assets.sheet(r.sheet);
        ASSERT_TRUE(sheet) << r.sheet;
        EXPECT_EQ(sheet->frames, r.frames) << r.sheet;
        EXPECT_TRUE(assets.imageSize(sheet->image).has_value()) << r.sheet;
        const Sequence* s = sheet->sequence(r.sequence);
        ASSERT_NE(s, nullptr) << r.sheet << " " << r.sequence;
        std::vector<int> frames;
        for (int i = 0; i < r.count; ++i) frames.push_back(r.first + i);
        EXPECT_EQ(s->frames, frames) << r.sheet << " " << r.sequence;
        EXPECT_EQ(s->time, r.time) << r.sheet << " " << r.sequence;
        EXPECT_EQ(s->loopCount, r.loopCount) << r.sheet << " " << r.sequence;
    }
}

// The title's map ships as a real JPEG at 1x and 2x, and the index gives its size like a PNG's.
TEST(AssetsContent, TitleMapIsAnIndexedJpeg) {
    const Assets assets(WOKAROO_RES_DIR);
    for (const char* name : {"img/menu/map_2.jpg", "img/menu/map_2@2x.jpg"}) {
        const std::string bytes = slurp(assets.path(name));
        ASSERT_GE(bytes.size(), 3u) << name;
        EXPECT_EQ(bytes.substr(0, 3), std::string("\xFF\xD8\xFF")) << name;
    }
    const auto size = assets.imageSize("img/menu/map_2.jpg");
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->x, 1200);
    EXPECT_EQ(size->y, 720);
}

}  // namespace
}  // namespace wok
