#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Node.h"
#include "restaurant/Coins.h"

namespace wok {

class AudioManager;
class Engine;
class GameData;
class Random;
class ShopData;
struct SharedVars;

// What the level's served plates brought: the coin flights to the top bar and the tallies
// the settlement takes, the guided dish's upgrade bonus and the tip's double roll applied.
class LevelTakings {
public:
    LevelTakings(Engine& engine, AudioManager& audio, const SharedVars& vars, const ShopData& shop,
                 const GameData& data, Random& random)
        : engine_(engine), audio_(audio), vars_(vars), shop_(shop), data_(data), random_(random) {}

    // Flies the plate's coins from (x, y) in `parent` to `target`; afterCoins runs once they
    // have flown. The tallies take the pay with its bonus and the tip with its roll.
    void take(Node& parent, Point from, Point target, double pay, double tip,
              std::function<void()> afterCoins);
    // The dish record's side dish's upgrade bonus on the pay.
    double applyDishBonus(double pay) const;
    // A new level: nothing taken yet.
    void reset();
    // Ends the flights still under way.
    void endFlights();

    // Hundredths of a coin, as the settlement takes them.
    long long coinsC() const { return coinsC_; }
    long long payC() const { return payC_; }
    long long tipC() const { return tipC_; }
    int served() const { return served_; }
    const std::vector<std::unique_ptr<Coins>>& flights() const { return flights_; }

private:
    Engine& engine_;
    AudioManager& audio_;
    const SharedVars& vars_;
    const ShopData& shop_;
    const GameData& data_;
    Random& random_;
    std::vector<std::unique_ptr<Coins>> flights_;
    long long coinsC_ = 0, payC_ = 0, tipC_ = 0;
    int served_ = 0;
};

}  // namespace wok
