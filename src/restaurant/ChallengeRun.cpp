/*
 * Carries a challenge run from fetching its entry to its result. start resets the counts and calls
 * load, whose success hands the entry to events_ and sets loaded_; from then on update judges each
 * dish, and the last right one calls finish. finish fixes the time, asks for the board and settles
 * the result. Both requests turn the busy layer on while they wait, and a failure opens a popup
 * whose retry calls the same method again.
 */
#include "restaurant/ChallengeRun.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/KitchenPort.h"
#include "core/SharedVars.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneManager.h"
#include "restaurant/LevelSettlement.h"
#include "restaurant/Payment.h"

namespace wok {

namespace {
constexpr const char* kConnectionFailed = "Connection Failed!\nPlease try again..";
}  // namespace

void ChallengeRun::freshDish(DishRecord& d) {
    d.n_egg = d.n_chili = 0;
    d.use_dish = false;
}

void ChallengeRun::busy(bool on) {
    if (links_.showProcess) links_.showProcess(on);
}

void ChallengeRun::alert(std::function<void(InfoPopup&)> kind) {
    if (links_.popup) return links_.popup(std::move(kind));
    kind(events_.scenePopup());
}

void ChallengeRun::load(std::function<void()> onLoaded) {
    busy(true);
    // The server's answer may come after the scene is gone: the links take no owner.
    auto life = lifeToken();
    auto failed = [this, life, onLoaded] {
        if (life.expired()) return;
        busy(false);
        alert([this, onLoaded](InfoPopup& p) {
            p.retry("alert", kConnectionFailed, [this, onLoaded] { load(onLoaded); });
        });
    };
    // An unset link takes the failure path at once, so the retry popup still comes up.
    if (!links_.loadEntry) return failed();
    links_.loadEntry(
        [this, life, onLoaded](const LevelRecord& entry) {
            if (life.expired()) return;
            busy(false);
            // The entry goes in before onLoaded: record_ only refers to the level's record, and
            // the run that onLoaded starts is judged by its orders.
            events_.entryLoaded(entry);
            if (onLoaded) onLoaded();
        },
        failed);
}

void ChallengeRun::start(bool enterKitchen) {
    pos_ = 1;
    cooks_ = 0;
    loaded_ = false;
    time_.reset();
    result_.reset();
    load([this, enterKitchen] {
        loaded_ = true;
        events_.runLoaded(enterKitchen);
    });
}

bool ChallengeRun::plateMatchesOrder(const DishRecord& plate, const OrderRecord& order) const {
    return evaluatePlate(plate, order).perfect;
}

void ChallengeRun::nextDish() {
    freshDish(vars_.dishRecord);
    kitchen_.newDish(record_.guide.base, false, "", false);
}

void ChallengeRun::update() {
    const int orders = static_cast<int>(record_.order.size());
    // Nothing to judge before the entry is in, or once the run is over.
    if (!vars_.is_challenge || !loaded_ || pos_ > orders) return;
    // Wrong dishes count too, but leave pos_ alone, so the next dish meets the same order. Three
    // orders with one wrong dish end with cooks_ at 4 and pos_ at 4.
    ++cooks_;
    // Judged before nextDish, which clears the egg and chili counts in this same record.
    const bool right = plateMatchesOrder(vars_.dishRecord, record_.order[pos_ - 1]);
    kitchen_.challengeNextCook(right);
    nextDish();
    if (!right) return;
    kitchen_.delMiniOrder();
    if (++pos_ > orders) finish();
}

void ChallengeRun::finish() {
    busy(true);
    // The stopwatch stops once: a retry reports the same time.
    if (!time_)
        time_ = std::min<int64_t>(std::llround(kitchen_.challengeCompleted()), AppState::CHALLENGE_LIMIT);
    const int64_t t = *time_;
    // The server's answer may come after the scene is gone: the links take no owner.
    auto life = lifeToken();
    auto failed = [this, life] {
        if (life.expired()) return;
        busy(false);
        // The first callback asks again, the second leaves the run for the map.
        alert([this](InfoPopup& p) {
            p.retry(
                "alert", kConnectionFailed, [this] { finish(); },
                [this] { engine_.scenes().gotoScene(kMapScene); });
        });
    };
    if (!links_.userBoard) return failed();
    links_.userBoard(
        kBoard,
        [this, life, t](const std::vector<LeaderboardEntry>& rows) {
            if (life.expired()) return;
            busy(false);
            audio_.playSfx("completed");
            // No row, or a first row without a value, goes in as a board value of 0.
            result_ = settleChallenge(
                ChallengeTally{.cooks = cooks_,
                               .orders = static_cast<int>(record_.order.size()),
                               .time = t,
                               .board = rows.empty() ? 0 : rows.front().StatValue.value_or(0)});
            // result_ is kept even when no overlay is registered to show it.
            if (engine_.scenes().isRegistered(kOverlay))
                engine_.scenes().showOverlay(kOverlay,
                                             SceneOptions{.fadeMs = fadeMs_, .params = toJson(*result_)});
        },
        failed);
}

}  // namespace wok
