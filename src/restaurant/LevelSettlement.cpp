/*
 * Works out what a finished level or challenge changes, without writing any saved data itself.
 * settle() first computes coins and the result record, which apply to every outcome, then compares
 * the stars with the saved ones to decide which optional changes to fill in. A field left empty
 * tells the caller to leave that part alone.
 */
#include "restaurant/LevelSettlement.h"

#include <algorithm>

#include "core/AppState.h"
#include "restaurant/OrderData.h"

namespace wok {

namespace {
// Hundredths to whole coins, halves up.
long long wholeCoins(long long hundredths) { return (hundredths + 50) / 100; }
}  // namespace

LevelOutcome settle(const LevelTally& t, const LevelStanding& s) {
    LevelOutcome o;
    // The clamp keeps the index inside the four entries of kStarBonus.
    const int n = std::clamp(t.nStars, 0, 3);
    const int bonus = kStarBonus[n];
    // The total is rounded once, while pay and tip are rounded separately for the record, so these
    // can differ: 150 and 150 hundredths show as 2 and 2, yet the 300 together earn 3.
    o.earned = wholeCoins(t.coinsC) + bonus;
    const long long balance = s.coins + o.earned;
    o.result = ResultRecord{.level = t.level,
                            .stars = t.stars,
                            .earn = wholeCoins(t.payC),
                            .bonus = bonus,
                            .tip = wholeCoins(t.tipC),
                            .served = t.served,
                            .lost = t.inLevel - t.served,
                            .balance = balance};

    const int level = t.level;
    const int oldCount = s.best[0] + s.best[1] + s.best[2];
    const int size = static_cast<int>(s.states.size());
    // Levels count from 1 and the list from 0, so states[level] is the next level. A level outside
    // the list reads as locked, and -1 for a missing next level keeps opensNext false.
    const int state = level >= 1 && level <= size ? s.states[level - 1] : 0;
    const int next = level + 1 <= size ? s.states[level] : -1;
    const bool passed = o.result.passed();
    const bool opensNext = next == 0 && level < OrderData::kLevels;
    // Passing a level opens a locked next one in either branch: a level left at 1 would lock the stage.
    // Only a better first pass of the last level counts the stage.
    auto complete = [&] {
        o.states.push_back({level, 2});
        if (opensNext) o.states.push_back({level + 1, 1});
    };
    // The count must be strictly higher; an equal number of stars in another combination leaves
    // the saved triple as it is.
    if (n > oldCount) {
        o.starCount = n;
        o.stars = t.stars;
        if (passed && state == 1) {
            complete();
            if (level == OrderData::kLevels) o.stageCount = t.stage + 1;
        } else if (passed && opensNext) {
            o.states.push_back({level + 1, 1});
        }
    } else if (s.best[0] != 0 && state == 1) {
        complete();
    }
    return o;
}

ChallengeResultRecord settleChallenge(const ChallengeTally& t) {
    // The board holds the limit minus the time, so a faster run has a larger value. Were the limit
    // 1000 and the board 400, the stored time would be 600, and a run of 550 would become the
    // best.
    const int64_t best =
        t.board != 0 ? std::min<int64_t>(t.time, AppState::CHALLENGE_LIMIT - t.board) : t.time;
    return ChallengeResultRecord{.n_cook = t.cooks,
                                 .n_correct = t.orders,
                                 .best_time = best,
                                 .curr_time = t.time,
                                 .update = best == t.time};
}

}  // namespace wok
