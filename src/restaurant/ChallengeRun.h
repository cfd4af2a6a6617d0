#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BackendClient.h"
#include "core/ChallengeResultRecord.h"
#include "core/InfoPopup.h"
#include "core/LevelRecord.h"
#include "platform/loop/Ref.h"

namespace wok {

class AudioManager;
class Engine;
class KitchenPort;
struct DishRecord;
struct SharedVars;

// What a challenge run asks of the network and the app: the week's entry,
// the player's own row of a leaderboard, and the busy layer. Unset links
// fail (the first two) or do nothing (the busy layer).
struct ChallengeLinks {
    std::function<void(std::function<void(const LevelRecord&)> onLoaded, std::function<void()> onFailure)>
        loadEntry;
    std::function<void(const std::string& statistic,
                       std::function<void(const std::vector<LeaderboardEntry>&)> onSuccess,
                       std::function<void()> onFailure)>
        userBoard;
    std::function<void(bool on)> showProcess;
    // Opens a popup kind where it shows over the kitchen too (the app's panel);
    // unset, the scene's own popup is used.
    std::function<void(std::function<void(InfoPopup&)> kind)> popup;
};

// What a run tells the level scene.
class RunEvents {
public:
    virtual ~RunEvents() = default;
    // The week's entry came in: it is the level's record from now on.
    virtual void entryLoaded(const LevelRecord& entry) = 0;
    // The run's entry is in: its first dish starts, in the kitchen when asked.
    virtual void runLoaded(bool enterKitchen) = 0;
    // The scene's own popup, for links that bring none.
    virtual InfoPopup& scenePopup() = 0;
};

// One weekly challenge run: the week's entry fetched (a retry popup on a failure), each
// finished dish judged against the current order, and the run ended with the best time
// against the player's row of the board.
class ChallengeRun : public Living {
public:
    static constexpr const char* kOverlay = "ChallengeResult";
    static constexpr const char* kBoard = "Fastest Cook";
    static constexpr const char* kMapScene = "StageSelection";

    // `record` is the level's record, which holds the entry once it is in.
    ChallengeRun(Engine& engine, SharedVars& vars, AudioManager& audio, KitchenPort& kitchen,
                 const LevelRecord& record, ChallengeLinks links, RunEvents& events, double overlayFadeMs)
        : engine_(engine), vars_(vars), audio_(audio), kitchen_(kitchen), record_(record),
          links_(std::move(links)), events_(events), fadeMs_(overlayFadeMs) {}

    // A dish of a run starts bare of what the judge compares.
    static void freshDish(DishRecord& d);

    // A new run from the first order; the entry is fetched anew.
    void start(bool enterKitchen);
    void load(std::function<void()> onLoaded);
    bool plateMatchesOrder(const DishRecord& plate, const OrderRecord& order) const;
    // Judges the finished dish against the current order.
    void update();
    void finish();

    int position() const { return pos_; }
    int cooks() const { return cooks_; }
    bool loaded() const { return loaded_; }
    const std::optional<ChallengeResultRecord>& result() const { return result_; }

private:
    void busy(bool on);
    void alert(std::function<void(InfoPopup&)> kind);
    void nextDish();

    Engine& engine_;
    SharedVars& vars_;
    AudioManager& audio_;
    KitchenPort& kitchen_;
    const LevelRecord& record_;
    ChallengeLinks links_;
    RunEvents& events_;
    double fadeMs_;
    int pos_ = 1, cooks_ = 0;
    bool loaded_ = false;
    std::optional<int64_t> time_;
    std::optional<ChallengeResultRecord> result_;
};

}  // namespace wok
