/*
 * Settles a finished challenge run and leads its best time to the leaderboard. willShow() hands
 * the run to update(), which fills the stars and rows made by create(), pays the coins, starts the
 * cooldown and saves the best time; submit() later reads that time back from GameData. Submitting
 * checks the typed name, sets it on the server if it changed, posts the statistic and ends in
 * leave(). Server callbacks test a Ref to the scene first, since an answer can come after it has
 * gone.
 */
#include "menus/ChallengeResult.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/BackendClient.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/LevelScene.h"
#include "core/RecordWriter.h"
#include "core/Utils.h"
#include "menus/Boards.h"
#include "names/DisplayName.h"
#include "platform/native/Native.h"

namespace wok {

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr double kRowH = 26;
}  // namespace

// A run with 5 dishes cooked and 4 correct has wrong = 1: 2 stars here and 75 coins from
// coinReward(). No run drops below 1 star or 50 coins.
int ChallengeResult::stars(int wrong) { return wrong <= 0 ? 3 : wrong == 1 ? 2 : 1; }
int ChallengeResult::coinReward(int wrong) { return wrong <= 0 ? 100 : wrong == 1 ? 75 : 50; }

// Turns a time into a score, where a shorter time gives a larger number. With limit L, 60000 ms
// gives L - 60000, and a time over L is held at 0. A time of 0 also gives 0, since plain
// subtraction would make it the highest score.
long long ChallengeResult::statisticValue(long long bestTimeMs) {
    const long long v = AppState::CHALLENGE_LIMIT - bestTimeMs;
    if (v == AppState::CHALLENGE_LIMIT) return 0;
    return std::clamp<long long>(v, 0, AppState::CHALLENGE_LIMIT);
}

// An empty answer becomes a blank entry, which setStatistic() treats as a player without a name on
// the server.
LeaderboardEntry ChallengeResult::ownEntry(const std::vector<LeaderboardEntry>& answer) {
    return answer.empty() ? LeaderboardEntry{} : answer.front();
}

void ChallengeResult::create(const nlohmann::json&) {
    Engine& e = engine();
    const auto& g = e.geometry();
    // No black layer: the run's kitchen stays in sight around the panel.
    auto& panel = view().add<Group>();
    panel.name = "result_panel";
    panel.x = g.visibleCenterX();
    panel.y = g.visibleCenterY();
    panel.xScale = panel.yScale = fitScale(g, kPanelW, kPanelH);
    panel_ = panel.ref<Group>();
    auto& board = panel.insert(e.makeImage("img/menu/level_panel.png", kPanelW, kPanelH));
    board.name = "panel";
    // With no dim layer behind it, the panel itself claims the touches on its surface.
    board.onTouch = [](Node&, const TouchEvent&) { return true; };
    auto& banner = panel.insert(e.makeImage("img/menu/result_banner.png", 300, 60));
    banner.y = -kPanelH / 2 + 34;
    for (int i = 1; i <= 3; ++i) {
        auto& star = panel.insert(e.makeImage("img/menu/result_star_" + std::to_string(i) + ".png", 48, 48));
        // x runs -52, 0, 52, and the middle star sits 8 higher than its neighbours: y is -160
        // against -152.
        star.x = (i - 2) * 52;
        star.y = -kPanelH / 2 + 8 - (i == 2 ? 8 : 0);
        star.name = "star_" + std::to_string(i);
        stars_.push_back(star.ref());
    }
    addText(e, panel, "CHALLENGE COMPLETED", 14, kWhite, 0, -kPanelH / 2 + 40, "SRF2.ttf").name =
        "result_title";
    // Panel y grows downwards from the centre: rows sit at -74, -48 and -22, then one row height
    // is skipped before the times at 30 and 56.
    const double y0 = -kPanelH / 2 + 86;
    addRow(0, "TOTAL COOK", y0);
    addRow(1, "CORRECT COOK", y0 + kRowH);
    addRow(2, "COIN REWARD", y0 + 2 * kRowH);
    addRow(3, "BEST TIME", y0 + 4 * kRowH);
    addRow(4, "CURRENT TIME", y0 + 5 * kRowH);

    auto& sub = panel.insert(e.makeImage("img/popup/btn_submit.png", 128, 48));
    sub.y = kPanelH / 2 - 38;
    sub.name = "submit";
    submit_ = std::make_unique<PressButton>(e, sub, kResultPressGrow, [this] {
        submit();
        deps_.audio.playSfx("tap");
    });
    // Stays locked until update() learns from the run whether its time may be submitted.
    submit_->setEnabled(false);
    auto& close = panel.insert(e.makeImage("img/menu/close_btn.png", 48, 48));
    close.x = kPanelW / 2 - 24;
    close.y = -kPanelH / 2 + 26;
    close.name = "close";
    buttons_.push_back(std::make_unique<PressButton>(e, close, kResultPressGrow, [this] {
        leave();
        deps_.audio.playSfx("tap");
    }));
}

void ChallengeResult::addRow(int i, const std::string& label, double y) {
    Engine& e = engine();
    auto& row = panel_.get()->add<Group>();
    row.y = y;
    row.name = "row_" + std::to_string(i + 1);
    row.insert(e.makeImage("img/menu/leaderboard_card_1.png", 300, 22));
    addText(e, row, label, 13, kWhite, -140, 0, "SRF2.ttf", TextAlign::Left).anchorX = 0;
    auto& v = addText(e, row, "", 13, kWhite, 140, 0, "SRF2.ttf", TextAlign::Right);
    v.anchorX = 1;
    v.name = "value";
    // The order of the addRow() calls fixes the slot: update() writes texts[i] into values_[i], so
    // rows and texts must match in number and order.
    values_.push_back(v.ref<Text>());
}

