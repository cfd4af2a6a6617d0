/*
 * Turns play events into achievement progress: set looks the kind up in kKinds for its counter and
 * tier group, writes the new count, has checkBadges award from that group, and saves last, so one
 * save follows both changes.
 */
#include "restaurant/AchieveManager.h"

#include <algorithm>
#include <vector>

#include "core/GameData.h"

namespace wok {

namespace {

struct Kind {
    const char* kind;
    const char* counter;
    const char* group;
    bool adds;  // else raises only
};
constexpr Kind kKinds[] = {
    {"serve_1", "n_nasi_sold", "a", true},      {"serve_2", "n_mie_sold", "b", true},
    {"stage", "n_stage_completed", "c", false}, {"level", "n_level_completed", "d", false},
    {"star", "n_star_completed", "e", true},
};

}  // namespace

bool AchieveManager::set(const std::string& kind, long long value) {
    const Kind* k = nullptr;
    for (const Kind& e : kKinds)
        if (kind == e.kind) k = &e;
    if (!k) return false;
    const long long now = data_.getAchievement(k->counter);
    // With the stage counter at 2, a value of 3 raises it, while 1 or 4 leaves it at 2.
    long long next = now;
    if (k->adds) next = now + value;
    else if (value > now && (kind != "stage" || value < 4)) next = value;
    if (next == now && !k->adds) return false;
    data_.updateAchievement(k->counter, next, true);
    checkBadges(next, k->group);
    data_.save();
    return true;
}

void AchieveManager::checkBadges(long long count, const std::string& group) {
    const auto* tiers = data_.getReq(group);
    if (!tiers) return;
    std::vector<const AchievementTier*> byReq;
    for (const auto& t : *tiers) byReq.push_back(&t);
    std::stable_sort(byReq.begin(), byReq.end(), [](auto* a, auto* b) { return a->val > b->val; });
    // Highest requirement first, ending at the first one reached: with tiers 10, 50 and 100, a
    // count of 60 passes over 100 and looks only at 50, even if that badge is already earned.
    for (const AchievementTier* t : byReq) {
        if (t->val > static_cast<double>(count)) continue;
        if (data_.getBadge(t->id) == 0) {
            data_.updateBadge(t->id, 1);
            if (onBadge_) onBadge_();
        }
        return;
    }
}

}  // namespace wok
