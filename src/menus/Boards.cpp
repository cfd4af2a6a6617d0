/*
 * Shows a backend statistic as ten ranked rows plus a separate row for the player, filled by
 * chained asynchronous requests. BoardOverlay builds the nodes and holds the requests, the row
 * filling and the failure popups; the two boards at the end supply the look, the value format, the
 * bottom button and the order of the chain. The player's own entry is fetched before the top list,
 * because it sets rank_, which fillRows uses to mark the player's row. The progress display goes
 * on in update and off when the top list arrives or a request fails.
 */
#include "menus/Boards.h"

#include <algorithm>
#include <climits>

#include "core/AppServices.h"
#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/RecordWriter.h"
#include "core/Utils.h"
#include "names/DisplayName.h"
#include "platform/native/Native.h"

namespace wok {

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlue{0.35f, 0.7f, 1, 1};
constexpr double kHeaderY = -135, kFirstRowY = -113;
// The rank arrow stands inside the row's left end; the rank moves right to make room.
constexpr double kRankX = -178, kMedalX = -150, kNameX = -136, kValueX = 180, kArrowX = -182,
                 kArrowRankX = -170;
constexpr double kNameDropY = 2;
// A callback that opens another popup waits until the panel has emptied itself.
constexpr double kSecondPopupMs = 200;

std::string nameOf(const LeaderboardEntry& e) {
    return e.DisplayName ? *e.DisplayName : std::string("no display name");
}
// A missing statistic and a stored 0 both count as no value, which keeps the own row hidden.
bool hasValue(const LeaderboardEntry& e) { return e.StatValue && *e.StatValue != 0; }
}  // namespace

void BoardOverlay::create(const nlohmann::json&) {
    Engine& e = engine();
    const auto& g = e.geometry();
    addDimLayer(view(), g);
    auto& panel = view().add<Group>();
    panel.name = "board_panel";
    panel.x = g.visibleCenterX();
    panel.y = g.visibleCenterY();
    panel.xScale = panel.yScale = fitScale(g, kPanelW, kPanelH);
    panel_ = panel.ref<Group>();
    panel.insert(e.makeImage("img/menu/leaderboard_panel.png", kPanelW, kPanelH)).name = "panel";
    auto& title = panel.insert(e.makeImage(look_.title, 200, 40));
    title.y = -kPanelH / 2 + 30;
    auto& close = panel.insert(e.makeImage("img/menu/close_btn.png", 48, 48));
    close.x = kPanelW / 2 - 24;
    close.y = -kPanelH / 2 + 26;
    close.name = "close";
    buttons_.push_back(std::make_unique<PressButton>(e, close, kPressGrow, [this] {
        this->close();
        deps_.audio.playSfx("tap");
    }));
    if (look_.help) {
        auto& help = panel.insert(e.makeImage("img/menu/help_btn.png", 48, 48));
        help.x = -kPanelW / 2 + 24;
        help.y = -kPanelH / 2 + 26;
        help.name = "help";
        buttons_.push_back(std::make_unique<PressButton>(e, help, kPressGrow, [this] {
            popup().ok("info", Leaderboard::kHelp, {}, 20);
            deps_.audio.playSfx("tap");
        }));
    }
    panel.insert(e.makeImage(look_.header, 380, 20)).y = kHeaderY;

    // Runs once past kRows: the eleventh pass builds the player's row, so rows_.back() is that row
    // and rows_[rank - 1] is a listed one.
    for (int k = 1; k <= kRows + 1; ++k) {
        const bool own = k > kRows;
        auto& grp = panel.add<Group>();
        // Row 10 stands at -113 + 9 * 22 = 85 and the own row at 85 + 33 = 118, which leaves half
        // a row of space between them.
        grp.y = own ? kFirstRowY + (kRows - 1) * kRowH + 1.5 * kRowH : kFirstRowY + (k - 1) * kRowH;
        grp.name = own ? "row_own" : "row_" + std::to_string(k);
        grp.insert(e.makeImage(std::string("img/menu/leaderboard_card_") + (k % 2 == 1 ? "1" : "2") + ".png",
                               380, 20));
        Row r;
        r.group = grp.ref<Group>();
        auto& rank = addText(e, grp, std::to_string(k) + ".", 13, kWhite, look_.arrows ? kArrowRankX : kRankX,
                             0, "SRF2.ttf", TextAlign::Left);
        rank.anchorX = 0;
        r.rank = rank.ref<Text>();
        if (look_.medals && !own) {
            // The groups are 1, 2, 3 to 5 and 6 to 10, the same steps as the rewards in
            // Leaderboard::kHelp; keep the two in agreement.
            const char* medal = k == 1 ? "gold" : k == 2 ? "silver" : k <= 5 ? "bronze" : "black";
            grp.insert(e.makeImage(std::string("img/menu/leaderboard_") + medal + ".png", 16, 16)).x =
                kMedalX;
        }
        // Calibri's glyphs sit higher in their line than SRF2's: lowered to share the rank's baseline.
        auto& name = addText(e, grp, "-", 13, kWhite, kNameX, kNameDropY, "Calibri.ttf", TextAlign::Left);
        name.anchorX = 0;
        name.name = "name";
        r.name = name.ref<Text>();
        auto& value = addText(e, grp, look_.emptyValue, 13, kWhite, kValueX, 0, "SRF2.ttf", TextAlign::Right);
        value.anchorX = 1;
        value.name = "value";
        r.value = value.ref<Text>();
        // Both arrows start hidden until setArrows picks one. On a board without arrows the two
        // refs stay empty and setArrows does nothing.
        if (look_.arrows) {
            auto& up = grp.insert(e.makeImage("img/menu/statistic_up.png", 12, 14));
            up.x = kArrowX;
            up.visible = false;
            up.name = "up";
            auto& down = grp.insert(e.makeImage("img/menu/statistic_down.png", 12, 14));
            down.x = kArrowX;
            down.visible = false;
            down.name = "down";
            r.up = up.ref();
            r.down = down.ref();
        }
        if (own) grp.visible = false;
        rows_.push_back(r);
    }
    addBottomButton(panel, kPanelH / 2 - 30);
}

