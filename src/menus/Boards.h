#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BackendClient.h"
#include "menus/MenuKit.h"
#include "platform/scene/Scene.h"

namespace wok {

// The look that tells the two boards apart.
struct BoardLook {
    std::string statistic;
    std::string title;       // picture
    std::string header;      // column header picture
    std::string emptyValue;  // a row's value before it is filled
    bool medals = false;     // by rank, else none
    bool arrows = false;     // rank arrows on every row
    bool help = false;       // the help button at the top left
};

// A statistic as a top-ten list with the player's own place; the common part
// of the leaderboard and the coin board.
class BoardOverlay : public Scene {
public:
    static constexpr int kRows = 10;
    static constexpr double kPanelW = 440, kPanelH = 400;
    static constexpr double kRowH = 22;
    static constexpr size_t kOwnNameBytes = 20, kNameBytes = 24;
    static constexpr const char* kFailed = "Connection Failed!\nPlease try again..";
    static constexpr const char* kNotLoggedIn =
        "You are not logged in\nClose this application and\ntry again..";

    BoardOverlay(MenuDeps deps, BoardLook look) : deps_(deps), look_(std::move(look)) {}

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;

    // Fetches the board and fills the rows.
    virtual void update() = 0;
    // Removes every picture of the overlay. Nothing calls it: closing discards the overlay.
    void free();

    // The player's rank of the last own-entry answer; -1 before.
    int ownRank() const { return rank_; }

protected:
    struct Row {
        Ref<Text> rank, name, value;
        Ref<Node> up, down;
        Ref<Group> group;
    };
    // The value text of an entry's statistic.
    virtual std::string valueText(const LeaderboardEntry& e) const = 0;
    // Builds the control under the list.
    virtual void addBottomButton(Group& panel, double y) = 0;

    void requestOwn(std::function<void()> next, std::function<void()> retry);
    void requestTop(std::function<void(const std::vector<LeaderboardEntry>&)> filled,
                    std::function<void()> retry);
    void showOwn(const LeaderboardEntry& e);
    void fillRows(const std::vector<LeaderboardEntry>& entries);
    // The failure popups: the not-logged-in one at a first request while logged out.
    void failed(bool firstRequest, std::function<void()> retry);
    void close(double fadeMs = kQuickFadeMs);
    InfoPopup& popup();
    void setRowColour(Row& r, bool own);
    void setArrows(Row& r, long long best, int rank);

    MenuDeps deps_;
    BoardLook look_;
    std::vector<Row> rows_;  // 1..10, then the own row
    Ref<Group> panel_;
    std::vector<std::unique_ptr<PressButton>> buttons_;
    int rank_ = -1;
};

// The weekly challenge's board, "Fastest Cook".
class Leaderboard final : public BoardOverlay {
public:
    static constexpr const char* kName = "Leaderboard";
    static constexpr const char* kHelp =
        "The top 10s will earn weekly reward:\n1st earn 10 Gems\n2nd earn 8 Gems\n3rd-5th earn 6 "
        "Gems\n6th-10th earn 3 Gems";
    explicit Leaderboard(MenuDeps deps);
    void update() override;

private:
    std::string valueText(const LeaderboardEntry& e) const override;
    void addBottomButton(Group& panel, double y) override;
};

// The coin board, "Coin Balance", with rank arrows and a name change. No screen opens it.
class Statistic final : public BoardOverlay {
public:
    static constexpr const char* kName = "Statistic";
    explicit Statistic(MenuDeps deps);
    void update() override;

    // getRanking's 0 (nothing stored) reads as a rank no fetched rank is worse than.
    static long long bestRank(long long stored);

private:
    std::string valueText(const LeaderboardEntry& e) const override;
    void addBottomButton(Group& panel, double y) override;
    void fetchOwn(long long best);
    void fetchTop(long long best);
    void changeName(const std::string& name);
};

}  // namespace wok
