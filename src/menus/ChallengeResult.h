#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BackendClient.h"
#include "core/ChallengeResultRecord.h"
#include "menus/MenuKit.h"
#include "platform/scene/Scene.h"

namespace wok {

// The result of a weekly challenge run: stars and coins by wrong dishes, the
// cooldown and the best time settled at once, and the post of a new best time.
// Show it with the run's record (toJson) as its parameters.
class ChallengeResult final : public Scene {
public:
    static constexpr const char* kName = "ChallengeResult";
    static constexpr double kPanelW = 480, kPanelH = 320;

    explicit ChallengeResult(MenuDeps deps) : deps_(deps) {}

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;

    // Fills and settles the result of the run.
    void update(const ChallengeResultRecord& r);
    // Sets the name on the server, then locally, then posts the statistic.
    void setDisplayName(const std::string& name);
    // Posts `value` as the player's best once the server has a name, then leaves for the board.
    void setStatistic(long long value);

    // Stars lit and coins for a run with `wrong` wrong dishes.
    static int stars(int wrong);
    static int coinReward(int wrong);
    // The statistic of a best time: the limit minus the time, held within [0, limit]; 0 without a time.
    static long long statisticValue(long long bestTimeMs);
    // The player's own row of an answer: its first entry; an answer without
    // entries reads as a row without a display name.
    static LeaderboardEntry ownEntry(const std::vector<LeaderboardEntry>& answer);

private:
    void addRow(int i, const std::string& label, double y);
    void submit();
    void leave();
    // Posts `value` without asking for the entry: the server has the name.
    void postStatistic(long long value);
    InfoPopup& popup();

    MenuDeps deps_;
    Ref<Group> panel_;
    std::vector<Ref<Text>> values_;
    std::vector<Ref<Node>> stars_;
    std::unique_ptr<PressButton> submit_;
    std::vector<std::unique_ptr<PressButton>> buttons_;
};

}  // namespace wok