void BoardOverlay::willShow(const nlohmann::json&) {
    deps_.popup.free();
    update();
}

void BoardOverlay::willHide() {
    deps_.popup.free();
    deps_.app.showProcess(false);
}

// Buttons are dropped before the nodes they were built on. Afterwards rows_ is empty, so create
// has to run again before any update, as showOwn takes rows_.back().
void BoardOverlay::free() {
    buttons_.clear();
    rows_.clear();
    view().clear();
}

// Creates the shared popup inside this overlay's view when it has no group yet, and raises it
// above the panel, so a caller can open a message directly on the result.
InfoPopup& BoardOverlay::popup() {
    InfoPopup& p = deps_.popup;
    if (!p.group()) p.create(view());
    p.group()->toFront();
    return p;
}

void BoardOverlay::close(double fadeMs) { engine().scenes().hideOverlay(fadeMs); }

void BoardOverlay::failed(bool firstRequest, std::function<void()> retry) {
    deps_.app.showProcess(false);
    // Here retry is not used: the two callbacks quit the application or close the overlay. Later
    // requests in a chain pass false and get the ordinary retry popup.
    if (firstRequest && !deps_.state.isLogin) {
        popup().retry4(
            "alert", kNotLoggedIn, [this] { deps_.native.quit(); }, [this] { close(); });
        return;
    }
    popup().retry("alert", kFailed, std::move(retry), [this] { close(); });
}

void BoardOverlay::requestOwn(std::function<void()> next, std::function<void()> retry) {
    // An answer can arrive after the overlay has gone. The callbacks test this ref before they
    // touch any member through the captured pointer; keep that test first in new callbacks.
    Ref<Scene> self = refAs<Scene>(this);
    deps_.backend.getUserLeaderBoard(
        look_.statistic,
        [this, self, next](const std::vector<LeaderboardEntry>& list) {
            if (!self.get()) return;
            // An empty answer has no entry to rank, so it is handled as a failure whose retry
            // restarts the whole update, not just this request.
            if (list.empty()) return failed(false, [this] { update(); });
            showOwn(list.front());
            next();
        },
        [this, self, retry] {
            if (self.get()) failed(true, retry);
        });
}

