#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Random.h"
#include "core/ShopData.h"
#include "restaurant/Game.h"
#include "restaurant_fixture.h"
#include "support/ResOverlay.h"

namespace wok::restaurant_test {

// One level of plain fried-rice orders.
inline nlohmann::json plainLevel(int customers, int queque, double delay, double patience) {
    nlohmann::json orders = nlohmann::json::array();
    for (int i = 0; i < customers; ++i)
        orders.push_back({{"id", "fried_rice"},
                          {"price", 5},
                          {"dish_price", 0},
                          {"fried_egg", "0"},
                          {"tip", 1},
                          {"pickle", "false"},
                          {"cracker", "false"},
                          {"add", nlohmann::json::array()},
                          {"patience", patience}});
    return {
        {"customer", customers},
        {"queque", queque},
        {"delay", delay},
        {"max_coin", 10},
        {"guide",
         {{"show", "false"}, {"repeat", 0}, {"fried_egg", "false"}, {"base", "fried_rice"}, {"dish", ""}}},
        {"order", orders}};
}

// The level scene on the test host with a recording kitchen; levels come
// from a stage file the test writes (stage 2, so no tutorial step runs).
struct GameHost {
    static constexpr int kStage = 2;

    explicit GameHost(int w = 1136, int h = 640) : host(w, h, res.str()) {
        data.init();
        am.init();
        shop.initFromText(host.assets.readText(ShopData::kFile).value_or(""));
        host.engine.scenes().registerScene("Game", [this] {
            return std::make_unique<Game>(
                host.engine, vars, data, shop, am, random, kitchen, achievements, hand,
                ChallengeLinks{.loadEntry =
                                   [this](auto ok, auto fail) {
                                       entryAnswers.push_back({ok, fail});
                                   },
                               .userBoard =
                                   [this](const std::string& stat, auto ok, auto fail) {
                                       boardAsks.push_back(stat);
                                       boardAnswers.push_back({ok, fail});
                                   },
                               .showProcess = [this](bool on) { busy.push_back(on); },
                               .popup =
                                   [this](auto kind) {
                                       if (!appPopup.group()) appPopup.create(host.engine.appLayer());
                                       kind(appPopup);
                                   }});
        });
        game = static_cast<Game*>(host.engine.scenes().load("Game"));
        host.engine.scenes().gotoScene("Game");
        host.advance(20);
    }
    // The scene frees the hand as it goes: it goes first, while the hand is still there.
    ~GameHost() { host.engine.scenes().destroyAll(); }

    testing::ResOverlay res{WOKAROO_RES_DIR};
    TestHost host;
    TestAudio audio{host.clock};
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    SharedVars vars;
    GameData data{store, creds, host.assets, vars};
    AudioManager am{audio, host.engine.timers(), host.assets, data};
    ShopData shop;
    AchieveManager achievements{data, [this] { game->updateAchievement(true); }};
    Random random{7};
    RecordingKitchen kitchen;
    GuideAnim hand{host.engine, vars};
    // A scripted network for challenge runs: each request waits here for its answer.
    struct EntryAnswer {
        std::function<void(const LevelRecord&)> ok;
        std::function<void()> fail;
    };
    struct BoardAnswer {
        std::function<void(const std::vector<LeaderboardEntry>&)> ok;
        std::function<void()> fail;
    };
    std::vector<EntryAnswer> entryAnswers;
    std::vector<BoardAnswer> boardAnswers;
    std::vector<std::string> boardAsks;
    std::vector<bool> busy;
    InfoPopup appPopup{host.engine, am, data};  // the app's panel, over every scene
    Game* game = nullptr;

    void play(const nlohmann::json& level, int at = 1) {
        nlohmann::json levels = nlohmann::json::array();
        for (int i = 0; i < at; ++i) levels.push_back(level);
        res.put("dat/stage_" + std::to_string(kStage) + ".json", levels.dump());
        vars.stage = kStage;
        vars.level = at;
        game->init();
    }

    // "slots[1@1 2@2 -] line[4@4]": arrival number @ standing position.
    std::string state() const {
        auto one = [](const Customer* c) {
            return std::to_string(c->getICustom()) + "@" + std::to_string(c->getPos());
        };
        std::string s = "slots[";
        for (int i = 1; i <= Game::kSlots; ++i) {
            if (i > 1) s += " ";
            const Customer* c = game->slot(i);
            s += c ? one(c) : "-";
        }
        s += "] line[";
        bool first = true;
        for (const Customer* c : game->line()) {
            if (!first) s += " ";
            first = false;
            s += one(c);
        }
        return s + "]";
    }
    // The customer ordering in counter slot i, by arrival number (0: none or not ready).
    int ordering(int i) const {
        const Customer* c = game->slot(i);
        return c && c->ready() ? c->getICustom() : 0;
    }
    // Ends the order of counter slot i without a plate, as the customer's own timer does.
    void lose(int i) {
        const Customer* c = game->slot(i);
        ASSERT_NE(c, nullptr);
        game->moveQueque(c->getICustom(), i, c->getPos(), 0, 0, true, true);
    }
    // The walk-off's time from standing position p.
    double walkOffMs(int p) const {
        const double r = host.engine.geometry().rightEdge();
        const double w = game->customers().front()->width() * game->scale();
        return (r + w - game->clock().getTargetPosByIDX(p)) / r * Game::kWalkMs;
    }
};

}  // namespace wok::restaurant_test
