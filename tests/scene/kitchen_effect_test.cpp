/*
 * Checks which smoke emitters an Effect holds and for how long. Each test builds a Smoke, which
 * can write small definition files into a temporary folder, starts a TestHost on that folder and
 * puts the Effect on its stage. The test then calls the effect, advances the host's clock and
 * compares the emitters' textures, so both their number and their order count. Delayed removals
 * need the clock to move, while forceRemove empties the group at once.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "kitchen/Effect.h"
#include "platform/particle/Emitter.h"
#include "platform/test/TestHost.h"
#include "support/TempDir.h"

using namespace wok;

namespace {

// Smoke definitions told apart by their texture.
struct Smoke {
    // The order matters: members are destroyed in reverse, so the effect goes before the engine it
    // was built on, and the host before its folder.
    wok::testing::TempDir res{"wok-smoke"};
    std::unique_ptr<TestHost> host;
    std::unique_ptr<Effect> effect;

    // With false the "eff" folder exists but stays empty, so each definition is missing.
    explicit Smoke(bool withFiles = true) {
        std::filesystem::create_directories(res.path / "eff");
        if (withFiles)
            for (const char* name : {"smoke1", "smoke2", "smoke3", "small_smoke"})
                std::ofstream(res.path / "eff" / (std::string(name) + ".json"))
                    << R"({"texture": "img/)" << name << R"(.png", "emissionRate": 5})";
        host = std::make_unique<TestHost>(1136, 640, res.str());
        effect = std::make_unique<Effect>(host->engine);
        effect->init(host->engine.stage());
    }
    // The textures of the emitters, oldest first.
    std::vector<std::string> emitters() const {
        std::vector<std::string> out;
        // The cast is unchecked and holds only while the effect's group contains nothing but
        // emitters.
        for (auto& c : effect->group()->children()) out.push_back(static_cast<Emitter&>(*c).config().texture);
        return out;
    }
};

using Names = std::vector<std::string>;

TEST(KitchenEffect, KindsReadTheirDefinitions) {
    // Kind 5 shares the definition of kind 1, so five kinds cover four files.
    struct Case {
        int n;
        const char* file;
        const char* texture;
    } cases[] = {{1, "eff/smoke1.json", "img/smoke1.png"},
                 {2, "eff/smoke2.json", "img/smoke2.png"},
                 {3, "eff/smoke3.json", "img/smoke3.png"},
                 {4, "eff/small_smoke.json", "img/small_smoke.png"},
                 {5, "eff/smoke1.json", "img/smoke1.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_STREQ(Effect::definition(c.n), c.file);
        // A fresh effect per case: in a shared one the previous smoke would still be listed beside
        // the new one for two seconds.
        Smoke s;
        EXPECT_TRUE(s.effect->smokes(c.n));
        EXPECT_EQ(s.emitters(), Names{c.texture});
    }
    Smoke s;
    for (int n : {0, 6, -1}) {
        EXPECT_FALSE(s.effect->smokes(n)) << n;
        EXPECT_STREQ(Effect::definition(n), "");
    }
    EXPECT_EQ(s.effect->count(), 0u);
}

TEST(KitchenEffect, ANewSmokeReplacesTheOldTwoSecondsLater) {
    Smoke s;
    s.effect->smokes(1);
    s.host->advance(5000);
    EXPECT_EQ(s.emitters(), Names{"img/smoke1.png"}) << "a lone smoke stays";
    s.effect->smokes(3);
    // 1990 ms falls just short of the two seconds; the next 20 ms pass them, at 2010.
    s.host->advance(1990);
    EXPECT_EQ(s.emitters(), (Names{"img/smoke1.png", "img/smoke3.png"}));
    s.host->advance(20);
    EXPECT_EQ(s.emitters(), Names{"img/smoke3.png"});
    s.host->advance(5000);
    EXPECT_EQ(s.emitters(), Names{"img/smoke3.png"});
}

TEST(KitchenEffect, RemoveLetsTheSmokeDieDown) {
    Smoke one;
    one.effect->smokes(1);
    one.effect->remove();
    EXPECT_EQ(one.emitters(), (Names{"img/smoke1.png", "img/small_smoke.png"}));
    one.host->advance(2010);
    EXPECT_EQ(one.emitters(), Names{"img/small_smoke.png"});
    // 2010 + 1980 = 3990 ms, still before the small smoke's end at 4000; the last 20 ms cross it.
    one.host->advance(1980);
    EXPECT_EQ(one.emitters(), Names{"img/small_smoke.png"});
    one.host->advance(20);
    EXPECT_TRUE(one.emitters().empty()) << "no smoke after 4000 ms";

    // With no smoke to replace, remove() still adds the small smoke, and that one has no end of
    // its own: it is there after 6000 ms.
    Smoke none;
    none.effect->remove();
    none.host->advance(6000);
    EXPECT_EQ(none.emitters(), Names{"img/small_smoke.png"});
}

// A quick retry: the removals pending from the last dish must not take the new smoke.
TEST(KitchenEffect, ForceRemoveCancelsEveryPendingRemoval) {
    struct Case {
        const char* name;
        void (*before)(Effect&);
    } cases[] = {
        {"burnt: a thick smoke over the stove smoke",
         [](Effect& e) {
             e.smokes(1);
             e.smokes(3);
         }},
        {"dying down",
         [](Effect& e) {
             e.smokes(1);
             e.remove();
         }},
        {"nothing pending", [](Effect&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Smoke s;
        c.before(*s.effect);
        // Short of two seconds, so the removals queued by the first two cases are still waiting
        // when forceRemove comes.
        s.host->advance(500);
        s.effect->forceRemove();
        EXPECT_TRUE(s.emitters().empty());
        s.effect->smokes(1);
        // Long enough to pass both the 2000 and the 4000 ms marks, so a removal left over would
        // have taken the new smoke.
        s.host->advance(8000);
        EXPECT_EQ(s.emitters(), Names{"img/smoke1.png"});
    }
}

TEST(KitchenEffect, MissingDefinitionAddsNothing) {
    Smoke s{false};
    // The result says that the kind is known, not that an emitter was made.
    EXPECT_TRUE(s.effect->smokes(1));
    EXPECT_EQ(s.effect->count(), 0u);
    EXPECT_EQ(s.host->engine.problems(), std::set<std::string>{"eff/smoke1.json: missing"});
    s.effect->remove();
    s.host->advance(5000);
    EXPECT_EQ(s.effect->count(), 0u);
}

}  // namespace