void BoardOverlay::showOwn(const LeaderboardEntry& e) {
    // Position counts from 0, so position 0 is rank 1. The rank is stored even when the own row
    // stays hidden, since fillRows still needs it.
    rank_ = e.Position + 1;
    Row& own = rows_.back();
    Group* g = own.group.get();
    if (!g) return;
    // Rank 10 shows twice: in the list and again below it.
    if (rank_ >= kRows && hasValue(e)) {
        g->visible = true;
        own.rank.get()->setText(std::to_string(rank_) + ".");
        // The name is trimmed before the suffix is added, so " (You)" is never cut off. Own names
        // get 20 bytes instead of 24 to leave room for it.
        own.name.get()->setText(Utils::trimString(nameOf(e), kOwnNameBytes) + " (You)");
        own.value.get()->setText(valueText(e));
        setRowColour(own, true);
    } else {
        g->visible = false;
    }
}

// Ends the chain, which is why the progress display is turned off here. The filled callback may be
// empty; otherwise it runs after the rows have their new texts.
void BoardOverlay::requestTop(std::function<void(const std::vector<LeaderboardEntry>&)> filled,
                              std::function<void()> retry) {
    Ref<Scene> self = refAs<Scene>(this);
    deps_.backend.getLeaderBoard(
        look_.statistic,
        [this, self, filled](const std::vector<LeaderboardEntry>& list) {
            if (!self.get()) return;
            deps_.app.showProcess(false);
            fillRows(list);
            if (filled) filled(list);
        },
        [this, self, retry] {
            if (self.get()) failed(false, retry);
        });
}

// Entries are taken in order as ranks 1, 2, 3 and so on. Six entries fill rows 1 to 6 and leave
// the others as they were; entries past the tenth are ignored. With rank_ at -1 no row is marked.
void BoardOverlay::fillRows(const std::vector<LeaderboardEntry>& entries) {
    const size_t n = std::min(entries.size(), static_cast<size_t>(kRows));
    for (size_t i = 0; i < n; ++i) {
        Row& r = rows_[i];
        const bool own = static_cast<int>(i) + 1 == rank_;
        r.name.get()->setText(own ? Utils::trimString(nameOf(entries[i]), kOwnNameBytes) + " (You)"
                                  : Utils::trimString(nameOf(entries[i]), kNameBytes));
        r.value.get()->setText(valueText(entries[i]));
        setRowColour(r, own);
    }
}

// Sets white as well as blue, so a row that was the player's before a refresh loses its mark.
void BoardOverlay::setRowColour(Row& r, bool own) {
    for (Text* t : {r.rank.get(), r.name.get(), r.value.get()})
        if (t) t->fill = own ? kBlue : kWhite;
}

// A smaller number is the better rank. A best of 3 against a rank of 5 shows down, 8 against 5
// shows up, and equal ranks show neither.
void BoardOverlay::setArrows(Row& r, long long best, int rank) {
    Node* up = r.up.get();
    Node* down = r.down.get();
    if (!up || !down) return;
    down->visible = best < rank;
    up->visible = best > rank;
}

// --- Leaderboard ---

Leaderboard::Leaderboard(MenuDeps deps)
    : BoardOverlay(deps, BoardLook{.statistic = "Fastest Cook",
                                   .title = "img/menu/leaderboard_title.png",
                                   .header = "img/menu/leaderboard_list_name.png",
                                   .emptyValue = "--:--:--",
                                   .medals = true,
                                   .help = true}) {}

void Leaderboard::update() {
    // Forgets the previous answer's rank, so ownRank reports -1 until the new one arrives.
    rank_ = -1;
    deps_.app.showProcess(true);
    requestOwn([this] { requestTop({}, [this] { update(); }); }, [this] { update(); });
}

std::string Leaderboard::valueText(const LeaderboardEntry& e) const {
    // The stored value is the limit minus the best time: held within [0, limit], it shows a time of 0 to the
    // limit.
    const long long v = std::clamp<long long>(e.StatValue.value_or(0), 0, AppState::CHALLENGE_LIMIT);
    return Utils::msToString(static_cast<double>(AppState::CHALLENGE_LIMIT - v));
}