void ChallengeResult::willShow(const nlohmann::json& params) {
    deps_.popup.free();
    update(challengeResultFromJson(params));
}

void ChallengeResult::willHide() {
    deps_.popup.free();
    deps_.app.showProcess(false);
}

// Each call pays the reward, restarts the cooldown and saves, so it belongs to one finished run
// and is no mere redraw.
void ChallengeResult::update(const ChallengeResultRecord& r) {
    GameData& data = deps_.data;
    // 1. The plate is emptied.
    if (auto* game = engine().scenes().get<LevelScene>("Game")) game->resetServe();
    // 2. Stars.
    const int wrong = r.n_cook - r.n_correct;
    const int lit = stars(wrong);
    for (int i = 0; i < 3; ++i)
        if (Node* s = stars_[i].get()) s->greyscale = i >= lit;
    // 3. Rows.
    const int reward = coinReward(wrong);
    const std::string texts[] = {std::to_string(r.n_cook), std::to_string(r.n_correct),
                                 std::to_string(reward), Utils::msToString(static_cast<double>(r.best_time)),
                                 Utils::msToString(static_cast<double>(r.curr_time))};
    for (size_t i = 0; i < values_.size(); ++i)
        if (Text* t = values_[i].get()) t->setText(texts[i]);
    // 4. Submit only for a new (or equal) best.
    submit_->setEnabled(r.update);
    // 5. The card's cooldown starts.
    data.setTimeStamp(deps_.native.nowEpochSeconds());
    // 6. - 8. Coins, best time, saved.
    data.grant(Reward{.currency = Currency::coin, .amount = reward});
    // submit() and the steps after it take the best time from GameData, not from the record, so it
    // has to be stored here.
    data.setBestTime(r.best_time);
    data.save();
    // 9. The coin record.
    deps_.records.write({RecordKey::coin});
}

InfoPopup& ChallengeResult::popup() {
    InfoPopup& p = deps_.popup;
    if (!p.group()) p.create(view());
    p.group()->toFront();
    return p;
}

void ChallengeResult::submit() {
    popup().submit("", "Your Best Time:\n" + Utils::msToString(static_cast<double>(deps_.data.getBestTime())),
                   [this](const std::string& typed) {
                       const auto checked = checkDisplayName(typed, OverlongName::cut);
                       // A name that fails the check ends the submission without posting.
                       if (!checked.name) return;
                       // A changed name goes to the server before the time; an unchanged one takes
                       // setStatistic(), which first looks whether the server has a name.
                       if (*checked.name != deps_.data.getDisplayName()) setDisplayName(*checked.name);
                       else setStatistic(statisticValue(deps_.data.getBestTime()));
                   });
}

void ChallengeResult::setDisplayName(const std::string& name) {
    // The name is set: post at once, whatever a re-read entry would say of it.
    sendDisplayName(
        deps_, *this, name, [this] { postStatistic(statisticValue(deps_.data.getBestTime())); },
        [this, name] {
            popup().retry("alert", BoardOverlay::kFailed, [this, name] { setDisplayName(name); });
        });
}

// Repeats only the post on failure, so a name already set is not sent again.
void ChallengeResult::postStatistic(long long value) {
    deps_.app.showProcess(true);
    Ref<Scene> self = refAs<Scene>(this);
    deps_.backend.setUserStatistic(
        "Fastest Cook", value,
        [this, self] {
            if (self.get()) leave();
        },
        [this, self, value] {
            if (!self.get()) return;
            deps_.app.showProcess(false);
            popup().retry("alert", BoardOverlay::kFailed, [this, value] { postStatistic(value); });
        });
}

void ChallengeResult::setStatistic(long long value) {
    deps_.app.showProcess(true);
    Ref<Scene> self = refAs<Scene>(this);
    // Shared by every request of the chain below: whichever fails, a retry starts again from
    // reading the entry, with the same value.
    auto failed = [this, self, value] {
        if (!self.get()) return;
        deps_.app.showProcess(false);
        popup().retry("alert", BoardOverlay::kFailed, [this, value] { setStatistic(value); });
    };
    deps_.backend.getUserLeaderBoard(
        "Fastest Cook",
        [this, self, value, failed](const std::vector<LeaderboardEntry>& list) {
            if (!self.get()) return;
            const LeaderboardEntry own = ownEntry(list);
            // The server has no name yet: set the saved one once, then post without asking again.
            if ((!own.DisplayName || own.DisplayName->empty()) && !deps_.data.getDisplayName().empty()) {
                // The requests are nested, not sent side by side: the statistic is posted only
                // after the name has been accepted.
                const std::string saved = deps_.data.getDisplayName();
                deps_.backend.setDisplayName(
                    saved,
                    [this, self, value, failed] {
                        if (!self.get()) return;
                        deps_.backend.setUserStatistic(
                            "Fastest Cook", value,
                            [this, self] {
                                if (self.get()) leave();
                            },
                            failed);
                    },
                    failed);
                return;
            }
            deps_.backend.setUserStatistic(
                "Fastest Cook", value,
                [this, self] {
                    if (self.get()) leave();
                },
                failed);
        },
        failed);
}

void ChallengeResult::leave() {
    auto& scenes = engine().scenes();
    // The callbacks of a successful post leave the process indicator on, so it is switched off
    // here.
    deps_.app.showProcess(false);
    scenes.hideOverlay(kQuickFadeMs);
    // The leaderboard opens after the scene change, so that it lies over the stage selection; if
    // it is not registered, the player simply ends up there.
    scenes.gotoScene("StageSelection");
    if (scenes.isRegistered("Leaderboard"))
        scenes.showOverlay("Leaderboard", SceneOptions{.fadeMs = kOverlayFadeMs});
}

}  // namespace wok
