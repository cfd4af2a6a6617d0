#pragma once

#include <string>

#include "core/ResultRecord.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"
#include "restaurant/LevelSettlement.h"

namespace wok {

class AchieveManager;
class AudioManager;
class CartView;
class Engine;
class GameData;
class Hud2;
struct SharedVars;

// The level's end: the tally settled into the player's data and saved, and a second later
// the result over a dimmed cart (the kitchen left for the cart first).
class LevelFinish : public Living {
public:
    static constexpr double kDelayMs = 1000;
    static constexpr double kFadeMs = 400;
    static constexpr const char* kOverlay = "LevelResult";
    static constexpr const char* kKitchenScene = "Cooking";

    LevelFinish(Engine& engine, SharedVars& vars, GameData& data, AudioManager& audio,
                AchieveManager& achieve, Hud2& hud, CartView& view)
        : engine_(engine), vars_(vars), data_(data), audio_(audio), achieve_(achieve), hud_(hud),
          view_(view) {}
    ~LevelFinish() override;
    LevelFinish(const LevelFinish&) = delete;
    LevelFinish& operator=(const LevelFinish&) = delete;

    // Settles the tally and saves; the result shows later, back on `scene`.
    void finish(const LevelTally& tally, const std::string& scene);
    // The result's shade and overlay, or neither (the top bar's menu works again).
    void showResult(bool show);
    // A result still to come does not.
    void cancel();

    // The record of the last level end.
    const ResultRecord& result() const { return result_; }

private:
    Engine& engine_;
    SharedVars& vars_;
    GameData& data_;
    AudioManager& audio_;
    AchieveManager& achieve_;
    Hud2& hud_;
    CartView& view_;
    ResultRecord result_;
    Ref<Rect> shade_;
    TimerHandle delay_;
};

}  // namespace wok