void Leaderboard::addBottomButton(Group& panel, double y) {
    Engine& e = engine();
    auto& go = panel.insert(e.makeImage("img/menu/leaderboard_go_btn.png", 128, 40));
    go.y = y;
    go.name = "go";
    auto button = std::make_unique<PressButton>(e, go, kPressGrow, [this] {
        // Fetched here so that the delayed callback captures the scene manager and not this
        // overlay, which may be gone when the timer fires.
        auto& scenes = engine().scenes();
        close();
        // The card opens once this overlay has faded out.
        engine().timers().after(kQuickFadeMs, std::function<void()>([&scenes] {
                                    if (scenes.isRegistered("Challenge"))
                                        scenes.showOverlay("Challenge",
                                                           SceneOptions{.fadeMs = kOverlayFadeMs});
                                }));
        deps_.audio.playSfx("tap");
    });
    // Not before the first level has been completed.
    const auto& loc = deps_.data.getLocations();
    // Absent or empty location data leaves the button enabled; only a first entry of exactly 1
    // disables it.
    if (!loc.empty() && !loc[0].empty() && loc[0][0] == 1) button->setEnabled(false);
    buttons_.push_back(std::move(button));
}

// --- Statistic ---

Statistic::Statistic(MenuDeps deps)
    : BoardOverlay(deps, BoardLook{.statistic = "Coin Balance",
                                   .title = "img/menu/statistic_title.png",
                                   .header = "img/menu/statistic_list_name.png",
                                   .emptyValue = "-",
                                   .arrows = true}) {}

long long Statistic::bestRank(long long stored) { return stored > 0 ? stored : LLONG_MAX; }

// Sends the current coins, held at 0 or above, before reading anything. Then come the stored rank,
// the own entry and the top list, each started from the previous answer. A failure at the first
// step starts over from here.
void Statistic::update() {
    rank_ = -1;
    deps_.app.showProcess(true);
    Ref<Scene> self = refAs<Scene>(this);
    deps_.backend.setUserStatistic(
        look_.statistic, std::max<int64_t>(0, deps_.data.getCoin()),
        [this, self] {
            if (!self.get()) return;
            deps_.backend.getRanking([this, self](long long stored) {
                if (self.get()) fetchOwn(bestRank(stored));
            });
        },
        [this, self] {
            if (self.get()) failed(true, [this] { update(); });
        });
}

// Takes the rank stored before this visit and passes it along unchanged, so a retry still compares
// against the same value.
void Statistic::fetchOwn(long long best) {
    requestOwn(
        [this, best] {
            // Only a better rank is written; an equal one is not. The arrow still uses the old
            // best: going from 8 to 5 stores 5 and shows the up arrow.
            if (best > rank_) deps_.records.writeRanking(rank_);
            if (rows_.back().group.get()->visible) setArrows(rows_.back(), best, rank_);
            fetchTop(best);
        },
        [this, best] { fetchOwn(best); });
}

void Statistic::fetchTop(long long best) {
    requestTop(
        [this, best](const std::vector<LeaderboardEntry>& list) {
            // Marks the player's listed row, and only if the answer reached it, so no arrow stands
            // beside an unfilled row. At rank 10 the own row below can carry the same arrow.
            if (rank_ >= 1 && rank_ <= kRows && static_cast<size_t>(rank_) <= list.size())
                setArrows(rows_[rank_ - 1], best, rank_);
        },
        [this, best] { fetchTop(best); });
}

std::string Statistic::valueText(const LeaderboardEntry& e) const {
    return Utils::numToK(std::max<long long>(0, e.StatValue.value_or(0)));
}

void Statistic::addBottomButton(Group& panel, double y) {
    Engine& e = engine();
    auto& change = panel.insert(e.makeImage("img/menu/statistic_name_btn.png", 128, 40));
    change.y = y;
    change.name = "change";
    buttons_.push_back(std::make_unique<PressButton>(e, change, kPressGrow, [this] {
        popup().changeName("", [this](const std::string& typed) {
            // When the check yields no name, nothing is sent.
            if (auto n = checkDisplayName(typed, OverlongName::cut).name) changeName(*n);
        });
        deps_.audio.playSfx("tap");
    }));
}

// Success reruns update so that the rows are fetched again; failure offers to send the same name
// once more or to close the board.
void Statistic::changeName(const std::string& name) {
    sendDisplayName(
        deps_, *this, name, [this] { update(); },
        [this, name] {
            popup().retry(
                "alert", kFailed, [this, name] { changeName(name); }, [this] { close(); });
        });
}

}  // namespace wok
